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
#include <utility>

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
// How many marks one reading settles before it asks the user instead: a
// mark set again each time the old bytes are put back (by someone who may
// write the file) would otherwise hold the reader for as long as they
// liked.
constexpr int kMostSettlings = 3;

// What a reader does about the mark of a write in place that stopped while
// the file's bytes changed.
enum class MarkOutcome { LookAgain, ReadAsItIs };

// Settles the mark under the file's exclusive lock, for a reader that found
// it. Where the mark cannot be acted on (its copy does not prove itself,
// this user may not write the file, its disk is read-only, or `settled`
// marks came back one after another), the user is asked, once the lock is
// released, whether to read the file as it is; a yes takes the mark off
// where this user may. Throws when the user leaves the file.
MarkOutcome settleForReader(const ResolvedFile& file, qint64 limit, int settled)
{
    QString why;
    QByteArray mark;
    CopyToKeep copy;
    {
        const HeldDescriptor writable{file.open(O_RDWR | O_NONBLOCK)};
        if (writable.fd < 0) {
            // A yes that was keeping the copy left the file as the user
            // agreed to open it: one who may not finish that reads it.
            const HeldDescriptor readable{file.open(O_RDONLY | O_NONBLOCK)};
            if (readable.fd >= 0 && MarkKeepsACopy(readable.fd))
                return MarkOutcome::ReadAsItIs;
            why = errno == EROFS
                      ? QStringLiteral("its disk is read-only, so its old contents cannot be put back")
                      : QStringLiteral("this user may not write it to put its old contents back");
        } else {
            if (LockOpenFile(writable.fd, true, kReaderWait) == FileLockResult::Busy)
                throw BeingWrittenError(file);
            if (settled < kMostSettlings) {
                const MarkSettling settling = SettleInterruptedWrite(file, writable.fd, limit);
                // A keeping this user cannot finish now, or another's, is
                // left as it is: the file is as its keeper agreed to open it.
                if (settling.markLeft || settling.keepingLeft) {
                    PostSaveNotice(settling.markLeft
                                       ? settling.why
                                       : QStringLiteral("%1 carries the mark of a save that did not end, but "
                                                        "%2. It is opened as it is.")
                                             .arg(file.displayPath(), settling.why),
                                   QStringLiteral("File Not Restored!"));
                    return MarkOutcome::ReadAsItIs;
                }
                if (!settling.deadEnd)
                    return MarkOutcome::LookAgain;
                why = settling.why;
                mark = settling.mark;
                copy = settling.copy;
            } else {
                why = QStringLiteral("the mark was set again each time its old contents were put back "
                                     "(%1 times while it was being opened)")
                          .arg(settled);
                (void)ReadFileAttribute(writable.fd, kInterruptedSaveMark, mark);
                copy = CopyHoldingOtherBytes(file, writable.fd, limit);
            }
        }
    }
    if (!AskToOpenAsItIs(file, why, copy))
        throw LeftAsItIsError(file);
    const HeldDescriptor writable{file.open(O_RDWR | O_NONBLOCK)};
    // Taken off only if it is still the mark the user agreed to: another
    // that took its place meanwhile is looked at again, while the reading
    // has settlings left.
    if (mark.isEmpty() || writable.fd < 0
        || LockOpenFile(writable.fd, true, kReaderWait) == FileLockResult::Busy)
        return MarkOutcome::ReadAsItIs;
    const MarkSettling agreed = SettleInterruptedWrite(file, writable.fd, limit, {mark, copy});
    if (agreed.markLeft) {
        PostSaveNotice(agreed.why, QStringLiteral("File Not Restored!"));
        return MarkOutcome::ReadAsItIs;
    }
    return settled < kMostSettlings ? MarkOutcome::LookAgain : MarkOutcome::ReadAsItIs;
}

// The file open for reading, under the reader's shared lock where it needs
// one, once any mark on it is settled or the user has agreed to read it as
// it is; none for anything but a regular file within `limit`.
std::optional<int> openForReading(const ResolvedFile& file, qint64 limit, HeldDescriptor& opened,
                                  struct stat& info)
{
    bool asItIs = false;
    for (int settled = 0;;) {
        // A socket cannot be opened at all, and the failure would read as a
        // disk that is not ready: it is looked at first and refused as what
        // it is.
        struct stat named {};
        if (file.lstat(named) && S_ISSOCK(named.st_mode))
            return std::nullopt;
        if (opened.fd >= 0)
            ::close(std::exchange(opened.fd, -1));
        opened.fd = file.open(O_RDONLY | O_NONBLOCK);
        if (opened.fd < 0)
            throwErrno(errno);
        if (::fstat(opened.fd, &info) != 0)
            throwErrno(errno);
        if (S_ISDIR(info.st_mode))
            throwErrno(EISDIR);
        if (!S_ISREG(info.st_mode) || info.st_size > limit)
            return std::nullopt;
        // A reader shares the file's lock, so that it never reads the file
        // in the middle of a write in place; the change this thread is
        // making already holds the lock, and reads under it.
        if (HeldFileLock::ofThisThread(info))
            return opened.fd;
        const FileLockResult lock = LockOpenFile(opened.fd, false, kReaderWait);
        if (lock == FileLockResult::Busy)
            throw BeingWrittenError(file);
        // Replaced while this reader waited: the file that has the name now.
        if (lock == FileLockResult::Taken && (!file.lstat(named) || !SameFile(named, info)))
            continue;
        if (asItIs || !HasInterruptedWrite(opened.fd))
            return opened.fd;
        ::close(std::exchange(opened.fd, -1));
        asItIs = settleForReader(file, limit, settled++) == MarkOutcome::ReadAsItIs;
    }
}

std::optional<QByteArray> readFile(const ResolvedFile& file, qint64 limit,
                                   const std::function<bool(const QByteArray&)>& enough)
{
    if (file.error() != 0)
        throwErrno(file.error());
    HeldDescriptor opened;
    struct stat info {};
    if (!openForReading(file, limit, opened, info))
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(opened.fd, buffer, sizeof buffer);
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
        bytes = readFile(file, limit, enough);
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
