#include "platform/saving/filewritelock.h"

#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kRetry = std::chrono::milliseconds(5);

// Whether a lock file of this name can stand in its folder: a name the
// system allows may be too long for the lock file's added letters, and then
// the file's own lock serves alone.
bool fitsBeside(const ResolvedFile& lockFile)
{
    const long longest = ::fpathconf(lockFile.folder(), _PC_NAME_MAX);
    return lockFile.name().size() <= (longest > 0 ? longest : NAME_MAX);
}

BasicError notLockable(const ResolvedFile& name, const QString& why)
{
    return BasicError(BasicError::PathFileAccessError,
                      QStringLiteral("The lock file %1 cannot be used (%2)")
                          .arg(name.displayPath(), why));
}

constexpr int kTakenMeanwhile = -2;

// A new lock file at `name`, readable by all whatever the umask: made
// without a name and linked to `name` only once its permissions are set,
// so that no other user ever finds it unreadable and a program stopped on
// the way leaves nothing. -1 when the folder takes no new file;
// kTakenMeanwhile when another writer made one first. Where the file
// system makes no unnamed files, the file is made at `name` directly.
int newLockFile(const ResolvedFile& name)
{
    const int fd = ::openat(name.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool linked = ::fchmod(fd, 0644) == 0 && LinkUnnamedFile(fd, name, name.name());
        const int error = errno;
        if (linked)
            return fd;
        ::close(fd);
        if (error == EEXIST)
            return kTakenMeanwhile;
        if (error != EOPNOTSUPP && error != EINVAL && error != EPERM)
            return -1;
    }
    const int direct = name.open(O_RDWR | O_CREAT | O_EXCL, 0644);
    if (direct < 0)
        return errno == EEXIST ? kTakenMeanwhile : -1;
    ::fchmod(direct, 0644);
    return direct;
}

// Opens the lock file, making it when it is missing. Another user's lock
// file that this user may not write is opened for reading: the lock is taken
// with flock, which locks a file however it was opened, so one lock file
// serves every user who may change the file beside it. A new lock file is
// made readable by all for the same reason, whatever the umask. Anything but
// an ordinary file at the name (a pipe, a device, a link) is never opened.
// -1 when there is no lock file and none can be made (a folder that cannot
// be written, a disk mounted read-only); throws when one is there and cannot
// be used.
int openLockFile(const ResolvedFile& name)
{
    constexpr int kFlags = O_NONBLOCK;
    for (;;) {
        struct stat info {};
        if (name.lstat(info) && !S_ISREG(info.st_mode))
            throw notLockable(name, NoOrdinaryFileText(name.displayPath()));
        int fd = name.open(O_RDWR | kFlags);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = name.open(O_RDONLY | kFlags);
        if (fd >= 0) {
            struct stat opened {};
            if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode))
                return fd;
            ::close(fd);  // put in the lock file's place meanwhile
            throw notLockable(name, NoOrdinaryFileText(name.displayPath()));
        }
        if (errno == ELOOP)  // a link put in its place meanwhile
            throw notLockable(name, QStringLiteral("%1 is a link").arg(name.displayPath()));
        if (errno != ENOENT)
            throw notLockable(name, QString::fromLocal8Bit(strerror(errno)));
        fd = newLockFile(name);
        if (fd != kTakenMeanwhile)
            return fd;
    }
}

}  // namespace

QByteArray FileWriteLock::lockFileName(const ResolvedFile& file, Kind kind)
{
    return kind == Kind::Kept ? file.name() + ".lock" : '.' + file.name() + ".lock";
}

QString FileWriteLock::lockFilePath(const QString& path, Kind kind)
{
    // Named after the file that is really replaced, so that writers reaching
    // one file by different names (links, a link and its target) share one
    // lock.
    const ResolvedFile file(path);
    return QFile::decodeName(file.beside(lockFileName(file, kind)).path());
}

FileWriteLock::FileWriteLock(const QString& path, Kind kind, const BasicError& busy,
                             std::chrono::milliseconds wait, qint64 longest)
    : FileWriteLock(ResolvedFile(path), kind, busy, wait, longest)
{
}

FileWriteLock::FileWriteLock(const ResolvedFile& file, Kind kind, const BasicError& busy,
                             std::chrono::milliseconds wait, qint64 longest)
    : lockFile_(std::make_unique<ResolvedFile>(file.beside(lockFileName(file, kind)))), kind_(kind),
      longest_(longest)
{
    // A file that cannot be found has no folder to hold a lock in: the
    // write that follows reports why.
    if (lockFile_->error() != 0)
        return;
    // A change this thread already makes holds the lock, and would hold it
    // for as long as any wait: the file is busy at once.
    struct stat named {};
    if ((file.lstat(named) && HeldFileLock::ofThisThread(named))
        || (lockFile_->lstat(named) && HeldFileLock::ofThisThread(named)))
        throw busy;
    const auto end = std::chrono::steady_clock::now() + wait;
    AgreedMark agreed;
    for (;;) {
        std::optional<MarkSettling> unsettled;
        try {
            if (fitsBeside(*lockFile_)) {
                while (fd_ < 0) {
                    if (!acquire(end, busy))
                        break;
                }
            }
            unsettled = lockTheFile(file, end, busy, agreed);
        } catch (...) {
            release();
            ShowSaveNotices();
            throw;
        }
        if (!unsettled)
            return;
        // A mark that cannot be acted on: the user is asked with every lock
        // released, and on a yes the change starts again and takes that
        // mark off.
        release();
        if (!AskToOpenAsItIs(file, unsettled->why, unsettled->copy))
            throw LeftAsItIsError(file);
        agreed = {unsettled->mark, unsettled->copy, unsettled->about};
    }
}

std::optional<MarkSettling> FileWriteLock::lockTheFile(const ResolvedFile& file,
                                                       std::chrono::steady_clock::time_point end,
                                                       const BasicError& busy,
                                                       const AgreedMark& agreed)
{
    for (;;) {
        struct stat named {};
        // A missing file has no lock of its own yet, and anything but an
        // ordinary file is refused by the read or the write that follows.
        if (!file.lstat(named) || !S_ISREG(named.st_mode))
            return std::nullopt;
        HeldDescriptor opened{file.open(O_RDWR | O_NONBLOCK)};
        if (opened.fd < 0 && errno == EACCES)  // a file its owner may write but not read
            opened.fd = file.open(O_WRONLY | O_NONBLOCK);
        if (opened.fd < 0)
            return std::nullopt;  // read-only for this user: the write says so
        FileStatus info;
        if (!info.read(opened.fd) || !SameFile(info, named))
            continue;  // replaced meanwhile: lock the file that has the name now
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        switch (LockOpenFile(opened.fd, true, std::max(left, std::chrono::milliseconds(0)))) {
        case FileLockResult::Unsupported:
            return std::nullopt;
        case FileLockResult::Busy:
            throw busy;
        case FileLockResult::Taken:
            break;
        }
        // A writer that replaced the file while this one waited has left
        // the lock of a file that no longer has the name.
        if (!file.lstat(named) || !SameFile(info, named))
            continue;
        fileLock_ = std::make_unique<HeldFileLock>(opened.fd, info);
        const int held = opened.fd;
        opened.fd = -1;
        MarkSettling settling = SettleInterruptedWrite(file, held, longest_, agreed);
        if (settling.deadEnd)
            return settling;
        ClearLeftHelpers(file, held, &info);
        return std::nullopt;
    }
}

void FileWriteLock::release()
{
    fileLock_.reset();
    lockFileHeld_.reset();
    if (fd_ < 0)
        return;
    // Removed while held, so no one takes a file without a name; only the
    // lock file itself, never what another hand has put under its name.
    // A writer that removes the lock file on release may have done so while
    // this one waited, and a lock on a file no longer named is shared with
    // no one.
    if (kind_ == Kind::Removed && StillNamed(fd_, *lockFile_))
        ::unlinkat(lockFile_->folder(), lockFile_->name().constData(), 0);
    ::close(fd_);  // releases the lock
    fd_ = -1;
}

bool FileWriteLock::acquire(std::chrono::steady_clock::time_point end, const BasicError& busy)
{
    const int fd = openLockFile(*lockFile_);
    if (fd < 0)
        return false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) {
            ::close(fd);
            return false;  // a file system without locks: written as without a lock file
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            throw notLockable(*lockFile_, QString::fromLocal8Bit(strerror(error)));
        }
        if (std::chrono::steady_clock::now() >= end) {
            ::close(fd);
            throw busy;
        }
        std::this_thread::sleep_for(kRetry);
    }
    if (kind_ == Kind::Removed && !StillNamed(fd, *lockFile_)) {
        ::close(fd);
        return true;  // taken over a file already removed: try the new one
    }
    fd_ = fd;
    // Recorded as this thread's, so that a second change of a file not made
    // yet, tried while this one holds it, is told at once.
    struct stat info {};
    const int recorded = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (recorded >= 0 && ::fstat(recorded, &info) == 0)
        lockFileHeld_ = std::make_unique<HeldFileLock>(recorded, info);
    else if (recorded >= 0)
        ::close(recorded);
    return true;
}

FileWriteLock::~FileWriteLock() noexcept(false)
{
    release();
    // A box is shown only where a failure may leave the destructor: not
    // while another one is being handled.
    if (std::uncaught_exceptions() == 0)
        ShowSaveNotices();
}
