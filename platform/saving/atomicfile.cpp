#include "platform/saving/atomicfile.h"

#include "platform/basicerror.h"
#include "platform/saving/fileinuse.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// How long a write waits for another program's change of the file to end.
constexpr auto kWriterWait = std::chrono::seconds(2);
constexpr int kMostAttempts = 20;

// Throws the failure. Every step works on a file inside the target's
// folder, so a name that is not found means the folder is missing:
// Windows' "path not found". A `number` given replaces the one the errno
// value maps to.
[[noreturn]] void fail(int errnoValue, int number = 0)
{
    if (number == 0)
        number = errnoValue == ENOENT ? int(BasicError::PathNotFound)
                                      : BasicError::fromErrno(errnoValue);
    throw BasicError(number, QString::fromLocal8Bit(strerror(errnoValue)));
}

// The file itself may well be writable: what the user must change is the
// folder, so the folder is named.
[[noreturn]] void folderNotWritable(int errnoValue, const ResolvedFile& target)
{
    throw BasicError(BasicError::fromErrno(errnoValue),
                     QStringLiteral("The folder %1 cannot be written").arg(target.displayFolder()));
}

bool deniedByFolder(int errnoValue)
{
    return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
}

// Gives the new file `fd` the owner and group of the file it replaces;
// false when the system does not allow it (another user's file).
bool keepOwner(int fd, const struct stat& old)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid)
        return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The names of the extended attributes of the open file; false when they
// cannot be listed (none on a file system without them is an empty list).
bool attributeNames(int fd, QList<QByteArray>& names)
{
    names.clear();
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    QByteArray list(size, '\0');
    size = ::flistxattr(fd, list.data(), size_t(list.size()));
    if (size < 0)
        return false;
    list.resize(size);
    for (const QByteArray& name : list.split('\0')) {
        if (!name.isEmpty() && name != kInterruptedSaveMark && name != kSaveHelperTag)
            names.append(name);
    }
    return true;
}

// Gives the new file `made` the access list and the other extended
// attributes of the file `old` it replaces, and no others (not those its
// folder's default list gave it), then the old file's mode; false when any
// of them cannot be kept, or the new file would end with another mode than
// the old one had: the file is then written in place, so that no save
// gives anyone other access than they had.
bool keepAttributesAndMode(int old, int made, const struct stat& oldInfo)
{
    QList<QByteArray> oldNames;
    QList<QByteArray> madeNames;
    if (!attributeNames(old, oldNames) || !attributeNames(made, madeNames))
        return false;
    for (const QByteArray& name : std::as_const(madeNames)) {
        if (!oldNames.contains(name) && ::fremovexattr(made, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : std::as_const(oldNames)) {
        QByteArray value;
        if (!ReadFileAttribute(old, name.constData(), value)
            || ::fsetxattr(made, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    const mode_t mode = oldInfo.st_mode & 07777;
    struct stat madeInfo {};
    return ::fchmod(made, mode) == 0 && ::fstat(made, &madeInfo) == 0
           && (madeInfo.st_mode & 07777) == mode;
}

// The existing file opened for the write, and its lock: the lock this
// thread's change holds, or one taken for this write alone.
struct OpenedTarget {
    HeldDescriptor fd;
    HeldFileLock* held = nullptr;
};

enum class Opened { Ready, Replaced };

// Opens the existing ordinary file `old` names for writing (for writing
// alone where its owner may write but not read it) and holds its lock;
// Replaced when the name no longer leads to it by then, or when the file
// is to be looked at again after the user agreed to open it with a mark
// that cannot be acted on (`agreed`).
Opened openExisting(const ResolvedFile& target, const struct stat& old, qint64 longest, OpenedTarget& opened,
                    AgreedMark& agreed)
{
    opened.fd.fd = target.open(O_RDWR | O_NONBLOCK);
    if (opened.fd.fd < 0 && errno == EACCES)  // a file its owner may write but not read
        opened.fd.fd = target.open(O_WRONLY | O_NONBLOCK);
    if (opened.fd.fd < 0)
        fail(errno);
    FileStatus info;
    if (!info.read(opened.fd.fd) || !SameFile(info, old))
        return Opened::Replaced;
    opened.held = HeldFileLock::ofThisThread(info);
    if (!opened.held) {
        const FileLockResult lock = LockOpenFile(opened.fd.fd, true, kWriterWait);
        if (lock == FileLockResult::Busy)
            throw BeingWrittenError(target);
        struct stat named {};
        if (lock == FileLockResult::Taken && (!target.lstat(named) || !SameFile(named, info)))
            return Opened::Replaced;
    }
    const MarkSettling settling = SettleInterruptedWrite(target, opened.fd.fd, longest, agreed);
    if (settling.deadEnd) {
        if (opened.held)  // settled when the change took the lock; set since by another hand
            throw BasicError(BasicError::PathFileAccessError,
                             QStringLiteral("%1 carries the mark of a save that did not end, but %2")
                                 .arg(target.displayPath(), settling.why));
        ::close(opened.fd.fd);  // the question is asked with the lock released
        opened.fd.fd = -1;
        if (!AskToOpenAsItIs(target, settling.why, settling.copy))
            throw LeftAsItIsError(target);
        agreed = {settling.mark, settling.copy, settling.about};
        return Opened::Replaced;
    }
    if (!opened.held)  // a change cleared them when it took the lock
        ClearLeftHelpers(target, opened.fd.fd, &info);
    return Opened::Ready;
}

// The name a temporary file was given beside the file, removed unless it
// was renamed over the file, and the temporary held open to prove it.
struct TemporaryName {
    const ResolvedFile& target;
    QByteArray name;
    HeldDescriptor proof;
    ~TemporaryName() { (void)RemoveHelperMade(target, proof.fd, name); }
};

// The new file, made without a name and tagged for the file it replaces
// (or, for a new file, for its name), so that a save stopped before the
// rename leaves nothing, or a temporary the next change removes.
int makeTemporary(const ResolvedFile& target, const FileStatus* old, QByteArray& made)
{
    HelperTag tag;
    tag.role = HelperTag::Role::Temporary;
    if (old)
        tag.file = old->identity();
    tag.name = target.name();
    return MakeHelper(target, tag, made);
}

// One try at the write: Replaced when the file was replaced by another
// writer before its lock was taken, and nothing was written.
Opened writeOnce(const ResolvedFile& target, const QByteArray& bytes, qint64 longest, AgreedMark& agreed)
{
    FileStatus old;
    const bool exists = target.lstat(old);
    // Renaming over a device, pipe or socket would put a file in its place,
    // and writing into it would feed the device, so the writer leaves it
    // alone. A folder is left to the rename, which refuses it; a link put
    // in the file's place since it was found is replaced as a name.
    if (exists && IsSpecialFile(old))
        throw BasicError(BasicError::PathFileAccessError, NoOrdinaryFileText(target.displayPath()));
    const bool replaces = exists && S_ISREG(old.st_mode);
    TemporaryName made{target, {}, {}};
    HeldDescriptor temporary{makeTemporary(target, replaces ? &old : nullptr, made.name)};
    if (temporary.fd < 0) {
        if (deniedByFolder(errno))
            folderNotWritable(errno, target);
        fail(errno);
    }
    made.proof.fd = ::fcntl(temporary.fd, F_DUPFD_CLOEXEC, 0);
    if (made.proof.fd < 0)
        fail(errno);
    // Asked once the folder is known to take the new file, so that a folder
    // that cannot be written is reported as such. A rename would replace a
    // file this user may not write all the same, around its protection, so
    // the writer asks first; the question opens nothing that can block.
    OpenedTarget existing;
    if (replaces) {
        if (IsFileReadOnly(target))
            fail(EACCES, BasicError::PermissionDenied);
        if (openExisting(target, old, longest, existing, agreed) == Opened::Replaced)
            return Opened::Replaced;
        // A file with other names, or whose owner, access list or other
        // attributes the new file cannot take, is written in place: a
        // rename would part its names, hand it to this user or change who
        // may read it.
        if (old.st_nlink > 1 || !keepOwner(temporary.fd, old)
            || !keepAttributesAndMode(existing.fd.fd, temporary.fd, old)) {
            WriteInPlace(target, existing.fd.fd, bytes);
            return Opened::Ready;
        }
    } else {
        ClearLeftHelpers(target, -1, nullptr);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(temporary.fd, 0666 & ~mask) != 0)
            fail(errno);
    }
    if (!WriteWholeFile(temporary.fd, bytes) || ::fsync(temporary.fd) != 0
        || !NameHelper(temporary.fd, target, HelperTag::Role::Temporary, made.name))
        fail(errno);
    // The new file keeps its tag until it has the name, and is locked by
    // this writer from the start: the change this thread holds the lock
    // for goes on holding the file that has the name.
    HeldDescriptor renamed{::fcntl(temporary.fd, F_DUPFD_CLOEXEC, 0)};
    struct stat madeInfo {};
    if (renamed.fd < 0 || ::fstat(renamed.fd, &madeInfo) != 0)
        fail(errno);
    const int closed = ::close(temporary.fd);
    temporary.fd = -1;
    if (closed != 0)
        fail(errno);
    if (::renameat(target.folder(), made.name.constData(), target.folder(), target.name().constData()) == 0) {
        made.name.clear();
        (void)::fremovexattr(renamed.fd, kSaveHelperTag);
        if (existing.held) {
            existing.held->moveTo(renamed.fd, madeInfo);
            renamed.fd = -1;
        }
        return Opened::Ready;
    }
    // Another user's file in a folder whose sticky bit lets only the file's
    // owner replace it: a user who may write the file writes it in place.
    if ((errno == EPERM || errno == EACCES) && existing.fd.fd >= 0) {
        WriteInPlace(target, existing.fd.fd, bytes);
        return Opened::Ready;
    }
    fail(errno);
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes, qint64 longest)
{
    WriteFileAtomically(ResolvedFile(path), bytes, longest);
}

void WriteFileAtomically(const ResolvedFile& target, const QByteArray& bytes, qint64 longest)
{
    if (target.error() != 0) {
        if (target.error() == EACCES || target.error() == EPERM)
            folderNotWritable(target.error(), target);
        fail(target.error());
    }
    // A file replaced by another writer between the look and the lock is
    // looked at again: the write is made to the file that has the name.
    // What the save has to tell the user is shown once the lock is released.
    AgreedMark agreed;
    for (int attempt = 0;; ++attempt) {
        Opened opened = Opened::Replaced;
        try {
            opened = writeOnce(target, bytes, longest, agreed);
        } catch (...) {
            ShowSaveNotices();
            throw;
        }
        if (opened == Opened::Ready) {
            ShowSaveNotices();
            return;
        }
        if (attempt == kMostAttempts)
            throw BasicError(BasicError::PathFileAccessError,
                             QStringLiteral("%1 was replaced while it was being saved")
                                 .arg(target.displayPath()));
    }
}
