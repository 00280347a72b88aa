// Whether an entry a mark names is the marked file's copy: the one test
// that every step a mark asks for passes through.

#include "platform/basicerror.h"
#include "platform/saving/copydigest.h"
#include "platform/saving/heldfilelock.h"
#include "platform/saving/keptcopy.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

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

// Whether the folder open as `folder` holds an entry for which
// `matches(listed, entry)` holds, `listed` being the folder as listed.
template <typename Match>
bool holdsEntry(int folder, Match matches)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return false;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(entries)) {
        if (matches(listed, *entry)) {
            found = true;
            break;
        }
    }
    ::closedir(entries);
    return found;
}

// Whether the folder open as `folder` holds the file `tag` names.
bool holdsTheFileTagged(int folder, const HelperTag& tag)
{
    return holdsEntry(folder, [&](int listed, const dirent& entry) {
        FileStatus named;
        return entry.d_ino == tag.file.inode && named.readAt(listed, entry.d_name) && tag.names(named);
    });
}

// Whether the entry `entry` stands in the folder of the file `file`.
bool standsBeside(const ResolvedFile& entry, const ResolvedFile& file)
{
    struct stat entryFolder {};
    struct stat fileFolder {};
    return ::fstat(entry.folder(), &entryFolder) == 0 && ::fstat(file.folder(), &fileFolder) == 0
           && SameFile(entryFolder, fileFolder);
}

}  // namespace

uid_t AccessUser()
{
    return uid_t(::setfsuid(uid_t(-1)));  // an invalid id changes nothing and gives the present one
}

CopyProof ProveCopy(const ResolvedFile& entry, const InterruptedMark& mark, const ResolvedFile& file,
                    const FileStatus& info, qint64 longest, CopyBytes read, ProvenCopy& copy)
{
    if (copy.fd.fd >= 0)
        ::close(std::exchange(copy.fd.fd, -1));
    copy.bytes.clear();
    copy.claimedFrom.clear();
    HeldDescriptor opened;
    struct stat named {};
    const CopyProof reached = openEntry(entry, info.st_dev, opened, named);
    if (reached != CopyProof::Proven)
        return reached;
    QByteArray value;
    HelperTag tag;
    if (!ReadFileAttribute(opened.fd, kSaveHelperTag, value) || !HelperTag::decode(value, tag)
        || tag.role != HelperTag::Role::Copy || tag.key != mark.key
        || !HasHelperName(mark.copyName, tag.name, entry.folder(), HelperTag::Role::Copy))
        return CopyProof::NotOurs;
    // A copy whose own file stands in its folder is that file's, whatever
    // other file carries its mark.
    const bool bound = tag.names(info);
    if (!bound && (!standsBeside(entry, file) || holdsTheFileTagged(entry.folder(), tag)))
        return CopyProof::NotOurs;
    // Tagged as a copy under this mark: its bytes decide whether it holds
    // the old contents, and its tag whether they are this file's. Only a
    // copy bound to the file is called its copy, changed or unpinned.
    const CopyProof changed = bound ? CopyProof::Changed : CopyProof::NotOurs;
    if (!mark.pin)
        return bound ? CopyProof::Unpinned : CopyProof::NotOurs;
    const CopyPin& pin = *mark.pin;
    if (named.st_size != pin.length || tag.length != pin.length)
        return changed;
    // Nothing of a copy longer than the opener reads of the file is read.
    if (pin.length > longest)
        return CopyProof::TooLong;
    // Only the yes to a claimed copy's question holds its bytes: the
    // question needs no more than their check.
    switch (!bound && read == CopyBytes::Held ? CopyBytes::Checked : read) {
    case CopyBytes::Checked:
        if (!pin.isHeldBy(opened.fd))
            return changed;
        break;
    case CopyBytes::Held:
    case CopyBytes::HeldForYes:
        // A copy longer than a block is proved as read in blocks, and its
        // bytes are read again to be held and checked again as held, since
        // whoever may write the copy may have changed them between the two
        // reads. One of a block at most is read once, into what is held,
        // and checked as held.
        if ((pin.length > kCopyBlockBytes && !pin.isHeldBy(opened.fd))
            || !readExactly(opened.fd, pin.length, copy.bytes) || !pin.holds(copy.bytes)) {
            copy.bytes.clear();
            return changed;
        }
        break;
    case CopyBytes::Unchecked:
        break;
    }
    if (!bound) {
        copy.claimedFrom = tag.name;
        return CopyProof::Claimed;
    }
    std::swap(copy.fd.fd, opened.fd);
    return CopyProof::Proven;
}

namespace {

// Whether the folder open as `folder` holds a name of the file `info`
// describes of which `copyName` has the form of a copy's name.
bool holdsTheFileCopiedAs(int folder, const struct stat& info, const QByteArray& copyName)
{
    return holdsEntry(folder, [&](int listed, const dirent& entry) {
        struct stat named {};
        return entry.d_ino == info.st_ino && ::fstatat(listed, entry.d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
               && SameFile(named, info) && HasHelperName(copyName, entry.d_name, listed, HelperTag::Role::Copy);
    });
}

}  // namespace

KeptContents HoldsKeptContents(const ResolvedFile& entry, const InterruptedMark& mark, const FileStatus& info,
                               qint64 longest, uid_t owner)
{
    HeldDescriptor opened;
    struct stat kept {};
    QByteArray value;
    HelperTag tag;
    if (!mark.pin || mark.pin->length > longest || openEntry(entry, info.st_dev, opened, kept) != CopyProof::Proven
        || !MayBeMadeBeside(kept, info.st_dev, &info) || kept.st_uid != owner || kept.st_size != mark.pin->length
        || !holdsTheFileCopiedAs(entry.folder(), info, mark.copyName))
        return KeptContents::No;
    // A file of the user's own is made under a temporary's tag for this
    // file where its disk makes no unnamed file; a stop before the tag came
    // off leaves it there.
    KeptContents held = KeptContents::Untagged;
    if (ReadFileAttribute(opened.fd, kSaveHelperTag, value)) {
        if (!HelperTag::decode(value, tag) || tag.role != HelperTag::Role::Temporary || !tag.names(info))
            return KeptContents::No;
        held = KeptContents::TaggedAsMade;
    }
    return mark.pin->isHeldBy(opened.fd) ? held : KeptContents::No;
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

// Says that an earlier answer kept the copy at `copy` as `kept`, a file of
// `owner`'s: for this user where it is this user's own, and otherwise as
// the other user's file it stays.
QString keptByAnEarlierAnswer(const QString& copy, const QString& kept, uid_t owner)
{
    if (owner == AccessUser())
        return QStringLiteral("the copy of its old contents that save made is no longer at %1: an earlier "
                              "answer kept it for you as %2, a file of your own")
            .arg(copy, kept);
    return QStringLiteral("the copy of its old contents that save made is no longer at %1: an earlier answer "
                          "kept it as %2, which stays %3's file")
        .arg(copy, kept, UserName(owner));
}

// Why the copy the mark names proves nothing, `proof` being how its entry
// at `copy` fared: changed since the mark pinned it, longer than the opener
// reads of the file, unpinned by a mark of an earlier version, unreadable,
// no copy of ours, gone from its name and kept by an earlier answer under
// the name a kept copy takes, or gone. Every reason but the last two says
// that the copy stays where it is.
QString whyCopyFails(CopyProof proof, const InterruptedMark& mark, const ResolvedFile& file,
                     const ResolvedFile& copy, const FileStatus& info, qint64 longest)
{
    const QString shown = copy.displayPath();
    switch (proof) {
    case CopyProof::Changed:
        return QStringLiteral("the copy of its old contents that save made, %1, has been changed since, "
                              "so it proves nothing and is not put back; it stays where it is, untouched")
            .arg(shown);
    case CopyProof::TooLong:
        return QStringLiteral("its mark says that the copy of its old contents, %1, holds %2 bytes, more "
                              "than this program reads of the file (%3), so the copy is neither read nor "
                              "put back; it stays where it is, untouched")
            .arg(shown)
            .arg(mark.pin ? mark.pin->length : 0)
            .arg(longest);
    case CopyProof::Unpinned:
        return QStringLiteral("its mark pins none of the bytes of the copy of its old contents, %1, as only "
                              "marks of earlier versions do, so the copy is not put back; it stays where it "
                              "is, untouched")
            .arg(shown);
    case CopyProof::Unreadable:
        return QStringLiteral("this user may not read the copy its mark names, %1, which stays where it is")
            .arg(shown);
    case CopyProof::NotOurs:
        return kNoCopyOfOurs;
    case CopyProof::Proven:
    case CopyProof::Claimed:
    case CopyProof::Missing:
        break;
    }
    // Renamed aside, still tagged and its maker's; or its bytes in a file of
    // this user's own beside the file.
    for (const ResolvedFile& kept : CopyPlaces(mark, file, mark.keptAsideName())) {
        ProvenCopy aside;
        const CopyProof found = ProveCopy(kept, mark, file, info, longest, CopyBytes::Checked, aside);
        struct stat keptInfo {};
        if ((found == CopyProof::Proven || found == CopyProof::Unpinned) && kept.lstat(keptInfo))
            return keptByAnEarlierAnswer(shown, kept.displayPath(), keptInfo.st_uid);
    }
    for (const ResolvedFile& kept : CopyPlaces(mark, file, mark.ownFileName())) {
        if (HoldsKeptContents(kept, mark, info, longest, AccessUser()) != KeptContents::No)
            return keptByAnEarlierAnswer(shown, kept.displayPath(), AccessUser());
    }
    return QStringLiteral("the copy of its old contents, %1, is gone").arg(shown);
}

// What a claimed copy, `copy`, is: the copy its mark names, whose tag
// says it was made from a file of the name it holds, which any file may
// have now; and whose file the opened one, `info`, is.
QString claimText(const ProvenCopy& copy, const ResolvedFile& file, const struct stat& info)
{
    return QStringLiteral("its mark names a copy of old contents, %1, whose tag says it was made from a file "
                          "named %2 but names neither this file nor any other file of its folder by its disk, "
                          "its inode and the time that inode was made, as a copy made from one of them would: "
                          "a file moved away and another put at its name look the same as a folder restored "
                          "from a backup; %3 is %4")
        .arg(copy.file->displayPath(), QString::fromLocal8Bit(copy.claimedFrom), file.displayPath(),
             WhoseFile(info.st_uid));
}

}  // namespace

void OpenProvenCopy(const InterruptedMark& mark, const ResolvedFile& file, const FileStatus& info, qint64 longest,
                    ProvenCopy& copy, CopyBytes read)
{
    bool throughLink = false;
    std::vector<ResolvedFile> places = CopyPlaces(mark, file, mark.copyName, &throughLink);
    if (throughLink) {
        copy.why = kNoCopyOfOurs;
        return;
    }
    // A copy that proves itself in any place wins, then a claimed one;
    // otherwise the first place that holds an entry gives the reason.
    CopyProof proof = CopyProof::Missing;
    for (ResolvedFile& place : places) {
        ProvenCopy found;
        const CopyProof fared = ProveCopy(place, mark, file, info, longest, read, found);
        if (!copy.file || fared == CopyProof::Proven || (fared == CopyProof::Claimed && proof != CopyProof::Claimed)
            || (proof == CopyProof::Missing && fared != CopyProof::Missing)) {
            proof = fared;
            std::swap(copy.fd.fd, found.fd.fd);
            copy.bytes = std::move(found.bytes);
            copy.claimedFrom = std::move(found.claimedFrom);
            copy.file = std::make_unique<ResolvedFile>(std::move(place));
        }
        if (fared == CopyProof::Proven)
            return;
    }
    // A yes keeping the copy renames it aside, tag and all.
    if (mark.keeps() && proof != CopyProof::Claimed) {
        for (ResolvedFile& place : CopyPlaces(mark, file, mark.keptAsideName())) {
            if (ProveCopy(place, mark, file, info, longest, read, copy) == CopyProof::Proven) {
                copy.file = std::make_unique<ResolvedFile>(std::move(place));
                return;
            }
        }
        copy.claimedFrom.clear();
    }
    copy.why = proof == CopyProof::Claimed ? claimText(copy, file, info)
                                            : whyCopyFails(proof, mark, file, *copy.file, info, longest);
}

CopyToKeep PutBackOnYes(const ProvenCopy& copy)
{
    CopyToKeep putBack;
    struct stat info {};
    if (!copy.claimed() || !copy.file->lstat(info))
        return putBack;
    putBack.way = CopyToKeep::Way::PutBack;
    putBack.copy = copy.file->displayPath();
    putBack.owner = WhoseFile(info.st_uid);
    return putBack;
}
