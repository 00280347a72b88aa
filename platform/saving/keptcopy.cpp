// Keeping the copy of a file's old contents for a user who agreed to open
// the file as it is: the copy becomes the user's file, out of the way of
// every later change, and every stop on the way leaves a mark that says
// where it is being kept.

#include "platform/basicerror.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using State = InterruptedMark::State;

// The user the system checks file access as.
uid_t accessUser()
{
    return uid_t(::setfsuid(uid_t(-1)));  // an invalid id changes nothing and gives the present one
}

// Whether this user may take the tag off the copy: only someone who may
// write a file may change its attributes.
bool mayTakeTagOff(const ResolvedFile& copy)
{
    return ::faccessat(copy.folder(), copy.name().constData(), W_OK, AT_EACCESS) == 0;
}

// Whether this user may rename the copy `info` describes within its folder
// to the free name `to`: a folder it may write and search, whose sticky
// bit, where set, lets only the copy's owner, the folder's and the
// administrator rename it.
bool mayRename(const ResolvedFile& copy, const struct stat& info, const QByteArray& to)
{
    struct stat folder {};
    struct stat taken {};
    if (::fstat(copy.folder(), &folder) != 0
        || ::faccessat(copy.folder(), ".", W_OK | X_OK, AT_EACCESS) != 0
        || copy.lstatBeside(to, taken))
        return false;
    const uid_t user = accessUser();
    return !(folder.st_mode & S_ISVTX) || user == 0 || user == folder.st_uid || user == info.st_uid;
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

// Keeps the copy open as `fd` at `named` in the way `state` says.
bool keepIn(State state, int fd, const ResolvedFile& named, const QByteArray& asideName)
{
    if (state == State::Kept)
        return ::fremovexattr(fd, kSaveHelperTag) == 0 || errno == ENODATA;
    return renameCopy(fd, named, asideName);
}

void tellKeptAside(const ResolvedFile& file, const ResolvedFile& was, const ResolvedFile& kept)
{
    PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept in %2, "
                                  "are kept in %3.")
                       .arg(file.displayPath(), was.displayPath(), kept.displayPath()),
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

// What stands at `name` when it is the copy `mark` pins, on the file's disk.
bool isPinnedCopy(const ResolvedFile& name, const InterruptedMark& mark, dev_t device, struct stat& info)
{
    return name.lstat(info) && S_ISREG(info.st_mode) && info.st_dev == device
           && info.st_ino == mark.pin->inode;
}

}  // namespace

CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark)
{
    struct stat info {};
    CopyToKeep where{copy.file->displayPath(), {}};
    if (mayTakeTagOff(*copy.file))
        where.keptAs = where.copy;
    else if (::fstat(copy.fd.fd, &info) == 0 && mayRename(*copy.file, info, mark.keptAsideName()))
        where.keptAs = copy.file->beside(mark.keptAsideName()).displayPath();
    return where;
}

MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value,
                         const InterruptedMark& mark, const ProvenCopy& copy)
{
    const CopyToKeep where = WhereToKeep(copy, mark);
    if (where.keptAs.isEmpty())
        return markLeft(file, copy, EPERM);
    const ResolvedFile& named = *copy.file;
    int error = EPERM;
    for (const State state : {State::Kept, State::KeptAside}) {
        if (state == State::Kept && where.keptAs != where.copy)
            continue;
        struct stat info {};
        InterruptedMark keeping = mark;
        keeping.state = state;
        if (::fstat(copy.fd.fd, &info) != 0)
            break;
        keeping.pin = CopyPin::of(info);
        if (!ReplaceMark(fd, keeping)) {
            error = errno;
            break;
        }
        ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarked);
        if (keepIn(state, copy.fd.fd, named, mark.keptAsideName())) {
            ReachInPlaceWriteStep(InPlaceWriteStep::KeepDone);
            TakeMarkOff(fd, keeping.encoded());
            ReachInPlaceWriteStep(InPlaceWriteStep::KeepMarkOff);
            if (state == State::KeptAside)
                tellKeptAside(file, named, named.beside(mark.keptAsideName()));
            return {};
        }
        error = errno;
    }
    // Kept nowhere: the mark goes back to what it was, the copy with it.
    (void)::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), 0);
    (void)::fsync(fd);
    return markLeft(file, copy, error);
}

void FinishKeeping(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    const ResolvedFile named(mark.folder + '/' + mark.copyName);
    const ResolvedFile aside = named.beside(mark.keptAsideName());
    const bool found = named.error() == 0 && named.folderPath() == mark.folder && named.name() == mark.copyName;
    struct stat copy {};
    QString where;
    if (found && isPinnedCopy(aside, mark, info.st_dev, copy)) {
        where = aside.displayPath();
    } else if (found && isPinnedCopy(named, mark, info.st_dev, copy)) {
        const HeldDescriptor opened{OpenOrdinaryFile(named, copy)};
        where = named.displayPath();
        if (opened.fd >= 0 && keepIn(mark.state, opened.fd, named, mark.keptAsideName())
            && mark.state == State::KeptAside)
            where = aside.displayPath();
    }
    TakeMarkOff(fd, value);
    if (where.isEmpty()) {
        PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept beside it, "
                                      "were to be kept for you in %2, but they are there no longer.")
                           .arg(file.displayPath(), mark.state == State::KeptAside ? aside.displayPath()
                                                                                  : named.displayPath()),
                       QStringLiteral("File Not Restored!"));
        return;
    }
    PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept beside it, "
                                  "are kept for you in %2, as you agreed when the file was last opened: "
                                  "no later save removes them.")
                       .arg(file.displayPath(), where),
                   QStringLiteral("Old Contents Kept!"));
}
