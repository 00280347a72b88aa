#include "platform/filewritelock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

}  // namespace

QString FileWriteLock::lockFilePath(const QString& path, Kind kind)
{
    if (kind == Kind::Kept)
        return path + QStringLiteral(".lock");
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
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
    const int fd = ::open(name_.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return false;  // a file system without locks: written as without a lock file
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
    if (kind_ == Kind::Removed)
        ::unlink(name_.constData());  // while held, so no one takes a file without a name
    ::close(fd_);  // releases the lock
}
