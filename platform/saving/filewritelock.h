#pragma once
// The lock that one change of a file holds while it reads the file, adds to
// it and writes it back, so that two programs changing the same file at
// once take turns and neither loses what the other added. It is the lock
// of the file itself (heldfilelock.h), which every name, link and user of the
// file shares, held from the read to the last byte written; the change's
// own read and write go on under it. A lock file beside the name adds the
// turn-taking of writers that reach the file by that name before it exists
// (the settings store's first write). Every writer that reads before it
// writes takes it. A file whose last write in place did not end is put
// back as it was before that write as soon as its lock is taken.

#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class HeldFileLock;
class ResolvedFile;

class FileWriteLock {
public:
    // How the lock file is named and what is left of it.
    enum class Kind {
        // "<name>.lock" beside the file, kept for the next writer (the
        // settings store's own folder).
        Kept,
        // ".<name>.lock" beside the file, removed when the lock is released
        // (beside the user's own files, where nothing of ours should stay).
        Removed,
    };

    // Takes the lock for the file at `path`, waiting at most `wait` for
    // another program's change to end; then throws `busy`. A change this
    // thread already holds the lock for throws `busy` at once. Without a lock
    // file (none there and a folder that cannot take one, a name too long
    // for one, a file system without locks) the file's own lock is taken
    // alone; without either there is nothing to hold, and the write that
    // follows reports what keeps it from the file. A lock file that is there
    // but cannot be used (no ordinary file, unreadable for this user) throws
    // 75 with a text naming it: the change is not made unlocked. `longest`,
    // the most the change reads of the file, bounds what is read of a copy
    // a save that did not end left.
    FileWriteLock(const QString& path, Kind kind, const BasicError& busy,
                  std::chrono::milliseconds wait = std::chrono::seconds(10),
                  qint64 longest = kLongestOldContents);
    // The same for a file already found: the lock file is made in its held
    // folder, beside the file the other steps check and write.
    FileWriteLock(const ResolvedFile& file, Kind kind, const BasicError& busy,
                  std::chrono::milliseconds wait = std::chrono::seconds(10),
                  qint64 longest = kLongestOldContents);
    // Shows what the change had to tell the user (a file put back as it
    // was) once the lock is released.
    ~FileWriteLock() noexcept(false);
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    // The lock file of the file at `path`: named after the file the system
    // opens for `path` (links followed), so every name of one file, and
    // every user who may change it, shares one lock.
    static QString lockFilePath(const QString& path, Kind kind);

private:
    static QByteArray lockFileName(const ResolvedFile& file, Kind kind);
    void release();

    // Opens the lock file and waits for its lock; false when there is
    // nothing to hold.
    bool acquire(std::chrono::steady_clock::time_point end, const BasicError& busy);

    // Takes the lock of the file itself, when it exists and this user may
    // write it, and settles what a save of it that did not end left; the
    // mark that cannot be acted on, when there is one.
    std::optional<MarkSettling> lockTheFile(const ResolvedFile& file,
                                            std::chrono::steady_clock::time_point end,
                                            const BasicError& busy, const AgreedMark& agreed);

    std::unique_ptr<ResolvedFile> lockFile_;  // the lock file's name in the file's folder
    Kind kind_;
    qint64 longest_;
    int fd_ = -1;
    std::unique_ptr<HeldFileLock> fileLock_;
    std::unique_ptr<HeldFileLock> lockFileHeld_;  // the lock file's lock, as this thread's
};
