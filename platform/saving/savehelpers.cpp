#include "platform/saving/savehelpers.h"

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/prompter.h"
#include "platform/saving/resolvedfile.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr char kTemporaryRole[] = "temporary";
constexpr char kCopyRole[] = "copy";
constexpr int kRandomLetters = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A copy's name keeps this much of the file's, so that the mark, which
// holds the copy's folder and name, stays small.
constexpr int kCopyStem = 24;

struct Notice {
    QString prompt;
    QString title;
};

std::vector<Notice>& pendingNotices()
{
    thread_local std::vector<Notice> notices;
    return notices;
}

// The part of a helper's name before its random letters:
// ".<name><suffix>.", the name shortened to leave room for the rest (and
// to `longestStem` bytes at most, where that is not -1). A name is cut
// before a letter of several bytes, never inside it, so that the helper's
// name reads as the file's does.
QByteArray helperStem(const ResolvedFile& file, const QByteArray& suffix, int longestStem)
{
    const QByteArray& name = file.name();
    const long longest = ::fpathconf(file.folder(), _PC_NAME_MAX);
    qsizetype room = (longest > 0 ? qsizetype(longest) : qsizetype(NAME_MAX)) - 2 - suffix.size()
                     - kRandomLetters;
    if (longestStem >= 0)
        room = std::min<qsizetype>(room, longestStem);
    room = std::clamp<qsizetype>(room, 0, name.size());
    while (room > 0 && room < name.size() && (uchar(name[room]) & 0xC0) == 0x80)
        --room;  // a continuation byte: the letter it belongs to starts earlier
    return '.' + name.left(room) + suffix + '.';
}

QByteArray stemOf(const ResolvedFile& file, HelperTag::Role role)
{
    return role == HelperTag::Role::Copy ? helperStem(file, QByteArrayLiteral(".old"), kCopyStem)
                                         : helperStem(file, {}, -1);
}

QByteArray withRandomLetters(const QByteArray& stem)
{
    QByteArray made = stem;
    unsigned char random[kRandomLetters] = {};
    (void)::getrandom(random, sizeof random, 0);
    for (unsigned char r : random)
        made += kLetters[r % (sizeof kLetters - 1)];
    return made;
}

// Whether `entry` is `stem` followed by exactly the random letters a
// helper's name ends in.
bool hasForm(const QByteArray& entry, const QByteArray& stem)
{
    if (entry.size() != stem.size() + kRandomLetters || !entry.startsWith(stem))
        return false;
    return std::all_of(entry.cend() - kRandomLetters, entry.cend(),
                       [](char c) { return std::strchr(kLetters, c) != nullptr && c != '\0'; });
}

// What a sweep of `file`'s folder looks for: the exact forms of its
// helpers' names, and the file they must be tagged for.
struct Sweep {
    const ResolvedFile& file;
    const struct stat* info;  // the file; none for a file that does not exist
    dev_t device = 0;         // the folder's disk
    QByteArray temporaryStem;
    QByteArray copyStem;
};

// Whether the helper open as `fd`, named in the form of `role`, was made in
// that role for the file the sweep is for: a tag for a file's device and
// inode matches only that file, a tag for a name alone only a file not yet
// made.
bool madeFor(int fd, HelperTag::Role role, const Sweep& sweep)
{
    QByteArray value(256 + NAME_MAX, '\0');
    const ssize_t size = ::fgetxattr(fd, kSaveHelperTag, value.data(), size_t(value.size()));
    HelperTag tag;
    if (size < 0 || !HelperTag::decode(value.left(size), tag) || tag.role != role)
        return false;
    if (sweep.info)
        return tag.inode != 0 && tag.device == sweep.info->st_dev && tag.inode == sweep.info->st_ino;
    return tag.inode == 0 && tag.name == sweep.file.name();
}

// Whether `named` could be a helper at all: an ordinary file of one name on
// the folder's disk that only its owner may write, and not the file itself.
bool mayBeHelper(const struct stat& named, const Sweep& sweep)
{
    return S_ISREG(named.st_mode) && named.st_nlink == 1 && named.st_dev == sweep.device
           && WritableByOwnerAlone(named) && !(sweep.info && SameFile(named, *sweep.info));
}

// Removes the helper `entry` beside `file` when it proves itself a helper
// of the file in `role` and its maker is gone. 0 when it is removed or is
// no helper of the file's to remove; otherwise the error that kept it.
int clearHelper(const ResolvedFile& file, const QByteArray& entry, HelperTag::Role role, const Sweep& sweep)
{
    struct stat named {};
    if (::fstatat(file.folder(), entry.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || !mayBeHelper(named, sweep))
        return 0;
    const HeldDescriptor helper{OpenOrdinaryFile(file.beside(entry), named)};
    struct stat opened {};
    if (helper.fd < 0 || ::fstat(helper.fd, &opened) != 0 || !SameFile(opened, named)
        || !mayBeHelper(opened, sweep) || !madeFor(helper.fd, role, sweep))
        return 0;  // no helper of this file's, or one this user may not look at
    if (::flock(helper.fd, LOCK_EX | LOCK_NB) != 0)
        return 0;  // its maker is still at work
    if (RemoveProvenEntry(file.beside(entry), helper.fd) || errno == ENOENT)
        return 0;
    return errno;
}

// What the sweep says of the helpers it could not remove, `kept` holding
// each one's name and the error that kept it: "may not remove" only where
// permission is the reason.
QString keptHelpersText(const ResolvedFile& file, const std::vector<std::pair<QByteArray, int>>& kept)
{
    QStringList denied;
    QStringList failed;
    for (const auto& [name, error] : kept) {
        if (error == EACCES || error == EPERM)
            denied << QFile::decodeName(name);
        else
            failed << QStringLiteral("%1 (%2)").arg(QFile::decodeName(name), BasicError::systemText(error));
    }
    QStringList parts;
    if (!denied.isEmpty())
        parts << QStringLiteral("%1 beside it, which this user may not remove").arg(denied.join(QStringLiteral(", ")));
    if (!failed.isEmpty())
        parts << QStringLiteral("%1 beside it, which could not be removed").arg(failed.join(QStringLiteral(", ")));
    return QStringLiteral("A save of %1 that did not end left %2. Nothing needs it any more: "
                          "its owner, or the owner of the folder, can delete it.")
        .arg(file.displayPath(), parts.join(QStringLiteral("; and ")));
}

}  // namespace

bool WritableByOwnerAlone(const struct stat& info)
{
    return (info.st_mode & 022) == 0;
}

QByteArray HelperTag::encoded() const
{
    QByteArray bytes = role == Role::Copy ? kCopyRole : kTemporaryRole;
    for (const QByteArray& part : {QByteArray::number(quint64(device)), QByteArray::number(quint64(inode)),
                                   key, QByteArray::number(length), name})
        bytes += '\0' + part;
    return bytes;
}

bool HelperTag::decode(const QByteArray& bytes, HelperTag& tag)
{
    const QList<QByteArray> parts = bytes.split('\0');
    if (parts.size() != 6 || (parts[0] != kCopyRole && parts[0] != kTemporaryRole))
        return false;
    bool ok[3] = {};
    tag.role = parts[0] == kCopyRole ? Role::Copy : Role::Temporary;
    tag.device = dev_t(parts[1].toULongLong(&ok[0]));
    tag.inode = ino_t(parts[2].toULongLong(&ok[1]));
    tag.key = parts[3];
    tag.length = parts[4].toLongLong(&ok[2]);
    tag.name = parts[5];
    return ok[0] && ok[1] && ok[2] && tag.length >= 0;
}

QByteArray NewHelperName(const ResolvedFile& file, HelperTag::Role role)
{
    return withRandomLetters(stemOf(file, role));
}

namespace {

// A new named helper of `role` beside `file`, readable and writable by this
// user only, never following a link; -1 with errno set when the folder
// takes no new file.
int makeNamedHelper(const ResolvedFile& file, HelperTag::Role role, QByteArray& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = NewHelperName(file, role);
        const int fd = ::openat(file.folder(), made.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

int MakeHelper(const ResolvedFile& file, const HelperTag& tag, QByteArray& made)
{
    made.clear();
    if (file.folder() < 0) {
        errno = file.error();
        return -1;
    }
    int fd = ::openat(file.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
        fd = makeNamedHelper(file, tag.role, made);  // a file system without unnamed files
        if (fd < 0)
            return -1;
    }
    // Locked before it is tagged, so that no next change takes a named
    // helper for one whose maker is gone.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    const QByteArray value = tag.encoded();
    if (::fsetxattr(fd, kSaveHelperTag, value.constData(), size_t(value.size()), 0) != 0
        && errno != ENOTSUP) {
        const int error = errno;
        (void)RemoveHelperMade(file, fd, made);
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool LinkUnnamedFile(int fd, const ResolvedFile& file, const QByteArray& name)
{
    struct stat info {};
    if (::fstatat(file.folder(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        struct stat own {};
        if (::fstat(fd, &own) == 0 && SameFile(own, info))
            return true;  // named when it was made
    }
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, proc.constData(), file.folder(), name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // No /proc: the administrator links the descriptor itself.
    return errno == ENOENT && ::linkat(fd, "", file.folder(), name.constData(), AT_EMPTY_PATH) == 0;
}

bool NameHelper(int fd, const ResolvedFile& file, HelperTag::Role role, QByteArray& made)
{
    if (!made.isEmpty())
        return LinkUnnamedFile(fd, file, made);
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = NewHelperName(file, role);
        if (LinkUnnamedFile(fd, file, made))
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

bool StillNamed(int fd, const ResolvedFile& name)
{
    struct stat open {};
    struct stat named {};
    if (::fstat(fd, &open) != 0 || !name.lstat(named))
        return false;
    if (!SameFile(open, named)) {
        errno = ENOENT;
        return false;
    }
    return true;
}

bool RemoveProvenEntry(const ResolvedFile& file, int proven)
{
    if (!StillNamed(proven, file))
        return false;  // the name leads elsewhere now: the helper is not at it
    // The name is removed where it stands. Only someone who may rename
    // entries in this folder can have given it to another file since it
    // was looked at, and they may remove that entry themselves, so the
    // removal gives no one a power they lack; nothing new is made, so that
    // a full disk still frees the helper's room.
    if (::unlinkat(file.folder(), file.name().constData(), 0) != 0)
        return false;
    // A helper has one name: once it is gone the open file has none left.
    struct stat after {};
    if (::fstat(proven, &after) == 0 && after.st_nlink == 0)
        return true;
    errno = ENOENT;
    return false;
}

bool RemoveHelperMade(const ResolvedFile& file, int fd, const QByteArray& name)
{
    struct stat own {};
    if (name.isEmpty() || (::fstat(fd, &own) == 0 && own.st_nlink == 0))
        return true;  // never given its name, or already gone
    const ResolvedFile helper = file.beside(name);
    if (RemoveProvenEntry(helper, fd))
        return true;
    PostSaveNotice(QStringLiteral("A save of %1 could not remove %2, which it made beside it (%3). "
                                  "Nothing needs it any more: its owner, or the owner of the folder, "
                                  "can delete it.")
                       .arg(file.displayPath(), helper.displayPath(), BasicError::systemText(errno)),
                   QStringLiteral("Files Left Behind!"));
    return false;
}

int OpenOrdinaryFile(const ResolvedFile& file, const struct stat& named)
{
    const HeldDescriptor path{file.open(O_PATH)};
    struct stat info {};
    if (path.fd < 0 || ::fstat(path.fd, &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode) || !SameFile(info, named)) {
        errno = ENOENT;
        return -1;
    }
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(path.fd);
    const int fd = ::open(proc.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    return file.open(O_RDONLY | O_NONBLOCK);  // no /proc: checked again once open
}

void ClearLeftHelpers(const ResolvedFile& file, int fd, const struct stat* info)
{
    if (fd >= 0)
        (void)::fremovexattr(fd, kSaveHelperTag);
    const int listed = ::openat(file.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat folderInfo {};
    if (listed < 0)
        return;
    DIR* folder = ::fdopendir(listed);
    if (!folder || ::fstat(listed, &folderInfo) != 0) {
        if (folder)
            ::closedir(folder);
        else
            ::close(listed);
        return;
    }
    Sweep sweep{file, info, folderInfo.st_dev, stemOf(file, HelperTag::Role::Temporary),
                stemOf(file, HelperTag::Role::Copy)};
    std::vector<std::pair<QByteArray, int>> kept;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        int error = 0;
        if (hasForm(name, sweep.temporaryStem))
            error = clearHelper(file, name, HelperTag::Role::Temporary, sweep);
        else if (hasForm(name, sweep.copyStem))
            error = clearHelper(file, name, HelperTag::Role::Copy, sweep);
        if (error != 0)
            kept.emplace_back(name, error);
    }
    ::closedir(folder);
    if (!kept.empty())
        PostSaveNotice(keptHelpersText(file, kept), QStringLiteral("Files Left Behind!"));
}

void PostSaveNotice(const QString& prompt, const QString& title)
{
    pendingNotices().push_back({prompt, title});
}

void ShowSaveNotices()
{
    if (HeldFileLock::anyOfThisThread())
        return;
    const std::vector<Notice> notices = std::exchange(pendingNotices(), {});
    for (const Notice& notice : notices)
        prompter().MsgBox(notice.prompt, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation, notice.title);
}
