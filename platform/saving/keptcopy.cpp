// Keeping the copy of a file's old contents for a user who agreed to open
// the file as it is: the old contents become a file of the user's own, out
// of the way of every later change, and every stop on the way leaves a
// mark that says where they are being kept and for whom. Every step
// reaches only an entry that proves itself (ProveCopy), and a yes does
// what the question said or nothing.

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

// Why a new file of `length` bytes named `name` cannot be made beside the
// copy; empty when it can.
QString whyNoOwnFile(const ResolvedFile& copy, const QByteArray& name, qint64 length)
{
    struct statvfs disk {};
    if (::faccessat(copy.folder(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("this user may not make a file in its folder");
    const HeldDescriptor folder{::openat(copy.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0 && ::fstatvfs(folder.fd, &disk) == 0
        && qint64(disk.f_bavail) * qint64(disk.f_frsize) < length + kSpareRoom)
        return QStringLiteral("there is no room on its disk for a copy of your own");
    if (!nameIsFree(copy, name))
        return QStringLiteral("%1 is taken").arg(copy.beside(name).displayPath());
    return {};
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
    options.noOwnFile = whyNoOwnFile(*copy.file, mark.ownFileName(), copy.length());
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

// Gives the named temporary `made` beside `at`, open as `fd`, the name `to`,
// never over another file, and checks that the name it now has leads to
// it: where another user who may rename entries in the folder put another
// file at the temporary's name meanwhile, that file goes back to it, and
// the naming fails with ESTALE. Where the disk cannot rename without
// replacing, the temporary is linked under the new name and its old name
// removed.
bool renameHelper(int fd, const ResolvedFile& at, const QByteArray& made, const QByteArray& to)
{
    const ResolvedFile named = at.beside(to);
    if (::renameat2(at.folder(), made.constData(), at.folder(), to.constData(), RENAME_NOREPLACE) == 0) {
        if (StillNamed(fd, named))
            return true;
        (void)::renameat2(at.folder(), to.constData(), at.folder(), made.constData(), RENAME_NOREPLACE);
    } else {
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        if (::linkat(at.folder(), made.constData(), at.folder(), to.constData(), 0) != 0)
            return false;
        if (StillNamed(fd, named)) {
            if (StillNamed(fd, at.beside(made)))
                (void)::unlinkat(at.folder(), made.constData(), 0);
            return true;
        }
        (void)::unlinkat(at.folder(), to.constData(), 0);
    }
    errno = ESTALE;
    return false;
}

}  // namespace

bool MakeOwnFile(const ResolvedFile& file, const ResolvedFile& copy, const QByteArray& name,
                 const QByteArray& bytes, int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    // Made as a temporary of the file, where its disk allows without a
    // name, so that a stop before it has its name leaves nothing, or a
    // temporary that the next change of the file removes.
    HelperTag tag;
    tag.role = HelperTag::Role::Temporary;
    tag.device = info.st_dev;
    tag.inode = info.st_ino;
    tag.name = file.name();
    const ResolvedFile temporaryAt = copy.beside(file.name());
    QByteArray made;
    const HeldDescriptor own{MakeHelper(temporaryAt, tag, made)};
    if (own.fd < 0)
        return false;
    bool named = GiveCopyTheFilesReaders(own.fd, fd, info) && WriteWholeFile(own.fd, bytes) && ::fsync(own.fd) == 0;
    if (named) {
        ReachInPlaceWriteStep(InPlaceWriteStep::OwnFileWritten);
        named = made.isEmpty() ? LinkUnnamedFile(own.fd, copy, name) : renameHelper(own.fd, copy, made, name);
    }
    if (!named) {
        const int error = errno;
        (void)RemoveHelperMade(temporaryAt, own.fd, made);
        errno = error;
        return false;
    }
    // The user's own file carries no tag; one that stays (a stop here) is
    // taken off by the next open of the user's.
    (void)UntagOwnFile(own.fd);
    return true;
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
    if (StillNamed(fd, named.beside(to)))
        return true;
    (void)::renameat2(named.folder(), to.constData(), named.folder(), named.name().constData(),
                      RENAME_NOREPLACE);
    errno = ENOENT;
    return false;
}


QString KeepingFailure(int error, const QString& keptAs)
{
    switch (error) {
    case EEXIST:
        return QStringLiteral("%1 is taken").arg(keptAs);
    case ESTALE:
        return QStringLiteral("another user moved the file made for them while it was being named");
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
        where.caveat = QStringLiteral("%1, and %2").arg(options.noOwnFile, options.noRename);
    }
    return where;
}

MarkSettling KeepingLeft(const QString& why)
{
    MarkSettling settling;
    settling.markLeft = true;
    settling.why = why;
    return settling;
}

QString KeptNowhereText(const ResolvedFile& file, const QString& copy, Way way, const QString& keptAs,
                        const QString& reason)
{
    switch (way) {
    case Way::OwnFile:
        return QStringLiteral("%1 carries the mark of a save that did not end, and the bytes of the copy of its "
                              "old contents, %2, cannot be put into a file of your own, %3, as %4, so the mark "
                              "and the copy are left as they are")
            .arg(file.displayPath(), copy, keptAs, reason);
    case Way::RenamedAside:
        return QStringLiteral("%1 carries the mark of a save that did not end, and the copy of its old "
                              "contents, %2, cannot be renamed %3, as %4, so both are left as they are")
            .arg(file.displayPath(), copy, keptAs, reason);
    case Way::InPlace:
    case Way::Nowhere:
        break;
    }
    return QStringLiteral("%1 carries the mark of a save that did not end, and the copy of its old contents, "
                          "%2, cannot be kept aside by this user (%3), so both are left as they are")
        .arg(file.displayPath(), copy, reason);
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
    PostSaveNotice(owner == AccessUser()
                       ? QStringLiteral("The old contents of %1, which a save that did not end kept in %2, "
                                        "are kept for you in a file of your own, %3.")
                             .arg(file.displayPath(), was, kept)
                       : QStringLiteral("The old contents of %1, which a save that did not end kept in %2, "
                                        "are kept in %3, %4's file, which %4 can still change.")
                             .arg(file.displayPath(), was, kept, UserName(owner)),
                   QStringLiteral("Old Contents Kept!"));
}

MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                         const ProvenCopy& copy, const CopyToKeep& promised)
{
    const KeepingOptions options = keepingOptions(copy, mark);
    const ResolvedFile& named = *copy.file;
    // A question that named no copy promised nothing of it: it is kept in
    // the way this user can now.
    const Way way = promised.copy.isEmpty() ? WhereToKeep(copy, mark).way : promised.way;
    const State state = stateFor(way);
    const QByteArray keptName = mark.keptName(state);
    const QString keptAs = named.beside(keptName).displayPath();
    if (way == Way::Nowhere)
        return KeepingLeft(KeptNowhereText(file, named.displayPath(), way, keptAs,
                                        promised.caveat.isEmpty() ? whyNot(way, options) : promised.caveat));
    if (const QString why = whyNot(way, options); !why.isEmpty())
        return KeepingLeft(KeptNowhereText(file, named.displayPath(), way, keptAs, why));
    InterruptedMark keeping = mark;
    keeping.state = state;
    keeping.keeper = AccessUser();
    if (!ReplaceMark(fd, keeping))
        return KeepingLeft(KeptNowhereText(file, named.displayPath(), way, keptAs, BasicError::systemText(errno)));
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarked);
    if (!keepIn(way, file, copy, keptName, fd)) {
        const int error = errno;
        // Kept nowhere: the mark goes back to what it was, the copy with it.
        (void)::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), 0);
        (void)::fsync(fd);
        return KeepingLeft(KeptNowhereText(file, named.displayPath(), way, keptAs, KeepingFailure(error, keptAs)));
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepDone);
    if (way == Way::OwnFile) {
        RemoveCopy(file, named, copy.fd.fd);
        ReachInPlaceWriteStep(InPlaceWriteStep::KeepCopyRemoved);
    }
    TakeMarkOff(fd, keeping.encoded());
    ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarkOff);
    if (way != Way::InPlace)
        TellKept(file, named.displayPath(), keptAs, way == Way::OwnFile ? AccessUser() : options.owner);
    return {};
}
