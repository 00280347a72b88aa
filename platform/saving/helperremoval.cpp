// Removing a helper that proved itself: by its name, where it stands,
// confirmed by its open descriptor, and told as it happened.

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool RemoveProvenEntry(const ResolvedFile& file, int proven, RemovalOutcome* outcome)
{
    const auto tell = [outcome](RemovalOutcome found) {
        if (outcome)
            *outcome = found;
        return found == RemovalOutcome::Removed;
    };
    if (!StillNamed(proven, file))
        return tell(errno == ENOENT ? RemovalOutcome::NotThere : RemovalOutcome::Failed);
    ReachInPlaceWriteStep(InPlaceWriteStep::HelperProven);
    // Its names just before the removal, to tell afterwards whose name went.
    struct stat before {};
    if (::fstat(proven, &before) != 0)
        return tell(RemovalOutcome::Failed);
    // The name is removed where it stands. Only someone who may rename
    // entries in this folder can have given it to another file since it
    // was looked at, and they may remove that entry themselves, so the
    // removal gives no one a power they lack; nothing new is made, so that
    // a full disk still frees the helper's room.
    if (::unlinkat(file.folder(), file.name().constData(), 0) != 0)
        return tell(errno == ENOENT ? RemovalOutcome::NotThere : RemovalOutcome::Failed);
    // A helper has one name: once it is gone the open file has none left.
    // One name fewer, but some left: it had been given another name; as
    // many as before: the name had been given to another file, whose
    // entry went in its place.
    struct stat after {};
    if (::fstat(proven, &after) != 0)
        return tell(RemovalOutcome::Failed);
    if (after.st_nlink == 0)
        return tell(RemovalOutcome::Removed);
    errno = ENOENT;
    return tell(after.st_nlink < before.st_nlink ? RemovalOutcome::OtherNameKept
                                                 : RemovalOutcome::OtherFileRemoved);
}

QString RemovalFailure(RemovalOutcome outcome, int error)
{
    switch (outcome) {
    case RemovalOutcome::OtherFileRemoved:
        return QStringLiteral("had been moved away by someone who may rename files in its folder, and "
                              "another file put at its name, by the time it was removed: that other "
                              "file's name was removed in its place, and the helper is still in the "
                              "folder under the name it was moved to");
    case RemovalOutcome::OtherNameKept:
        return QStringLiteral("had been given a second name as well, which still holds it: only that name was "
                              "removed");
    case RemovalOutcome::NotThere:
        return QStringLiteral("had been moved away from its name by the time it was to be removed");
    case RemovalOutcome::Removed:
    case RemovalOutcome::Failed:
        break;
    }
    return QStringLiteral("could not be removed (%1)").arg(BasicError::systemText(error));
}

QString LeftBehindAdvice(RemovalOutcome outcome)
{
    if (outcome == RemovalOutcome::OtherNameKept)
        return {};
    return QStringLiteral(" Nothing needs it any more: its owner, or the owner of its folder, can delete it.");
}

bool RemoveHelperMade(const ResolvedFile& file, int fd, const QByteArray& name)
{
    struct stat own {};
    if (name.isEmpty() || (::fstat(fd, &own) == 0 && own.st_nlink == 0))
        return true;  // never given its name, or already gone
    const ResolvedFile helper = file.beside(name);
    RemovalOutcome outcome = RemovalOutcome::Failed;
    if (RemoveProvenEntry(helper, fd, &outcome))
        return true;
    PostSaveNotice(QStringLiteral("A save of %1 made %2 beside it, which %3.%4")
                       .arg(file.displayPath(), helper.displayPath(), RemovalFailure(outcome, errno),
                            LeftBehindAdvice(outcome)),
                   QStringLiteral("Files Left Behind!"));
    return false;
}
