/*
 * Reads a file within a size limit and words the refusal of what is no ordinary file. The path is
 * resolved once, the type is checked before and after opening, and the bytes are then read in
 * blocks. System failures and folders throw, while a special file or one past the limit gives no
 * value.
 */
#include "platform/regularfile.h"

#include "platform/basicerror.h"
#include "platform/resolvedfile.h"


#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void throwErrno(int number)
{
    throw BasicError(BasicError::fromErrno(number), QString::fromLocal8Bit(strerror(number)));
}

}  // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit,
                                          const std::function<bool(const QByteArray&)>& enough)
{
    return ReadRegularFile(ResolvedFile(path), limit, enough);
}

std::optional<QByteArray> ReadRegularFile(const ResolvedFile& file, qint64 limit,
                                          const std::function<bool(const QByteArray&)>& enough)
{
    if (file.error() != 0)
        throwErrno(file.error());
    // A socket cannot be opened at all, and the failure would read as a disk
    // that is not ready: it is looked at first and refused as what it is.
    struct stat named {};
    if (file.lstat(named) && S_ISSOCK(named.st_mode))
        return std::nullopt;
    // The checks that follow use the open descriptor, so they judge the very file that is read,
    // even if the name changed hands after the lstat.
    const int fd = file.open(O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        throwErrno(errno);
    const HeldDescriptor opened{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throwErrno(errno);
    if (S_ISDIR(info.st_mode))
        throwErrno(EISDIR);
    if (!S_ISREG(info.st_mode) || info.st_size > limit)
        return std::nullopt;
    QByteArray bytes;
    // The measured size only reserves room; reading goes on until read returns 0.
    bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(errno);
        }
        if (n == 0)
            break;
        // Exactly limit bytes still pass: with a limit of 10 and 8 bytes held, 2 more are kept but
        // 3 more refuse the whole file.
        if (bytes.size() + n > limit)  // grown since it was measured
            return std::nullopt;
        bytes.append(buffer, n);
        // Asked after each block with everything read so far, so the result may hold more than was
        // needed.
        if (enough && enough(bytes))
            break;
    }
    return bytes;
}

bool IsSpecialFile(const struct stat& info)
{
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode);
}

QString NoOrdinaryFileText(const QString& target)
{
    return QStringLiteral("%1 is no ordinary file").arg(target);
}

QString NotOrdinaryFileText(const QString& path)
{
    return NotOrdinaryFileText(path, ResolvedFile(path));
}

QString NotOrdinaryFileText(const QString& path, const ResolvedFile& file)
{
    struct stat info {};
    // A failed look, as for a missing name, gives the same empty text as an ordinary file.
    if (!file.lstat(info))
        return {};
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is a folder").arg(path);
    return IsSpecialFile(info) ? NoOrdinaryFileText(file.displayPath()) : QString();
}
