// The next open of a file whose mark says a yes was keeping its copy for
// the user. The mark is a claim anyone who may write the file can make, so
// what it says is checked on the entries themselves: a copy proves itself
// by its tag and its pinned bytes, a file of the user's own by its owner,
// no tag, the pinned bytes and its place beside the file. Only the user
// whose yes began the keeping finishes it; anyone else is told where the
// old contents are and whose file holds them, and leaves it.

#include "platform/basicerror.h"
#include "platform/saving/keptcopy.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QString>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = InterruptedMark::State;
using Way = CopyToKeep::Way;

// An entry the mark names, as it fared against the mark.
struct MarkedEntry {
    std::unique_ptr<ResolvedFile> at;
    HeldDescriptor fd;
    QByteArray bytes;
    CopyProof proof = CopyProof::Missing;
    bool proven() const { return proof == CopyProof::Proven; }
    bool missing() const { return proof == CopyProof::Missing; }
};

// The copy the mark names under `name`, in the first place where something
// stands there; its bytes held where `hold` says.
void proveAt(const InterruptedMark& mark, const ResolvedFile& file, const struct stat& info, qint64 longest,
             const QByteArray& name, bool hold, MarkedEntry& entry)
{
    for (ResolvedFile& place : CopyPlaces(mark, file, name)) {
        const CopyProof found = ProveCopy(place, mark, info, longest, entry.fd, hold ? &entry.bytes : nullptr);
        if (found == CopyProof::Missing)
            continue;
        entry.proof = found;
        entry.at = std::make_unique<ResolvedFile>(std::move(place));
        return;
    }
}

// The file of `owner`'s own named `name` beside the file that holds the old
// contents, and how; none where there is none.
std::unique_ptr<ResolvedFile> keptAt(const InterruptedMark& mark, const ResolvedFile& file, const struct stat& info,
                                     qint64 longest, uid_t owner, const QByteArray& name, KeptContents& how)
{
    for (ResolvedFile& place : CopyPlaces(mark, file, name)) {
        how = HoldsKeptContents(place, mark, info, longest, owner);
        if (how != KeptContents::No)
            return std::make_unique<ResolvedFile>(std::move(place));
    }
    how = KeptContents::No;
    return nullptr;
}

uid_t ownerOf(const MarkedEntry& entry)
{
    struct stat info {};
    return entry.fd.fd >= 0 && ::fstat(entry.fd.fd, &info) == 0 ? info.st_uid : uid_t(-1);
}

// Where the mark says an entry `name` stands, for words.
QString shownAt(const InterruptedMark& mark, const MarkedEntry& entry, const QByteArray& name)
{
    return entry.at ? entry.at->beside(name).displayPath() : ResolvedFile(mark.folder + '/' + name).displayPath();
}

QString keptWhere(const ResolvedFile& file)
{
    return QStringLiteral("The old contents of %1, which a save that did not end kept beside it, ")
        .arg(file.displayPath());
}

void tellNowhere(const ResolvedFile& file, const QString& copy, const QString& kept)
{
    PostSaveNotice(QStringLiteral("The mark of a save of %1 that did not end says that its old contents were being "
                                  "kept in %2, but no copy of them that proves itself stands there%3: nothing was "
                                  "done.")
                       .arg(file.displayPath(), kept,
                            copy == kept ? QString() : QStringLiteral(", nor at %1").arg(copy)),
                   QStringLiteral("File Not Restored!"));
}

// Finishes the keeping for the user whose yes began it.
MarkSettling finishForKeeper(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                             const struct stat& info, qint64 longest)
{
    const uid_t me = AccessUser();
    const QByteArray keptName = mark.keptName(mark.state);
    MarkedEntry copy;
    switch (mark.state) {
    case State::KeptOwn: {
        KeptContents how = KeptContents::No;
        std::unique_ptr<ResolvedFile> own = keptAt(mark, file, info, longest, me, keptName, how);
        proveAt(mark, file, info, longest, mark.copyName, !own, copy);
        const QString copyAt = shownAt(mark, copy, mark.copyName);
        if (!own) {
            const QString ownAt = shownAt(mark, copy, keptName);
            if (!copy.proven()) {
                TakeMarkOff(fd, value);
                tellNowhere(file, copyAt, ownAt);
                return {};
            }
            if (!MakeOwnFile(file, *copy.at, keptName, copy.bytes, fd))
                return KeepingLeft(KeptNowhereText(file, copyAt, Way::OwnFile, ownAt, KeepingFailure(errno, ownAt)));
            own = std::make_unique<ResolvedFile>(copy.at->beside(keptName));
        } else if (how == KeptContents::TaggedAsMade) {
            const HeldDescriptor made{own->open(O_RDONLY | O_NONBLOCK)};
            if (made.fd >= 0)
                (void)UntagOwnFile(made.fd);
        }
        if (copy.proven())
            RemoveCopy(file, *copy.at, copy.fd.fd);
        TakeMarkOff(fd, value);
        TellKept(file, copyAt, own->displayPath(), me);
        return {};
    }
    case State::KeptAside: {
        MarkedEntry aside;
        proveAt(mark, file, info, longest, keptName, false, aside);
        if (!aside.proven())
            proveAt(mark, file, info, longest, mark.copyName, false, copy);
        const QString copyAt = shownAt(mark, copy.at ? copy : aside, mark.copyName);
        const QString asideAt = shownAt(mark, aside.at ? aside : copy, keptName);
        if (!aside.proven() && copy.proven()) {
            if (!RenameCopyAside(copy.fd.fd, *copy.at, keptName))
                return KeepingLeft(
                    KeptNowhereText(file, copyAt, Way::RenamedAside, asideAt, KeepingFailure(errno, asideAt)));
            TakeMarkOff(fd, value);
            TellKept(file, copyAt, asideAt, ownerOf(copy));
            return {};
        }
        TakeMarkOff(fd, value);
        if (aside.proven())
            TellKept(file, copyAt, asideAt, ownerOf(aside));
        else
            tellNowhere(file, copyAt, asideAt);
        return {};
    }
    default: {
        proveAt(mark, file, info, longest, mark.copyName, false, copy);
        const QString copyAt = shownAt(mark, copy, mark.copyName);
        if (copy.proven()) {
            // Kept where it is only where it is this user's own, its tag off.
            const uid_t owner = ownerOf(copy);
            if (owner != me || (::fremovexattr(copy.fd.fd, kSaveHelperTag) != 0 && errno != ENODATA))
                return KeepingLeft(KeptNowhereText(
                    file, copyAt, Way::InPlace, copyAt,
                    owner != me ? QStringLiteral("it is %1").arg(WhoseFile(owner)) : BasicError::systemText(errno)));
        } else {
            KeptContents how = KeptContents::No;
            if (!keptAt(mark, file, info, longest, me, mark.copyName, how)) {
                TakeMarkOff(fd, value);
                tellNowhere(file, copyAt, copyAt);
                return {};
            }
        }
        TakeMarkOff(fd, value);
        PostSaveNotice(keptWhere(file) + QStringLiteral("are kept for you in %1, a file of your own: no later "
                                                        "save removes it.")
                                             .arg(copyAt),
                       QStringLiteral("Old Contents Kept!"));
        return {};
    }
    }
}

// Looks at the keeping for a user other than the one whose yes began it,
// and leaves it for that user: `why` says where the old contents are and
// whose file holds them, as far as this user finds entries that prove
// themselves.
MarkSettling leaveForKeeper(const ResolvedFile& file, const QByteArray& value, const InterruptedMark& mark,
                            const struct stat& info, qint64 longest, uid_t keeper)
{
    const QString who = UserName(keeper);
    const QByteArray keptName = mark.keptName(mark.state);
    MarkedEntry copy;
    proveAt(mark, file, info, longest, mark.copyName, false, copy);
    const QString copyAt = shownAt(mark, copy, mark.copyName);
    QString keptAs = shownAt(mark, copy, keptName);
    QString kept;   // where they are kept as the mark says, the keeping done but for its mark
    QString held;   // where they are while the keeping is not done
    QString doing;  // how the mark says they are being kept
    switch (mark.state) {
    case State::KeptOwn: {
        KeptContents how = KeptContents::No;
        if (const auto own = keptAt(mark, file, info, longest, keeper, keptName, how)) {
            keptAs = own->displayPath();
            (how == KeptContents::Untagged && copy.missing() ? kept : held) =
                QStringLiteral("%1, a file of %2's own").arg(keptAs, who);
        }
        doing = QStringLiteral("are being kept for %1 in a file of %1's own, %2").arg(who, keptAs);
        break;
    }
    case State::KeptAside: {
        MarkedEntry aside;
        proveAt(mark, file, info, longest, keptName, false, aside);
        if (aside.proven()) {
            keptAs = aside.at->displayPath();
            (copy.missing() ? kept : held) = QStringLiteral("%1, %2's file, which %2 can still change")
                                                 .arg(keptAs, UserName(ownerOf(aside)));
        }
        doing = QStringLiteral("are being kept for %1, renamed %2").arg(who, keptAs);
        break;
    }
    default: {
        KeptContents how = KeptContents::No;
        if (!copy.proven() && keptAt(mark, file, info, longest, keeper, mark.copyName, how)
            && how == KeptContents::Untagged)
            kept = QStringLiteral("%1, a file of %2's own").arg(copyAt, who);
        doing = QStringLiteral("are being kept for %1 where that save left them").arg(who);
        break;
    }
    }
    if (held.isEmpty() && copy.proven())
        held = QStringLiteral("%1, %2").arg(copyAt, WhoseFile(ownerOf(copy)));
    MarkSettling settling;
    settling.deadEnd = true;
    settling.keepingLeft = true;
    settling.mark = value;
    if (!kept.isEmpty())
        settling.why = QStringLiteral("its old contents are kept in %1, and the mark that says so is left for %2 "
                                      "to take off")
                           .arg(kept, who);
    else if (!held.isEmpty())
        settling.why = QStringLiteral("its old contents are in %1, and its mark says that they %2, which is left "
                                      "for %3 to finish")
                           .arg(held, doing, who);
    else
        settling.why = QStringLiteral("its mark says that its old contents %1, but this user finds no copy of "
                                      "them there, nor at %2, that proves itself; the mark is left for %3")
                           .arg(doing, copyAt, who);
    return settling;
}

}  // namespace

MarkSettling FinishKeeping(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                           qint64 longest)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    if (!mark.pin) {
        const QString meant = ResolvedFile(mark.folder + '/' + mark.keptName(mark.state)).displayPath();
        TakeMarkOff(fd, value);
        PostSaveNotice(QStringLiteral("The old contents of %1, which a save that did not end kept beside it, "
                                      "were to be kept in %2, but the mark that says so pins none of "
                                      "their bytes, as only marks of earlier versions do: nothing was done "
                                      "with what stands there.")
                           .arg(file.displayPath(), meant),
                       QStringLiteral("File Not Restored!"));
        return {};
    }
    // A keeping mark of an earlier version names no keeper: whoever opens
    // the file finishes it, as that version did.
    const uid_t keeper = mark.keeper.value_or(AccessUser());
    if (keeper == AccessUser())
        return finishForKeeper(file, fd, value, mark, info, longest);
    return leaveForKeeper(file, value, mark, info, longest, keeper);
}
