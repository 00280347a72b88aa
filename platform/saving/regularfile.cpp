#include "platform/saving/regularfile.h"

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <chrono>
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

namespace {

constexpr auto kReaderWait = std::chrono::seconds(10);

// Settles the mark of a write in place that stopped while the file's bytes
// changed, under the file's exclusive lock, for a reader that found it.
// Where the mark cannot be acted on (its copy does not prove itself, this
// user may not write the file, its disk is read-only), the user is asked,
// once the lock is released, whether to read the file as it is; a yes
// takes the mark off where this user may. True when the file is to be
// read as it is, mark and all; throws when the user leaves it.
bool settleForReader(const ResolvedFile& file)
{
    QString why;
    QByteArray mark;
    {
        const HeldDescriptor writable{file.open(O_RDWR | O_NONBLOCK)};
        if (writable.fd < 0) {
            why = errno == EROFS
                      ? QStringLiteral("its disk is read-only, so its old contents cannot be put back")
                      : QStringLiteral("this user may not write it to put its old contents back");
        } else {
            if (LockOpenFile(writable.fd, true, kReaderWait) == FileLockResult::Busy)
                throw BeingWrittenError(file);
            const MarkSettling settling = SettleInterruptedWrite(file, writable.fd);
            if (!settling.deadEnd)
                return false;
            why = settling.why;
            mark = settling.mark;
        }
    }
    if (!AskToOpenAsItIs(file, why))
        throw LeftAsItIsError(file);
    if (mark.isEmpty())
        return true;
    const HeldDescriptor writable{file.open(O_RDWR | O_NONBLOCK)};
    if (writable.fd < 0 || LockOpenFile(writable.fd, true, kReaderWait) == FileLockResult::Busy)
        return true;
    // Taken off only if it is still the mark the user agreed to: another
    // that took its place meanwhile is looked at again.
    (void)SettleInterruptedWrite(file, writable.fd, mark);
    return false;
}

std::optional<QByteArray> readFile(const ResolvedFile& file, qint64 limit,
                                   const std::function<bool(const QByteArray&)>& enough, bool asItIs)
{
    if (file.error() != 0)
        throwErrno(file.error());
    // A socket cannot be opened at all, and the failure would read as a disk
    // that is not ready: it is looked at first and refused as what it is.
    struct stat named {};
    if (file.lstat(named) && S_ISSOCK(named.st_mode))
        return std::nullopt;
    HeldDescriptor opened{file.open(O_RDONLY | O_NONBLOCK)};
    if (opened.fd < 0)
        throwErrno(errno);
    struct stat info {};
    if (::fstat(opened.fd, &info) != 0)
        throwErrno(errno);
    if (S_ISDIR(info.st_mode))
        throwErrno(EISDIR);
    if (!S_ISREG(info.st_mode) || info.st_size > limit)
        return std::nullopt;
    // A reader shares the file's lock, so that it never reads the file in
    // the middle of a write in place; the change this thread is making
    // already holds the lock, and reads under it.
    if (!HeldFileLock::ofThisThread(info)) {
        const FileLockResult lock = LockOpenFile(opened.fd, false, kReaderWait);
        if (lock == FileLockResult::Busy)
            throw BeingWrittenError(file);
        // Replaced while this reader waited: the file that has the name now.
        if (lock == FileLockResult::Taken && (!file.lstat(named) || !SameFile(named, info)))
            return readFile(file, limit, enough, asItIs);
        if (!asItIs && HasInterruptedWrite(opened.fd)) {
            ::close(opened.fd);
            opened.fd = -1;
            return readFile(file, limit, enough, settleForReader(file));
        }
    }
    const int fd = opened.fd;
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

}  // namespace

std::optional<QByteArray> ReadRegularFile(const ResolvedFile& file, qint64 limit,
                                          const std::function<bool(const QByteArray&)>& enough)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = readFile(file, limit, enough, false);
    } catch (...) {
        ShowSaveNotices();  // what was done before the failure, once the lock is released
        throw;
    }
    ShowSaveNotices();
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
    if (!file.lstat(info))
        return {};
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is a folder").arg(path);
    return IsSpecialFile(info) ? NoOrdinaryFileText(file.displayPath()) : QString();
}
