#pragma once
// The files a save makes beside the file it saves (the temporary that is
// renamed over it, the copy of its old bytes kept while it is written in
// place) and what the next change of the file does with those a killed
// save left.
//
// Each helper is made without a name (O_TMPFILE) and carries its tag, an
// extended attribute that says which file it was made for, before it is
// given one, so that a save killed while it writes leaves nothing behind;
// one killed in the moment between naming a helper and using it leaves a
// helper that proves whose it is. Its maker holds its lock while it lives.
// The next change of the file removes every tagged temporary of that file
// whose maker is gone, and names to the user those it cannot remove. A
// copy is removed only through the mark on its file that names it and
// pins it as it was made (interruptedmark.h): a copy no mark vouches for
// is nobody's helper, whatever its name and tag say.

#include "platform/saving/filestatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

class ResolvedFile;

// The extended attribute that tags a helper.
inline constexpr char kSaveHelperTag[] = "user.save-helper";

// What a helper's tag says: what it is, the file it was made for (its
// disk, inode and that inode's birth time, FileIdentity; all 0 for a file
// that did not exist yet, then named by `name`), the key its file's mark
// holds (a copy) and the length of the bytes it holds (a copy).
struct HelperTag {
    enum class Role { Temporary, Copy };
    Role role = Role::Temporary;
    FileIdentity file;
    QByteArray key;
    qint64 length = 0;
    QByteArray name;

    // Whether the tag names the file `info` describes: its disk, its inode
    // number and, where its disk keeps one, the birth time of that inode.
    // A tag that names no birth time names no file of a disk that keeps
    // them (tags of earlier versions named none), and one made for a file
    // that did not exist names no file.
    bool names(const FileStatus& info) const { return file.inode != 0 && file == info.identity(); }
    QByteArray encoded() const;
    // False when `bytes` is not a tag this program writes.
    static bool decode(const QByteArray& bytes, HelperTag& tag);
};

// Whether only the owner of the file `info` describes may write it: no
// write for its group or for others. Under an access list the group's bits
// are the list's mask, which bounds every named user and group, so no entry
// of the list gives write either. A tag on such a file (or a copy's bytes)
// can only have been put there by its owner: the saving road makes every
// helper so, and trusts no other.
bool WritableByOwnerAlone(const struct stat& info);

// Whether the entry `named` describes may be a file this program made
// beside the file `file` describes (none for a file that does not exist
// yet), for that file or for one of its users: an ordinary file of one
// name on the disk `device` that only its owner may write, and not the
// file itself. Every helper, and every file of a user's own that holds a
// keeping's old contents, is made so; on any other file a tag, or the
// bytes, may have been put there by someone who is not its owner, so
// nothing takes it for one.
bool MayBeMadeBeside(const struct stat& named, dev_t device, const struct stat* file);

// A new helper beside `file`, without a name yet, readable and writable by
// this user only, carrying `tag` and locked by this process. -1 with errno
// set when the folder takes no new file. Where the file system makes no
// unnamed files, the helper is named at once (as NewHelperName names a
// helper of its role) and tagged straight after.
int MakeHelper(const ResolvedFile& file, const HelperTag& tag, QByteArray& made);
// Gives the unnamed helper `fd` a new name of its role beside `file`, or
// the name `made` already holds when it is not empty. False with errno set
// when the folder refuses it.
bool NameHelper(int fd, const ResolvedFile& file, HelperTag::Role role, QByteArray& made);
// Gives the unnamed file `fd` the name `name` beside `file`; true at once
// when it already has that name. False with errno set when the folder
// refuses it (EEXIST when another file has the name).
bool LinkUnnamedFile(int fd, const ResolvedFile& file, const QByteArray& name);
// A new name for a helper of `file` in `role`: ".<name>.XXXXXX" for a
// temporary, ".<name>.old.XXXXXX" for a copy, random letters at the end, the
// file's name shortened (a copy's to 24 bytes) so that the helper's fits
// beside any name the system allows. The next change of the file looks at
// names of exactly these forms, and no others.
QByteArray NewHelperName(const ResolvedFile& file, HelperTag::Role role);

// Whether `entry` has the exact form of a name a helper of `role` of the
// file named `fileName` is given, in the folder `folder`.
bool HasHelperName(const QByteArray& entry, const QByteArray& fileName, int folder, HelperTag::Role role);

// Whether the name `name` still leads to the open file `fd`; false with
// errno set otherwise (ENOENT when it leads to another file).
bool StillNamed(int fd, const ResolvedFile& name);

// How the removal of a proven helper by its name ended.
enum class RemovalOutcome {
    Removed,           // the helper has no name left
    NotThere,          // the name led to another file, or to none: nothing was removed
    OtherFileRemoved,  // the name had been given to another file between the proof and the
                       // removal, and that file's entry went in its place
    OtherNameKept,     // the name went, but the helper had been given another, which holds it
    Failed,            // the system refused the removal; errno says why
};

// Removes the entry `file` names, the helper open as `proven` that has
// proved itself, where it stands: by its name, while the name still leads
// to that file, making nothing new (so that it frees its room on a full
// disk), and confirms the removal by the open descriptor. True once
// removed; false with errno set otherwise, `outcome` (where given) saying
// how it ended.
bool RemoveProvenEntry(const ResolvedFile& file, int proven, RemovalOutcome* outcome = nullptr);
// What happened to a helper whose removal ended in `outcome`, as the end of
// a sentence about it ("…, which had been given a second name as well …"),
// `error` being the system's reason for a refused one.
QString RemovalFailure(RemovalOutcome outcome, int error);
// The sentence that follows it: who may delete what is left. None where
// the helper's own name went and the file lives on under a name another
// hand gave it, which may hold someone's data.
QString LeftBehindAdvice(RemovalOutcome outcome);
// Removes the helper `name` beside `file` that this save made and holds
// open as `fd`; nothing for an empty name or a helper that has no name (a
// name chosen for it that it was never given). A helper that cannot be removed
// is named to the user, with the reason (PostSaveNotice); false then.
bool RemoveHelperMade(const ResolvedFile& file, int fd, const QByteArray& name);

// Opens the ordinary file `file` names, which `named` describes, for
// reading: it is first opened as a path, looked at, and then reopened
// through that path, so that a device or a pipe put at the name meanwhile
// is never opened. -1 with errno set otherwise (ENOENT for anything but
// that ordinary file).
int OpenOrdinaryFile(const ResolvedFile& file, const struct stat& named);

// Removes from `file`'s folder every temporary of the file `info` describes
// (or, for a file that does not exist, of its name) whose maker is gone,
// and takes a tag a killed save left on the file itself off it. A
// temporary is an entry whose name has the exact form of a temporary's, an
// ordinary file of one name on the folder's disk that only its owner may
// write, tagged as a temporary of that file (a tag for a name alone matches
// no file that exists), and locked by no one. Copies are left to the mark
// that names them. The caller holds the file's exclusive
// lock. Helpers that cannot be removed are posted as a notice, each with
// the reason (ShowSaveNotices); nothing else is touched or named.
void ClearLeftHelpers(const ResolvedFile& file, int fd, const FileStatus* info);

// Messages the saving road has for the user, kept until the file's lock is
// released, so that no other program waits for a lock while a box waits
// for its answer.
void PostSaveNotice(const QString& prompt, const QString& title);
// Shows the notices posted so far once this thread holds no file's lock;
// otherwise they wait for the change that holds it to end.
void ShowSaveNotices();
