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
// The next change of the file removes every tagged helper of that file
// whose maker is gone, and names to the user those it cannot remove.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

class ResolvedFile;

// The extended attribute that tags a helper.
inline constexpr char kSaveHelperTag[] = "user.save-helper";

// What a helper's tag says: what it is, the file it was made for (its
// device and inode; 0 for a file that did not exist yet, then named by
// `name`), the key its file's mark holds (a copy) and the length of the
// bytes it holds (a copy).
struct HelperTag {
    enum class Role { Temporary, Copy };
    Role role = Role::Temporary;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray key;
    qint64 length = 0;
    QByteArray name;

    QByteArray encoded() const;
    // False when `bytes` is not a tag this program writes.
    static bool decode(const QByteArray& bytes, HelperTag& tag);
};

// A new helper beside `file`, without a name yet, readable and writable by
// this user only, carrying `tag` and locked by this process. -1 with errno
// set when the folder takes no new file. Where the file system makes no
// unnamed files, the helper is named at once (".<name><suffix>.XXXXXX", as
// NameHelper names it) and tagged straight after.
int MakeHelper(const ResolvedFile& file, const QByteArray& suffix, const HelperTag& tag,
               QByteArray& made);
// Gives the unnamed helper `fd` the name ".<name><suffix>.XXXXXX" beside
// `file` (the name shortened to leave room for the rest, and to
// `longestStem` bytes at most), or the name `made` already holds when it is
// not empty. False with errno set when the folder refuses it.
bool NameHelper(int fd, const ResolvedFile& file, const QByteArray& suffix, QByteArray& made,
                int longestStem = -1);
// Makes a new named file ".<name><suffix>.XXXXXX" beside `file`, readable
// and writable by this user only, in its held folder, never following a
// link. Returns the descriptor and sets `made` to its name; -1 with errno
// set when the folder takes no new file.
int MakeFileBeside(const ResolvedFile& file, const QByteArray& suffix, QByteArray& made);
// A name for a helper of `file`, random letters after its name.
QByteArray NewHelperName(const ResolvedFile& file, const QByteArray& suffix, int longestStem = -1);

// Opens the ordinary file `file` names, which `named` describes, for
// reading: it is first opened as a path, looked at, and then reopened
// through that path, so that a device or a pipe put at the name meanwhile
// is never opened. -1 with errno set otherwise (ENOENT for anything but
// that ordinary file).
int OpenOrdinaryFile(const ResolvedFile& file, const struct stat& named);

// Removes from `file`'s folder every helper tagged for the file `info`
// describes (or, for a file that did not exist, for its name) whose maker
// is gone, and takes a tag a killed save left on the file itself off it.
// The caller holds the file's exclusive lock. What cannot be removed is
// posted as a notice (ShowSaveNotices).
void ClearLeftHelpers(const ResolvedFile& file, int fd, const struct stat* info);

// Messages the saving road has for the user, kept until the file's lock is
// released, so that no other program waits for a lock while a box waits
// for its answer.
void PostSaveNotice(const QString& prompt, const QString& title);
// Shows the notices posted so far once this thread holds no file's lock;
// otherwise they wait for the change that holds it to end.
void ShowSaveNotices();
