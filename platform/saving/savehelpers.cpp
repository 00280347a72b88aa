#include "platform/saving/savehelpers.h"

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
// The first bytes of a file's name that every helper of it carries after
// its leading dot: enough to pass over the other files of a folder unread.
constexpr qsizetype kNamePrefix = 8;

struct Notice {
    QString prompt;
    QString title;
};

std::vector<Notice>& pendingNotices()
{
    thread_local std::vector<Notice> notices;
    return notices;
}

// Whether the helper open as `fd` was made for the file `info` describes
// (or, without `info`, for a file not yet made) under the name `name`.
bool madeFor(int fd, const QByteArray& name, const struct stat* info)
{
    QByteArray value(256 + NAME_MAX, '\0');
    const ssize_t size = ::fgetxattr(fd, kSaveHelperTag, value.data(), size_t(value.size()));
    HelperTag tag;
    if (size < 0 || !HelperTag::decode(value.left(size), tag))
        return false;
    if (info && tag.inode != 0)
        return tag.device == info->st_dev && tag.inode == info->st_ino;
    return tag.inode == 0 && tag.name == name;
}

// Removes the helper `entry` beside `file` when it is one of the file's and
// its maker is gone; false when it is one of the file's that cannot be
// removed.
bool clearHelper(const ResolvedFile& file, const QByteArray& entry, const struct stat* info)
{
    struct stat named {};
    if (::fstatat(file.folder(), entry.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(named.st_mode) || named.st_nlink != 1
        || (info && SameFile(named, *info)))
        return true;
    const HeldDescriptor helper{OpenOrdinaryFile(file.beside(entry), named)};
    struct stat opened {};
    if (helper.fd < 0 || ::fstat(helper.fd, &opened) != 0 || !SameFile(opened, named)
        || !madeFor(helper.fd, file.name(), info))
        return true;  // no helper of this file's, or one this user may not look at
    if (::flock(helper.fd, LOCK_EX | LOCK_NB) != 0)
        return true;  // its maker is still at work
    if (::fstatat(file.folder(), entry.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || !SameFile(opened, named))
        return true;
    return ::unlinkat(file.folder(), entry.constData(), 0) == 0;
}

}  // namespace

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

QByteArray NewHelperName(const ResolvedFile& file, const QByteArray& suffix, int longestStem)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The file's own name is shortened where the helper's would be longer
    // than the folder's file system allows, so that a helper fits beside
    // any name the system allows.
    const long longest = ::fpathconf(file.folder(), _PC_NAME_MAX);
    qsizetype room = (longest > 0 ? qsizetype(longest) : qsizetype(NAME_MAX)) - 2 - suffix.size()
                     - kRandomLetters;
    if (longestStem >= 0)
        room = std::min<qsizetype>(room, longestStem);
    QByteArray made = '.' + file.name().left(std::max<qsizetype>(0, room)) + suffix + '.';
    unsigned char random[kRandomLetters] = {};
    (void)::getrandom(random, sizeof random, 0);
    for (unsigned char r : random)
        made += kLetters[r % (sizeof kLetters - 1)];
    return made;
}

int MakeFileBeside(const ResolvedFile& file, const QByteArray& suffix, QByteArray& made)
{
    if (file.folder() < 0) {
        errno = file.error();
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = NewHelperName(file, suffix);
        const int fd = ::openat(file.folder(), made.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int MakeHelper(const ResolvedFile& file, const QByteArray& suffix, const HelperTag& tag,
               QByteArray& made)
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
        fd = MakeFileBeside(file, suffix, made);  // a file system without unnamed files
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
        ::close(fd);
        if (!made.isEmpty())
            ::unlinkat(file.folder(), made.constData(), 0);
        errno = error;
        return -1;
    }
    return fd;
}

bool NameHelper(int fd, const ResolvedFile& file, const QByteArray& suffix, QByteArray& made,
                int longestStem)
{
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    const bool chosen = !made.isEmpty();
    struct stat info {};
    if (chosen && ::fstatat(file.folder(), made.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        struct stat own {};
        if (::fstat(fd, &own) == 0 && SameFile(own, info))
            return true;  // named when it was made
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!chosen)
            made = NewHelperName(file, suffix, longestStem);
        if (::linkat(AT_FDCWD, proc.constData(), file.folder(), made.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == ENOENT  // no /proc: the administrator links the descriptor itself
            && ::linkat(fd, "", file.folder(), made.constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != EEXIST || chosen)
            return false;
    }
    errno = EEXIST;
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
    if (listed < 0)
        return;
    DIR* folder = ::fdopendir(listed);
    if (!folder) {
        ::close(listed);
        return;
    }
    const QByteArray prefix = '.' + file.name().left(kNamePrefix);
    QStringList kept;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name.size() > prefix.size() + kRandomLetters && name.startsWith(prefix)
            && name[name.size() - kRandomLetters - 1] == '.' && !clearHelper(file, name, info))
            kept << QFile::decodeName(name);
    }
    ::closedir(folder);
    if (!kept.isEmpty())
        PostSaveNotice(QStringLiteral("A save of %1 that did not end left %2 beside it, which "
                                      "this user may not remove. Nothing needs it any more: "
                                      "its owner, or the owner of the folder, can delete it.")
                           .arg(file.displayPath(), kept.join(QStringLiteral(", "))),
                       QStringLiteral("Files Left Behind!"));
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
