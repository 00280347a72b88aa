#include "platform/atomicfile.h"

#include "platform/basicerror.h"
#include "platform/filelock.h"
#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the temporary file and throws. Every step works on a file inside
// the target's folder, so a name that is not found means the folder is
// missing: Windows' "path not found". A `number` given replaces the one
// the errno value maps to.
[[noreturn]] void fail(int errnoValue, const QByteArray& temporary, int number = 0)
{
    if (!temporary.isEmpty())
        ::unlink(temporary.constData());
    if (number == 0)
        number = errnoValue == ENOENT ? int(BasicError::PathNotFound)
                                      : BasicError::fromErrno(errnoValue);
    throw BasicError(number, QString::fromLocal8Bit(strerror(errnoValue)));
}

// The permissions of the file that is replaced, or of a new file.
mode_t modeFor(const QByteArray& target)
{
    struct stat info {};
    if (::stat(target.constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

BasicError noOrdinaryFile(const QString& target)
{
    return BasicError(BasicError::PathFileAccessError, NoOrdinaryFileText(target));
}

// Writes all of `bytes`; false with errno set on failure.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    const std::optional<QString> finalPath = FinalLinkTarget(path);
    if (!finalPath)
        fail(ELOOP, {});
    const QByteArray target = QFile::encodeName(*finalPath);
    // Renaming over a device, pipe or socket would put a file in its place,
    // and writing into it would feed the device, so the writer leaves it
    // alone. A folder is left to the rename, which refuses it.
    if (IsSpecialFile(target))
        throw noOrdinaryFile(*finalPath);
    const qsizetype nameStart = target.lastIndexOf('/') + 1;  // the path is absolute
    QByteArray temporary =
        target.left(nameStart) + '.' + target.mid(nameStart) + QByteArrayLiteral(".XXXXXX");
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        // The file itself may well be writable: what the user must change
        // is the folder, so the folder is named.
        if (error == EACCES || error == EPERM || error == EROFS)
            throw BasicError(BasicError::fromErrno(error),
                             QStringLiteral("The folder %1 cannot be written")
                                 .arg(QFile::decodeName(target.left(std::max<qsizetype>(nameStart - 1, 1)))));
        fail(error, {});
    }
    // Asked once the folder is known to take the new file, so that a folder
    // that cannot be written is reported as such.
    // A rename would replace a file this user may not write all the same,
    // around its protection, so the writer asks first.
    if (IsFileReadOnly(*finalPath)) {
        ::close(fd);
        fail(EACCES, temporary, BasicError::PermissionDenied);
    }
    if (!writeAll(fd, bytes) || ::fchmod(fd, modeFor(target)) != 0 || ::fsync(fd) != 0) {
        const int writeError = errno;
        ::close(fd);
        fail(writeError, temporary);
    }
    if (::close(fd) != 0)
        fail(errno, temporary);
    if (::rename(temporary.constData(), target.constData()) != 0)
        fail(errno, temporary);
}
