#include "platform/regularfile.h"

#include "platform/basicerror.h"

#include <QFile>
#include <QFileInfo>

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

// Closes the file however the reading ends.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

}  // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit,
                                          const std::function<bool(const QByteArray&)>& enough)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throwErrno(errno);
    const OpenFile file{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throwErrno(errno);
    if (S_ISDIR(info.st_mode))
        throwErrno(EISDIR);
    if (!S_ISREG(info.st_mode) || info.st_size > limit)
        return std::nullopt;
    QByteArray bytes;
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
        if (bytes.size() + n > limit)  // grown since it was measured
            return std::nullopt;
        bytes.append(buffer, n);
        if (enough && enough(bytes))
            break;
    }
    return bytes;
}

std::optional<QString> FinalLinkTarget(const QString& path)
{
    constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain
    QString target = path;
    for (int i = 0; i <= kMaxLinks; ++i) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            return target;
        target = info.symLinkTarget();
    }
    return std::nullopt;
}

bool IsSpecialFile(const QByteArray& target)
{
    struct stat info {};
    return ::lstat(target.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

QString NoOrdinaryFileText(const QString& target)
{
    return QStringLiteral("%1 is no ordinary file").arg(target);
}

QString NotOrdinaryFileText(const QString& path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 is a folder").arg(path);
    const std::optional<QString> finalPath = FinalLinkTarget(path);
    if (!finalPath)
        return {};
    const QString target = QFileInfo(*finalPath).absoluteFilePath();
    return IsSpecialFile(QFile::encodeName(target)) ? NoOrdinaryFileText(target) : QString();
}
