#include "platform/saving/interruptedmark.h"

#include "platform/basicerror.h"
#include "platform/saving/copydigest.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/keptcopy.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kSeparator = '\0';
constexpr int kKeyBytes = 16;
const QByteArray kPinForm = QByteArrayLiteral(kCopyDigestForm);
const QByteArray kKeeperForm = QByteArrayLiteral("for");
constexpr int kDigestBytes = kCopyDigestBytes;

struct StateName {
    InterruptedMark::State state;
    const char* name;
};
constexpr StateName kStateNames[] = {
    {InterruptedMark::State::Preparing, "preparing"}, {InterruptedMark::State::Writing, "writing"},
    {InterruptedMark::State::Written, "written"},     {InterruptedMark::State::Kept, "kept"},
    {InterruptedMark::State::KeptAside, "kept-aside"}, {InterruptedMark::State::KeptOwn, "kept-own"},
};

const char* stateName(InterruptedMark::State state)
{
    for (const StateName& named : kStateNames) {
        if (named.state == state)
            return named.name;
    }
    return "";
}

}  // namespace

namespace {

// Writes the copy's bytes, as they were checked, over the file's, where
// its disk has room for them: a disk that has not is refused (ENOSPC)
// before any byte of the file changes. False with errno set when they did
// not all go in; `written` says how many did.
bool putBack(const ProvenCopy& copy, int fd, qint64& written)
{
    written = 0;
    struct stat info {};
    struct statvfs disk {};
    if (::fstat(fd, &info) == 0 && ::fstatvfs(fd, &disk) == 0) {
        const qint64 room = qint64(AccessUser() == 0 ? disk.f_bfree : disk.f_bavail) * qint64(disk.f_frsize);
        if (copy.length() - qint64(info.st_size) > room) {
            errno = ENOSPC;
            return false;
        }
    }
    return WriteWholeFile(fd, copy.bytes, 0, &written) && ::ftruncate(fd, off_t(copy.length())) == 0
           && ::fsync(fd) == 0;
}

// Why the bytes of the claimed copy `copy` did not all go back into the
// file open as `fd` (the system's `error`, `written` of them in): what the
// file holds now, that the copy stays, and, where its disk had no room,
// what to do before a yes to the question asked again puts them back.
QString claimNotPutBack(const ProvenCopy& copy, int fd, int error, qint64 written)
{
    struct stat now {};
    const qint64 length = ::fstat(fd, &now) == 0 ? qint64(now.st_size) : written;
    QString holds = QStringLiteral("the file still holds its own bytes");
    if (written > 0 && length > written)
        holds = QStringLiteral("the file's first %1 bytes are now that copy's, and the %2 after them its own")
                    .arg(written)
                    .arg(length - written);
    else if (written > 0)
        holds = QStringLiteral("the file now holds the first %1 bytes of that copy, and none of its own")
                    .arg(written);
    return QStringLiteral("the copy its mark names, %1, could not be put back (%2): %3, and %1 stays where it "
                          "stands, untouched%4")
        .arg(copy.file->displayPath(), BasicError::systemText(error), holds,
             error == ENOSPC || error == EDQUOT
                 ? QStringLiteral("; free some space on its disk before a yes puts them back")
                 : QString());
}

// The proven copy `copy` where the file open as `fd` (`info`) does not hold
// the bytes the mark pins, with where a yes keeps it; none otherwise.
CopyToKeep keptOnYes(const ProvenCopy& copy, const InterruptedMark& mark, int fd, const FileStatus& info)
{
    if (copy.fd.fd < 0 || mark.pin->isHeldBy(fd))
        return {};
    return WhereToKeep(copy, mark, info);
}

// Puts the proven copy back into the file, tells the user, and clears the
// copy and the mark in that order; a claimed copy, put back on a yes, is
// left where it stands, and only the mark comes off. A dead end when the
// copy cannot be written back.
MarkSettling restoreFromCopy(const ResolvedFile& file, int fd, const FileStatus& info, const QByteArray& value,
                             const InterruptedMark& mark, ProvenCopy& copy)
{
    qint64 written = 0;
    if (!putBack(copy, fd, written)) {
        const int error = errno;
        if (copy.claimed())
            return DeadEnd(value, claimNotPutBack(copy, fd, error, written), PutBackOnYes(copy));
        const QString reason = QStringLiteral("the copy of its old contents, %1, could not be put back (%2)")
                                   .arg(copy.file->displayPath(), BasicError::systemText(error));
        return DeadEnd(value,
                       error == ENOSPC || error == EDQUOT
                           ? reason + QStringLiteral(": free some space on its disk and open it again to "
                                                     "have them put back")
                           : reason,
                       keptOnYes(copy, mark, fd, info));
    }
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBack);
    if (copy.claimed()) {
        PostSaveNotice(QStringLiteral("The %1 bytes of %2 have been put back in place of the contents of %3. %2 "
                                      "is left where it stands.")
                           .arg(copy.length())
                           .arg(copy.file->displayPath(), file.displayPath()),
                       QStringLiteral("File Restored!"));
        TakeMarkOff(fd, value);
        return {};
    }
    PostSaveNotice(QStringLiteral("A save of %1 did not end and left it half written. The %2 bytes "
                                  "that save kept beside it, in %3, have been put back in its place.")
                       .arg(file.displayPath())
                       .arg(copy.length())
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
    RemoveCopy(file, *copy.file, copy.fd.fd);
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackCopyRemoved);
    TakeMarkOff(fd, wholeValue, false);
    ReachInPlaceWriteStep(InPlaceWriteStep::PutBackMarkOff);
    return {};
}

}  // namespace

void RemoveCopy(const ResolvedFile& file, const ResolvedFile& copy, int fd)
{
    RemovalOutcome outcome = RemovalOutcome::Failed;
    if (RemoveProvenEntry(copy, fd, &outcome) || outcome == RemovalOutcome::NotThere)
        return;
    PostSaveNotice(QStringLiteral("The copy of the old contents of %1 that a save which did not end kept, %2, %3.%4")
                       .arg(file.displayPath(), copy.displayPath(), RemovalFailure(outcome, errno),
                            LeftBehindAdvice(outcome)),
                   QStringLiteral("Files Left Behind!"));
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
        bytes += kPinForm + ' ' + pin->digest.toHex() + ' ' + QByteArray::number(pin->length);
        if (keeper) {
            bytes += kSeparator;
            bytes += kKeeperForm + ' ' + QByteArray::number(quint64(*keeper));
        }
    }
    return bytes;
}

namespace {

// The pin written as "sha256 <digest in hex> <length>"; none for another
// form (the pins of earlier versions named the copy's inode and times,
// which prove nothing of its bytes).
std::optional<CopyPin> decodePin(const QByteArray& text)
{
    const QList<QByteArray> fields = text.split(' ');
    if (fields.size() != 3 || fields[0] != kPinForm || fields[1].size() != 2 * kDigestBytes)
        return std::nullopt;
    bool ok = false;
    const CopyPin pin{QByteArray::fromHex(fields[1]), fields[2].toLongLong(&ok)};
    if (!ok || pin.length < 0 || pin.digest.size() != kDigestBytes || pin.digest.toHex() != fields[1])
        return std::nullopt;
    return pin;
}

// The keeper written as "for <user id>"; none for any other text.
std::optional<uid_t> decodeKeeper(const QByteArray& text)
{
    const QList<QByteArray> fields = text.split(' ');
    bool ok = false;
    const qulonglong user = fields.size() == 2 && fields[0] == kKeeperForm ? fields[1].toULongLong(&ok) : 0;
    if (!ok || fields[1] != QByteArray::number(user) || user >= qulonglong(uid_t(-1)))
        return std::nullopt;
    return uid_t(user);
}

// Whether `text` is a pin of the earlier form: four numbers.
bool isEarlierPin(const QByteArray& text)
{
    const QList<QByteArray> fields = text.split(' ');
    return fields.size() == 4 && std::all_of(fields.cbegin(), fields.cend(), [](const QByteArray& field) {
               bool ok = false;
               (void)field.toLongLong(&ok);
               return ok;
           });
}

}  // namespace

bool InterruptedMark::decode(const QByteArray& bytes, InterruptedMark& mark)
{
    const QList<QByteArray> parts = bytes.split(kSeparator);
    if (parts.size() < 4 || parts.size() > 6 || parts[1].size() != 2 * kKeyBytes
        || !parts[2].startsWith('/') || parts[3].isEmpty() || parts[3].contains('/') || parts[3] == "."
        || parts[3] == "..")
        return false;
    std::optional<CopyPin> pin;
    if (parts.size() >= 5 && !(pin = decodePin(parts[4])) && !isEarlierPin(parts[4]))
        return false;
    // Only a pinned keeping mark names its keeper.
    std::optional<uid_t> keeper;
    if (parts.size() == 6 && (!pin || !(keeper = decodeKeeper(parts[5]))))
        return false;
    for (const StateName& named : kStateNames) {
        if (parts[0] == named.name) {
            mark = {named.state, parts[1], parts[2], parts[3], pin, keeper};
            return !keeper || mark.keeps();
        }
    }
    return false;
}

QByteArray InterruptedMark::ownFileName() const
{
    qsizetype dots = 0;
    while (dots < copyName.size() - 1 && copyName[dots] == '.')
        ++dots;
    return copyName.mid(dots);
}

QByteArray InterruptedMark::keptName(State keeping) const
{
    return keeping == State::Kept ? copyName : keeping == State::KeptOwn ? ownFileName() : keptAsideName();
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
               || mark.keeps());
}

namespace {

MarkSettling actOnYes(const ResolvedFile& file, int fd, const FileStatus& info, const QByteArray& value,
                      const InterruptedMark& mark, qint64 longest, const CopyToKeep& promised);

// Settles the mark read as `value` on the open file `fd` (`info`), as
// SettleInterruptedWrite says. A yes acts only on the file its question
// was about: another that carries the same mark now is asked about afresh.
MarkSettling settleMark(const ResolvedFile& file, int fd, const FileStatus& info, const QByteArray& value,
                        qint64 longest, const AgreedMark& agreedTo = {})
{
    InterruptedMark mark;
    const bool readable = InterruptedMark::decode(value, mark);
    if (!agreedTo.mark.isEmpty() && value == agreedTo.mark && agreedTo.about == info.identity()) {
        if (!readable) {
            TakeMarkOff(fd, value);
            return {};
        }
        return actOnYes(file, fd, info, value, mark, longest, agreedTo.promised);
    }
    if (!readable)
        return DeadEnd(value, QStringLiteral("its mark cannot be read"));
    // What only the mark says of a yes that was keeping its copy is asked
    // about, never acted on.
    if (mark.keeps())
        return KeepingQuestion(file, fd, value, mark, longest);
    ProvenCopy copy;
    if (mark.state != InterruptedMark::State::Writing) {
        // Stopped before its first new byte or after its last: the file
        // stands as it is, and only what the save made is left to remove,
        // the copy before the mark that names it.
        OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::Checked);
        if (copy.fd.fd >= 0)
            RemoveCopy(file, *copy.file, copy.fd.fd);
        TakeMarkOff(fd, value);
        return {};
    }
    OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::Held);
    if (copy.fd.fd < 0)
        return DeadEnd(value, copy.why, PutBackOnYes(copy));
    return restoreFromCopy(file, fd, info, value, mark, copy);
}

// The yes to the question the mark read as `value` asked, which promised
// `promised`: it does what the question said, or nothing, and then asks
// again. A copy is proved again, once, as the yes acts on it: where its
// bytes go into a file of the user's own, they are checked as they are
// written there, and are read no other time.
MarkSettling actOnYes(const ResolvedFile& file, int fd, const FileStatus& info, const QByteArray& value,
                      const InterruptedMark& mark, qint64 longest, const CopyToKeep& promised)
{
    if (promised.made)
        return KeepInMadeOwnFile(file, fd, value, mark, longest, promised);
    // A claimed copy's bytes go back, checked again as they are held, where
    // it is still the copy the question named; otherwise the mark is looked
    // at afresh.
    if (promised.way == CopyToKeep::Way::PutBack) {
        ProvenCopy copy;
        OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::HeldForYes);
        if (!copy.claimed() || copy.file->displayPath() != promised.copy)
            return settleMark(file, fd, info, value, longest);
        return restoreFromCopy(file, fd, info, value, mark, copy);
    }
    // Left where it stands, as the question said: the mark only comes off.
    if (promised.way == CopyToKeep::Way::Nowhere && !promised.copy.isEmpty()) {
        TakeMarkOff(fd, value);
        return {};
    }
    const bool fileHoldsThem = mark.pin && mark.pin->isHeldBy(fd);
    ProvenCopy copy;
    OpenProvenCopy(mark, file, info, longest, copy,
                   !fileHoldsThem && promised.way == CopyToKeep::Way::OwnFile ? CopyBytes::Unchecked
                                                                             : CopyBytes::Checked);
    if (copy.fd.fd >= 0 && !fileHoldsThem)
        return KeepForUser(file, fd, value, mark, copy, promised);
    if (copy.fd.fd < 0 && !promised.keptAs.isEmpty())
        return DeadEnd(value, copy.why);
    // Nothing to keep: the mark comes off, and a copy that holds the file's
    // own bytes, which nothing needs, goes before it.
    if (copy.fd.fd >= 0 && !mark.keeps())
        RemoveCopy(file, *copy.file, copy.fd.fd);
    TakeMarkOff(fd, value);
    return {};
}

}  // namespace

MarkSettling SettleInterruptedWrite(const ResolvedFile& file, int fd, qint64 longest, const AgreedMark& agreedTo)
{
    QByteArray value;
    FileStatus info;
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, value) || !info.read(fd))
        return {};
    MarkSettling settling = settleMark(file, fd, info, value, longest, agreedTo);
    settling.about = info.identity();
    return settling;
}

CopyToKeep CopyHoldingOtherBytes(const ResolvedFile& file, int fd, qint64 longest)
{
    QByteArray value;
    InterruptedMark mark;
    FileStatus info;
    if (!ReadFileAttribute(fd, kInterruptedSaveMark, value) || !InterruptedMark::decode(value, mark)
        || mark.keeps() || !info.read(fd))
        return {};
    ProvenCopy copy;
    OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::Checked);
    return keptOnYes(copy, mark, fd, info);
}
