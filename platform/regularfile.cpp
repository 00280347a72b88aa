#include "platform/regularfile.h"

#include "platform/basicerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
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

// The folder part of `path`: everything before its last "/".
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// `path` with its folder as the system reaches it, every link and ".." in
// the folder resolved from where it really stands, and its last name kept
// as written (it may itself be a link). A folder that cannot be resolved
// (missing, not searchable) leaves the path as it is, for the open or write
// that follows to report; none when the folder's own links loop.
std::optional<QByteArray> inRealFolder(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = slash < 0 ? path : path.mid(slash + 1);
    const bool wholePath = name.isEmpty() || name == "." || name == "..";
    char real[PATH_MAX];
    if (::realpath((wholePath ? path : folderOf(path)).constData(), real) == nullptr)
        return errno == ELOOP ? std::nullopt : std::optional<QByteArray>(path);
    return wholePath ? QByteArray(real) : joined(QByteArray(real), name);
}

}  // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit,
                                          const std::function<bool(const QByteArray&)>& enough)
{
    const QByteArray name = QFile::encodeName(path);
    // A socket cannot be opened at all, and the failure would read as a disk
    // that is not ready: it is looked at first and refused as what it is.
    struct stat named {};
    if (::stat(name.constData(), &named) == 0 && S_ISSOCK(named.st_mode))
        return std::nullopt;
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
    QByteArray current = QFile::encodeName(path);
    if (!current.startsWith('/'))
        current = joined(QFile::encodeName(QDir::currentPath()), current);
    for (int i = 0; i <= kMaxLinks; ++i) {
        const std::optional<QByteArray> placed = inRealFolder(current);
        if (!placed)
            return std::nullopt;
        current = *placed;
        char text[PATH_MAX + 1];
        const ssize_t length = ::readlink(current.constData(), text, sizeof text);
        if (length < 0)  // no link (or nothing at all): the chain ends here
            return QFile::decodeName(current);
        if (length > PATH_MAX)
            return std::nullopt;
        const QByteArray linkText(text, length);
        current = linkText.startsWith('/') ? linkText : joined(folderOf(current), linkText);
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
    return IsSpecialFile(QFile::encodeName(*finalPath)) ? NoOrdinaryFileText(*finalPath) : QString();
}
