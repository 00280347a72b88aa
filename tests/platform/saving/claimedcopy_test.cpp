// A copy is bound to its file by the disk and inode it was made from. One
// that names its file only by a name (the file renamed away and another
// put at that name, the mark copied onto it; two files' names swapped) is
// a claim: no save, read or answer removes it, keeps it or untags it, the
// open asks, naming it, the file it was made from and whose file is being
// opened, a yes puts its bytes back and leaves it where it stands, and the
// file it was made from is put back at its next open.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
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

// How the member comes to have a file at f.dat carrying the mark of the
// owner's f.dat, whose own save in place was killed half way.
enum class Arrangement {
    StickyRename,  // a sticky folder: the owner renames f.dat to h.dat, the member makes its own f.dat
    MembersRename,  // a group folder: the member renames the owner's f.dat to h.dat and makes its own
    Swap,           // the owner swaps f.dat and its g.dat, which the member may write
};

// Who does what with f.dat once the member has copied the mark onto it.
enum class Act { OwnerReads, AdministratorReads, OtherMemberReads, OwnerSaves, AdministratorSaves };

struct Case {
    Arrangement arrangement;
    const char* stage;  // the copied mark's stage, as the member set it
    Act act;
    int answer;
    bool asked;
};

// The owner's f.dat, 0644 with a second name (so a save writes it in place),
// in a folder of the group `kShared`, whose owner's save was killed half
// way; then arranged as `arrangement` says, the member's file at f.dat
// carrying the owner's mark in the stage `stage`.
struct MarkCopiedOntoAPlantedFile {
    MarkCopiedOntoAPlantedFile(Arrangement arrangement, const char* stage)
    {
        const bool sticky = arrangement != Arrangement::MembersRename;
        chownAndMode(dir.path(), sticky ? 0 : kOwner, kShared, sticky ? 01775 : 02775);
        writeBytes(path, old);
        chownAndMode(path, kOwner, kShared, 0644);
        hardLink(path, dir.filePath(QStringLiteral("f.lnk")));
        if (arrangement == Arrangement::Swap) {
            made = dir.filePath(QStringLiteral("g.dat"));
            writeBytes(made, kForged);
            chownAndMode(made, kOwner, kShared, 0666);
        }
        killed = killedAt(InPlaceWriteStep::HalfWritten, [&] {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(path, linesFrom(90000, 2000));
        });
        QStringList names = namesBeside(dir.path());
        for (const QString& name : {QStringLiteral("f.dat"), QStringLiteral("f.lnk"), QStringLiteral("g.dat")})
            names.removeOne(name);
        if (!killed || names.size() != 1)
            return;
        copy = dir.filePath(names.front());
        tag = attributeOf(copy, kSaveHelperTag);
        QByteArray mark = attributeOf(path, kInterruptedSaveMark);
        mark = QByteArray(stage) + mark.mid(mark.indexOf('\0'));
        half = bytesOf(path);
        switch (arrangement) {
        case Arrangement::StickyRename:
        case Arrangement::MembersRename: {
            made = dir.filePath(QStringLiteral("h.dat"));
            const ActingAs renamer(arrangement == Arrangement::StickyRename ? kOwner : kMember, kShared);
            renamed = ::rename(native(path).constData(), native(made).constData()) == 0;
            break;
        }
        case Arrangement::Swap: {
            const ActingAs owner(kOwner, kShared);
            renamed = ::renameat2(AT_FDCWD, native(path).constData(), AT_FDCWD, native(made).constData(),
                                  RENAME_EXCHANGE)
                      == 0;
            break;
        }
        }
        const ActingAs member(kMember, kShared);
        if (arrangement != Arrangement::Swap) {
            writeBytes(path, kForged);
            (void)::chmod(native(path).constData(), 0666);
        }
        rollback::setMark(path, mark);
        planted = bytesOf(path);
    }

    QTemporaryDir dir;
    QByteArray old = linesFrom(1, 2000);
    QString path = dir.filePath(QStringLiteral("f.dat"));
    QString made;  // where the file the copy was made from is now
    QString copy;
    QByteArray tag;
    QByteArray half;
    QByteArray planted;
    bool killed = false;
    bool renamed = false;
};

// Does `act` with f.dat, every box answered with `answer`; the boxes.
QList<RecordedBox> actOn(const MarkCopiedOntoAPlantedFile& file, Act act, int answer)
{
    ScriptedPrompter prompter;
    switch (act) {
    case Act::OwnerReads:
        (void)readAs(kOwner, kShared, file.path, prompter, answer);
        break;
    case Act::AdministratorReads:
        (void)readAs(0, 0, file.path, prompter, answer);
        break;
    case Act::OtherMemberReads:
        (void)readAs(kStranger, kShared, file.path, prompter, answer);
        break;
    case Act::OwnerSaves:
    case Act::AdministratorSaves: {
        for (int i = 0; i < 4; ++i)
            prompter.answer(answer);
        const ActingAs saver(act == Act::OwnerSaves ? kOwner : 0, act == Act::OwnerSaves ? kShared : 0);
        try {
            WriteFileAtomically(file.path, "saved\r\n");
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
        return "the owner reads f.dat";
    case Act::AdministratorReads:
        return "the administrator reads f.dat";
    case Act::OtherMemberReads:
        return "another member reads f.dat";
    case Act::OwnerSaves:
        return "the owner saves over f.dat";
    case Act::AdministratorSaves:
        return "the administrator saves over f.dat";
    }
    return "";
}

TEST(ClaimedCopy, ACopyBoundByItsNameIsAskedAboutAndItsOwnFileIsPutBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    using A = Arrangement;
    const int yes = MsgBoxAnswer::Yes;
    const int no = MsgBoxAnswer::No;
    const Case cases[] = {
        {A::StickyRename, "written", Act::OwnerSaves, yes, false},
        {A::StickyRename, "preparing", Act::AdministratorSaves, yes, false},
        {A::StickyRename, "writing", Act::OwnerReads, no, true},
        {A::StickyRename, "writing", Act::OwnerReads, yes, true},
        {A::StickyRename, "writing", Act::AdministratorReads, yes, true},
        {A::StickyRename, "writing", Act::OwnerSaves, yes, true},
        {A::StickyRename, "kept", Act::OwnerReads, no, true},
        {A::StickyRename, "kept", Act::OwnerReads, yes, true},
        {A::MembersRename, "writing", Act::OtherMemberReads, yes, true},
        {A::MembersRename, "written", Act::OwnerSaves, yes, false},
        {A::Swap, "writing", Act::OwnerReads, yes, true},
        {A::Swap, "preparing", Act::OwnerSaves, yes, false},
    };
    for (const Case& c : cases) {
        const char* arranged = c.arrangement == A::StickyRename    ? "a sticky folder, the owner renames"
                               : c.arrangement == A::MembersRename ? "a group folder, the member renames"
                                                                   : "the owner swaps f.dat and g.dat";
        SCOPED_TRACE(std::string(arranged) + ", " + c.stage + ", " + actName(c.act)
                     + (c.answer == yes ? ", yes" : ", no"));
        const MarkCopiedOntoAPlantedFile file(c.arrangement, c.stage);
        ASSERT_TRUE(file.killed);
        ASSERT_FALSE(file.copy.isEmpty());
        ASSERT_TRUE(file.renamed);
        const bool saves = c.act == Act::OwnerSaves || c.act == Act::AdministratorSaves;

        const QList<RecordedBox> boxes = actOn(file, c.act, c.answer);

        QStringList titles;
        for (const RecordedBox& box : boxes)
            titles << box.title;
        const bool putBack = c.asked && c.answer == yes;
        QStringList expected;
        if (c.asked)
            expected << QStringLiteral("File Not Restored!");
        if (putBack)
            expected << QStringLiteral("File Restored!");
        EXPECT_EQ(titles, expected);
        if (c.asked && !boxes.isEmpty()) {
            const QString question = boxes.front().prompt;
            // The file at f.dat is the member's own, or the owner's g.dat.
            const QString whose = c.arrangement == A::Swap ? QStringLiteral("is a file of your own")
                                                           : QStringLiteral("is user %1's file").arg(kMember);
            for (const QString& named : {file.copy, QStringLiteral("made from a file named f.dat"), whose,
                                         QStringLiteral("Put the bytes of that copy back into it?")})
                EXPECT_TRUE(question.contains(named)) << question.toStdString();
            EXPECT_FALSE(question.contains(QStringLiteral("for you to take them from"))) << question.toStdString();
        }
        // The copy stands where it stood, bytes and tag, whatever the answer.
        EXPECT_EQ(bytesOf(file.copy), file.old);
        EXPECT_EQ(attributeOf(file.copy, kSaveHelperTag), file.tag);
        EXPECT_EQ(bytesOf(file.made), file.half);
        if (saves)
            EXPECT_EQ(bytesOf(file.path), c.answer == yes ? QByteArray("saved\r\n") : file.planted);
        else
            EXPECT_EQ(bytesOf(file.path), putBack ? file.old : file.planted);
        EXPECT_EQ(hasMark(file.path), !saves && !putBack);

        // The file the copy was made from is put back at its next open.
        ScriptedPrompter owners;
        const std::optional<QByteArray> read = readAs(kOwner, kShared, file.made, owners, MsgBoxAnswer::OK);
        EXPECT_EQ(read, std::optional<QByteArray>(file.old));
        EXPECT_EQ(owners.titles(), QStringList{QStringLiteral("File Restored!")});
        EXPECT_FALSE(QFileInfo::exists(file.copy));
        EXPECT_FALSE(hasMark(file.made));
    }
}

// A yes to a claimed copy that cannot be done (no room on its disk for the
// bytes it puts back) says why in the next question, whose yes opens the
// file as it is; a yes killed once the bytes are back leaves the mark, and
// the next open asks again. Either way the copy stays as it was, and the
// file it was made from, renamed away, is put back at its next open.
TEST(ClaimedCopy, AYesThatCannotPutAClaimedCopyBackSaysWhyAndLeavesTheCopy)
{
    SmallDisk disk("1m");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a disk needs the administrator's rights";
    if (!disk.keepsUserAttributes())
        GTEST_SKIP() << "this system's memory disks keep no user attributes";
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed once the bytes are back" : "no room on the disk");
        const QString folder = disk.dir().path() + (killed ? QStringLiteral("/killed") : QStringLiteral("/full"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/v.F02");
        const QString made = folder + QStringLiteral("/x.F02");
        const QByteArray old = linesFrom(1, 20000);
        writeBytes(path, old);
        hardLink(path, folder + QStringLiteral("/w.F02"));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(90000, 20000)); }));
        QStringList names = namesBeside(folder);
        ASSERT_EQ(names.size(), 3);
        const QString copy = folder + QLatin1Char('/') + names.front();
        const QByteArray tag = attributeOf(copy, kSaveHelperTag);
        const QByteArray mark = attributeOf(path, kInterruptedSaveMark);
        ASSERT_EQ(::rename(native(path).constData(), native(made).constData()), 0);
        writeBytes(path, "planted\r\n");
        rollback::setMark(path, mark);

        if (killed) {
            ASSERT_TRUE(killedAt(InPlaceWriteStep::PutBack, [&] {
                ScriptedPrompter yes;
                yes.answer(MsgBoxAnswer::Yes);
                (void)ReadRegularFile(path, rollback::kReadLimit);
            }));
            EXPECT_EQ(bytesOf(path), old);
            EXPECT_TRUE(hasMark(path));
            ScriptedPrompter prompter;
            EXPECT_FALSE(rollback::openAnswering(path, MsgBoxAnswer::No, prompter));
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(QStringLiteral("Put the bytes of that copy back into it?")))
                << question.toStdString();
        } else {
            const QString filler = disk.dir().filePath(QStringLiteral("filler"));
            fillUp(filler);
            ScriptedPrompter prompter;
            prompter.answer(MsgBoxAnswer::Yes);
            prompter.answer(MsgBoxAnswer::Yes);
            std::optional<QByteArray> read;
            try {
                read = ReadRegularFile(path, rollback::kReadLimit);
            } catch (const BasicError& error) {
                ADD_FAILURE() << error.description().toStdString();
            }
            QFile::remove(filler);
            EXPECT_TRUE(read);
            ASSERT_EQ(prompter.titles(),
                      (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
            const QString again = prompter.boxes().back().prompt;
            EXPECT_TRUE(again.contains(QStringLiteral("the copy its mark names, %1, could not be put back").arg(copy)))
                << again.toStdString();
            EXPECT_TRUE(again.contains(QStringLiteral("Yes opens it and takes the mark off"))) << again.toStdString();
            EXPECT_FALSE(hasMark(path));
        }
        EXPECT_EQ(bytesOf(copy), old);
        EXPECT_EQ(attributeOf(copy, kSaveHelperTag), tag);

        ScriptedPrompter owners;
        owners.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(made, rollback::kReadLimit), std::optional<QByteArray>(old));
        EXPECT_EQ(owners.titles(), QStringList{QStringLiteral("File Restored!")});
        EXPECT_FALSE(QFileInfo::exists(copy));
    }
}

}  // namespace claimedcopy
