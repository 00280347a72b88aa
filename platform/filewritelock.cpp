#include "platform/filewritelock.h"

#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kRetry = std::chrono::milliseconds(5);

// Whether the open lock file is still the one under its name: a writer that
// removes it on release may have done so while this one waited, and a lock
// on a file no longer named is shared with no one.
bool stillNamed(int fd, const QByteArray& name)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(name.constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

BasicError notLockable(const QByteArray& name, const QString& why)
{
    return BasicError(BasicError::PathFileAccessError,
                      QStringLiteral("The lock file %1 cannot be used (%2)")
                          .arg(QFile::decodeName(name), why));
}

constexpr int kTakenMeanwhile = -2;

// A new lock file at `name`, readable by all whatever the umask: made under
// a name of its own and linked to `name` only once its permissions are set,
// so that no other user ever finds it unreadable. -1 when the folder takes
// no new file; kTakenMeanwhile when another writer made one first. Where
// the file system has no links, the file is made at `name` directly.
int newLockFile(const QByteArray& name)
{
    QByteArray made = name + QByteArrayLiteral(".XXXXXX");
    const int fd = ::mkostemp(made.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    const bool linked = ::fchmod(fd, 0644) == 0 && ::link(made.constData(), name.constData()) == 0;
    const int error = errno;
    ::unlink(made.constData());
    if (linked)
        return fd;
    ::close(fd);
    if (error == EEXIST)
        return kTakenMeanwhile;
    const int direct = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
int openLockFile(const QByteArray& name)
{
    constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    for (;;) {
        struct stat info {};
        if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            throw notLockable(name, NoOrdinaryFileText(QFile::decodeName(name)));
        int fd = ::open(name.constData(), O_RDWR | kFlags);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(name.constData(), O_RDONLY | kFlags);
        if (fd >= 0)
            return fd;
        if (errno != ENOENT)
            throw notLockable(name, QString::fromLocal8Bit(strerror(errno)));
        fd = newLockFile(name);
        if (fd != kTakenMeanwhile)
            return fd;
    }
}

}  // namespace

QString FileWriteLock::lockFilePath(const QString& path, Kind kind)
{
    // Named after the file that is really replaced, so that writers reaching
    // one file by different names (links, a link and its target) share one
    // lock.
    const QString target = FinalLinkTarget(path).value_or(QFileInfo(path).absoluteFilePath());
    if (kind == Kind::Kept)
        return target + QStringLiteral(".lock");
    const qsizetype nameStart = target.lastIndexOf(QLatin1Char('/')) + 1;
    return target.left(nameStart) + QLatin1Char('.') + target.mid(nameStart)
           + QStringLiteral(".lock");
}

FileWriteLock::FileWriteLock(const QString& path, Kind kind, const BasicError& busy,
                             std::chrono::milliseconds wait)
    : name_(QFile::encodeName(lockFilePath(path, kind))), kind_(kind)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    while (fd_ < 0) {
        if (!acquire(end, busy))
            return;
    }
}

bool FileWriteLock::acquire(std::chrono::steady_clock::time_point end, const BasicError& busy)
{
    const int fd = openLockFile(name_);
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
            throw notLockable(name_, QString::fromLocal8Bit(strerror(error)));
        }
        if (std::chrono::steady_clock::now() >= end) {
            ::close(fd);
            throw busy;
        }
        std::this_thread::sleep_for(kRetry);
    }
    if (kind_ == Kind::Removed && !stillNamed(fd, name_)) {
        ::close(fd);
        return true;  // taken over a file already removed: try the new one
    }
    fd_ = fd;
    return true;
}

FileWriteLock::~FileWriteLock()
{
    if (fd_ < 0)
        return;
    // Removed while held, so no one takes a file without a name; only the
    // lock file itself, never what another hand has put under its name.
    if (kind_ == Kind::Removed && stillNamed(fd_, name_))
        ::unlink(name_.constData());
    ::close(fd_);  // releases the lock
}
