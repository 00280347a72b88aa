// A yes that keeps another user's copy of a file's old contents as a file
// of the user's own does what its question said, on every disk, or moves
// nothing and asks again, saying why; what a mark says of a keeping is its
// word, asked about before anything is done by whoever opens the file,
// the user it names included, who is told where the entries show the old
// contents and whose file holds them; no one who may write the file is
// shut out of it; a mark naming a file of the user's own elsewhere never
// has it called the old contents.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/childprocess.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/sharedfolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ownfile {

using sharedfolder::kOwner;
using sharedfolder::kMember;
using sharedfolder::kStranger;
using sharedfolder::kShared;
using sharedfolder::kElsewhere;
using sharedfolder::bytesPin;
using sharedfolder::chownAndMode;
using sharedfolder::forgedMark;
using sharedfolder::readAs;
using sharedfolder::RoomAtTheQuestion;
using sharedfolder::opens;
using sharedfolder::MembersCopyLeft;
using sharedfolder::OwnersYesKilledAt;
using sharedfolder::refuseUnnamedFilesIn;

// How the owner of user id kOwner is named in what the program says: the
// test system has no such user.
const QString kOwnerName = QStringLiteral("user 1234");

QStringList sortedNamesBeside(const QString& folder)
{
    QStringList names = namesBeside(folder);
    names.sort();
    return names;
}

uid_t ownerOf(const QString& path)
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0 ? info.st_uid : uid_t(-1);
}

// The owner's read of the file `left` leaves, answering yes to opening it
// as it is, on a disk that makes files without a name or not.
std::optional<ChildBoxes> ownersYes(const MembersCopyLeft& left, bool unnamedFiles)
{
    return BoxesOfChild([&] {
        if (!unnamedFiles)
            refuseUnnamedFilesIn(left.dir.path());
        std::optional<FileSizeLimit> limit(std::in_place, 4096);
        RoomAtTheQuestion prompter(limit);
        prompter.answer(MsgBoxAnswer::Yes);
        prompter.answer(MsgBoxAnswer::OK);
        const ActingAs owner(kOwner, kShared);
        (void)ReadRegularFile(left.path, rollback::kReadLimit);
        return prompter.boxes();
    });
}

// On a disk that makes no file without a name, where there is room, the
// owner's yes keeps the member's copy as a file of the owner's own, as
// the question said, and leaves no temporary behind.
TEST(OwnFile, OnADiskWithoutUnnamedFilesTheOwnFileIsMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    const MembersCopyLeft left(QStringLiteral("scores.dat"));
    ASSERT_TRUE(left.killed);
    ASSERT_FALSE(left.copy.isEmpty());

    const std::optional<ChildBoxes> boxes = ownersYes(left, false);

    ASSERT_TRUE(boxes);
    ASSERT_EQ(boxes->titles, (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("Old Contents Kept!")}));
    EXPECT_TRUE(boxes->prompts.front().contains(QStringLiteral("a file of your own, %1").arg(left.kept)))
        << boxes->prompts.front().toStdString();
    EXPECT_TRUE(boxes->prompts.back().contains(left.kept)) << boxes->prompts.back().toStdString();
    EXPECT_EQ(bytesOf(left.kept), left.old);
    EXPECT_EQ(ownerOf(left.kept), kOwner);
    EXPECT_EQ(attributeOf(left.kept, kSaveHelperTag), QByteArray());
    EXPECT_FALSE(opens(kMember, kElsewhere, left.kept, O_RDONLY)) << "one the file shuts out reads it";
    EXPECT_TRUE(opens(kStranger, kShared, left.kept, O_RDONLY)) << "the file's group cannot read it";
    EXPECT_FALSE(QFileInfo::exists(left.copy)) << "the member's copy was left";
    EXPECT_FALSE(hasMark(left.path));
    EXPECT_EQ(namesBeside(left.dir.path()),
              (QStringList{QStringLiteral("scores.dat"), QFileInfo(left.kept).fileName(),
                           QStringLiteral("scores.lnk")}));
}

// Where the owner's own file is made at its name (its disk makes no file
// without a name), the member, who may rename entries in the folder, moves
// it away once its bytes are written and puts a file of the member's at
// that name.
QString swappedIn;
void swapTheOwnFile(InPlaceWriteStep step)
{
    if (step != InPlaceWriteStep::OwnFileWritten)
        return;
    for (const QString& name : namesBeside(swappedIn)) {
        if (!name.startsWith(QLatin1String("scores.dat.old.")))
            continue;
        const ActingAs member(kMember, kShared);
        ::rename(native(swappedIn + QLatin1Char('/') + name).constData(),
                 native(swappedIn + QStringLiteral("/moved.by.member")).constData());
        writeBytes(swappedIn + QLatin1Char('/') + name, "the member's\r\n");
    }
    ::setfsgid(kShared);
    ::setfsuid(kOwner);
}

// Where a file of the owner's own cannot be made when the answer comes
// (no room at its write, on a disk that makes files without a name or
// not; a name the member took meanwhile; the file moved away by the member
// once written at its name), nothing moves: the owner is asked again, with
// the reason, and a no leaves the file's mark, the member's copy and its
// tag as they were, and nothing beside them but what the member put there.
// The file the member moved away is the owner's, with no tag, and the
// member's file at its name is left alone.
TEST(OwnFile, AnOwnFileThatCannotBeMadeWhenTheAnswerComesMovesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    enum class Hindrance { NoRoom, NoRoomNorUnnamedFiles, NameTaken, MovedAway };
    struct Case {
        Hindrance hindrance;
        const char* what;
        const char* reason;
    };
    const Case cases[] = {
        {Hindrance::NoRoom, "no room at its write", "File too large"},
        {Hindrance::NoRoomNorUnnamedFiles, "no room at its write, no unnamed files", "File too large"},
        {Hindrance::NameTaken, "its name taken when the answer comes", "is taken"},
        {Hindrance::MovedAway, "moved away once written", "another hand moved it away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MembersCopyLeft left(QStringLiteral("scores.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_FALSE(left.copy.isEmpty());
        const QByteArray mark = attributeOf(left.path, kInterruptedSaveMark);
        const QByteArray tag = attributeOf(left.copy, kSaveHelperTag);
        QStringList names = sortedNamesBeside(left.dir.path());

        const std::optional<ChildBoxes> boxes = BoxesOfChild([&] {
            if (c.hindrance == Hindrance::NoRoomNorUnnamedFiles || c.hindrance == Hindrance::MovedAway)
                refuseUnnamedFilesIn(left.dir.path());
            swappedIn = left.dir.path();
            if (c.hindrance == Hindrance::MovedAway)
                SetInPlaceWriteObserver(swapTheOwnFile);
            std::optional<FileSizeLimit> limit(std::in_place, 4096);
            std::unique_ptr<ScriptedPrompter> prompter;
            if (c.hindrance == Hindrance::NameTaken)
                prompter = std::make_unique<sharedfolder::MemberAtTheQuestion>(
                    [&] { writeBytes(left.kept, "the member's\r\n"); }, &limit);
            else if (c.hindrance == Hindrance::MovedAway)
                prompter = std::make_unique<RoomAtTheQuestion>(limit);
            else
                prompter = std::make_unique<ScriptedPrompter>();
            prompter->answer(MsgBoxAnswer::Yes);
            prompter->answer(MsgBoxAnswer::No);
            const ActingAs owner(kOwner, kShared);
            try {
                (void)ReadRegularFile(left.path, rollback::kReadLimit);
            } catch (const BasicError& error) {
                if (!error.description().contains(QLatin1String("left as it is")))
                    throw std::runtime_error("refused for another reason");
                return prompter->boxes();
            }
            throw std::runtime_error("read although the second question was answered no");
        });

        ASSERT_TRUE(boxes);
        ASSERT_EQ(boxes->titles, (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
        EXPECT_TRUE(boxes->prompts.front().contains(QStringLiteral("a file of your own, %1").arg(left.kept)))
            << boxes->prompts.front().toStdString();
        const QString told = boxes->prompts.back();
        EXPECT_TRUE(told.contains(QStringLiteral("cannot be put into a file of your own, %1").arg(left.kept)))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.reason))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("left as they are"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("leaving the copy of its old contents, %1").arg(left.copy)))
            << told.toStdString();
        EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), mark);
        EXPECT_EQ(bytesOf(left.copy), left.old);
        EXPECT_EQ(attributeOf(left.copy, kSaveHelperTag), tag);
        EXPECT_EQ(ownerOf(left.copy), kMember);
        if (c.hindrance == Hindrance::NameTaken || c.hindrance == Hindrance::MovedAway) {
            EXPECT_EQ(bytesOf(left.kept), QByteArray("the member's\r\n"));
            EXPECT_EQ(ownerOf(left.kept), kMember);
            names << QFileInfo(left.kept).fileName();
        }
        if (c.hindrance == Hindrance::MovedAway) {
            const QString moved = left.dir.filePath(QStringLiteral("moved.by.member"));
            EXPECT_EQ(bytesOf(moved), left.old);
            EXPECT_EQ(ownerOf(moved), kOwner);
            EXPECT_EQ(attributeOf(moved, kSaveHelperTag), QByteArray()) << "the owner's file kept a helper's tag";
            names << QStringLiteral("moved.by.member");
        }
        names.sort();
        EXPECT_EQ(sortedNamesBeside(left.dir.path()), names);
    }
}

// The mark on the owner's file `left` set as a member may set it: saying
// that `state`'s keeping was begun by the yes of `keeper` (none for a mark
// of the form of an earlier version), its key, copy and pin those of the
// member's killed write.
void markAsKept(const MembersCopyLeft& left, InterruptedMark::State state, std::optional<uid_t> keeper,
                const QByteArray& folder = {})
{
    InterruptedMark mark;
    ASSERT_TRUE(InterruptedMark::decode(attributeOf(left.path, kInterruptedSaveMark), mark));
    mark.state = state;
    mark.keeper = keeper;
    if (!folder.isEmpty())
        mark.folder = folder;
    const ActingAs member(kMember, kShared);
    rollback::setMark(left.path, mark.encoded());
}

// A member who may write the owner's file marks it as if the owner's yes
// had begun keeping the member's copy as a file of the owner's own, and
// the name that file would take is taken by the member's file (in a
// folder whose entries the owner may rename, and in a sticky one); or the
// copy stands in the member's own folder, where the owner may make no
// file; or the owner's own keeping was killed and the member then took the
// name. The owner's save asks, saying what the mark says as its word and
// why the copy can be kept nowhere else (once), and a yes takes the mark
// off and saves: the member's files stay as they were.
TEST(OwnFile, WhoeverMayWriteTheFileIsNeverShutOutOfIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    enum class Hold { NameTaken, StickyNameTaken, MembersFolder, OwnKeepingKilled };
    struct Case {
        Hold hold;
        const char* what;
        const char* reason;
    };
    const Case cases[] = {
        {Hold::NameTaken, "the name taken", "is taken"},
        {Hold::StickyNameTaken, "the name taken in a sticky folder", "is taken"},
        {Hold::MembersFolder, "the copy in the member's own folder", "may not make a file in its folder"},
        {Hold::OwnKeepingKilled, "the owner's keeping killed, then the name taken", "is taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MembersCopyLeft left(QStringLiteral("scores.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_FALSE(left.copy.isEmpty());
        QString copy = left.copy;
        QTemporaryDir membersFolder(left.dir.filePath(QStringLiteral("member-XXXXXX")));
        if (c.hold == Hold::MembersFolder) {
            chownAndMode(membersFolder.path(), kMember, kMember, 0755);
            copy = membersFolder.filePath(QFileInfo(left.copy).fileName());
            ASSERT_EQ(::rename(native(left.copy).constData(), native(copy).constData()), 0);
            markAsKept(left, InterruptedMark::State::KeptOwn, kOwner, native(rollback::realFolder(membersFolder)));
        } else if (c.hold == Hold::OwnKeepingKilled) {
            membersFolder.remove();
            ASSERT_TRUE(OwnersYesKilledAt(left, InPlaceWriteStep::KeepMarked));
        } else {
            membersFolder.remove();
            markAsKept(left, InterruptedMark::State::KeptOwn, kOwner);
        }
        if (c.hold == Hold::StickyNameTaken)
            chownAndMode(left.dir.path(), 0, kShared, 01777);
        const QString planted = QFileInfo(copy).path() + QLatin1Char('/') + QFileInfo(left.kept).fileName();
        if (c.hold != Hold::MembersFolder) {
            const ActingAs member(kMember, kShared);
            writeBytes(planted, "the member's\r\n");
        }
        const QByteArray tag = attributeOf(copy, kSaveHelperTag);

        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::Yes);
        {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(left.path, "saved\r\n");
        }

        EXPECT_EQ(bytesOf(left.path), QByteArray("saved\r\n"));
        EXPECT_FALSE(hasMark(left.path));
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(QStringLiteral("its mark says that a yes of yours began to keep")))
            << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("%1, user 2345's file").arg(copy))) << question.toStdString();
        EXPECT_TRUE(question.contains(QLatin1String(c.reason))) << question.toStdString();
        EXPECT_EQ(question.count(QLatin1String(c.reason)), 1) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("where it stands"))) << question.toStdString();
        EXPECT_EQ(bytesOf(copy), left.old);
        EXPECT_EQ(attributeOf(copy, kSaveHelperTag), tag);
        if (c.hold != Hold::MembersFolder) {
            EXPECT_EQ(bytesOf(planted), QByteArray("the member's\r\n"));
        }
    }
}

// A member who may write the file marks it as if a yes were keeping the
// copy its killed write left (for the owner, or in the form of an earlier
// version that names no one), or marks the owner's own killed save as if
// the owner's yes were keeping the owner's copy where it is. Whoever opens
// the file next, the owner or the administrator, is asked, told what the
// mark says as its word and where the entries show the old contents, and
// a no makes, renames, untags and removes nothing: the mark, the copy and
// its tag stay, and the file is not read.
TEST(OwnFile, AKeepingMarkIsOnlyTheMarksWordUntilTheOpenerSaysYes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    struct Case {
        const char* what;
        bool ownersSave;  // the owner's own save killed, else the member's
        InterruptedMark::State state;
        std::optional<uid_t> keeper;
        uid_t opener;
        const char* says;
        const char* whose;
    };
    const Case cases[] = {
        {"the member's copy kept for the owner, the owner opens", false, InterruptedMark::State::KeptOwn, kOwner,
         kOwner, "a yes of yours began to keep its old contents in a file of your own", "user 2345's file"},
        {"the member's copy kept, no keeper, the owner opens", false, InterruptedMark::State::KeptOwn, std::nullopt,
         kOwner, "a yes began to keep its old contents in a file of its user's own", "user 2345's file"},
        {"the member's copy kept for the owner, the administrator opens", false, InterruptedMark::State::KeptOwn,
         kOwner, 0, "a yes of user 1234's began to keep", "user 2345's file"},
        {"the owner's own copy kept where it is for the owner", true, InterruptedMark::State::Kept, kOwner, kOwner,
         "a yes of yours began to keep its old contents where that save left them", "a file of your own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MembersCopyLeft left(QStringLiteral("scores.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_FALSE(left.copy.isEmpty());
        QString copy = left.copy;
        if (c.ownersSave) {
            ASSERT_EQ(::unlink(native(left.copy).constData()), 0);
            ::removexattr(native(left.path).constData(), kInterruptedSaveMark);
            writeBytes(left.path, left.old);
            ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] {
                const ActingAs owner(kOwner, kShared);
                WriteFileAtomically(left.path, linesFrom(70000, 20000));
            }));
            QStringList names = namesBeside(left.dir.path());
            names.removeOne(QStringLiteral("scores.dat"));
            names.removeOne(QStringLiteral("scores.lnk"));
            ASSERT_EQ(names.size(), 1);
            copy = left.dir.filePath(names.front());
        }
        markAsKept(left, c.state, c.keeper);
        const QByteArray mark = attributeOf(left.path, kInterruptedSaveMark);
        const QByteArray tag = attributeOf(copy, kSaveHelperTag);
        const QByteArray asItIs = bytesOf(left.path);
        const QStringList names = sortedNamesBeside(left.dir.path());

        ScriptedPrompter prompter;
        EXPECT_EQ(readAs(c.opener, c.opener == 0 ? 0 : kShared, left.path, prompter, MsgBoxAnswer::No),
                  std::nullopt);

        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(QStringLiteral("its mark says that %1").arg(QLatin1String(c.says))))
            << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("%1, %2").arg(copy, QLatin1String(c.whose))))
            << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("kept for you"))) << question.toStdString();
        EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), mark);
        EXPECT_EQ(bytesOf(left.path), asItIs);
        EXPECT_EQ(attributeOf(copy, kSaveHelperTag), tag);
        EXPECT_EQ(sortedNamesBeside(left.dir.path()), names);
    }
}

// The owner's yes stopped at each step of keeping the member's copy as a
// file of the owner's own. The administrator, then another member of the
// group, opens the file next: each is asked, told what the mark says as
// its word and where the old contents are and whose file holds them (never
// that they are kept for the one who opens, nor that they are gone), and a
// no leaves the mark and every entry as they are. The owner's open,
// through the file's second name, then asks too, and its yes finishes the
// keeping; the owner's next save leaves nothing else beside the file.
TEST(OwnFile, AKeepingStoppedAtAnyStepIsAskedAboutByWhoeverOpensTheFileNext)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    struct Step {
        InPlaceWriteStep step;
        bool unnamedFiles;
        const char* what;
        bool inOwnFile;  // the old contents in the owner's file by then, and in the member's copy unless removed
        bool copyLeft;
    };
    const Step steps[] = {
        {InPlaceWriteStep::KeepMarked, true, "the mark says where", false, true},
        {InPlaceWriteStep::OwnFileWritten, true, "the own file written, unnamed", false, true},
        {InPlaceWriteStep::OwnFileWritten, false, "the own file written at its name", true, true},
        {InPlaceWriteStep::KeepDone, true, "the own file named", true, true},
        {InPlaceWriteStep::KeepCopyRemoved, true, "the member's copy removed", true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const MembersCopyLeft left(QStringLiteral("scores.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_FALSE(left.copy.isEmpty());
        ASSERT_TRUE(OwnersYesKilledAt(left, step.step, [&] {
            if (!step.unnamedFiles)
                refuseUnnamedFilesIn(left.dir.path());
        }));
        const QByteArray asItIs = bytesOf(left.path);
        const QByteArray mark = attributeOf(left.path, kInterruptedSaveMark);
        ASSERT_FALSE(mark.isEmpty());
        const QStringList names = sortedNamesBeside(left.dir.path());

        for (const auto& [reader, group] : {std::pair<uid_t, gid_t>{0, 0}, {kStranger, kShared}}) {
            SCOPED_TRACE(reader == 0 ? "the administrator opens it" : "another member opens it");
            ScriptedPrompter prompter;
            EXPECT_EQ(readAs(reader, group, left.path, prompter, MsgBoxAnswer::No), std::nullopt);
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString told = prompter.boxes().front().prompt;
            EXPECT_TRUE(told.contains(QStringLiteral("its mark says that a yes of %1's began to keep").arg(kOwnerName)))
                << told.toStdString();
            if (step.inOwnFile) {
                EXPECT_TRUE(told.contains(QStringLiteral("%1, a file of %2's own").arg(left.kept, kOwnerName)))
                    << told.toStdString();
            }
            if (step.copyLeft) {
                EXPECT_TRUE(told.contains(QStringLiteral("%1, user 2345's file").arg(left.copy))) << told.toStdString();
            }
            // What the mark and the entries say, before what a yes would do.
            const QString said = told.section(QStringLiteral("Open it as it is?"), 0, 0);
            EXPECT_FALSE(said.contains(QStringLiteral("for you"))) << told.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("is gone"))) << told.toStdString();
            EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), mark);
            EXPECT_EQ(sortedNamesBeside(left.dir.path()), names);
        }

        // Through the file's second name, as the owner may open it.
        ScriptedPrompter prompter;
        EXPECT_EQ(readAs(kOwner, kShared, left.dir.filePath(QStringLiteral("scores.lnk")), prompter, MsgBoxAnswer::Yes),
                  std::optional<QByteArray>(asItIs));
        ASSERT_FALSE(prompter.boxes().isEmpty());
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(QStringLiteral("its mark says that a yes of yours")))
            << prompter.boxes().front().prompt.toStdString();
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(left.kept)) << prompter.boxes().front().prompt.toStdString();
        EXPECT_FALSE(hasMark(left.path));
        EXPECT_EQ(bytesOf(left.kept), left.old);
        EXPECT_EQ(ownerOf(left.kept), kOwner);
        EXPECT_EQ(attributeOf(left.kept, kSaveHelperTag), QByteArray());
        EXPECT_FALSE(QFileInfo::exists(left.copy)) << "the member's copy was left";

        prompter.clear();
        {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(left.path, "saved\r\n");
        }
        EXPECT_EQ(prompter.titles(), QStringList());
        EXPECT_EQ(bytesOf(left.kept), left.old);
        EXPECT_EQ(namesBeside(left.dir.path()),
                  (QStringList{QStringLiteral("scores.dat"), QFileInfo(left.kept).fileName(),
                           QStringLiteral("scores.lnk")}));
    }
}

// Another member's save of the file, while the owner's keeping is left
// unfinished, asks first, saying what the mark says and where the old
// contents are: a no leaves the file and the mark as they are. A yes does
// what its question said and saves. Where the old contents are only in
// the member's copy, they are kept for the one who answered in a file of
// that user's own; where the owner's own file already holds them (made at
// its name on a disk without unnamed files), it is kept nowhere else: the
// mark comes off, and neither the yes nor the save removes or changes the
// owner's file or the member's copy.
TEST(OwnFile, AnotherMembersYesNeverRemovesWhatHoldsTheOldContents)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    struct Step {
        InPlaceWriteStep step;
        bool unnamedFiles;
        const char* what;
    };
    const Step steps[] = {
        {InPlaceWriteStep::KeepMarked, true, "the mark says where"},
        {InPlaceWriteStep::OwnFileWritten, false, "the owner's file written at its name"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const MembersCopyLeft left(QStringLiteral("scores.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_TRUE(OwnersYesKilledAt(left, step.step, [&] {
            if (!step.unnamedFiles)
                refuseUnnamedFilesIn(left.dir.path());
        }));
        const bool ownersFile = QFileInfo::exists(left.kept);
        ASSERT_EQ(ownersFile, !step.unnamedFiles);
        const QByteArray asItIs = bytesOf(left.path);
        const QByteArray mark = attributeOf(left.path, kInterruptedSaveMark);
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            SCOPED_TRACE(answer == MsgBoxAnswer::Yes ? "yes" : "no");
            ScriptedPrompter prompter;
            prompter.answer(answer);
            prompter.answer(MsgBoxAnswer::OK);
            bool saved = true;
            try {
                const ActingAs member(kStranger, kShared);
                WriteFileAtomically(left.path, "the member's\r\n");
            } catch (const BasicError& error) {
                saved = false;
                EXPECT_TRUE(error.description().contains(QStringLiteral("left as it is")))
                    << error.description().toStdString();
            }
            ASSERT_FALSE(prompter.boxes().isEmpty());
            EXPECT_EQ(prompter.titles().front(), QStringLiteral("File Not Restored!"));
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(QStringLiteral("its mark says that a yes of %1's").arg(kOwnerName)))
                << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("%1, user 2345's file").arg(left.copy))) << question.toStdString();
            EXPECT_EQ(saved, answer == MsgBoxAnswer::Yes);
            EXPECT_EQ(bytesOf(left.path), saved ? QByteArray("the member's\r\n") : asItIs);
            EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), saved ? QByteArray() : mark);
            EXPECT_EQ(QFileInfo::exists(left.kept), ownersFile || saved);
            if (ownersFile || saved) {
                EXPECT_EQ(bytesOf(left.kept), left.old);
            }
            if (ownersFile) {
                EXPECT_TRUE(question.contains(QStringLiteral("%1, a file of %2's own").arg(left.kept, kOwnerName)))
                    << question.toStdString();
                EXPECT_EQ(ownerOf(left.kept), kOwner);
                EXPECT_EQ(bytesOf(left.copy), left.old);
            } else if (saved) {
                EXPECT_EQ(ownerOf(left.kept), kStranger);
                EXPECT_FALSE(QFileInfo::exists(left.copy));
            }
        }
    }
}

// Someone who may write the user's file marks it as if a yes were keeping
// its copy in a file of the user's own, naming a file of the user's that
// has that name's form and holds bytes the marker knows, in another folder
// or beside the file (the mark naming the user as its keeper, or in the
// form of an earlier version that names none). The user's open asks,
// saying it as the mark's word and calling those bytes only what the mark
// pins; nothing is called the old contents kept for the user, and the yes
// takes the mark off and leaves that file as it was.
TEST(OwnFile, AMarkNamingAFileOfTheUsersNeverHasItCalledKept)
{
    for (const bool beside : {false, true}) {
        for (const bool namesTheKeeper : {true, false}) {
            SCOPED_TRACE(std::string(beside ? "beside the file, " : "in another folder, ")
                         + (namesTheKeeper ? "the mark names the user as its keeper" : "a mark of an earlier version"));
            QTemporaryDir here;
            QTemporaryDir elsewhere;
            const QTemporaryDir& holds = beside ? here : elsewhere;
            const QString path = here.filePath(QStringLiteral("f.dat"));
            writeBytes(path, "1 \r\n");
            const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
            const QString owns = holds.filePath(QFile::decodeName(copyName.mid(1)));
            const QByteArray known = "the user's own, which the marker has read\r\n";
            writeBytes(owns, known);
            QByteArray mark = forgedMark("kept-own", rollback::realFolder(holds), copyName, bytesPin(known));
            if (namesTheKeeper)
                mark += QByteArray(1, '\0') + "for " + QByteArray::number(quint64(::geteuid()));
            rollback::setMark(path, mark);
            const QStringList names = namesBeside(holds.path());

            ScriptedPrompter prompter;
            for (int i = 0; i < 3; ++i)
                prompter.answer(MsgBoxAnswer::Yes);
            EXPECT_EQ(ReadRegularFile(path, rollback::kReadLimit), std::optional<QByteArray>("1 \r\n"));

            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(QStringLiteral("its mark says that"))) << question.toStdString();
            if (beside) {
                EXPECT_TRUE(question.contains(
                    QStringLiteral("the bytes its mark pins as its old contents are in %1, a file of your own").arg(owns)))
                    << question.toStdString();
            }
            EXPECT_FALSE(hasMark(path));
            EXPECT_FALSE(question.contains(QStringLiteral("kept for you"))) << question.toStdString();
            EXPECT_FALSE(question.contains(QStringLiteral("as you agreed"))) << question.toStdString();
            EXPECT_EQ(bytesOf(owns), known);
            EXPECT_EQ(namesBeside(holds.path()), names);
        }
    }
}

}  // namespace ownfile
