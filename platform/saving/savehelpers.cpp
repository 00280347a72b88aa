#include "platform/saving/savehelpers.h"

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/prompter.h"
#include "platform/saving/resolvedfile.h"

#include <QFile>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QList>

#include <algorithm>
#include <optional>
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
const QByteArray kBirthForm = QByteArrayLiteral("born");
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

// The longest prefix of `name`, at most `room` bytes, that ends between
// two characters as a reader sees them: never inside a letter of several
// bytes, nor between a letter and the accent or other mark that combines
// with it. A name that is not UTF-8 is cut between bytes that start a
// letter.
qsizetype wholeCharacters(const QByteArray& name, qsizetype room)
{
    if (room >= name.size())
        return name.size();
    const QString text = QString::fromUtf8(name);
    if (text.toUtf8() == name) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        qsizetype best = 0;
        qsizetype bytes = 0;
        qsizetype last = 0;
        for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
            bytes += QStringView(text).mid(last, at - last).toUtf8().size();
            last = at;
            if (bytes > room)
                break;
            best = bytes;
        }
        return best;
    }
    while (room > 0 && (uchar(name[room]) & 0xC0) == 0x80)
        --room;  // a continuation byte: the letter it belongs to starts earlier
    return room;
}

// The part of a helper's name before its random letters, for a file named
// `name` in a folder whose names may be `longest` bytes long:
// ".<name><suffix>.", the name shortened to leave room for the rest (and
// to `longestStem` bytes at most, where that is not -1), cut between whole
// characters so that the helper's name reads as the file's does.
QByteArray helperStem(const QByteArray& name, long longest, const QByteArray& suffix, int longestStem)
{
    qsizetype room = (longest > 0 ? qsizetype(longest) : qsizetype(NAME_MAX)) - 2 - suffix.size()
                     - kRandomLetters;
    if (longestStem >= 0)
        room = std::min<qsizetype>(room, longestStem);
    room = std::clamp<qsizetype>(room, 0, name.size());
    return '.' + name.left(wholeCharacters(name, room)) + suffix + '.';
}

QByteArray stemOf(const QByteArray& name, long longest, HelperTag::Role role)
{
    return role == HelperTag::Role::Copy ? helperStem(name, longest, QByteArrayLiteral(".old"), kCopyStem)
                                         : helperStem(name, longest, {}, -1);
}

QByteArray stemOf(const ResolvedFile& file, HelperTag::Role role)
{
    return stemOf(file.name(), ::fpathconf(file.folder(), _PC_NAME_MAX), role);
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
    const FileStatus* info;  // the file; none for a file that does not exist
    dev_t device = 0;         // the folder's disk
    QByteArray temporaryStem;
};

// Whether the temporary open as `fd` was made for the file the sweep is
// for: a tag for a file's device and inode matches only that file, a tag
// for a name alone only a file not yet made.
bool madeFor(int fd, const Sweep& sweep)
{
    QByteArray value(256 + NAME_MAX, '\0');
    const ssize_t size = ::fgetxattr(fd, kSaveHelperTag, value.data(), size_t(value.size()));
    HelperTag tag;
    if (size < 0 || !HelperTag::decode(value.left(size), tag) || tag.role != HelperTag::Role::Temporary)
        return false;
    if (sweep.info)
        return tag.names(*sweep.info);
    return tag.file.inode == 0 && tag.name == sweep.file.name();
}

// What kept a helper the sweep found: its name, the way its removal ended
// and the error, if any.
struct KeptHelper {
    QByteArray name;
    RemovalOutcome outcome;
    int error;
};

// Removes the temporary `entry` beside `file` when it proves itself one of
// the file's and its maker is gone. Nothing when it is removed or is no
// helper of the file's to remove; otherwise what kept it.
std::optional<KeptHelper> clearHelper(const ResolvedFile& file, const QByteArray& entry, const Sweep& sweep)
{
    struct stat named {};
    if (::fstatat(file.folder(), entry.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || !MayBeMadeBeside(named, sweep.device, sweep.info))
        return std::nullopt;
    const HeldDescriptor helper{OpenOrdinaryFile(file.beside(entry), named)};
    struct stat opened {};
    if (helper.fd < 0 || ::fstat(helper.fd, &opened) != 0 || !SameFile(opened, named)
        || !MayBeMadeBeside(opened, sweep.device, sweep.info) || !madeFor(helper.fd, sweep))
        return std::nullopt;  // no helper of this file's, or one this user may not look at
    if (::flock(helper.fd, LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;  // its maker is still at work
    RemovalOutcome outcome = RemovalOutcome::Failed;
    if (RemoveProvenEntry(file.beside(entry), helper.fd, &outcome) || outcome == RemovalOutcome::NotThere)
        return std::nullopt;  // removed, or moved away from the name: nothing of ours is there
    return KeptHelper{entry, outcome, errno};
}

// What the sweep says of the helpers it could not remove: "may not
// remove" only where permission is the reason, and what happened where
// the name had been given to another file.
QString keptHelpersText(const ResolvedFile& file, const std::vector<KeptHelper>& kept)
{
    QStringList denied;
    QStringList failed;
    QString advice;
    for (const KeptHelper& helper : kept) {
        if (advice.isEmpty())
            advice = LeftBehindAdvice(helper.outcome);
        if (helper.outcome == RemovalOutcome::Failed && (helper.error == EACCES || helper.error == EPERM))
            denied << QFile::decodeName(helper.name);
        else
            failed << QStringLiteral("%1, which %2")
                          .arg(QFile::decodeName(helper.name), RemovalFailure(helper.outcome, helper.error));
    }
    QStringList parts;
    if (!denied.isEmpty())
        parts << QStringLiteral("%1 beside it, which this user may not remove").arg(denied.join(QStringLiteral(", ")));
    if (!failed.isEmpty())
        parts << QStringLiteral("%1 beside it").arg(failed.join(QStringLiteral("; ")));
    return QStringLiteral("A save of %1 that did not end left %2.%3")
        .arg(file.displayPath(), parts.join(QStringLiteral("; and ")), advice);
}

}  // namespace

bool WritableByOwnerAlone(const struct stat& info)
{
    return (info.st_mode & 022) == 0;
}

bool MayBeMadeBeside(const struct stat& named, dev_t device, const struct stat* file)
{
    return S_ISREG(named.st_mode) && named.st_nlink == 1 && named.st_dev == device && WritableByOwnerAlone(named)
           && !(file && SameFile(named, *file));
}

QByteArray HelperTag::encoded() const
{
    QByteArray bytes = role == Role::Copy ? kCopyRole : kTemporaryRole;
    for (const QByteArray& part : {QByteArray::number(quint64(file.device)), QByteArray::number(quint64(file.inode)),
                                   key, QByteArray::number(length), name})
        bytes += '\0' + part;
    if (file.birth)
        bytes += '\0' + kBirthForm + ' ' + QByteArray::number(file.birth->seconds) + '.'
                 + QByteArray::number(file.birth->nanoseconds);
    return bytes;
}

namespace {

// The birth time written as "born <seconds>.<nanoseconds>"; none for any
// other text.
std::optional<FileBirth> decodeBirth(const QByteArray& text)
{
    const QList<QByteArray> fields = text.split(' ');
    const QList<QByteArray> time = fields.size() == 2 && fields[0] == kBirthForm ? fields[1].split('.')
                                                                                 : QList<QByteArray>{};
    bool ok[2] = {};
    const FileBirth birth{time.size() == 2 ? time[0].toLongLong(&ok[0]) : 0,
                          time.size() == 2 ? time[1].toUInt(&ok[1]) : 0};
    if (!ok[0] || !ok[1] || birth.nanoseconds >= 1000000000u
        || time[0] != QByteArray::number(birth.seconds) || time[1] != QByteArray::number(birth.nanoseconds))
        return std::nullopt;
    return birth;
}

}  // namespace

bool HelperTag::decode(const QByteArray& bytes, HelperTag& tag)
{
    const QList<QByteArray> parts = bytes.split('\0');
    if ((parts.size() != 6 && parts.size() != 7) || (parts[0] != kCopyRole && parts[0] != kTemporaryRole))
        return false;
    bool ok[3] = {};
    tag.role = parts[0] == kCopyRole ? Role::Copy : Role::Temporary;
    tag.file.device = dev_t(parts[1].toULongLong(&ok[0]));
    tag.file.inode = ino_t(parts[2].toULongLong(&ok[1]));
    tag.file.birth.reset();
    if (parts.size() == 7 && !(tag.file.birth = decodeBirth(parts[6])))
        return false;
    tag.key = parts[3];
    tag.length = parts[4].toLongLong(&ok[2]);
    tag.name = parts[5];
    return ok[0] && ok[1] && ok[2] && tag.length >= 0;
}

QByteArray NewHelperName(const ResolvedFile& file, HelperTag::Role role)
{
    return withRandomLetters(stemOf(file, role));
}

bool HasHelperName(const QByteArray& entry, const QByteArray& fileName, int folder, HelperTag::Role role)
{
    return hasForm(entry, stemOf(fileName, ::fpathconf(folder, _PC_NAME_MAX), role));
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

void ClearLeftHelpers(const ResolvedFile& file, int fd, const FileStatus* info)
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
    Sweep sweep{file, info, folderInfo.st_dev, stemOf(file, HelperTag::Role::Temporary)};
    std::vector<KeptHelper> kept;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!hasForm(name, sweep.temporaryStem))
            continue;
        if (const std::optional<KeptHelper> left = clearHelper(file, name, sweep))
            kept.push_back(*left);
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
