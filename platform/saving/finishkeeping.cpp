// The next open of a file whose mark says a yes was keeping its copy for
// the user. Anyone who may write the file can write such a mark, naming
// any user as the one whose yes began it, so what only the mark says is
// its word: the opener, whoever it is, is told it as the mark's, beside
// what the entries themselves show (a copy proves itself by its tag and
// its pinned bytes, a file of a user's own by its owner, no tag, the
// pinned bytes and its place beside the file), and asked. Nothing is made,
// renamed, untagged or removed before a yes, which does for the opener
// what its question said.

#include "platform/basicerror.h"
#include "platform/saving/keptcopy.h"
#include "platform/saving/provencopy.h"
#include "platform/saving/savehelpers.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = InterruptedMark::State;

// A file beside the file that holds the old contents as a keeping leaves
// them: its own owner's, no helper's, holding the pinned bytes.
struct KeptFile {
    std::unique_ptr<ResolvedFile> at;
    uid_t owner = 0;
    KeptContents how = KeptContents::No;
};

// The file holding the old contents at the name a file of a user's own
// takes, or at the copy's own name (a copy kept where it is, its tag off).
KeptFile keptFile(const InterruptedMark& mark, const ResolvedFile& file, const FileStatus& info, qint64 longest)
{
    for (const QByteArray& name : {mark.ownFileName(), mark.copyName}) {
        for (ResolvedFile& place : CopyPlaces(mark, file, name)) {
            struct stat named {};
            if (!place.lstat(named))
                continue;
            const KeptContents how = HoldsKeptContents(place, mark, info, longest, named.st_uid);
            if (how != KeptContents::No)
                return {std::make_unique<ResolvedFile>(std::move(place)), named.st_uid, how};
        }
    }
    return {};
}

uid_t ownerOf(int fd)
{
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 ? info.st_uid : uid_t(-1);
}

QString ownFileOf(uid_t owner)
{
    return owner == AccessUser() ? QStringLiteral("a file of your own")
                                 : QStringLiteral("a file of %1's own").arg(UserName(owner));
}

// What the mark says of the keeping: whose yes began it, and where the old
// contents were to be kept.
QString markWord(const ResolvedFile& file, const InterruptedMark& mark)
{
    const uid_t me = AccessUser();
    const QString who = !mark.keeper ? QStringLiteral("a yes")
                        : *mark.keeper == me ? QStringLiteral("a yes of yours")
                                             : QStringLiteral("a yes of %1's").arg(UserName(*mark.keeper));
    const QString whose = !mark.keeper ? QStringLiteral("its user's")
                          : *mark.keeper == me ? QStringLiteral("your")
                                               : QStringLiteral("%1's").arg(UserName(*mark.keeper));
    const auto at = [&](const QByteArray& name) {
        const ResolvedFile named(mark.folder + '/' + name);
        return named.error() == 0 ? named.displayPath() : file.beside(name).displayPath();
    };
    QString where;
    switch (mark.state) {
    case State::KeptOwn:
        where = QStringLiteral("in a file of %1 own, %2").arg(whose, at(mark.ownFileName()));
        break;
    case State::KeptAside:
        where = QStringLiteral("in %1 renamed %2").arg(at(mark.copyName), at(mark.keptAsideName()));
        break;
    default:
        where = QStringLiteral("where that save left them, %1").arg(at(mark.copyName));
        break;
    }
    return QStringLiteral("its mark says that %1 began to keep its old contents %2").arg(who, where);
}

// What the entries a keeping mark names show: the file of a user's own
// that holds the old contents, and the copy, each proved once.
struct KeepingLook {
    KeepingLook(const InterruptedMark& mark, const ResolvedFile& file, const FileStatus& info, qint64 longest)
        : kept(keptFile(mark, file, info, longest))
    {
        OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::Checked);
    }
    // Whether the copy proved itself and stands apart from the kept file.
    bool copyApart() const { return copy.fd.fd >= 0 && !(kept.at && kept.at->path() == copy.file->path()); }

    KeptFile kept;
    ProvenCopy copy;
};

// Where the entries show the old contents are, and whose files hold them.
QString entriesText(const KeepingLook& look)
{
    QStringList where;
    if (look.kept.at)
        where << QStringLiteral("%1, %2").arg(look.kept.at->displayPath(), ownFileOf(look.kept.owner));
    if (look.copyApart())
        where << QStringLiteral("%1, %2").arg(look.copy.file->displayPath(), WhoseFile(ownerOf(look.copy.fd.fd)));
    if (where.isEmpty())
        return QStringLiteral("no file that holds the bytes it pins as its old contents proves itself: %1")
            .arg(look.copy.why);
    return QStringLiteral("the bytes its mark pins as its old contents are in %1")
        .arg(where.join(QStringLiteral(", and in ")));
}

}  // namespace

QString KeepingMarkText(const ResolvedFile& file, int fd, const InterruptedMark& mark, qint64 longest)
{
    FileStatus info;
    if (!info.read(fd))
        return markWord(file, mark);
    return markWord(file, mark) + QStringLiteral("; ") + entriesText(KeepingLook(mark, file, info, longest));
}

MarkSettling KeepingQuestion(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                             qint64 longest)
{
    FileStatus info;
    if (!info.read(fd))
        return DeadEnd(value, markWord(file, mark));
    const KeepingLook look(mark, file, info, longest);
    MarkSettling settling = DeadEnd(value, markWord(file, mark) + QStringLiteral("; ") + entriesText(look));
    if (look.kept.at && look.kept.owner == AccessUser())
        settling.copy = KeptInMadeFile(look.kept.at->displayPath(), look.copy);
    else if ((look.copyApart() || look.copy.claimed()) && !mark.pin->isHeldBy(fd))
        settling.copy = look.copy.claimed() ? PutBackOnYes(look.copy) : WhereToKeep(look.copy, mark, info);
    return settling;
}

MarkSettling KeepInMadeOwnFile(const ResolvedFile& file, int fd, const QByteArray& value,
                               const InterruptedMark& mark, qint64 longest, const CopyToKeep& promised)
{
    FileStatus info;
    if (!info.read(fd))
        return DeadEnd(value, QStringLiteral("it cannot be looked at (%1)").arg(BasicError::systemText(errno)));
    const KeptFile kept = keptFile(mark, file, info, longest);
    // Where the yes cannot do what its question said, the user is asked
    // again, told of the copy that proves itself now, which a yes leaves
    // where it stands.
    const auto cannot = [&](const QString& why) {
        ProvenCopy copy;
        OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::Checked);
        return DeadEnd(value, why, LeftWhereItStands(copy));
    };
    if (!kept.at || kept.owner != AccessUser() || kept.at->displayPath() != promised.keptAs)
        return cannot(QStringLiteral("%1 no longer holds its old contents as a file of your own, so they were not "
                                     "kept there")
                          .arg(promised.keptAs));
    if (kept.how == KeptContents::TaggedAsMade) {
        const HeldDescriptor made{kept.at->open(O_RDONLY | O_NONBLOCK)};
        if (made.fd < 0 || !UntagOwnFile(made.fd))
            return cannot(QStringLiteral("the tag of the save that made %1 cannot be taken off it (%2), so its "
                                         "old contents were not kept there")
                              .arg(promised.keptAs, BasicError::systemText(errno)));
    }
    // The copy is proved again only where the question said the yes
    // removes it.
    if (!promised.copy.isEmpty() && promised.caveat.isEmpty()) {
        ProvenCopy copy;
        OpenProvenCopy(mark, file, info, longest, copy, CopyBytes::Checked);
        if (copy.fd.fd >= 0 && copy.file->displayPath() == promised.copy)
            RemoveCopy(file, *copy.file, copy.fd.fd);
    }
    TakeMarkOff(fd, value);
    return {};
}
