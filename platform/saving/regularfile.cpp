#include "platform/saving/regularfile.h"

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/provencopy.h"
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

// Why a reader that may not write the file (open for reading as `fd`, or
// -1) cannot act on its mark, for `error`: with what a mark that says a
// yes was keeping its copy says, and where the old contents are.
QString whyNotWritable(const ResolvedFile& file, int fd, int error, qint64 limit)
{
    QByteArray value;
    InterruptedMark mark;
    if (fd >= 0 && ReadFileAttribute(fd, kInterruptedSaveMark, value) && InterruptedMark::decode(value, mark)
        && mark.keeps())
        return QStringLiteral("%1, and %2")
            .arg(error == EROFS ? QStringLiteral("its disk is read-only")
                                : QStringLiteral("this user may not write it"),
                 KeepingMarkText(file, fd, mark, limit));
    return error == EROFS ? QStringLiteral("its disk is read-only, so its old contents cannot be put back")
                          : QStringLiteral("this user may not write it to put its old contents back");
}

// Settles the mark under the file's exclusive lock, for a reader that found
// it. Where the mark cannot be acted on (its copy does not prove itself,
// it says a yes was keeping its copy, this user may not write the file,
// its disk is read-only, or `settled` marks came back one after another),
// the user is asked, once the lock is released, whether to read the file
// as it is; a yes does what the question said, and where that cannot be
// done when it comes the user is asked again, or told why. Throws when the
// user leaves the file.
MarkOutcome settleForReader(const ResolvedFile& file, qint64 limit, int settled)
{
    AgreedMark agreed;
    for (;;) {
        QString why;
        QByteArray mark;
        CopyToKeep copy;
        FileIdentity about;
        {
            const HeldDescriptor writable{file.open(O_RDWR | O_NONBLOCK)};
            if (writable.fd < 0) {
                const int error = errno;
                if (!agreed.mark.isEmpty()) {
                    PostSaveNotice(QStringLiteral("%1 is opened as it is, but its mark and every file beside it "
                                                  "are left as they are: %2.")
                                       .arg(file.displayPath(),
                                            error == EROFS ? QStringLiteral("its disk is read-only now")
                                                           : BasicError::systemText(error)),
                                   QStringLiteral("File Not Restored!"));
                    return MarkOutcome::ReadAsItIs;
                }
                const HeldDescriptor readable{file.open(O_RDONLY | O_NONBLOCK)};
                why = whyNotWritable(file, readable.fd, error, limit);
            } else {
                if (LockOpenFile(writable.fd, true, kReaderWait) == FileLockResult::Busy)
                    throw BeingWrittenError(file);
                if (settled < kMostSettlings || !agreed.mark.isEmpty()) {
                    const MarkSettling settling = SettleInterruptedWrite(file, writable.fd, limit, agreed);
                    if (!settling.deadEnd)
                        return agreed.mark.isEmpty() || settled < kMostSettlings ? MarkOutcome::LookAgain
                                                                                 : MarkOutcome::ReadAsItIs;
                    why = settling.why;
                    mark = settling.mark;
                    copy = settling.copy;
                    about = settling.about;
                } else {
                    why = QStringLiteral("the mark was set again each time its old contents were put back "
                                         "(%1 times while it was being opened)")
                              .arg(settled);
                    (void)ReadFileAttribute(writable.fd, kInterruptedSaveMark, mark);
                    copy = CopyHoldingOtherBytes(file, writable.fd, limit);
                    FileStatus now;
                    if (now.read(writable.fd))
                        about = now.identity();
                }
            }
        }
        if (!AskToOpenAsItIs(file, why, copy))
            throw LeftAsItIsError(file);
        if (mark.isEmpty())
            return MarkOutcome::ReadAsItIs;
        // Acted on only if it is still the mark the user agreed to: another
        // that took its place meanwhile is looked at again, while the
        // reading has settlings left.
        agreed = {mark, copy, about};
    }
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
