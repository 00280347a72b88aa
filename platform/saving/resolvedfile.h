#pragma once
// A file named by the user, found once: the real folder it stands in, held
// open, and its name there, as bytes. Every check, read, lock and write on
// the file works relative to the held folder (openat, fstatat, renameat), so
// a folder on the path that is swapped for a link while they run cannot send
// one step to another file than the one the others checked; and a name is
// handed to the system exactly as it was found, whatever its encoding (a
// Latin-1 name copied from an older system stays that name).

#include "platform/saving/filestatus.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <sys/stat.h>

class ResolvedFile {
public:
    // Finds the file the system opens for `path`, relative to the current
    // folder when it is not absolute. Every link on the way, in the folders
    // and at the end, is followed as the system follows it (a link's text
    // read from the folder the link really stands in) and counted against
    // the system's own limit of 40; a last link that names a missing file
    // gives that file. Never throws: what kept the file from being found is
    // error().
    explicit ResolvedFile(const QString& path);
    explicit ResolvedFile(const QByteArray& path);
    ~ResolvedFile();
    ResolvedFile(ResolvedFile&& other) noexcept;
    ResolvedFile& operator=(ResolvedFile&&) = delete;
    ResolvedFile(const ResolvedFile&) = delete;
    ResolvedFile& operator=(const ResolvedFile&) = delete;

    // 0 when the folder was reached; otherwise the errno value of what kept
    // it: ELOOP for links that go round in a loop or a chain longer than the
    // system follows, ENOENT or ENOTDIR for a missing folder, EACCES for a
    // folder that may not be searched, EISDIR for a path that names no file
    // in a folder ("/", "a/..").
    int error() const { return error_; }
    bool loops() const { return error_ == ELOOP; }
    // Whether the links that loop are those of a folder on the path rather
    // than the file's own.
    bool folderLoops() const { return loops() && folderLoops_; }

    // The held folder (a path descriptor), for the *at calls; -1 on error.
    int folder() const { return folder_; }
    // The file's name in the folder; never a link when it was found.
    const QByteArray& name() const { return name_; }
    // The folder's absolute path and the file's, links resolved, as bytes;
    // on error, the path's folder and the path as they were given.
    const QByteArray& folderPath() const { return folderPath_; }
    QByteArray path() const;
    // The same, as text for messages.
    QString displayPath() const;
    QString displayFolder() const;

    // What stands at the name now, not followed if it is a link; false with
    // errno set when nothing does (or the folder was not reached).
    bool lstat(struct stat& info) const;
    // The same, with the birth time of what stands there.
    bool lstat(FileStatus& info) const;
    // Opens the file in the held folder with `flags`; O_NOFOLLOW, O_NOCTTY
    // and O_CLOEXEC are added. -1 with errno set on failure.
    int open(int flags, mode_t mode = 0) const;
    // `other` in the same folder: a lock file or a temporary beside the file.
    bool lstatBeside(const QByteArray& other, struct stat& info) const;
    // The file named `other` in the same held folder.
    ResolvedFile beside(const QByteArray& other) const;

private:
    ResolvedFile() = default;
    void resolve(QByteArray path);

    int folder_ = -1;
    int error_ = 0;
    bool folderLoops_ = false;
    QByteArray folderPath_;
    QByteArray name_;
};

// An open descriptor, closed however the work on it ends; -1 holds none.
struct HeldDescriptor {
    HeldDescriptor() = default;
    explicit HeldDescriptor(int descriptor) : fd(descriptor) {}
    ~HeldDescriptor();
    int fd = -1;
    HeldDescriptor(const HeldDescriptor&) = delete;
    HeldDescriptor& operator=(const HeldDescriptor&) = delete;
};
