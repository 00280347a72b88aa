#include "platform/atomicfile.h"

#include "platform/basicerror.h"
#include "platform/filelock.h"
#include "platform/regularfile.h"
#include "platform/resolvedfile.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Removes the temporary file `made` beside `target` (when one is named) and
// throws. Every step works on a file inside the target's folder, so a name
// that is not found means the folder is missing: Windows' "path not found".
// A `number` given replaces the one the errno value maps to.
[[noreturn]] void fail(int errnoValue, const ResolvedFile& target, const QByteArray& made,
                       int number = 0)
{
    if (!made.isEmpty())
        ::unlinkat(target.folder(), made.constData(), 0);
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

// Writes all of `bytes` at `offset`; false with errno set on failure.
bool writeAll(int fd, const QByteArray& bytes, off_t offset = 0)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Reads the whole open file from its start; false with errno set on failure.
bool readAll(int fd, QByteArray& bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, off_t(bytes.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(buffer, n);
    }
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

// The lock that an in-place write holds on the file itself, the one that
// IsFileLocked asks about: no other program is writing the file meanwhile.
bool lockForWriting(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return errno == ENOLCK || errno == EINVAL;  // no locks on this file system
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Puts `old` back into the open file after a failed in-place write.
bool restore(int fd, const QByteArray& old)
{
    return writeAll(fd, old) && ::ftruncate(fd, off_t(old.size())) == 0 && ::fsync(fd) == 0;
}

// Writes `bytes` into the open file `fd` in place, for a file whose owner
// or other names a new file cannot keep. The old bytes are kept aside, in a
// copy beside the file where the folder takes one and in memory, until the
// new ones are on disk: a failed write puts them back, and should even that
// fail, the copy is left for the user.
void writeInPlace(const ResolvedFile& target, int fd, const QByteArray& bytes)
{
    if (!lockForWriting(fd))
        throw BasicError(BasicError::PermissionDenied,
                         QStringLiteral("%1 is being written by another program").arg(target.displayPath()));
    QByteArray old;
    if (!readAll(fd, old))
        fail(errno, target, {});
    QByteArray copy;
    const int copyFd = MakeFileBeside(target, QByteArrayLiteral(".old"), copy);
    if (copyFd >= 0) {
        const bool kept = writeAll(copyFd, old) && ::fsync(copyFd) == 0;
        ::close(copyFd);
        if (!kept) {
            const int error = errno;
            ::unlinkat(target.folder(), copy.constData(), 0);
            fail(error, target, {});
        }
    }
    if (!writeAll(fd, bytes) || ::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (restore(fd, old))
            fail(error, target, copy);
        fail(error, target, {});
    }
    if (!copy.isEmpty())
        ::unlinkat(target.folder(), copy.constData(), 0);
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    WriteFileAtomically(ResolvedFile(path), bytes);
}

void WriteFileAtomically(const ResolvedFile& target, const QByteArray& bytes)
{
    if (target.error() != 0) {
        if (target.error() == EACCES || target.error() == EPERM)
            folderNotWritable(target.error(), target);
        fail(target.error(), target, {});
    }
    struct stat old {};
    const bool exists = target.lstat(old);
    // Renaming over a device, pipe or socket would put a file in its place,
    // and writing into it would feed the device, so the writer leaves it
    // alone. A folder is left to the rename, which refuses it; a link put
    // in the file's place since it was found is replaced as a name.
    if (exists && IsSpecialFile(old))
        throw BasicError(BasicError::PathFileAccessError, NoOrdinaryFileText(target.displayPath()));
    QByteArray made;
    HeldDescriptor temporary{MakeFileBeside(target, {}, made)};
    if (temporary.fd < 0) {
        if (deniedByFolder(errno))
            folderNotWritable(errno, target);
        fail(errno, target, {});
    }
    // Asked once the folder is known to take the new file, so that a folder
    // that cannot be written is reported as such. A rename would replace a
    // file this user may not write all the same, around its protection, so
    // the writer asks first; the question opens nothing that can block.
    HeldDescriptor existing;
    if (exists && S_ISREG(old.st_mode)) {
        if (IsFileReadOnly(target))
            fail(EACCES, target, made, BasicError::PermissionDenied);
        existing.fd = target.open(O_RDWR | O_NONBLOCK);
        if (existing.fd < 0 && errno == EACCES)  // a file its owner may write but not read
            existing.fd = target.open(O_WRONLY | O_NONBLOCK);
        if (existing.fd < 0)
            fail(errno, target, made);
        struct stat opened {};
        if (::fstat(existing.fd, &opened) != 0 || !sameFile(opened, old)) {
            ::unlinkat(target.folder(), made.constData(), 0);
            throw BasicError(BasicError::PathFileAccessError,
                             QStringLiteral("%1 was replaced while it was being saved")
                                 .arg(target.displayPath()));
        }
        // A file with other names, or whose owner the new file cannot
        // take, is written in place: a rename would part its names or hand
        // it to this user.
        if (old.st_nlink > 1 || !keepOwner(temporary.fd, old)) {
            ::unlinkat(target.folder(), made.constData(), 0);
            writeInPlace(target, existing.fd, bytes);
            return;
        }
    }
    mode_t mode = old.st_mode & 07777;
    if (existing.fd < 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (!writeAll(temporary.fd, bytes) || ::fchmod(temporary.fd, mode) != 0
        || ::fsync(temporary.fd) != 0)
        fail(errno, target, made);
    const int closed = ::close(temporary.fd);
    temporary.fd = -1;
    if (closed != 0)
        fail(errno, target, made);
    if (::renameat(target.folder(), made.constData(), target.folder(), target.name().constData()) == 0)
        return;
    // Another user's file in a folder whose sticky bit lets only the file's
    // owner replace it: a user who may write the file writes it in place.
    if ((errno == EPERM || errno == EACCES) && existing.fd >= 0) {
        ::unlinkat(target.folder(), made.constData(), 0);
        writeInPlace(target, existing.fd, bytes);
        return;
    }
    fail(errno, target, made);
}
