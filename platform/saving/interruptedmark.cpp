#include "platform/saving/interruptedmark.h"

#include "platform/basicerror.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/provencopy.h"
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

struct StateName {
    InterruptedMark::State state;
    const char* name;
};
constexpr StateName kStateNames[] = {
    {InterruptedMark::State::Preparing, "preparing"}, {InterruptedMark::State::Writing, "writing"},
    {InterruptedMark::State::Written, "written"},     {InterruptedMark::State::Kept, "kept"},
    {InterruptedMark::State::KeptAside, "kept-aside"},
};

const char* stateName(InterruptedMark::State state)
{
    for (const StateName& named : kStateNames) {
        if (named.state == state)
            return named.name;
    }
    return "";
}

bool keeps(const InterruptedMark& mark)
{
    return mark.state == InterruptedMark::State::Kept || mark.state == InterruptedMark::State::KeptAside;
}

const QString kNoCopyOfOurs = QStringLiteral("no copy of its old contents that this program made backs that mark");

// Whether the copy open as `copy` proves that it was made for the file
// `file` describes by a write in place under `mark`: an ordinary file of
// one name on the file's disk that only its owner may write, named as a
// copy of the file its tag names, tagged with the file's identity, the
// mark's key and its own length; and, where the mark pins it, the very
// copy the mark was set for, unchanged since. `length` is what it holds.
bool provesItself(int copy, const InterruptedMark& mark, const struct stat& file, int folder, qint64& length)
{
    struct stat info {};
    QByteArray value;
    HelperTag tag;
    if (::fstat(copy, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1
        || info.st_dev != file.st_dev || !WritableByOwnerAlone(info)
        || (mark.pin && !mark.pin->holds(info))
        || !ReadFileAttribute(copy, kSaveHelperTag, value) || !HelperTag::decode(value, tag))
        return false;
    length = info.st_size;
    return tag.role == HelperTag::Role::Copy && tag.device == file.st_dev
           && tag.inode == file.st_ino && tag.key == mark.key && tag.length == info.st_size
           && HasHelperName(mark.copyName, tag.name, folder, HelperTag::Role::Copy);
}

// Whether `aside` (at `kept`, the name a copy kept aside takes) is the copy
// `mark` names, renamed there by an earlier answer: the inode the mark
// pins, or, for a mark that pins nothing, a copy whose tag still holds the
// file's identity and the mark's key.
bool keptAsideFor(const InterruptedMark& mark, const ResolvedFile& kept, const struct stat& aside,
                  const struct stat& file)
{
    if (mark.pin)
        return aside.st_ino == mark.pin->inode;
    const HeldDescriptor opened{OpenOrdinaryFile(kept, aside)};
    QByteArray value;
    HelperTag tag;
    return opened.fd >= 0 && ReadFileAttribute(opened.fd, kSaveHelperTag, value) && HelperTag::decode(value, tag)
           && tag.role == HelperTag::Role::Copy && tag.key == mark.key && tag.device == file.st_dev
           && tag.inode == file.st_ino;
}

// Why the copy the mark names proves nothing, `named` being what stands at
// its name (none when nothing does): the copy the mark pins, changed since
// the mark was set; gone from its name and kept by an earlier answer under
// the name a kept copy takes; gone; or no copy of ours at all.
QString whyCopyFails(const InterruptedMark& mark, const ResolvedFile& copy, const struct stat* named,
                     const struct stat& file)
{
    if (named) {
        if (mark.pin && named->st_ino == mark.pin->inode && named->st_dev == file.st_dev)
            return QStringLiteral("the copy of its old contents that save made, %1, has been changed "
                                  "since, so it proves nothing and is not put back")
                .arg(copy.displayPath());
        return kNoCopyOfOurs;
    }
    const ResolvedFile kept = copy.beside(mark.keptAsideName());
    struct stat aside {};
    if (kept.lstat(aside) && S_ISREG(aside.st_mode) && aside.st_dev == file.st_dev
        && keptAsideFor(mark, kept, aside, file))
        return QStringLiteral("the copy of its old contents that save made is no longer at %1: an "
                              "earlier answer kept it for you as %2")
            .arg(copy.displayPath(), kept.displayPath());
    return QStringLiteral("the copy of its old contents, %1, is gone").arg(copy.displayPath());
}

// Removes a proven copy from its folder, or tells the user it cannot.
void removeCopy(const ResolvedFile& file, ProvenCopy& copy)
{
    RemovalOutcome outcome = RemovalOutcome::Failed;
    if (RemoveProvenEntry(*copy.file, copy.fd.fd, &outcome) || outcome == RemovalOutcome::NotThere)
        return;
    PostSaveNotice(QStringLiteral("The copy of the old contents of %1 that a save which did not end "
                                  "kept, %2, %3. Nothing needs it any more: "
                                  "its owner, or the owner of its folder, can delete it.")
                       .arg(file.displayPath(), copy.file->displayPath(), RemovalFailure(outcome, errno)),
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

// Writes the copy's bytes over the file's, a block at a time: the length
// it proved itself with, which is the file's length when the copy was made.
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

MarkSettling deadEnd(const QByteArray& mark, const CopyToKeep& copy, const QString& why)
{
    MarkSettling settling;
    settling.deadEnd = true;
    settling.mark = mark;
    settling.copy = copy;
    settling.why = why;
    return settling;
}

// The proven copy `copy` where the file open as `fd` does not hold its
// bytes, with where a yes keeps it; none otherwise.
CopyToKeep keptOnYes(const ProvenCopy& copy, const InterruptedMark& mark, int fd)
{
    if (copy.fd.fd < 0 || holdsTheFilesBytes(copy, fd))
        return {};
    return WhereToKeep(copy, mark);
}

// Puts the proven copy back into the file, tells the user, and clears the
// copy and the mark in that order. A dead end when the copy cannot be
// written back.
MarkSettling restoreFromCopy(const ResolvedFile& file, int fd, const QByteArray& value,
                             const InterruptedMark& mark, ProvenCopy& copy)
{
    if (!putBack(copy.fd.fd, fd, copy.length)) {
        const int error = errno;
        const QString reason =
            QStringLiteral("the copy of its old contents, %1, could not be put back (%2)")
                .arg(copy.file->displayPath(), BasicError::systemText(error));
        return deadEnd(value, keptOnYes(copy, mark, fd),
                       error == ENOSPC || error == EDQUOT
                           ? reason + QStringLiteral(": free some space on its disk and open it again to "
                                                     "have them put back")
                           : reason);
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBack);
    PostSaveNotice(QStringLiteral("A save of %1 did not end and left it half written. The %2 bytes "
                                  "that save kept beside it, in %3, have been put back in its place.")
                       .arg(file.displayPath())
                       .arg(copy.length)
                       .arg(copy.file->displayPath()),
                   QStringLiteral("File Restored!"));
    InterruptedMark whole = mark;
    whole.state = InterruptedMark::State::Written;
    const QByteArray wholeValue = whole.encoded();
    if (!ReplaceMark(fd, whole)) {
        TakeMarkOff(fd, value);  // the file is whole: a mark it cannot carry goes first
        return {};
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackMarkedWhole);
    removeCopy(file, copy);
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackCopyRemoved);
    TakeMarkOff(fd, wholeValue, false);
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackMarkOff);
    return {};
}

}  // namespace

CopyPin CopyPin::of(const struct stat& info)
{
    return {quint64(info.st_ino), qint64(info.st_size), qint64(info.st_ctim.tv_sec),
            qint64(info.st_ctim.tv_nsec)};
}

bool CopyPin::holds(const struct stat& info) const
{
    return of(info) == *this;
}

void OpenProvenCopy(const InterruptedMark& mark, const struct stat& file, ProvenCopy& copy)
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
                       ? whyCopyFails(mark, *copy.file, nullptr, file)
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
    if (!provesItself(copy.fd.fd, mark, file, copy.file->folder(), copy.length)) {
        ::close(copy.fd.fd);
        copy.fd.fd = -1;
        copy.why = whyCopyFails(mark, *copy.file, &named, file);
    }
}

void TakeMarkOff(int fd, const QByteArray& value, bool synced)
{
    QByteArray now;
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, now) || now != value)
        return;
    (void)::fremovexattr(fd, kInterruptedSaveMark);
    if (synced)
        (void)::fsync(fd);
}

bool ReplaceMark(int fd, const InterruptedMark& mark)
{
    const QByteArray value = mark.encoded();
    return ::fsetxattr(fd, kInterruptedSaveMark, value.constData(), size_t(value.size()), XATTR_REPLACE) == 0
           && ::fsync(fd) == 0;
}

QByteArray InterruptedMark::encoded() const
{
    QByteArray bytes = QByteArray(stateName(state)) + kSeparator + key + kSeparator + folder + kSeparator + copyName;
    if (pin) {
        bytes += kSeparator;
        bytes += QByteArray::number(pin->inode) + ' ' + QByteArray::number(pin->length) + ' '
                 + QByteArray::number(pin->changedSeconds) + ' ' + QByteArray::number(pin->changedNanoseconds);
    }
    return bytes;
}

namespace {

// The pin written as "<inode> <length> <seconds> <nanoseconds>".
std::optional<CopyPin> decodePin(const QByteArray& text)
{
    const QList<QByteArray> fields = text.split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    CopyPin pin{fields[0].toULongLong(&ok[0]), fields[1].toLongLong(&ok[1]), fields[2].toLongLong(&ok[2]),
                fields[3].toLongLong(&ok[3])};
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || pin.length < 0)
        return std::nullopt;
    return pin;
}

}  // namespace

bool InterruptedMark::decode(const QByteArray& bytes, InterruptedMark& mark)
{
    const QList<QByteArray> parts = bytes.split(kSeparator);
    if ((parts.size() != 4 && parts.size() != 5) || parts[1].size() != 2 * kKeyBytes
        || !parts[2].startsWith('/') || parts[3].isEmpty() || parts[3].contains('/') || parts[3] == "."
        || parts[3] == "..")
        return false;
    std::optional<CopyPin> pin;
    if (parts.size() == 5 && !(pin = decodePin(parts[4])))
        return false;
    for (const StateName& named : kStateNames) {
        if (parts[0] == named.name) {
            mark = {named.state, parts[1], parts[2], parts[3], pin};
            // A yes keeps the copy it pinned, and only that one.
            return pin || !keeps(mark);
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
           && (!InterruptedMark::decode(value, mark) || mark.state == InterruptedMark::State::Writing
               || keeps(mark));
}

bool MarkKeepsACopy(int fd)
{
    QByteArray value;
    InterruptedMark mark;
    return ReadFileAttribute(fd, kInterruptedSaveMark, value) && InterruptedMark::decode(value, mark)
           && keeps(mark);
}

MarkSettling SettleInterruptedWrite(const ResolvedFile& file, int fd, const QByteArray& accepted)
{
    QByteArray value;
    struct stat info {};
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, value) || ::fstat(fd, &info) != 0)
        return {};
    InterruptedMark mark;
    const bool readable = InterruptedMark::decode(value, mark);
    if (readable && keeps(mark)) {
        FinishKeeping(file, fd, value, mark);
        return {};
    }
    ProvenCopy copy;
    if (readable)
        OpenProvenCopy(mark, info, copy);
    const bool agreed = !accepted.isEmpty() && value == accepted;
    if (agreed && copy.fd.fd >= 0 && !holdsTheFilesBytes(copy, fd))
        return KeepForUser(file, fd, value, mark, copy);
    if (agreed || (readable && mark.state != InterruptedMark::State::Writing)) {
        // Agreed to by the user, or stopped before its first new byte or
        // after its last: the file stands as it is, and only what the save
        // made is left to remove, the copy before the mark that names it.
        if (copy.fd.fd >= 0)
            removeCopy(file, copy);
        TakeMarkOff(fd, value);
        return {};
    }
    if (!readable)
        return deadEnd(value, {}, QStringLiteral("its mark cannot be read"));
    if (copy.fd.fd < 0)
        return deadEnd(value, {}, copy.why);
    if (LockOpenFile(copy.fd.fd, false, std::chrono::milliseconds(0)) == FileLockResult::Busy)
        throw BeingWrittenError(file);
    return restoreFromCopy(file, fd, value, mark, copy);
}

CopyToKeep CopyHoldingOtherBytes(int fd)
{
    QByteArray value;
    InterruptedMark mark;
    struct stat info {};
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, value) || !InterruptedMark::decode(value, mark)
        || keeps(mark) || ::fstat(fd, &info) != 0)
        return {};
    ProvenCopy copy;
    OpenProvenCopy(mark, info, copy);
    return keptOnYes(copy, mark, fd);
}
