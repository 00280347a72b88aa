// Whether an entry a mark names is the marked file's copy: the one test
// that every step a mark asks for passes through.

#include "platform/basicerror.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest copy whose bytes are read to be proved: a mark is a claim
// anyone who may write the file can make, and its pin may name any length.
constexpr qint64 kLongestCopy = qint64(1) << 30;

const QString kNoCopyOfOurs = QStringLiteral("no copy of its old contents that this program made backs that mark");

// Reads `length` bytes of the open file `fd` from its start, and one more
// to see that there are none: false when it holds another number of bytes.
bool readExactly(int fd, qint64 length, QByteArray& bytes)
{
    bytes.resize(qsizetype(length) + 1);
    qint64 done = 0;
    while (done <= length) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(length + 1 - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.resize(qsizetype(std::min(done, length)));
    return done == length;
}

// The entry at `entry`, an ordinary file on the disk `device`, opened for
// reading without following a link; Missing, NotOurs or Unreadable when it
// cannot be.
CopyProof openEntry(const ResolvedFile& entry, dev_t device, HeldDescriptor& fd, struct stat& info)
{
    if (entry.error() != 0)
        return entry.error() == ENOENT || entry.error() == ENOTDIR ? CopyProof::Missing : CopyProof::NotOurs;
    struct stat named {};
    if (!entry.lstat(named))
        return errno == ENOENT || errno == ENOTDIR ? CopyProof::Missing : CopyProof::NotOurs;
    if (!S_ISREG(named.st_mode) || named.st_dev != device)
        return CopyProof::NotOurs;
    fd.fd = OpenOrdinaryFile(entry, named);
    if (fd.fd < 0)
        return errno == EACCES || errno == EPERM ? CopyProof::Unreadable : CopyProof::NotOurs;
    if (::fstat(fd.fd, &info) != 0)
        return CopyProof::NotOurs;
    return CopyProof::Proven;
}

}  // namespace

uid_t AccessUser()
{
    return uid_t(::setfsuid(uid_t(-1)));  // an invalid id changes nothing and gives the present one
}

CopyProof ProveCopy(const ResolvedFile& entry, const InterruptedMark& mark, const struct stat& file,
                    HeldDescriptor& fd, QByteArray& bytes)
{
    bytes.clear();
    HeldDescriptor opened;
    struct stat info {};
    const CopyProof reached = openEntry(entry, file.st_dev, opened, info);
    if (reached != CopyProof::Proven)
        return reached;
    QByteArray value;
    HelperTag tag;
    if (!ReadFileAttribute(opened.fd, kSaveHelperTag, value) || !HelperTag::decode(value, tag)
        || tag.role != HelperTag::Role::Copy || tag.device != file.st_dev || tag.inode != file.st_ino
        || tag.key != mark.key || !HasHelperName(mark.copyName, tag.name, entry.folder(), HelperTag::Role::Copy))
        return CopyProof::NotOurs;
    // Tagged as this file's copy under this mark: its bytes decide.
    if (!mark.pin)
        return CopyProof::Unpinned;
    const CopyPin& pin = *mark.pin;
    if (pin.length > kLongestCopy || info.st_size != pin.length || tag.length != pin.length
        || !readExactly(opened.fd, pin.length, bytes) || !pin.holds(bytes)) {
        bytes.clear();
        return CopyProof::Changed;
    }
    std::swap(fd.fd, opened.fd);
    return CopyProof::Proven;
}

bool HoldsKeptContents(const ResolvedFile& entry, const InterruptedMark& mark, const ResolvedFile& file,
                       const struct stat& info)
{
    HeldDescriptor opened;
    struct stat kept {};
    QByteArray value;
    QByteArray bytes;
    return mark.pin && mark.pin->length <= kLongestCopy
           && HasHelperName(mark.copyName, file.name(), entry.folder(), HelperTag::Role::Copy)
           && openEntry(entry, info.st_dev, opened, kept) == CopyProof::Proven && kept.st_uid == AccessUser()
           && !ReadFileAttribute(opened.fd, kSaveHelperTag, value) && kept.st_size == mark.pin->length
           && readExactly(opened.fd, mark.pin->length, bytes) && mark.pin->holds(bytes);
}

std::vector<ResolvedFile> CopyPlaces(const InterruptedMark& mark, const ResolvedFile& file, const QByteArray& name,
                                     bool* throughLink)
{
    std::vector<ResolvedFile> places;
    ResolvedFile named(mark.folder + '/' + name);
    // The mark names the copy's real folder, links resolved, and the copy
    // is never reached through a link.
    const bool linked = named.error() == 0 && (named.folderPath() != mark.folder || named.name() != name);
    if (throughLink)
        *throughLink = linked;
    if (!linked)
        places.push_back(std::move(named));
    if (file.error() == 0 && file.folderPath() != mark.folder)
        places.push_back(file.beside(name));
    return places;
}

namespace {

QString keptByAnEarlierAnswer(const QString& copy, const ResolvedFile& kept)
{
    return QStringLiteral("the copy of its old contents that save made is no longer at %1: an earlier answer "
                          "kept it for you as %2")
        .arg(copy, kept.displayPath());
}

// Why the copy the mark names proves nothing, `proof` being how its entry
// at `copy` fared: changed since the mark pinned it, unpinned by a mark of
// an earlier version, unreadable, no copy of ours, gone from its name and
// kept by an earlier answer under the name a kept copy takes, or gone.
// Every reason but the last two says that the copy stays where it is.
QString whyCopyFails(CopyProof proof, const InterruptedMark& mark, const ResolvedFile& file,
                     const ResolvedFile& copy, const struct stat& info)
{
    const QString shown = copy.displayPath();
    switch (proof) {
    case CopyProof::Changed:
        return QStringLiteral("the copy of its old contents that save made, %1, has been changed since, "
                              "so it proves nothing and is not put back; it stays where it is, untouched")
            .arg(shown);
    case CopyProof::Unpinned:
        return QStringLiteral("its mark pins none of the bytes of the copy of its old contents, %1, as only "
                              "marks of earlier versions do, so the copy is not put back; it stays where it "
                              "is, untouched")
            .arg(shown);
    case CopyProof::Unreadable:
        return QStringLiteral("this user may not read the copy of its old contents, %1, which stays where "
                              "it is")
            .arg(shown);
    case CopyProof::NotOurs:
        return kNoCopyOfOurs;
    case CopyProof::Proven:
    case CopyProof::Missing:
        break;
    }
    // Renamed aside, still tagged; or its bytes in a file of the user's own.
    for (const ResolvedFile& kept : CopyPlaces(mark, file, mark.keptAsideName())) {
        HeldDescriptor fd;
        QByteArray bytes;
        const CopyProof aside = ProveCopy(kept, mark, info, fd, bytes);
        if (aside == CopyProof::Proven || aside == CopyProof::Unpinned)
            return keptByAnEarlierAnswer(shown, kept);
    }
    for (const ResolvedFile& kept : CopyPlaces(mark, file, mark.ownFileName())) {
        if (HoldsKeptContents(kept, mark, file, info))
            return keptByAnEarlierAnswer(shown, kept);
    }
    return QStringLiteral("the copy of its old contents, %1, is gone").arg(shown);
}

}  // namespace

void OpenProvenCopy(const InterruptedMark& mark, const ResolvedFile& file, const struct stat& info,
                    ProvenCopy& copy)
{
    bool throughLink = false;
    std::vector<ResolvedFile> places = CopyPlaces(mark, file, mark.copyName, &throughLink);
    if (throughLink) {
        copy.why = kNoCopyOfOurs;
        return;
    }
    // The first place's reason stands unless the copy is found elsewhere.
    CopyProof proof = CopyProof::Missing;
    for (ResolvedFile& place : places) {
        const CopyProof found = ProveCopy(place, mark, info, copy.fd, copy.bytes);
        if (!copy.file || found != CopyProof::Missing) {
            proof = found;
            copy.file = std::make_unique<ResolvedFile>(std::move(place));
        }
        if (found != CopyProof::Missing)
            break;
    }
    if (proof != CopyProof::Proven)
        copy.why = whyCopyFails(proof, mark, file, *copy.file, info);
}
