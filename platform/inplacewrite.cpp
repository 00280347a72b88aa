#include "platform/inplacewrite.h"

#include "platform/basicerror.h"
#include "platform/filelocks.h"
#include "platform/prompter.h"
#include "platform/resolvedfile.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The mark a file carries while it is written in place: the folder and the
// name it was written under and the name of the copy beside it, separated
// by NUL bytes (a name holds any other byte).
constexpr const char* kMark = kInterruptedSaveMark;
constexpr char kSeparator = '\0';

// posix_acl_xattr_header and _entry, as the system stores an access list.
constexpr quint32 kAclVersion = 2;
constexpr quint16 kAclUserObject = 0x01;
constexpr quint16 kAclUser = 0x02;
constexpr quint16 kAclGroupObject = 0x04;
constexpr quint16 kAclMask = 0x10;
constexpr quint16 kAclOther = 0x20;
constexpr quint32 kAclNoId = 0xffffffffu;

InPlaceWriteObserver& observer()
{
    static InPlaceWriteObserver installed = nullptr;
    return installed;
}

void reach(InPlaceWriteStep step)
{
    if (observer())
        observer()(step);
}

// The new bytes in two halves, so that a test can stop the writer between
// them.
bool writeNewBytes(int fd, const QByteArray& bytes)
{
    const qsizetype half = bytes.size() / 2;
    if (!WriteWholeFile(fd, QByteArray::fromRawData(bytes.constData(), half)))
        return false;
    reach(InPlaceWriteStep::HalfWritten);
    return WriteWholeFile(fd, QByteArray::fromRawData(bytes.constData() + half, bytes.size() - half),
                          off_t(half)) && ::ftruncate(fd, off_t(bytes.size())) == 0
           && ::fsync(fd) == 0;
}

QString systemText(int errnoValue)
{
    return QString::fromLocal8Bit(strerror(errnoValue));
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

void appendAclEntry(QByteArray& list, quint16 tag, unsigned permissions, quint32 id)
{
    appendLittleEndian(list, tag, 2);
    appendLittleEndian(list, permissions & 7u, 2);
    appendLittleEndian(list, id, 4);
}

// Gives the copy the file's owner, group and mode, as far as the system
// lets this user. A copy whose owner stays this user grants the file's
// owner the owner's access by an access-list entry, so that the owner can
// read what was kept of their file.
void giveCopyTheFilesAccess(int copy, const struct stat& file)
{
    if (::fchown(copy, file.st_uid, file.st_gid) != 0)
        (void)::fchown(copy, uid_t(-1), file.st_gid);  // a group this user belongs to
    const mode_t mode = file.st_mode & 0777;
    (void)::fchmod(copy, mode);
    struct stat made {};
    if (::fstat(copy, &made) != 0 || made.st_uid == file.st_uid)
        return;
    const unsigned owner = (mode >> 6) & 7u;
    const unsigned group = (mode >> 3) & 7u;
    QByteArray list;
    appendLittleEndian(list, kAclVersion, 4);
    appendAclEntry(list, kAclUserObject, owner, kAclNoId);
    appendAclEntry(list, kAclUser, owner | 4u, file.st_uid);
    appendAclEntry(list, kAclGroupObject, group, kAclNoId);
    appendAclEntry(list, kAclMask, owner | group | 4u, kAclNoId);
    appendAclEntry(list, kAclOther, mode & 7u, kAclNoId);
    (void)::fsetxattr(copy, "system.posix_acl_access", list.constData(), size_t(list.size()), 0);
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

QByteArray markOf(const ResolvedFile& target, const QByteArray& copyName)
{
    return target.folderPath() + kSeparator + target.name() + kSeparator + copyName;
}

// Puts `old` back into the open file after a failed write.
bool restore(int fd, const QByteArray& old)
{
    return WriteWholeFile(fd, old) && ::ftruncate(fd, off_t(old.size())) == 0 && ::fsync(fd) == 0;
}

// The mark taken off once the file is whole again, then the copy removed
// (a copy whose mark is gone is never read again, so one that cannot be
// removed, another user's in a folder that lets only its owner remove it,
// does no harm).
void endWrite(int fd, const ResolvedFile& copyFolder, const QByteArray& copyName)
{
    (void)::fremovexattr(fd, kMark);
    (void)::fsync(fd);
    (void)::unlinkat(copyFolder.folder(), copyName.constData(), 0);
}

[[noreturn]] void noCopy(const ResolvedFile& target, int number, const QString& why)
{
    throw BasicError(number, QStringLiteral("No copy of the old contents of %1 can be kept while "
                                            "it is written (%2), so it is left as it was")
                                 .arg(target.displayPath(), why));
}

[[noreturn]] void copyLost(const ResolvedFile& file, const QString& copy, const QString& why)
{
    throw BasicError(BasicError::PathFileAccessError,
                     QStringLiteral("%1 was left half written by a save that did not end, and the "
                                    "copy of its old contents %2 cannot be read (%3); it is left "
                                    "as it is")
                         .arg(file.displayPath(), copy, why));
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

bool WriteWholeFile(int fd, const QByteArray& bytes, off_t offset)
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

void WriteInPlace(const ResolvedFile& target, int fd, const QByteArray& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw BasicError(BasicError::fromErrno(errno), systemText(errno));
    QByteArray old;
    if (!ReadWholeFile(fd, old)) {
        if (errno == EBADF)  // open for writing only: this user may not read it
            noCopy(target, BasicError::PermissionDenied,
                   QStringLiteral("this user may write it but not read it"));
        throw BasicError(BasicError::fromErrno(errno), systemText(errno));
    }
    QByteArray copyName;
    const HeldDescriptor copy{MakeFileBeside(target, QByteArrayLiteral(".old"), copyName)};
    if (copy.fd < 0) {
        const int error = errno;
        noCopy(target, error == EACCES || error == EPERM ? int(BasicError::PermissionDenied)
                                                         : BasicError::fromErrno(error),
               QStringLiteral("its folder takes no new file: %1").arg(systemText(error)));
    }
    giveCopyTheFilesAccess(copy.fd, info);
    (void)LockOpenFile(copy.fd, true, std::chrono::milliseconds(0));
    if (!WriteWholeFile(copy.fd, old) || ::fsync(copy.fd) != 0) {
        const int error = errno;
        ::unlinkat(target.folder(), copyName.constData(), 0);
        noCopy(target, BasicError::fromErrno(error), systemText(error));
    }
    syncFolder(target);
    const QByteArray mark = markOf(target, copyName);
    if (::fsetxattr(fd, kMark, mark.constData(), size_t(mark.size()), 0) != 0 || ::fsync(fd) != 0) {
        const int error = errno;
        (void)::fremovexattr(fd, kMark);
        ::unlinkat(target.folder(), copyName.constData(), 0);
        noCopy(target, BasicError::PathFileAccessError,
               error == ENOTSUP ? QStringLiteral("its disk keeps no mark on a file")
                                : systemText(error));
    }
    reach(InPlaceWriteStep::CopyKept);
    if (!writeNewBytes(fd, bytes)) {
        const int error = errno;
        // Put back from memory; should that fail too, the mark and the copy
        // stay for the next program that opens the file.
        if (restore(fd, old))
            endWrite(fd, target, copyName);
        throw BasicError(BasicError::fromErrno(error), systemText(error));
    }
    endWrite(fd, target, copyName);
}

BasicError BeingWrittenError(const ResolvedFile& file)
{
    return BasicError(BasicError::PermissionDenied,
                      QStringLiteral("%1 is being written by another program").arg(file.displayPath()));
}

void SetInPlaceWriteObserver(InPlaceWriteObserver installed)
{
    observer() = installed;
}

bool HasInterruptedWrite(int fd)
{
    return ::fgetxattr(fd, kMark, nullptr, 0) >= 0;
}

void PutBackInterruptedWrite(const ResolvedFile& file, int fd)
{
    QByteArray mark;
    if (!ReadFileAttribute(fd, kMark, mark))
        return;
    const QList<QByteArray> parts = mark.split(kSeparator);
    struct stat info {};
    if (parts.size() != 3 || parts[2].isEmpty() || parts[2].contains('/') || ::fstat(fd, &info) != 0)
        copyLost(file, QStringLiteral("(unnamed)"), QStringLiteral("its mark is damaged"));
    // The copy stands beside the name the file was written under, which may
    // be another of its names: it is trusted only in a folder where that
    // name still leads to this file.
    const ResolvedFile writtenAs(parts[0] + '/' + parts[1]);
    const ResolvedFile copyFile = writtenAs.beside(parts[2]);
    struct stat named {};
    if (!writtenAs.lstat(named) || !SameFile(named, info))
        copyLost(file, copyFile.displayPath(), QStringLiteral("the file no longer has that name"));
    const HeldDescriptor copy{copyFile.open(O_RDONLY | O_NONBLOCK)};
    struct stat copied {};
    if (copy.fd < 0)
        copyLost(file, copyFile.displayPath(), systemText(errno));
    if (::fstat(copy.fd, &copied) != 0 || !S_ISREG(copied.st_mode) || copied.st_nlink != 1
        || copied.st_dev != info.st_dev)
        copyLost(file, copyFile.displayPath(), QStringLiteral("it is no copy the program made"));
    if (LockOpenFile(copy.fd, false, std::chrono::milliseconds(0)) == FileLockResult::Busy)
        throw BeingWrittenError(file);
    QByteArray old;
    if (!ReadWholeFile(copy.fd, old))
        copyLost(file, copyFile.displayPath(), systemText(errno));
    if (!restore(fd, old)) {
        const int error = errno;
        throw BasicError(BasicError::fromErrno(error),
                         QStringLiteral("%1 was left half written by a save that did not end, and "
                                        "its old contents could not be put back (%2)")
                             .arg(file.displayPath(), systemText(error)));
    }
    endWrite(fd, copyFile, parts[2]);
    prompter().MsgBox(QStringLiteral("A save of %1 did not end and left it half written. Its "
                                     "contents from before that save have been put back.")
                          .arg(file.displayPath()),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation,
                      QStringLiteral("File Restored!"));
}
