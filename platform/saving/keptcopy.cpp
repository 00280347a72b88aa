// Keeping the copy of a file's old contents for a user who agreed to open
// the file as it is: the old contents become a file of the user's own, out
// of the way of every later change, and every stop on the way leaves a
// mark that says where they are being kept. Every step reaches only an
// entry that proves itself (ProveCopy).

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

QString userName(uid_t user)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("user %1").arg(user);
}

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

// Why a new file of `length` bytes cannot be made in the copy's folder;
// empty when it can.
QString whyNoOwnFile(const ResolvedFile& copy, qint64 length)
{
    struct statvfs disk {};
    if (::faccessat(copy.folder(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("this user may not make a file in its folder");
    const HeldDescriptor folder{::openat(copy.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0 && ::fstatvfs(folder.fd, &disk) == 0
        && qint64(disk.f_bavail) * qint64(disk.f_frsize) < length + kSpareRoom)
        return QStringLiteral("there is no room on its disk for a copy of your own");
    return {};
}

// Writes `bytes` into a new file of this user's named `name` in the folder
// of `copy`, readable by exactly the readers of the file open as `fd`, and
// on disk before it has its name, which it takes only where no other file
// has it. False with errno set otherwise, nothing made.
bool makeOwnFile(const ResolvedFile& copy, const QByteArray& name, const QByteArray& bytes, int fd)
{
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        return false;
    const HeldDescriptor own{::openat(copy.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)};
    if (own.fd < 0)
        return false;
    return GiveCopyTheFilesReaders(own.fd, fd, file) && WriteWholeFile(own.fd, bytes) && ::fsync(own.fd) == 0
           && LinkUnnamedFile(own.fd, copy, name);
}

// Renames the copy open as `fd` from `named` to `to` beside it, never over
// another file, and checks that the name it now has leads to it; another
// file that had come to its name meanwhile goes back to it. False with
// errno set otherwise.
bool renameCopy(int fd, const ResolvedFile& named, const QByteArray& to)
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

// Keeps the proven copy (open as `copyFd`, at `named`, holding `bytes`) in
// the way `state` says, for the file open as `fd`.
bool keepIn(State state, int copyFd, const ResolvedFile& named, const QByteArray& asideName,
            const QByteArray& bytes, int fd)
{
    switch (state) {
    case State::Kept:
        return ::fremovexattr(copyFd, kSaveHelperTag) == 0 || errno == ENODATA;
    case State::KeptOwn:
        return makeOwnFile(named, asideName, bytes, fd);
    default:
        return renameCopy(copyFd, named, asideName);
    }
}

void tellKept(const ResolvedFile& file, const QString& was, const QString& kept, bool own)
{
    PostSaveNotice(own ? QStringLiteral("The old contents of %1, which a save that did not end kept in %2, "
                                        "are kept for you in a file of your own, %3.")
                             .arg(file.displayPath(), was, kept)
                       : QStringLiteral("The old contents of %1, which a save that did not end kept in %2, "
                                        "are kept in %3.")
                             .arg(file.displayPath(), was, kept),
                   QStringLiteral("Old Contents Kept!"));
}

MarkSettling markLeft(const ResolvedFile& file, const ProvenCopy& copy, int error)
{
    MarkSettling settling;
    settling.markLeft = true;
    settling.why = QStringLiteral("%1 carries the mark of a save that did not end, and the copy of "
                                  "its old contents, %2, cannot be kept aside by this user (%3), "
                                  "so both are left as they are")
                       .arg(file.displayPath(), copy.file->displayPath(), BasicError::systemText(error));
    return settling;
}

State stateFor(Way way)
{
    return way == Way::InPlace ? State::Kept : way == Way::OwnFile ? State::KeptOwn : State::KeptAside;
}

}  // namespace

CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark)
{
    struct stat info {};
    CopyToKeep where;
    where.copy = copy.file->displayPath();
    if (::fstat(copy.fd.fd, &info) != 0)
        return where;
    if (info.st_uid == AccessUser() && mayTakeTagOff(*copy.file)) {
        where.way = Way::InPlace;
        where.keptAs = where.copy;
        return where;
    }
    where.owner = userName(info.st_uid);
    const auto freeName = [&copy](const QByteArray& name) {
        struct stat taken {};
        return !copy.file->lstatBeside(name, taken) && errno == ENOENT;
    };
    const bool movable = mayMoveOrRemove(*copy.file, info);
    QString noOwnFile = whyNoOwnFile(*copy.file, copy.length());
    if (noOwnFile.isEmpty() && !freeName(mark.ownFileName()))
        noOwnFile = QStringLiteral("%1 is taken").arg(copy.file->beside(mark.ownFileName()).displayPath());
    if (noOwnFile.isEmpty()) {
        where.way = Way::OwnFile;
        where.keptAs = copy.file->beside(mark.ownFileName()).displayPath();
        if (!movable)
            where.caveat = QStringLiteral("this user may not remove %1, %2's file, which stays as it is")
                               .arg(where.copy, where.owner);
    } else if (movable && freeName(mark.keptAsideName())) {
        where.way = Way::RenamedAside;
        where.keptAs = copy.file->beside(mark.keptAsideName()).displayPath();
        where.caveat = noOwnFile;
    }
    return where;
}

MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value,
                         const InterruptedMark& mark, const ProvenCopy& copy)
{
    const CopyToKeep where = WhereToKeep(copy, mark);
    if (where.way == Way::Nowhere)
        return markLeft(file, copy, EPERM);
    const ResolvedFile& named = *copy.file;
    int error = EPERM;
    // A file of the user's own that cannot be made after all (the disk
    // filled meanwhile) falls back to the copy renamed aside.
    for (const Way way : {where.way, Way::RenamedAside}) {
        if (way == Way::RenamedAside && where.way == Way::OwnFile) {
            struct stat info {};
            if (::fstat(copy.fd.fd, &info) != 0 || !mayMoveOrRemove(named, info))
                break;
        }
        InterruptedMark keeping = mark;
        keeping.state = stateFor(way);
        if (!ReplaceMark(fd, keeping)) {
            error = errno;
            break;
        }
        ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarked);
        if (keepIn(keeping.state, copy.fd.fd, named, mark.keptName(keeping.state), copy.bytes, fd)) {
            ReachInPlaceWriteStep(InPlaceWriteStep::KeepDone);
            if (way == Way::OwnFile)
                RemoveCopy(file, named, copy.fd.fd);
            TakeMarkOff(fd, keeping.encoded());
            ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarkOff);
            if (way != Way::InPlace)
                tellKept(file, named.displayPath(), named.beside(mark.keptName(keeping.state)).displayPath(),
                         way == Way::OwnFile);
            return {};
        }
        error = errno;
        if (way != Way::OwnFile)
            break;
    }
    // Kept nowhere: the mark goes back to what it was, the copy with it.
    (void)::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), 0);
    (void)::fsync(fd);
    return markLeft(file, copy, error);
}

namespace {

// Where the old contents a keeping mark names are once the keeping is
// finished, on entries that prove themselves: empty when they are nowhere.
QString finishKeeping(const ResolvedFile& file, int fd, const InterruptedMark& mark, const struct stat& info)
{
    for (const ResolvedFile& named : CopyPlaces(mark, file, mark.copyName)) {
        const ResolvedFile aside = named.beside(mark.keptName(mark.state));
        HeldDescriptor copy;
        QByteArray bytes;
        const bool proven = ProveCopy(named, mark, info, copy, bytes) == CopyProof::Proven;
        HeldDescriptor asideCopy;
        QByteArray asideBytes;
        switch (mark.state) {
        case State::Kept:
            if (proven && keepIn(State::Kept, copy.fd, named, {}, bytes, fd))
                return named.displayPath();
            if (HoldsKeptContents(named, mark, file, info))
                return named.displayPath();
            break;
        case State::KeptAside:
            if (ProveCopy(aside, mark, info, asideCopy, asideBytes) == CopyProof::Proven)
                return aside.displayPath();
            if (proven)
                return keepIn(State::KeptAside, copy.fd, named, aside.name(), bytes, fd)
                           ? aside.displayPath()
                           : named.displayPath();
            break;
        default:
            if (HoldsKeptContents(aside, mark, file, info)
                || (proven && keepIn(State::KeptOwn, copy.fd, named, aside.name(), bytes, fd))) {
                if (proven)
                    RemoveCopy(file, named, copy.fd);
                return aside.displayPath();
            }
            if (proven)
                return named.displayPath();
            break;
        }
    }
    return {};
}

}  // namespace

void FinishKeeping(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    const QString meant = ResolvedFile(mark.folder + '/' + mark.keptName(mark.state)).displayPath();
    const QString where = mark.pin ? finishKeeping(file, fd, mark, info) : QString();
    TakeMarkOff(fd, value);
    if (!mark.pin) {
        PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept beside it, "
                                      "were to be kept for you in %2, but the mark that says so pins none of "
                                      "their bytes, as only marks of earlier versions do: nothing was done "
                                      "with what stands there.")
                           .arg(file.displayPath(), meant),
                       QStringLiteral("File Not Restored!"));
        return;
    }
    if (where.isEmpty()) {
        PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept beside it, "
                                      "were to be kept for you in %2, but they are there no longer.")
                           .arg(file.displayPath(), meant),
                       QStringLiteral("File Not Restored!"));
        return;
    }
    PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept beside it, "
                                  "are kept for you in %2, as you agreed when the file was last opened: "
                                  "no later save removes them.")
                       .arg(file.displayPath(), where),
                   QStringLiteral("Old Contents Kept!"));
}
