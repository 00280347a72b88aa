// A copy is bound to its file by the disk, the inode number and the birth
// time of the inode it was made from. A copy whose own file stands in its
// folder is that file's: another file carrying its mark (the mark copied
// onto it, a file renamed away and another put at its name, two names
// swapped) is answered as a file whose mark no copy backs, nothing moves,
// and the copy's own file is put back at its next open. A freed inode
// number given to a member's new file binds no copy to it. Only where no
// file of the folder is the copy's own is the copy a claim: the open asks,
// a yes puts its bytes back into the very file the question was about and
// leaves the copy where it stands, and a yes that cannot finish says what
// the file holds and asks again.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/ext4disk.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/sharedfolder.h"
#include "tests/support/smalldisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace claimedcopy {

using sharedfolder::chownAndMode;
using sharedfolder::kForged;
using sharedfolder::kMember;
using sharedfolder::kOwner;
using sharedfolder::kShared;
using sharedfolder::kStranger;
using sharedfolder::readAs;

const QString kNoCopyBacksIt = QStringLiteral("no copy of its old contents that this program made backs that mark");
const QString kPutBackQuestion = QStringLiteral("Put the bytes of that copy back into it?");

// How another file comes to carry the mark of the owner's f.dat, whose own
// save in place was killed half way, while f.dat stands in the folder
// under some name.
enum class Arrangement {
    StickyRename,   // a sticky folder: the owner renames f.dat to h.dat, the member makes its own f.dat
    MembersRename,  // a group folder: the member renames the owner's f.dat to h.dat and makes its own
    Swap,           // the owner swaps f.dat and its g.dat, which the member may write
    CopiedOnto,     // the member copies f.dat's mark onto the owner's g.dat, nothing renamed
};

// Who does what with the file carrying the copied mark.
enum class Act { OwnerReads, AdministratorReads, OtherMemberReads, OwnerSaves, AdministratorSaves };

// The owner's f.dat, 0644 with a second name (so a save writes it in
// place), in a folder of the group `kShared`, whose owner's save was killed
// half way; then arranged as `arrangement` says, `opened` carrying the
// owner's mark in the stage `stage` and `made` being the file the copy was
// made from.
struct MarkCopiedOntoAnotherFile {
    MarkCopiedOntoAnotherFile(Arrangement arrangement, const char* stage)
    {
        const bool sticky = arrangement != Arrangement::MembersRename;
        chownAndMode(dir.path(), sticky ? 0 : kOwner, kShared, sticky ? 01775 : 02775);
        writeBytes(made, old);
        chownAndMode(made, kOwner, kShared, 0644);
        hardLink(made, dir.filePath(QStringLiteral("f.lnk")));
        const QString other = dir.filePath(QStringLiteral("g.dat"));
        if (arrangement == Arrangement::Swap || arrangement == Arrangement::CopiedOnto) {
            writeBytes(other, kForged);
            chownAndMode(other, kOwner, kShared, arrangement == Arrangement::Swap ? 0666 : 0664);
        }
        killed = killedAt(InPlaceWriteStep::HalfWritten, [&] {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(made, linesFrom(90000, 2000));
        });
        QStringList names = namesBeside(dir.path());
        for (const QString& name : {QStringLiteral("f.dat"), QStringLiteral("f.lnk"), QStringLiteral("g.dat")})
            names.removeOne(name);
        if (!killed || names.size() != 1)
            return;
        copy = dir.filePath(names.front());
        tag = attributeOf(copy, kSaveHelperTag);
        QByteArray mark = attributeOf(made, kInterruptedSaveMark);
        mark = QByteArray(stage) + mark.mid(mark.indexOf('\0'));
        half = bytesOf(made);
        arranged = arrange(arrangement, other);
        const ActingAs member(kMember, kShared);
        if (arrangement == Arrangement::StickyRename || arrangement == Arrangement::MembersRename) {
            writeBytes(opened, kForged);
            (void)::chmod(native(opened).constData(), 0666);
        }
        rollback::setMark(opened, mark);
        planted = bytesOf(opened);
    }

    // Renames as `arrangement` says; false where the system refused.
    bool arrange(Arrangement arrangement, const QString& other)
    {
        switch (arrangement) {
        case Arrangement::StickyRename:
        case Arrangement::MembersRename: {
            const QString renamed = dir.filePath(QStringLiteral("h.dat"));
            const ActingAs renamer(arrangement == Arrangement::StickyRename ? kOwner : kMember, kShared);
            const bool done = ::rename(native(made).constData(), native(renamed).constData()) == 0;
            made = renamed;
            return done;
        }
        case Arrangement::Swap: {
            const ActingAs owner(kOwner, kShared);
            const bool done = ::renameat2(AT_FDCWD, native(made).constData(), AT_FDCWD, native(other).constData(),
                                          RENAME_EXCHANGE)
                              == 0;
            made = other;
            return done;
        }
        case Arrangement::CopiedOnto:
            opened = other;
            return true;
        }
        return false;
    }

    QTemporaryDir dir;
    QByteArray old = linesFrom(1, 2000);
    QString made = dir.filePath(QStringLiteral("f.dat"));    // the file the copy was made from
    QString opened = dir.filePath(QStringLiteral("f.dat"));  // the file carrying the copied mark
    QString copy;
    QByteArray tag;
    QByteArray half;
    QByteArray planted;
    bool killed = false;
    bool arranged = false;
};

// Does `act` with `path`, every box answered with `answer`; the boxes.
QList<RecordedBox> actOn(const QString& path, Act act, int answer)
{
    ScriptedPrompter prompter;
    switch (act) {
    case Act::OwnerReads:
        (void)readAs(kOwner, kShared, path, prompter, answer);
        break;
    case Act::AdministratorReads:
        (void)readAs(0, 0, path, prompter, answer);
        break;
    case Act::OtherMemberReads:
        (void)readAs(kStranger, kShared, path, prompter, answer);
        break;
    case Act::OwnerSaves:
    case Act::AdministratorSaves: {
        for (int i = 0; i < 4; ++i)
            prompter.answer(answer);
        const ActingAs saver(act == Act::OwnerSaves ? kOwner : 0, act == Act::OwnerSaves ? kShared : 0);
        try {
            WriteFileAtomically(path, "saved\r\n");
        } catch (const BasicError&) {
        }
        break;
    }
    }
    return prompter.boxes();
}

const char* actName(Act act)
{
    switch (act) {
    case Act::OwnerReads:
        return "the owner reads it";
    case Act::AdministratorReads:
        return "the administrator reads it";
    case Act::OtherMemberReads:
        return "another member reads it";
    case Act::OwnerSaves:
        return "the owner saves over it";
    case Act::AdministratorSaves:
        return "the administrator saves over it";
    }
    return "";
}

bool saves(Act act)
{
    return act == Act::OwnerSaves || act == Act::AdministratorSaves;
}

// The file the copy was made from is put back at its next open, by its
// owner, and the copy is gone.
void expectPutBackAtItsNextOpen(const QString& made, const QString& copy, const QByteArray& old)
{
    ScriptedPrompter owners;
    const std::optional<QByteArray> read = readAs(kOwner, kShared, made, owners, MsgBoxAnswer::OK);
    EXPECT_EQ(read, std::optional<QByteArray>(old));
    EXPECT_EQ(owners.titles(), QStringList{QStringLiteral("File Restored!")});
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(hasMark(made));
}

struct BesideCase {
    Arrangement arrangement;
    const char* stage;
    Act act;
    int answer;
};

// Wherever the copy's own file stands in its folder (renamed, swapped, or
// untouched beside the file its mark was copied onto), the file carrying
// the copied mark is answered as one whose mark no copy backs: where its
// stage asks, the question offers to open it as it is and never to put
// the copy's bytes back; nothing of the copy or its own file moves; and
// its own file is put back at its next open.
TEST(ClaimedCopy, ACopyWhoseOwnFileStandsBesideItIsThatFilesAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    using A = Arrangement;
    const int yes = MsgBoxAnswer::Yes;
    const int no = MsgBoxAnswer::No;
    const BesideCase cases[] = {
        {A::StickyRename, "written", Act::OwnerSaves, yes},
        {A::StickyRename, "preparing", Act::AdministratorSaves, yes},
        {A::StickyRename, "writing", Act::OwnerReads, no},
        {A::StickyRename, "writing", Act::OwnerReads, yes},
        {A::StickyRename, "writing", Act::AdministratorReads, yes},
        {A::StickyRename, "writing", Act::OwnerSaves, yes},
        {A::StickyRename, "kept", Act::OwnerReads, no},
        {A::StickyRename, "kept", Act::OwnerReads, yes},
        {A::MembersRename, "writing", Act::OtherMemberReads, yes},
        {A::MembersRename, "written", Act::OwnerSaves, yes},
        {A::Swap, "writing", Act::OwnerReads, yes},
        {A::Swap, "preparing", Act::OwnerSaves, yes},
        {A::CopiedOnto, "writing", Act::OwnerReads, yes},
        {A::CopiedOnto, "writing", Act::AdministratorSaves, no},
        {A::CopiedOnto, "written", Act::OwnerSaves, yes},
        {A::CopiedOnto, "kept", Act::OtherMemberReads, yes},
    };
    for (const BesideCase& c : cases) {
        const char* arranged = c.arrangement == A::StickyRename    ? "a sticky folder, the owner renames"
                               : c.arrangement == A::MembersRename ? "a group folder, the member renames"
                               : c.arrangement == A::Swap          ? "the owner swaps f.dat and g.dat"
                                                                   : "f.dat's mark copied onto g.dat";
        SCOPED_TRACE(std::string(arranged) + ", " + c.stage + ", " + actName(c.act)
                     + (c.answer == yes ? ", yes" : ", no"));
        const MarkCopiedOntoAnotherFile file(c.arrangement, c.stage);
        ASSERT_TRUE(file.killed);
        ASSERT_FALSE(file.copy.isEmpty());
        ASSERT_TRUE(file.arranged);
        const QStringList before = namesBeside(file.dir.path());

        const QList<RecordedBox> boxes = actOn(file.opened, c.act, c.answer);

        const bool asked = QByteArray(c.stage) == "writing" || QByteArray(c.stage) == "kept";
        QStringList titles;
        for (const RecordedBox& box : boxes)
            titles << box.title;
        EXPECT_EQ(titles, asked ? QStringList{QStringLiteral("File Not Restored!")} : QStringList{});
        if (asked && !boxes.isEmpty()) {
            const QString question = boxes.front().prompt;
            for (const QString& said : {kNoCopyBacksIt, QStringLiteral("Open it as it is?")})
                EXPECT_TRUE(question.contains(said)) << question.toStdString();
            for (const QString& unsaid : {kPutBackQuestion, QStringLiteral("for you to take them from")})
                EXPECT_FALSE(question.contains(unsaid)) << question.toStdString();
        }
        EXPECT_EQ(namesBeside(file.dir.path()), before);
        EXPECT_EQ(bytesOf(file.copy), file.old);
        EXPECT_EQ(attributeOf(file.copy, kSaveHelperTag), file.tag);
        EXPECT_EQ(bytesOf(file.made), file.half);
        EXPECT_TRUE(hasMark(file.made));
        const bool goesOn = !asked || c.answer == yes;
        if (saves(c.act))
            EXPECT_EQ(bytesOf(file.opened), goesOn ? QByteArray("saved\r\n") : file.planted);
        else
            EXPECT_EQ(bytesOf(file.opened), file.planted);
        EXPECT_EQ(hasMark(file.opened), !goesOn);

        expectPutBackAtItsNextOpen(file.made, file.copy, file.old);
    }
}

// The owner's report.dat, 0644 with a second name (so a save writes it in
// place), on a disk of its own in a folder of the group `kShared`, whose
// save was killed half way; the member reads its mark; the owner removes
// both its names; the member's next file takes its inode number, carries
// the mark in the stage `stage`, 0666.
struct FreedInodeTaken {
    FreedInodeTaken(const Ext4Disk& disk, const char* stage) : folder(disk.point() + QStringLiteral("/lab"))
    {
        if (!QDir().mkpath(folder))
            return;
        chownAndMode(folder, kOwner, kShared, 02775);
        writeBytes(path, old);
        chownAndMode(path, kOwner, kShared, 0644);
        const QString link = folder + QStringLiteral("/report.lnk");
        hardLink(path, link);
        if (!killedAt(InPlaceWriteStep::HalfWritten, [&] {
                const ActingAs owner(kOwner, kShared);
                WriteFileAtomically(path, linesFrom(90000, 2000));
            }))
            return;
        QStringList names = namesBeside(folder);
        names.removeOne(QStringLiteral("report.dat"));
        names.removeOne(QStringLiteral("report.lnk"));
        if (names.size() != 1)
            return;
        copy = folder + QLatin1Char('/') + names.front();
        tag = attributeOf(copy, kSaveHelperTag);
        struct stat owners {};
        if (::stat(native(path).constData(), &owners) != 0)
            return;
        QByteArray mark;
        {
            const ActingAs member(kMember, kShared);
            mark = attributeOf(path, kInterruptedSaveMark);
        }
        mark = QByteArray(stage) + mark.mid(mark.indexOf('\0'));
        {
            const ActingAs owner(kOwner, kShared);
            if (::unlink(native(path).constData()) != 0 || ::unlink(native(link).constData()) != 0)
                return;
        }
        const ActingAs member(kMember, kShared);
        tookTheNumber = takeTheNumber(owners);
        writeBytes(path, kForged);
        (void)::chmod(native(path).constData(), 0666);
        rollback::setMark(path, mark);
        planted = bytesOf(path);
    }

    // Makes files at `path` until one takes the inode number of the file
    // `owners` describes (ext4 gives it to the next file made, unless
    // another took it first); the others are removed again.
    bool takeTheNumber(const struct stat& owners) const
    {
        const QString spare = folder + QStringLiteral("/spare");
        bool taken = false;
        int made = 0;
        for (; made < 64 && !taken; ++made) {
            writeBytes(spare, {});
            struct stat info {};
            taken = ::stat(native(spare).constData(), &info) == 0 && info.st_ino == owners.st_ino
                    && info.st_dev == owners.st_dev;
            if (::rename(native(spare).constData(), native(taken ? path : spare + QString::number(made)).constData())
                != 0)
                return false;
        }
        for (int other = 0; other < made - 1; ++other)
            QFile::remove(spare + QString::number(other));
        return taken;
    }

    QString folder;
    QString path = folder + QStringLiteral("/report.dat");
    QByteArray old = linesFrom(1, 2000);
    QString copy;
    QByteArray tag;
    QByteArray planted;
    bool tookTheNumber = false;
};

// A copy's tag names its file by the inode's birth as well as its number:
// a member's new file that takes the number of the owner's removed file,
// carrying the owner's copied mark, proves nothing of the owner's copy.
// No read or save puts the copy back, removes it or keeps it; where the
// stage asks, the question says what the copy's tag says as the tag's
// word and whose file is opened; the member's file keeps its bytes.
TEST(ClaimedCopy, AFreedInodeNumberBindsNoCopyToTheFileThatTakesIt)
{
    Ext4Disk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "making and mounting an ext4 disk needs the administrator's rights and a loop device";
    for (const char* stage : {"writing", "written", "preparing"}) {
        for (const Act act : {Act::OwnerReads, Act::AdministratorReads, Act::OwnerSaves, Act::AdministratorSaves}) {
            SCOPED_TRACE(std::string(stage) + ", " + actName(act));
            FreedInodeTaken file(disk, stage);
            ASSERT_FALSE(file.copy.isEmpty());
            ASSERT_TRUE(file.tookTheNumber);
            const QStringList before = namesBeside(file.folder);

            const QList<RecordedBox> boxes = actOn(file.path, act, MsgBoxAnswer::No);

            const bool asked = QByteArray(stage) == "writing";
            QStringList titles;
            for (const RecordedBox& box : boxes)
                titles << box.title;
            EXPECT_EQ(titles, asked ? QStringList{QStringLiteral("File Not Restored!")} : QStringList{});
            for (const RecordedBox& box : boxes) {
                for (const QString& said : {file.copy, QStringLiteral("whose tag says it was made from a file named "
                                                                      "report.dat"),
                                            QStringLiteral("is user %1's file").arg(kMember), kPutBackQuestion})
                    EXPECT_TRUE(box.prompt.contains(said)) << box.prompt.toStdString();
                EXPECT_FALSE(box.prompt.contains(QStringLiteral("A save of"))) << box.prompt.toStdString();
            }
            EXPECT_EQ(namesBeside(file.folder), before);
            EXPECT_EQ(bytesOf(file.copy), file.old);
            EXPECT_EQ(attributeOf(file.copy, kSaveHelperTag), file.tag);
            EXPECT_EQ(bytesOf(file.path), saves(act) && !asked ? QByteArray("saved\r\n") : file.planted);
            // A reader leaves a mark of a stage that holds the file whole
            // for the next change of the file.
            EXPECT_EQ(hasMark(file.path), asked || !saves(act));
            ASSERT_EQ(QDir(file.folder).removeRecursively(), true);
        }
    }
}

// The owner's f.dat, in a folder of the group `kShared` (sticky where
// `sticky`), whose save in place was killed half way, moved by the owner
// into a folder of its own: its copy stays in the folder, where no file is
// the copy's own now, and the member's f.dat carries the owner's mark, so
// the copy is a claim for it.
struct MovedAway {
    explicit MovedAway(bool sticky)
    {
        chownAndMode(dir.path(), sticky ? 0 : kOwner, kShared, sticky ? 01777 : 02775);
        const QString moved = dir.filePath(QStringLiteral("owner's"));
        const QString at = dir.filePath(QStringLiteral("f.dat"));
        writeBytes(at, old);
        chownAndMode(at, kOwner, kShared, 0644);
        hardLink(at, dir.filePath(QStringLiteral("f.lnk")));
        if (!killedAt(InPlaceWriteStep::HalfWritten, [&] {
                const ActingAs owner(kOwner, kShared);
                WriteFileAtomically(at, linesFrom(90000, 2000));
            }))
            return;
        mark = attributeOf(at, kInterruptedSaveMark);
        {
            const ActingAs owner(kOwner, kShared);
            if (::mkdir(native(moved).constData(), 0755) != 0
                || ::rename(native(at).constData(), native(made).constData()) != 0
                || ::unlink(native(dir.filePath(QStringLiteral("f.lnk"))).constData()) != 0)
                return;
        }
        QStringList names = namesBeside(dir.path());
        names.removeOne(QStringLiteral("owner's"));
        if (names.size() != 1)
            return;
        copy = dir.filePath(names.front());
        tag = attributeOf(copy, kSaveHelperTag);
        const ActingAs member(kMember, kShared);
        writeBytes(path, kForged);
        (void)::chmod(native(path).constData(), 0666);
        rollback::setMark(path, mark);
    }

    QTemporaryDir dir;
    QByteArray old = linesFrom(1, 2000);
    QString path = dir.filePath(QStringLiteral("f.dat"));
    QString made = dir.filePath(QStringLiteral("owner's/f.dat"));
    QString copy;
    QByteArray tag;
    QByteArray mark;
};

// A yes to a claim acts on the very file its question was about. Where,
// while the question is on screen, the member puts another file carrying
// the same mark at the name (its own other file, renamed over its first;
// or, in a sticky folder, a second name of the owner's g.dat), the yes
// writes nothing into it: the file now at the name is asked about afresh,
// as the file it is, and a no leaves it as it was. The copy stays, and the
// owner's moved file is put back at its next open.
TEST(ClaimedCopy, AClaimsYesActsOnlyOnTheFileItsQuestionWasAbout)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "a sticky folder, the owner's g.dat linked at the name"
                            : "a group folder, the member's other file renamed to the name");
        MovedAway file(sticky);
        ASSERT_FALSE(file.copy.isEmpty());
        const QString other = file.dir.filePath(QStringLiteral("g.dat"));
        writeBytes(other, sticky ? QByteArray("the owner's g.dat\r\n") : QByteArray("the member's other file\r\n"));
        chownAndMode(other, sticky ? kOwner : kMember, kShared, 0664);
        const QByteArray othersBytes = bytesOf(other);
        sharedfolder::MemberAtTheQuestion prompter([&] {
            rollback::setMark(other, file.mark);
            // In a sticky folder the member may replace only its own entries:
            // it removes its f.dat and gives the owner's g.dat that name.
            if (sticky) {
                ASSERT_EQ(::unlink(native(file.path).constData()), 0);
                hardLink(other, file.path);
            } else {
                ASSERT_EQ(::rename(native(other).constData(), native(file.path).constData()), 0);
            }
        });
        prompter.answer(MsgBoxAnswer::Yes);
        prompter.answer(MsgBoxAnswer::No);
        std::optional<QByteArray> read;
        {
            const ActingAs owner(kOwner, kShared);
            try {
                read = ReadRegularFile(file.path, rollback::kReadLimit);
            } catch (const BasicError&) {
            }
        }

        EXPECT_FALSE(read);
        ASSERT_EQ(prompter.titles(),
                  (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(QStringLiteral("is user %1's file").arg(kMember)));
        const QString again = prompter.boxes().back().prompt;
        for (const QString& said : {kPutBackQuestion, sticky ? QStringLiteral("is a file of your own")
                                                             : QStringLiteral("is user %1's file").arg(kMember)})
            EXPECT_TRUE(again.contains(said)) << again.toStdString();
        EXPECT_EQ(bytesOf(file.path), othersBytes);
        EXPECT_TRUE(hasMark(file.path));
        if (sticky) {
            EXPECT_EQ(bytesOf(other), othersBytes);
        }
        EXPECT_EQ(bytesOf(file.copy), file.old);
        EXPECT_EQ(attributeOf(file.copy, kSaveHelperTag), file.tag);

        expectPutBackAtItsNextOpen(file.made, file.copy, file.old);
    }
}

// A yes to a claim that cannot put the copy's bytes back says what the
// file holds now and that the copy stays, and asks again: a disk without
// room for them refuses them before any byte of the file changes, and a
// write cut short (a file size limit) leaves the file holding the first
// bytes of the copy, and any of its own after them, which the box
// counts. A no to the question asked again leaves the mark, so that a yes
// at the next open, with room, puts them back. A yes killed once the
// bytes are back leaves the mark too, and the next open asks again.
// Either way the copy stays as it was, and the file it was made from,
// moved away, is put back at its next open.
TEST(ClaimedCopy, AYesThatCannotPutAClaimedCopyBackSaysWhatTheFileHoldsAndAsksAgain)
{
    SmallDisk disk("1m");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a disk needs the administrator's rights";
    if (!disk.keepsUserAttributes())
        GTEST_SKIP() << "this system's memory disks keep no user attributes";
    enum class Stop { NoRoom, SizeLimit, SizeLimitLongerFile, KilledOnceBack };
    for (const Stop stop : {Stop::NoRoom, Stop::SizeLimit, Stop::SizeLimitLongerFile, Stop::KilledOnceBack}) {
        SCOPED_TRACE(stop == Stop::NoRoom                ? "no room on the disk"
                     : stop == Stop::SizeLimit           ? "a file size limit"
                     : stop == Stop::SizeLimitLongerFile ? "a file size limit, a file longer than it"
                                                         : "killed once the bytes are back");
        const QString folder = disk.dir().path() + QStringLiteral("/lab") + QString::number(int(stop));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/moved")));
        const QString path = folder + QStringLiteral("/v.F02");
        const QString made = folder + QStringLiteral("/moved/v.F02");
        const QByteArray old = linesFrom(1, 20000);
        writeBytes(path, old);
        hardLink(path, folder + QStringLiteral("/w.F02"));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(90000, 20000)); }));
        const QByteArray mark = attributeOf(path, kInterruptedSaveMark);
        ASSERT_EQ(::rename(native(path).constData(), native(made).constData()), 0);
        ASSERT_EQ(::unlink(native(folder + QStringLiteral("/w.F02")).constData()), 0);
        QStringList names = namesBeside(folder);
        names.removeOne(QStringLiteral("moved"));
        ASSERT_EQ(names.size(), 1);
        const QString copy = folder + QLatin1Char('/') + names.front();
        const QByteArray tag = attributeOf(copy, kSaveHelperTag);
        const QByteArray own = QByteArray(stop == Stop::SizeLimitLongerFile ? 20000 : 100, 'p');
        writeBytes(path, own);
        rollback::setMark(path, mark);

        if (stop == Stop::KilledOnceBack) {
            ASSERT_TRUE(killedAt(InPlaceWriteStep::PutBack, [&] {
                ScriptedPrompter yes;
                yes.answer(MsgBoxAnswer::Yes);
                (void)ReadRegularFile(path, rollback::kReadLimit);
            }));
            EXPECT_EQ(bytesOf(path), old);
            ScriptedPrompter prompter;
            EXPECT_FALSE(rollback::openAnswering(path, MsgBoxAnswer::No, prompter));
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            EXPECT_TRUE(prompter.boxes().front().prompt.contains(kPutBackQuestion));
        } else {
            const QString filler = disk.dir().filePath(QStringLiteral("filler"));
            if (stop == Stop::NoRoom)
                fillUp(filler);
            std::optional<FileSizeLimit> limit;
            if (stop != Stop::NoRoom)
                limit.emplace(8192);
            ScriptedPrompter prompter;
            prompter.answer(MsgBoxAnswer::Yes);
            prompter.answer(MsgBoxAnswer::No);
            std::optional<QByteArray> read;
            try {
                read = ReadRegularFile(path, rollback::kReadLimit);
            } catch (const BasicError&) {
            }
            limit.reset();
            QFile::remove(filler);
            EXPECT_FALSE(read);
            ASSERT_EQ(prompter.titles(),
                      (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
            const QString again = prompter.boxes().back().prompt;
            const QString holds =
                stop == Stop::NoRoom      ? QStringLiteral("the file still holds its own bytes")
                : stop == Stop::SizeLimit ? QStringLiteral("the file now holds the first 8192 bytes of that copy, "
                                                           "and none of its own")
                                          : QStringLiteral("the file's first 8192 bytes are now that copy's, and "
                                                           "the 11808 after them its own");
            for (const QString& said :
                 {QStringLiteral("the copy its mark names, %1, could not be put back").arg(copy), holds,
                  QStringLiteral("%1 stays where it stands, untouched").arg(copy), kPutBackQuestion})
                EXPECT_TRUE(again.contains(said)) << again.toStdString();
            EXPECT_EQ(again.contains(QStringLiteral("free some space on its disk before a yes puts them back")),
                      stop == Stop::NoRoom)
                << again.toStdString();
            EXPECT_EQ(bytesOf(path), stop == Stop::NoRoom ? own : old.left(8192) + own.mid(8192));
            ASSERT_TRUE(hasMark(path));

            ScriptedPrompter room;
            room.answer(MsgBoxAnswer::Yes);
            room.answer(MsgBoxAnswer::OK);
            EXPECT_EQ(ReadRegularFile(path, rollback::kReadLimit), std::optional<QByteArray>(old));
            EXPECT_EQ(room.titles(),
                      (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Restored!")}));
        }
        EXPECT_EQ(bytesOf(copy), old);
        EXPECT_EQ(attributeOf(copy, kSaveHelperTag), tag);

        ScriptedPrompter owners;
        owners.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(made, rollback::kReadLimit), std::optional<QByteArray>(old));
        EXPECT_EQ(owners.titles(), QStringList{QStringLiteral("File Restored!")});
        EXPECT_FALSE(QFileInfo::exists(copy));
        ASSERT_TRUE(QDir(folder).removeRecursively());  // room for the next case
    }
}

}  // namespace claimedcopy
