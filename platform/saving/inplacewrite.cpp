#include "platform/saving/inplacewrite.h"

#include "platform/basicerror.h"
#include "platform/saving/copyaccess.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Free room on a disk below which a mark refused for want of room is put
// down to a full disk rather than to the size of the mark.
constexpr unsigned long long kLowDiskRoom = 1 << 20;

InPlaceWriteObserver& observer()
{
    static InPlaceWriteObserver installed = nullptr;
    return installed;
}

// The new bytes in two halves, so that a test can stop the writer between
// them.
bool writeNewBytes(int fd, const QByteArray& bytes)
{
    const qsizetype half = bytes.size() / 2;
    if (!WriteWholeFile(fd, QByteArray::fromRawData(bytes.constData(), half)))
        return false;
    ReachInPlaceWriteStep(InPlaceWriteStep::HalfWritten);
    return WriteWholeFile(fd, QByteArray::fromRawData(bytes.constData() + half, bytes.size() - half),
                          off_t(half)) && ::ftruncate(fd, off_t(bytes.size())) == 0
           && ::fsync(fd) == 0;
}

// The folder's new entry (the copy) on disk before the file changes.
void syncFolder(const ResolvedFile& target)
{
    const int folder = ::openat(target.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

// Puts `old` back into the open file after a failed write.
bool restore(int fd, const QByteArray& old)
{
    return WriteWholeFile(fd, old) && ::ftruncate(fd, off_t(old.size())) == 0 && ::fsync(fd) == 0;
}

[[noreturn]] void noCopy(const ResolvedFile& target, int number, const QString& why)
{
    throw BasicError(number, QStringLiteral("No copy of the old contents of %1 can be kept while "
                                            "it is written (%2), so it is left as it was")
                                 .arg(target.displayPath(), why));
}

// Removes the named copy, then the mark that names it, and refuses the
// write with `why`: a stop in between leaves a mark naming a copy that is
// gone, which the next change takes off.
[[noreturn]] void dropNamedCopy(const ResolvedFile& target, int fd, int copy, const QByteArray& copyName,
                                int number, const QString& why)
{
    (void)RemoveHelperMade(target, copy, copyName);
    (void)::fremovexattr(fd, kInterruptedSaveMark);
    noCopy(target, number, why);
}

// Why the mark could not be set, in words: a disk that keeps none, or a
// mark longer than the disk keeps on one file (the copy's folder has a
// very long path) on a disk that is not full.
QString markRefused(const ResolvedFile& target, int error, qsizetype size)
{
    if (error == ENOTSUP)
        return QStringLiteral("its disk keeps no mark on a file");
    struct statvfs disk {};
    const HeldDescriptor folder{::openat(target.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if ((error == ENOSPC || error == E2BIG || error == ERANGE) && folder.fd >= 0
        && ::fstatvfs(folder.fd, &disk) == 0
        && (unsigned long long)disk.f_bavail * disk.f_frsize > kLowDiskRoom)
        return QStringLiteral("the mark that names the copy, %1 bytes with the path of its "
                              "folder, is longer than its disk keeps on one file")
            .arg(size);
    return BasicError::systemText(error);
}

// The copy of the old bytes, tagged for the file and keyed to its mark,
// readable by the file's readers, not yet named.
int makeCopy(const ResolvedFile& target, int fd, const FileStatus& info, const QByteArray& key,
             const QByteArray& old, QByteArray& copyName)
{
    HelperTag tag;
    tag.role = HelperTag::Role::Copy;
    tag.file = info.identity();
    tag.key = key;
    tag.length = old.size();
    tag.name = target.name();
    const int copy = MakeHelper(target, tag, copyName);
    if (copy < 0) {
        const int error = errno;
        noCopy(target, error == EACCES || error == EPERM ? int(BasicError::PermissionDenied)
                                                         : BasicError::fromErrno(error),
               QStringLiteral("its folder takes no new file: %1").arg(BasicError::systemText(error)));
    }
    const auto dropCopy = [&](const QString& why, int number) {
        (void)RemoveHelperMade(target, copy, copyName);
        ::close(copy);
        noCopy(target, number, why);
    };
    HelperTag written;
    QByteArray value;
    if (!ReadFileAttribute(copy, kSaveHelperTag, value) || !HelperTag::decode(value, written))
        dropCopy(errno == ENOTSUP ? QStringLiteral("its disk keeps no mark on a file")
                                  : QStringLiteral("the copy cannot be marked as the file's"),
                 BasicError::PathFileAccessError);
    if (!GiveCopyTheFilesReaders(copy, fd, info))
        dropCopy(QStringLiteral("the copy cannot be given the file's readers: %1").arg(BasicError::systemText(errno)),
                 BasicError::PathFileAccessError);
    if (!WriteWholeFile(copy, old) || ::fsync(copy) != 0) {
        const int error = errno;
        dropCopy(BasicError::systemText(error), BasicError::fromErrno(error));
    }
    return copy;
}

// Marks the file `preparing`, naming the copy and pinning its bytes
// `pin`, then gives the copy that name (the name changes while another
// file has it).
void nameCopy(const ResolvedFile& target, int fd, int copy, const QByteArray& key, const CopyPin& pin,
              QByteArray& copyName)
{
    const bool named = !copyName.isEmpty();
    for (int attempt = 0;; ++attempt) {
        if (!named)
            copyName = NewHelperName(target, HelperTag::Role::Copy);
        const InterruptedMark mark{InterruptedMark::State::Preparing, key, target.folderPath(), copyName, pin};
        const QByteArray value = mark.encoded();
        if (::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), 0) != 0) {
            const int error = errno;
            if (named)
                (void)RemoveHelperMade(target, copy, copyName);
            noCopy(target, BasicError::PathFileAccessError, markRefused(target, error, value.size()));
        }
        if (LinkUnnamedFile(copy, target, copyName))
            return;
        const int error = errno;
        if (error != EEXIST || attempt == 100) {
            (void)::fremovexattr(fd, kInterruptedSaveMark);
            noCopy(target, BasicError::fromErrno(error),
                   QStringLiteral("its folder takes no new file: %1").arg(BasicError::systemText(error)));
        }
    }
}

// The new bytes are on disk: the mark says so before the copy goes, and
// goes last, so that a write stopped on the way leaves a mark that names
// what is left to remove.
void endWrite(int fd, const ResolvedFile& target, const QByteArray& key, int copy, const QByteArray& copyName,
              const CopyPin& pin)
{
    const QByteArray value =
        InterruptedMark{InterruptedMark::State::Written, key, target.folderPath(), copyName, pin}.encoded();
    (void)::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), XATTR_REPLACE);
    ReachInPlaceWriteStep(InPlaceWriteStep::Written);
    (void)RemoveHelperMade(target, copy, copyName);
    ReachInPlaceWriteStep(InPlaceWriteStep::CopyRemoved);
    (void)::fremovexattr(fd, kInterruptedSaveMark);
    (void)::fsync(fd);
}

}  // namespace

bool ReadWholeFile(int fd, QByteArray& bytes)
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

bool ReadFileAttribute(int fd, const char* name, QByteArray& value)
{
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0)
        return false;
    value.resize(size);
    const ssize_t read = ::fgetxattr(fd, name, value.data(), size_t(value.size()));
    if (read < 0)
        return false;
    value.resize(read);
    return true;
}

bool WriteWholeFile(int fd, const QByteArray& bytes, off_t offset, qint64* written)
{
    qsizetype done = 0;
    bool whole = true;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            whole = false;
            break;
        }
        done += n;
    }
    if (written)
        *written = done;
    return whole;
}

void WriteInPlace(const ResolvedFile& target, int fd, const QByteArray& bytes)
{
    FileStatus info;
    if (!info.read(fd))
        throw BasicError(BasicError::fromErrno(errno), BasicError::systemText(errno));
    QByteArray old;
    if (!ReadWholeFile(fd, old)) {
        if (errno == EBADF)  // open for writing only: this user may not read it
            noCopy(target, BasicError::PermissionDenied,
                   QStringLiteral("this user may write it but not read it"));
        throw BasicError(BasicError::fromErrno(errno), BasicError::systemText(errno));
    }
    const QByteArray key = NewMarkKey();
    QByteArray copyName;
    // The digest that pins the copy's bytes is taken on another thread while
    // the copy is written and waits for the disk, which it outlasts.
    std::future<CopyPin> pinning = std::async(std::launch::async, [&old] { return CopyPin::of(old); });
    const HeldDescriptor copy{makeCopy(target, fd, info, key, old, copyName)};
    const CopyPin pin = pinning.get();
    nameCopy(target, fd, copy.fd, key, pin, copyName);
    ReachInPlaceWriteStep(InPlaceWriteStep::CopyNamed);
    syncFolder(target);
    const QByteArray writing =
        InterruptedMark{InterruptedMark::State::Writing, key, target.folderPath(), copyName, pin}.encoded();
    if (::fsetxattr(fd, kInterruptedSaveMark, writing.constData(), size_t(writing.size()), XATTR_REPLACE) != 0
        || ::fsync(fd) != 0) {
        const int error = errno;
        dropNamedCopy(target, fd, copy.fd, copyName, BasicError::PathFileAccessError,
                      markRefused(target, error, writing.size()));
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::CopyKept);
    if (!writeNewBytes(fd, bytes)) {
        const int error = errno;
        // Put back from memory; should that fail too, the mark and the copy
        // stay for the next program that opens the file.
        if (restore(fd, old))
            endWrite(fd, target, key, copy.fd, copyName, pin);
        throw BasicError(BasicError::fromErrno(error), BasicError::systemText(error));
    }
    endWrite(fd, target, key, copy.fd, copyName, pin);
}

BasicError BeingWrittenError(const ResolvedFile& file)
{
    return BasicError(BasicError::PermissionDenied,
                      QStringLiteral("%1 is being written by another program").arg(file.displayPath()));
}

void ReachInPlaceWriteStep(InPlaceWriteStep step)
{
    if (observer())
        observer()(step);
}

void SetInPlaceWriteObserver(InPlaceWriteObserver installed)
{
    observer() = installed;
}
