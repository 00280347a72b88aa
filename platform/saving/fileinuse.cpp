#include "platform/saving/fileinuse.h"

#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock file an office suite keeps beside a document it has open:
// ".~lock.<name>#", beside the file the name leads to.
bool officeLockFilePresent(const ResolvedFile& file)
{
    struct stat info {};
    return file.lstatBeside(QByteArrayLiteral(".~lock.") + file.name() + '#', info);
}

}  // namespace

bool IsFileLocked(const QString& path)
{
    return IsFileLocked(ResolvedFile(path));
}

bool IsFileLocked(const ResolvedFile& file)
{
    // A pipe or a device is never opened: opening one may wait for a writer
    // or start the device. It is no document anyone holds, and whoever
    // reads or writes it next refuses it.
    struct stat info {};
    if (file.lstat(info) && IsSpecialFile(info))
        return false;
    const int fd = file.open(O_RDWR | O_NONBLOCK);
    if (fd < 0)
        return true;
    // An open-file-description lock conflicts with the locks of other
    // processes and also with other opens of the file in this process.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool lockedByOther = ::fcntl(fd, F_OFD_SETLK, &lock) == -1;
    ::close(fd);  // releases the lock
    return lockedByOther || officeLockFilePresent(file);
}

bool IsFileReadOnly(const QString& path)
{
    return IsFileReadOnly(ResolvedFile(path));
}

bool IsFileReadOnly(const ResolvedFile& file)
{
    struct stat info {};
    if (!file.lstat(info) || !S_ISREG(info.st_mode))
        return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    const int fd = file.open(O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM || errno == EROFS;
}
