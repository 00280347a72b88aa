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

// Why the copy `where` names stays where it is once its bytes are kept: this
// user may not remove it.
QString notRemovable(const CopyToKeep& where)
{
    return QStringLiteral("this user may not remove %1, %2's file, which stays as it is").arg(where.copy, where.owner);
}

bool nameIsFree(const ResolvedFile& copy, const QByteArray& name)
{
    struct stat taken {};
    return !copy.lstatBeside(name, taken) && errno == ENOENT;
}

// The file at `at` open for writing, where it is a file of this user's own
// that a keeping of the file `file` describes began at its name and never
// finished: a file that may have been made beside it (MayBeMadeBeside),
// this user's, still tagged as made for that file. -1 otherwise.
int openUnfinishedOwnFile(const ResolvedFile& at, const FileStatus& file)
{
    struct stat named {};
    if (!at.lstat(named) || !MayBeMadeBeside(named, file.st_dev, &file) || named.st_uid != AccessUser())
        return -1;
    HeldDescriptor own{at.open(O_RDWR | O_NONBLOCK)};
    struct stat opened {};
    QByteArray value;
    HelperTag tag;
    if (own.fd < 0 || ::fstat(own.fd, &opened) != 0 || !SameFile(opened, named)
        || !ReadFileAttribute(own.fd, kSaveHelperTag, value) || !HelperTag::decode(value, tag)
        || tag.role != HelperTag::Role::Temporary || !tag.names(file))
        return -1;
    return std::exchange(own.fd, -1);
}

// Why a new file of `copy`'s length named `name` cannot be made beside the
// copy of the file `file` describes; empty when it can (a file an earlier
// keeping began there and never finished is written again).
QString whyNoOwnFile(const ProvenCopy& copy, const QByteArray& name, const FileStatus& file)
{
    const ResolvedFile& at = *copy.file;
    struct statvfs disk {};
    if (::faccessat(at.folder(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("this user may not make a file in its folder");
    const HeldDescriptor folder{::openat(at.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    struct stat copyInfo {};
    const qint64 length = ::fstat(copy.fd.fd, &copyInfo) == 0 ? qint64(copyInfo.st_size) : 0;
    if (folder.fd >= 0 && ::fstatvfs(folder.fd, &disk) == 0
        && qint64(disk.f_bavail) * qint64(disk.f_frsize) < length + kSpareRoom)
        return QStringLiteral("there is no room on its disk for a copy of your own");
    if (nameIsFree(at, name) || HeldDescriptor(openUnfinishedOwnFile(at.beside(name), file)).fd >= 0)
        return {};
    return QStringLiteral("%1 is taken").arg(at.beside(name).displayPath());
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

// What this user can do with the proven copy of the file `file` describes
// now. It is kept where it stands only where it is this user's and may
// have been made beside the file (MayBeMadeBeside): a file that is not
// may be another file of the user's that someone else linked there and
// tagged, whose tag is not this program's to take off.
KeepingOptions keepingOptions(const ProvenCopy& copy, const InterruptedMark& mark, const FileStatus& file)
{
    KeepingOptions options;
    struct stat info {};
    if (::fstat(copy.fd.fd, &info) != 0) {
        options.noOwnFile = options.noRename = KeepingFailure(errno, *copy.file);
        return options;
    }
    options.owner = info.st_uid;
    options.ownCopy = info.st_uid == AccessUser() && MayBeMadeBeside(info, file.st_dev, &file)
                      && mayTakeTagOff(*copy.file);
    options.noOwnFile = whyNoOwnFile(copy, mark.ownFileName(), file);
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
    case Way::PutBack:
        break;
    }
    return QStringLiteral("this user can keep it nowhere");
}

// Tags the file of the user's own being made at its name, open as `own`, as
// a temporary of the file `info` describes (named `name`).
bool tagAsMade(int own, const FileStatus& info, const QByteArray& name)
{
    HelperTag tag;
    tag.role = HelperTag::Role::Temporary;
    tag.file = info.identity();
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

bool MakeOwnFile(const ResolvedFile& file, const ResolvedFile& copy, const QByteArray& name, int from,
                 const CopyPin& pin, int fd)
{
    FileStatus info;
    if (!info.read(fd) || copy.folder() < 0)
        return false;
    const ResolvedFile at = copy.beside(name);
    HeldDescriptor own{::openat(copy.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)};
    const bool unnamed = own.fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        own.fd = at.open(O_RDWR | O_CREAT | O_EXCL, 0600);
        if (own.fd < 0 && errno == EEXIST) {
            own.fd = openUnfinishedOwnFile(at, info);
            errno = EEXIST;
        }
        if (own.fd < 0)
            return false;
    }
    bool made = (unnamed || tagAsMade(own.fd, info, file.name())) && ::ftruncate(own.fd, 0) == 0
                && GiveCopyTheFilesReaders(own.fd, fd, info) && pin.copyInto(from, own.fd)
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

QString KeepingFailure(int error, const ResolvedFile& at)
{
    switch (error) {
    case EEXIST:
        return QStringLiteral("%1 is taken").arg(at.displayPath());
    case ESTALE: {
        struct stat standing {};
        return QStringLiteral("another hand moved it away from %1 while it was being named there, and %2")
            .arg(at.displayPath(), at.lstat(standing)
                                       ? QStringLiteral("what stands at that name now is left as it is")
                                       : QStringLiteral("nothing stands at that name now"));
    }
    case ENOENT:
        return QStringLiteral("another hand moved or removed it meanwhile");
    case EBADMSG:
        return QStringLiteral("its bytes are no longer the ones its mark pins");
    case ENOSPC:
        return QStringLiteral("there is no room for it on its disk (%1)").arg(BasicError::systemText(error));
    case EDQUOT:
        return QStringLiteral("this user's share of its disk has no room for it (%1)")
            .arg(BasicError::systemText(error));
    case EFBIG:
        return QStringLiteral("it is larger than this user may make a file (%1)").arg(BasicError::systemText(error));
    case EACCES:
    case EPERM:
        return QStringLiteral("it is refused to this user (%1)").arg(BasicError::systemText(error));
    default:
        return QStringLiteral("the system refused it (%1)").arg(BasicError::systemText(error));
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

CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark, const FileStatus& file)
{
    CopyToKeep where;
    where.copy = copy.file->displayPath();
    const KeepingOptions options = keepingOptions(copy, mark, file);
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
            where.caveat = notRemovable(where);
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

CopyToKeep LeftWhereItStands(const ProvenCopy& copy)
{
    CopyToKeep left;
    struct stat info {};
    if (copy.fd.fd < 0 || ::fstat(copy.fd.fd, &info) != 0)
        return left;
    left.copy = copy.file->displayPath();
    left.owner = UserName(info.st_uid);
    return left;
}

CopyToKeep KeptInMadeFile(const QString& keptAs, const ProvenCopy& copy)
{
    CopyToKeep made;
    struct stat info {};
    if (copy.fd.fd >= 0 && copy.file->displayPath() != keptAs && ::fstat(copy.fd.fd, &info) == 0) {
        made = LeftWhereItStands(copy);
        if (!mayMoveOrRemove(*copy.file, info))
            made.caveat = notRemovable(made);
    }
    made.way = Way::OwnFile;
    made.made = true;
    made.keptAs = keptAs;
    return made;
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
    case Way::PutBack:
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

// Keeps the proven copy (under `mark`) in the way `way` says, for the file
// open as `fd`.
bool keepIn(Way way, const ResolvedFile& file, const ProvenCopy& copy, const InterruptedMark& mark,
            const QByteArray& keptName, int fd)
{
    switch (way) {
    case Way::InPlace:
        return ::fremovexattr(copy.fd.fd, kSaveHelperTag) == 0 || errno == ENODATA;
    case Way::OwnFile:
        return mark.pin && MakeOwnFile(file, *copy.file, keptName, copy.fd.fd, *mark.pin, fd);
    case Way::RenamedAside:
        return RenameCopyAside(copy.fd.fd, *copy.file, keptName);
    case Way::Nowhere:
    case Way::PutBack:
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
    FileStatus info;
    if (!info.read(fd))
        return DeadEnd(value, KeepingFailure(errno, file), LeftWhereItStands(copy));
    // A question that named no copy promised nothing of it: it is asked
    // again, saying what a yes does with the copy that proves itself now.
    if (promised.copy.isEmpty()) {
        return DeadEnd(value,
                       QStringLiteral("a copy of its old contents that proves itself, %1, stands beside it now")
                           .arg(named.displayPath()),
                       WhereToKeep(copy, mark, info));
    }
    const Way way = promised.way;
    Q_ASSERT(way != Way::Nowhere);  // a yes that keeps it nowhere only takes the mark off
    const State state = stateFor(way);
    const QByteArray keptName = mark.keptName(state);
    const ResolvedFile keptAt = named.beside(keptName);
    const KeepingOptions now = keepingOptions(copy, mark, info);
    // Asked again: a yes leaves the copy where it stands.
    const auto left = [&](const QString& reason) {
        return DeadEnd(value, KeptNowhereText(named.displayPath(), way, keptAt.displayPath(), reason),
                       LeftWhereItStands(copy));
    };
    if (const QString why = whyNot(way, now); !why.isEmpty())
        return left(why);
    InterruptedMark keeping = mark;
    keeping.state = state;
    keeping.keeper = AccessUser();
    if (!ReplaceMark(fd, keeping))
        return left(KeepingFailure(errno, file));
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarked);
    if (!keepIn(way, file, copy, mark, keptName, fd)) {
        const int error = errno;
        // Kept nowhere: the mark goes back to what it was, the copy with it.
        (void)::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), 0);
        (void)::fsync(fd);
        return left(KeepingFailure(error, keptAt));
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepDone);
    // The copy goes once its bytes are kept, unless the question said that
    // this user may not remove it.
    if (way == Way::OwnFile && promised.caveat.isEmpty()) {
        RemoveCopy(file, named, copy.fd.fd);
        ReachInPlaceWriteStep(InPlaceWriteStep::KeepCopyRemoved);
    }
    TakeMarkOff(fd, keeping.encoded());
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarkOff);
    if (way != Way::InPlace)
        TellKept(file, named.displayPath(), keptAt.displayPath(), way == Way::OwnFile ? AccessUser() : now.owner);
    return {};
}
