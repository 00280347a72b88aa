#include "platform/saving/interruptedmark.h"

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/prompter.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kSeparator = '\0';
constexpr int kKeyBytes = 16;

const char* stateName(InterruptedMark::State state)
{
    switch (state) {
    case InterruptedMark::State::Preparing:
        return "preparing";
    case InterruptedMark::State::Writing:
        return "writing";
    case InterruptedMark::State::Written:
        return "written";
    }
    return "";
}

const QString kNoCopyOfOurs = QStringLiteral("no copy of its old contents that this program made backs that mark");

// The copy a mark names, open for reading, once it has proved that it was
// made for the marked file by a write in place; otherwise `why` says what
// is wrong, and nothing of it was read.
struct ProvenCopy {
    std::unique_ptr<ResolvedFile> file;
    HeldDescriptor fd;
    qint64 length = 0;
    QString why;
};

bool provesItself(int copy, const InterruptedMark& mark, const struct stat& file, qint64& length)
{
    struct stat info {};
    QByteArray value;
    HelperTag tag;
    if (::fstat(copy, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1
        || info.st_dev != file.st_dev || !WritableByOwnerAlone(info)
        || !ReadFileAttribute(copy, kSaveHelperTag, value) || !HelperTag::decode(value, tag))
        return false;
    length = info.st_size;
    return tag.role == HelperTag::Role::Copy && tag.device == file.st_dev
           && tag.inode == file.st_ino && tag.key == mark.key && tag.length == info.st_size;
}

void openProvenCopy(const InterruptedMark& mark, const struct stat& file, ProvenCopy& copy)
{
    copy.file = std::make_unique<ResolvedFile>(mark.folder + '/' + mark.copyName);
    const QString shown = copy.file->displayPath();
    // The mark names the copy's real folder, links resolved, and the copy
    // is never reached through a link.
    if (copy.file->error() == 0
        && (copy.file->folderPath() != mark.folder || copy.file->name() != mark.copyName)) {
        copy.why = kNoCopyOfOurs;
        return;
    }
    struct stat named {};
    if (!copy.file->lstat(named)) {
        copy.why = errno == ENOENT || errno == ENOTDIR
                       ? QStringLiteral("the copy of its old contents, %1, is gone").arg(shown)
                       : QStringLiteral("the copy of its old contents, %1, cannot be found (%2)")
                             .arg(shown, BasicError::systemText(errno));
        return;
    }
    if (!S_ISREG(named.st_mode) || named.st_nlink != 1 || named.st_dev != file.st_dev) {
        copy.why = kNoCopyOfOurs;
        return;
    }
    copy.fd.fd = OpenOrdinaryFile(*copy.file, named);
    if (copy.fd.fd < 0) {
        copy.why = errno == EACCES || errno == EPERM
                       ? QStringLiteral("this user may not read the copy of its old contents, %1").arg(shown)
                       : kNoCopyOfOurs;
        return;
    }
    if (!provesItself(copy.fd.fd, mark, file, copy.length)) {
        ::close(copy.fd.fd);
        copy.fd.fd = -1;
        copy.why = kNoCopyOfOurs;
    }
}

// Removes a proven copy from its folder, or tells the user it cannot.
void removeCopy(const ResolvedFile& file, ProvenCopy& copy)
{
    if (RemoveProvenEntry(*copy.file, copy.fd.fd) || errno == ENOENT)
        return;
    PostSaveNotice(QStringLiteral("The copy of the old contents of %1 that a save which did not end "
                                  "kept, %2, cannot be removed (%3). Nothing needs it any more: "
                                  "its owner, or the owner of its folder, can delete it.")
                       .arg(file.displayPath(), copy.file->displayPath(), BasicError::systemText(errno)),
                   QStringLiteral("Files Left Behind!"));
}

// Whether the proven copy holds exactly the bytes the file holds now; a
// file this user may not read counts as holding others.
bool holdsTheFilesBytes(const ProvenCopy& copy, int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size != copy.length)
        return false;
    QByteArray ours(65536, '\0');
    QByteArray theirs(65536, '\0');
    for (qint64 done = 0; done < copy.length;) {
        const size_t want = size_t(std::min<qint64>(ours.size(), copy.length - done));
        const ssize_t a = ::pread(copy.fd.fd, ours.data(), want, off_t(done));
        const ssize_t b = ::pread(fd, theirs.data(), want, off_t(done));
        if (a <= 0 || a != b || std::memcmp(ours.constData(), theirs.constData(), size_t(a)) != 0)
            return false;
        done += a;
    }
    return true;
}

// Keeps a proven copy whose bytes the file does not hold, for a user who
// agreed to open the file as it is: its tag comes off, so that no later
// change takes it for a helper and no mark can have it put back or
// removed. Where this user may not take the tag off (another user's copy),
// it is renamed beside the file to its name without the leading dot, which
// no helper's name has, and the user is told where it went. False, with
// errno set, when neither can be done.
bool keepCopy(const ResolvedFile& file, const ProvenCopy& copy)
{
    if (::fremovexattr(copy.fd.fd, kSaveHelperTag) == 0)
        return true;
    const ResolvedFile& named = *copy.file;
    const QByteArray kept = named.name().mid(1);
    if (::renameat2(named.folder(), named.name().constData(), named.folder(), kept.constData(),
                    RENAME_NOREPLACE)
        != 0)
        return false;
    if (StillNamed(copy.fd.fd, named.beside(kept))) {
        PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept in %2, "
                                      "are kept in %3.")
                           .arg(file.displayPath(), named.displayPath(), named.beside(kept).displayPath()),
                       QStringLiteral("Old Contents Kept!"));
        return true;
    }
    // Another file had come to the copy's name: it goes back to it.
    (void)::renameat2(named.folder(), kept.constData(), named.folder(), named.name().constData(),
                      RENAME_NOREPLACE);
    errno = ENOENT;
    return false;
}

// Writes the copy's bytes over the file's, a block at a time.
bool putBack(int copy, int fd, qint64 length)
{
    char buffer[65536];
    for (qint64 done = 0; done < length;) {
        const ssize_t n = ::pread(copy, buffer, size_t(std::min<qint64>(sizeof buffer, length - done)),
                                  off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;  // shorter than it was when it proved itself
            return false;
        }
        if (!WriteWholeFile(fd, QByteArray::fromRawData(buffer, n), off_t(done)))
            return false;
        done += n;
    }
    return ::ftruncate(fd, off_t(length)) == 0 && ::fsync(fd) == 0;
}

MarkSettling deadEnd(const QByteArray& mark, const QString& copy, const QString& why)
{
    MarkSettling settling;
    settling.deadEnd = true;
    settling.mark = mark;
    settling.copy = copy;
    settling.why = why;
    return settling;
}

void takeMarkOff(int fd)
{
    (void)::fremovexattr(fd, kInterruptedSaveMark);
    (void)::fsync(fd);
}

}  // namespace

QByteArray InterruptedMark::encoded() const
{
    return QByteArray(stateName(state)) + kSeparator + key + kSeparator + folder + kSeparator + copyName;
}

bool InterruptedMark::decode(const QByteArray& bytes, InterruptedMark& mark)
{
    const QList<QByteArray> parts = bytes.split(kSeparator);
    if (parts.size() != 4 || parts[1].size() != 2 * kKeyBytes || !parts[2].startsWith('/')
        || parts[3].isEmpty() || parts[3].contains('/') || parts[3] == "." || parts[3] == "..")
        return false;
    for (const State state : {State::Preparing, State::Writing, State::Written}) {
        if (parts[0] == stateName(state)) {
            mark = {state, parts[1], parts[2], parts[3]};
            return true;
        }
    }
    return false;
}

QByteArray NewMarkKey()
{
    unsigned char random[kKeyBytes] = {};
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
        throw BasicError(BasicError::fromErrno(errno), BasicError::systemText(errno));
    return QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
}

bool HasInterruptedWrite(int fd)
{
    QByteArray value;
    InterruptedMark mark;
    return ReadFileAttribute(fd, kInterruptedSaveMark, value)
           && (!InterruptedMark::decode(value, mark) || mark.state == InterruptedMark::State::Writing);
}

MarkSettling SettleInterruptedWrite(const ResolvedFile& file, int fd, const QByteArray& accepted)
{
    QByteArray value;
    struct stat info {};
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, value) || ::fstat(fd, &info) != 0)
        return {};
    InterruptedMark mark;
    const bool readable = InterruptedMark::decode(value, mark);
    ProvenCopy copy;
    if (readable)
        openProvenCopy(mark, info, copy);
    const bool agreed = !accepted.isEmpty() && value == accepted;
    if (agreed && copy.fd.fd >= 0 && !holdsTheFilesBytes(copy, fd)) {
        // The user opens the file as it is: the only whole copy of its old
        // contents stays, out of the way of every later change.
        if (!keepCopy(file, copy)) {
            MarkSettling settling;
            settling.markLeft = true;
            settling.why = QStringLiteral("%1 carries the mark of a save that did not end, and the copy of "
                                          "its old contents, %2, cannot be kept aside by this user (%3), "
                                          "so both are left as they are")
                               .arg(file.displayPath(), copy.file->displayPath(),
                                    BasicError::systemText(errno));
            return settling;
        }
        takeMarkOff(fd);
        return {};
    }
    if (agreed || (readable && mark.state != InterruptedMark::State::Writing)) {
        // Agreed to by the user, or stopped before its first new byte or
        // after its last: the file stands as it is, and only what the save
        // made is left to remove.
        takeMarkOff(fd);
        if (copy.fd.fd >= 0)
            removeCopy(file, copy);
        return {};
    }
    if (!readable)
        return deadEnd(value, {}, QStringLiteral("its mark cannot be read"));
    if (copy.fd.fd < 0)
        return deadEnd(value, {}, copy.why);
    if (LockOpenFile(copy.fd.fd, false, std::chrono::milliseconds(0)) == FileLockResult::Busy)
        throw BeingWrittenError(file);
    if (!putBack(copy.fd.fd, fd, copy.length)) {
        const int error = errno;
        const QString kept = holdsTheFilesBytes(copy, fd) ? QString() : copy.file->displayPath();
        return deadEnd(value, kept, error == ENOSPC || error == EDQUOT
                                  ? QStringLiteral("the copy of its old contents, %1, could not be put back "
                                                   "(%2): free some space on its disk and open it again to "
                                                   "have them put back")
                                        .arg(copy.file->displayPath(), BasicError::systemText(error))
                                  : QStringLiteral("the copy of its old contents, %1, could not be put back (%2)")
                                        .arg(copy.file->displayPath(), BasicError::systemText(error)));
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBack);
    PostSaveNotice(QStringLiteral("A save of %1 did not end and left it half written. The %2 bytes "
                                  "that save kept beside it, in %3, have been put back in its place.")
                       .arg(file.displayPath())
                       .arg(copy.length)
                       .arg(copy.file->displayPath()),
                   QStringLiteral("File Restored!"));
    takeMarkOff(fd);
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackMarkOff);
    removeCopy(file, copy);
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackCopyRemoved);
    return {};
}

QString CopyHoldingOtherBytes(int fd)
{
    QByteArray value;
    InterruptedMark mark;
    struct stat info {};
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, value) || !InterruptedMark::decode(value, mark)
        || ::fstat(fd, &info) != 0)
        return {};
    ProvenCopy copy;
    openProvenCopy(mark, info, copy);
    return copy.fd.fd >= 0 && !holdsTheFilesBytes(copy, fd) ? copy.file->displayPath() : QString();
}

bool AskToOpenAsItIs(const ResolvedFile& file, const QString& why, const QString& copy)
{
    ShowSaveNotices();
    const QString answers =
        copy.isEmpty()
            ? QStringLiteral("Yes opens it and takes the mark off where this user may; No leaves it as it is.")
            : QStringLiteral("Yes opens it as it is, takes the mark off and keeps the copy of its old "
                             "contents, %1, where it is for you to take them from: no later save removes "
                             "it. No leaves the file, its mark and the copy as they are, so that opening "
                             "the file again can put its old contents back.")
                  .arg(copy);
    return prompter().MsgBox(QStringLiteral("%1 carries the mark of a save that did not end, but "
                                            "%2. It may be half written.\n\nOpen it as it is? %3")
                                 .arg(file.displayPath(), why, answers),
                             MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
                             QStringLiteral("File Not Restored!"))
           == MsgBoxAnswer::Yes;
}

BasicError LeftAsItIsError(const ResolvedFile& file)
{
    return BasicError(BasicError::PathFileAccessError,
                      QStringLiteral("%1 was left as it is, with the mark of a save that did not end")
                          .arg(file.displayPath()));
}
