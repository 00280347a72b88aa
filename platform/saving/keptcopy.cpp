// Keeping the copy of a file's old contents for a user who agreed to open
// the file as it is: the old contents become a file of the user's own, out
// of the way of every later change, and every stop on the way leaves a
// mark that says where they are being kept and for whom. Every step
// reaches only an entry that proves itself (ProveCopy), and a yes does
// what the question said or nothing, and then asks again.

#include "platform/saving/keptcopy.h"

#include "platform/basicerror.h"
#include "platform/saving/copyaccess.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using State = InterruptedMark::State;
using Way = CopyToKeep::Way;

// Room left beyond a new file's bytes, for its blocks' bookkeeping.
constexpr qint64 kSpareRoom = 64 * 1024;

// Whether this user may take the tag off the copy: only someone who may
// write a file may change its attributes.
bool mayTakeTagOff(const ResolvedFile& copy)
{
    return ::faccessat(copy.folder(), copy.name().constData(), W_OK, AT_EACCESS) == 0;
}

// Whether this user may remove or rename the copy `info` describes within
// its folder: a folder it may write and search, whose sticky bit, where
// set, lets only the copy's owner, the folder's and the administrator do so.
bool mayMoveOrRemove(const ResolvedFile& copy, const struct stat& info)
{
    struct stat folder {};
    if (::fstat(copy.folder(), &folder) != 0 || ::faccessat(copy.folder(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t user = AccessUser();
    return !(folder.st_mode & S_ISVTX) || user == 0 || user == folder.st_uid || user == info.st_uid;
}

bool nameIsFree(const ResolvedFile& copy, const QByteArray& name)
{
    struct stat taken {};
    return !copy.lstatBeside(name, taken) && errno == ENOENT;
}

// The file at `at` open for writing, where it is a file of this user's own
// that a keeping of the file on `device` with inode `inode` began at its
// name and never finished: an ordinary file of one name that only this
// user may write, still tagged as made for that file. -1 otherwise.
int openUnfinishedOwnFile(const ResolvedFile& at, dev_t device, ino_t inode)
{
    struct stat named {};
    if (!at.lstat(named) || !S_ISREG(named.st_mode) || named.st_nlink != 1 || named.st_uid != AccessUser()
        || !WritableByOwnerAlone(named))
        return -1;
    HeldDescriptor own{at.open(O_RDWR | O_NONBLOCK)};
    struct stat opened {};
    QByteArray value;
    HelperTag tag;
    if (own.fd < 0 || ::fstat(own.fd, &opened) != 0 || !SameFile(opened, named)
        || !ReadFileAttribute(own.fd, kSaveHelperTag, value) || !HelperTag::decode(value, tag)
        || tag.role != HelperTag::Role::Temporary || tag.device != device || tag.inode != inode)
        return -1;
    return std::exchange(own.fd, -1);
}

// The file the proven copy `copy` is a copy of, as its tag names it.
bool copiedFile(const ProvenCopy& copy, dev_t& device, ino_t& inode)
{
    QByteArray value;
    HelperTag tag;
    if (!ReadFileAttribute(copy.fd.fd, kSaveHelperTag, value) || !HelperTag::decode(value, tag))
        return false;
    device = tag.device;
    inode = tag.inode;
    return true;
}

// Why a new file of `copy`'s length named `name` cannot be made beside the
// copy; empty when it can (a file an earlier keeping began there and never
// finished is written again).
QString whyNoOwnFile(const ProvenCopy& copy, const QByteArray& name)
{
    const ResolvedFile& at = *copy.file;
    struct statvfs disk {};
    if (::faccessat(at.folder(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("this user may not make a file in its folder");
    const HeldDescriptor folder{::openat(at.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0 && ::fstatvfs(folder.fd, &disk) == 0
        && qint64(disk.f_bavail) * qint64(disk.f_frsize) < copy.length() + kSpareRoom)
        return QStringLiteral("there is no room on its disk for a copy of your own");
    if (nameIsFree(at, name))
        return {};
    dev_t device = 0;
    ino_t inode = 0;
    const bool unfinished = copiedFile(copy, device, inode)
                            && HeldDescriptor(openUnfinishedOwnFile(at.beside(name), device, inode)).fd >= 0;
    return unfinished ? QString() : QStringLiteral("%1 is taken").arg(at.beside(name).displayPath());
}

// Why the copy cannot be renamed `name` beside it; empty when it can.
QString whyNoRename(const ResolvedFile& copy, const struct stat& info, const QByteArray& name)
{
    if (!mayMoveOrRemove(copy, info))
        return QStringLiteral("this user may not rename it in its folder");
    if (!nameIsFree(copy, name))
        return QStringLiteral("%1 is taken").arg(copy.beside(name).displayPath());
    return {};
}

// What this user can do with the proven copy now.
struct KeepingOptions {
    bool ownCopy = false;  // this user's own, its tag free to come off
    QString noOwnFile;     // why a file of this user's own cannot be made; empty when it can
    QString noRename;      // why the copy cannot be renamed aside; empty when it can
    bool removable = false;
    uid_t owner = 0;
};

KeepingOptions keepingOptions(const ProvenCopy& copy, const InterruptedMark& mark)
{
    KeepingOptions options;
    struct stat info {};
    if (::fstat(copy.fd.fd, &info) != 0) {
        options.noOwnFile = options.noRename = BasicError::systemText(errno);
        return options;
    }
    options.owner = info.st_uid;
    options.ownCopy = info.st_uid == AccessUser() && mayTakeTagOff(*copy.file);
    options.noOwnFile = whyNoOwnFile(copy, mark.ownFileName());
    options.noRename = whyNoRename(*copy.file, info, mark.keptAsideName());
    options.removable = mayMoveOrRemove(*copy.file, info);
    return options;
}

// Why the way `way` cannot be taken now; empty when it can.
QString whyNot(Way way, const KeepingOptions& options)
{
    switch (way) {
    case Way::InPlace:
        return options.ownCopy ? QString() : QStringLiteral("this user may not take it over");
    case Way::OwnFile:
        return options.noOwnFile;
    case Way::RenamedAside:
        return options.noRename;
    case Way::Nowhere:
        break;
    }
    return QStringLiteral("this user can keep it nowhere");
}

// Tags the file of the user's own being made at its name, open as `own`, as
// a temporary of the file `info` describes (named `name`).
bool tagAsMade(int own, const struct stat& info, const QByteArray& name)
{
    HelperTag tag;
    tag.role = HelperTag::Role::Temporary;
    tag.device = info.st_dev;
    tag.inode = info.st_ino;
    tag.name = name;
    const QByteArray value = tag.encoded();
    return ::fsetxattr(own, kSaveHelperTag, value.constData(), size_t(value.size()), 0) == 0 || errno == ENOTSUP;
}

// Whether `name` still leads to the open file `fd`; ESTALE otherwise (the
// file moved away by another hand that may rename entries in its folder).
bool stillNamedHere(int fd, const ResolvedFile& name)
{
    if (StillNamed(fd, name))
        return true;
    errno = ESTALE;
    return false;
}

}  // namespace

bool MakeOwnFile(const ResolvedFile& file, const ResolvedFile& copy, const QByteArray& name,
                 const QByteArray& bytes, int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || copy.folder() < 0)
        return false;
    const ResolvedFile at = copy.beside(name);
    HeldDescriptor own{::openat(copy.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)};
    const bool unnamed = own.fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        own.fd = at.open(O_RDWR | O_CREAT | O_EXCL, 0600);
        if (own.fd < 0 && errno == EEXIST) {
            own.fd = openUnfinishedOwnFile(at, info.st_dev, info.st_ino);
            errno = EEXIST;
        }
        if (own.fd < 0)
            return false;
    }
    bool made = (unnamed || tagAsMade(own.fd, info, file.name())) && ::ftruncate(own.fd, 0) == 0
                && GiveCopyTheFilesReaders(own.fd, fd, info) && WriteWholeFile(own.fd, bytes)
                && ::fsync(own.fd) == 0 && (unnamed || UntagOwnFile(own.fd));
    if (made) {
        ReachInPlaceWriteStep(InPlaceWriteStep::OwnFileWritten);
        made = unnamed ? LinkUnnamedFile(own.fd, copy, name) : stillNamedHere(own.fd, at);
    }
    if (!made && !unnamed) {
        // Nothing of it stays at its name; where another hand moved it
        // away, it is left where they put it, a file of the user's own
        // with no tag, and what stands at its name now is left alone.
        const int error = errno;
        (void)UntagOwnFile(own.fd);
        (void)RemoveProvenEntry(at, own.fd);
        errno = error;
    }
    return made;
}

bool UntagOwnFile(int fd)
{
    return (::fremovexattr(fd, kSaveHelperTag) == 0 || errno == ENODATA) && ::fsync(fd) == 0;
}

bool RenameCopyAside(int fd, const ResolvedFile& named, const QByteArray& to)
{
    if (::renameat2(named.folder(), named.name().constData(), named.folder(), to.constData(), RENAME_NOREPLACE)
        != 0)
        return false;
    return stillNamedHere(fd, named.beside(to));
}

QString KeepingFailure(int error, const QString& keptAs)
{
    switch (error) {
    case EEXIST:
        return QStringLiteral("%1 is taken").arg(keptAs);
    case ESTALE:
        return QStringLiteral("another hand moved it away from %1 while it was being named there, and what "
                              "stands at that name now is left as it is")
            .arg(keptAs);
    case ENOENT:
        return QStringLiteral("another hand moved or removed it meanwhile");
    case ENOSPC:
        return QStringLiteral("there is no room for it on its disk (%1)").arg(BasicError::systemText(error));
    case EDQUOT:
        return QStringLiteral("this user's share of its disk has no room for it (%1)")
            .arg(BasicError::systemText(error));
    case EFBIG:
        return QStringLiteral("it is larger than this user may make a file (%1)").arg(BasicError::systemText(error));
    default:
        return BasicError::systemText(error);
    }
}

QString WhoseFile(uid_t owner)
{
    return owner == AccessUser() ? QStringLiteral("a file of your own")
                                 : QStringLiteral("%1's file").arg(UserName(owner));
}

QString UserName(uid_t user)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("user %1").arg(user);
}

CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark)
{
    CopyToKeep where;
    where.copy = copy.file->displayPath();
    const KeepingOptions options = keepingOptions(copy, mark);
    if (options.ownCopy) {
        where.way = Way::InPlace;
        where.keptAs = where.copy;
        return where;
    }
    where.owner = UserName(options.owner);
    if (options.noOwnFile.isEmpty()) {
        where.way = Way::OwnFile;
        where.keptAs = copy.file->beside(mark.ownFileName()).displayPath();
        if (!options.removable)
            where.caveat = QStringLiteral("this user may not remove %1, %2's file, which stays as it is")
                               .arg(where.copy, where.owner);
    } else if (options.noRename.isEmpty()) {
        where.way = Way::RenamedAside;
        where.keptAs = copy.file->beside(mark.keptAsideName()).displayPath();
        where.caveat = options.noOwnFile;
    } else {
        where.caveat = options.noOwnFile == options.noRename
                           ? options.noOwnFile
                           : QStringLiteral("%1, and %2").arg(options.noOwnFile, options.noRename);
    }
    return where;
}

MarkSettling DeadEnd(const QByteArray& value, const QString& why, const CopyToKeep& copy)
{
    MarkSettling settling;
    settling.deadEnd = true;
    settling.mark = value;
    settling.why = why;
    settling.copy = copy;
    return settling;
}

QString KeptNowhereText(const QString& copy, Way way, const QString& keptAs, const QString& reason)
{
    switch (way) {
    case Way::OwnFile:
        return QStringLiteral("the bytes of the copy of its old contents, %1, cannot be put into a file of your "
                              "own, %2, as %3, so the mark and the copy are left as they are")
            .arg(copy, keptAs, reason);
    case Way::RenamedAside:
        return QStringLiteral("the copy of its old contents, %1, cannot be renamed %2, as %3, so both are left "
                              "as they are")
            .arg(copy, keptAs, reason);
    case Way::InPlace:
    case Way::Nowhere:
        break;
    }
    return QStringLiteral("the copy of its old contents, %1, cannot be kept by this user (%2), so both are left "
                          "as they are")
        .arg(copy, reason);
}

namespace {

State stateFor(Way way)
{
    return way == Way::InPlace ? State::Kept : way == Way::OwnFile ? State::KeptOwn : State::KeptAside;
}

// Keeps the proven copy in the way `way` says, for the file open as `fd`.
bool keepIn(Way way, const ResolvedFile& file, const ProvenCopy& copy, const QByteArray& keptName, int fd)
{
    switch (way) {
    case Way::InPlace:
        return ::fremovexattr(copy.fd.fd, kSaveHelperTag) == 0 || errno == ENODATA;
    case Way::OwnFile:
        return MakeOwnFile(file, *copy.file, keptName, copy.bytes, fd);
    case Way::RenamedAside:
        return RenameCopyAside(copy.fd.fd, *copy.file, keptName);
    case Way::Nowhere:
        break;
    }
    errno = EPERM;
    return false;
}

}  // namespace

void TellKept(const ResolvedFile& file, const QString& was, const QString& kept, uid_t owner)
{
    const QString contents = was == kept
                                 ? QStringLiteral("The old contents of %1, which a save that did not end left in "
                                                  "%2, ")
                                       .arg(file.displayPath(), was)
                                 : QStringLiteral("The old contents of %1, which a save that did not end kept in "
                                                  "%2, ")
                                       .arg(file.displayPath(), was);
    PostSaveNotice(owner == AccessUser()
                       ? contents + QStringLiteral("are kept for you in a file of your own, %1.").arg(kept)
                       : contents + QStringLiteral("are kept in %1, %2's file, which %2 can still change.")
                                        .arg(kept, UserName(owner)),
                   QStringLiteral("Old Contents Kept!"));
}

MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                         const ProvenCopy& copy, const CopyToKeep& promised)
{
    const ResolvedFile& named = *copy.file;
    const KeepingOptions now = keepingOptions(copy, mark);
    // A question that named no copy promised nothing of it: it is asked
    // again, saying what a yes does with the copy that proves itself now.
    if (promised.copy.isEmpty()) {
        return DeadEnd(value,
                       QStringLiteral("a copy of its old contents that proves itself, %1, stands beside it now")
                           .arg(named.displayPath()),
                       WhereToKeep(copy, mark));
    }
    const Way way = promised.way;
    // Kept nowhere else, as the question said: the mark comes off, and the
    // copy stays where it stands.
    if (way == Way::Nowhere) {
        TakeMarkOff(fd, value);
        return {};
    }
    const State state = stateFor(way);
    const QByteArray keptName = mark.keptName(state);
    const QString keptAs = named.beside(keptName).displayPath();
    // Asked again: a yes leaves the copy where it stands.
    CopyToKeep leftWhereItStands;
    leftWhereItStands.copy = named.displayPath();
    leftWhereItStands.owner = UserName(now.owner);
    const auto left = [&](const QString& reason) {
        return DeadEnd(value, KeptNowhereText(named.displayPath(), way, keptAs, reason), leftWhereItStands);
    };
    if (const QString why = whyNot(way, now); !why.isEmpty())
        return left(why);
    InterruptedMark keeping = mark;
    keeping.state = state;
    keeping.keeper = AccessUser();
    if (!ReplaceMark(fd, keeping))
        return left(BasicError::systemText(errno));
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarked);
    if (!keepIn(way, file, copy, keptName, fd)) {
        const int error = errno;
        // Kept nowhere: the mark goes back to what it was, the copy with it.
        (void)::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), 0);
        (void)::fsync(fd);
        return left(KeepingFailure(error, keptAs));
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepDone);
    if (way == Way::OwnFile) {
        RemoveCopy(file, named, copy.fd.fd);
        ReachInPlaceWriteStep(InPlaceWriteStep::KeepCopyRemoved);
    }
    TakeMarkOff(fd, keeping.encoded());
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarkOff);
    if (way != Way::InPlace)
        TellKept(file, named.displayPath(), keptAs, way == Way::OwnFile ? AccessUser() : now.owner);
    return {};
}
