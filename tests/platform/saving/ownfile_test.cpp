// A yes that keeps another user's copy of a file's old contents as a file
// of the user's own does what its question said, on every disk, or moves
// nothing and says why; a keeping stopped on the way is left for the user
// whose yes began it, and whoever opens the file meanwhile is told where
// the old contents are and whose file holds them; a mark naming a file of
// the user's own elsewhere never has it called the old contents.

#include "platform/saving/atomicfile.h"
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
using sharedfolder::forgedMark;
using sharedfolder::readAs;
using sharedfolder::RoomAtTheQuestion;
using sharedfolder::opens;
using sharedfolder::MembersCopyLeft;
using sharedfolder::OwnersYesKilledAt;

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

// Refuses files without a name in this (child) process, and checks that
// they are refused in `folder`.
void refuseUnnamedFilesIn(const QString& folder)
{
    if (!RefuseUnnamedFiles())
        throw std::runtime_error("no filter");
    const int unnamed = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0 || errno != EOPNOTSUPP)
        throw std::runtime_error("unnamed files are made all the same");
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

// Plants a file of the member's at `name` when the question is asked, as
// the member may while the owner reads the question.
class PlantAtTheQuestion : public ScriptedPrompter {
public:
    PlantAtTheQuestion(std::optional<FileSizeLimit>& limit, QString name) : limit_(limit), name_(std::move(name)) {}
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override
    {
        if (boxes().isEmpty()) {
            limit_.reset();
            {
                const ActingAs member(kMember, kShared);
                writeBytes(name_, "the member's\r\n");
            }
            ::setfsgid(kShared);
            ::setfsuid(kOwner);
        }
        return ScriptedPrompter::MsgBox(prompt, buttonsAndIcon, title);
    }

private:
    std::optional<FileSizeLimit>& limit_;
    QString name_;
};

// Where the owner's own file is written under a temporary's name (its disk
// makes no file without a name), the member, who may rename entries in the
// folder, moves it away and puts a file of the member's at that name.
QString swappedIn;
void swapTheTemporary(InPlaceWriteStep step)
{
    if (step != InPlaceWriteStep::OwnFileWritten)
        return;
    for (const QString& name : namesBeside(swappedIn)) {
        if (!name.startsWith(QLatin1String(".scores.dat.")) || name.contains(QLatin1String(".old.")))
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
// while it was named), nothing moves: the file's mark, the member's copy
// and its tag stay, nothing is left beside them but what the member put
// there, and the box after the yes says why.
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
        {Hindrance::MovedAway, "moved away while it was named", "another user moved the file made for them"},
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
                SetInPlaceWriteObserver(swapTheTemporary);
            std::optional<FileSizeLimit> limit(std::in_place, 4096);
            std::unique_ptr<ScriptedPrompter> prompter;
            if (c.hindrance == Hindrance::NameTaken)
                prompter = std::make_unique<PlantAtTheQuestion>(limit, left.kept);
            else if (c.hindrance == Hindrance::MovedAway)
                prompter = std::make_unique<RoomAtTheQuestion>(limit);
            else
                prompter = std::make_unique<ScriptedPrompter>();
            prompter->answer(MsgBoxAnswer::Yes);
            prompter->answer(MsgBoxAnswer::OK);
            prompter->answer(MsgBoxAnswer::OK);
            const ActingAs owner(kOwner, kShared);
            // As it is: the put-back refused for want of room may have
            // written what fitted.
            const std::optional<QByteArray> read = ReadRegularFile(left.path, rollback::kReadLimit);
            if (read != std::optional<QByteArray>(bytesOf(left.path)))
                throw std::runtime_error("not read as it is");
            return prompter->boxes();
        });

        ASSERT_TRUE(boxes);
        QStringList titles{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")};
        // The temporary's name, given to the member's file, is not removed.
        if (c.hindrance == Hindrance::MovedAway)
            titles.insert(1, QStringLiteral("Files Left Behind!"));
        ASSERT_EQ(boxes->titles, titles);
        EXPECT_TRUE(boxes->prompts.front().contains(QStringLiteral("a file of your own, %1").arg(left.kept)))
            << boxes->prompts.front().toStdString();
        const QString told = boxes->prompts.back();
        EXPECT_TRUE(told.contains(QStringLiteral("cannot be put into a file of your own, %1").arg(left.kept)))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.reason))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("left as they are"))) << told.toStdString();
        EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), mark);
        EXPECT_EQ(bytesOf(left.copy), left.old);
        EXPECT_EQ(attributeOf(left.copy, kSaveHelperTag), tag);
        EXPECT_EQ(ownerOf(left.copy), kMember);
        if (c.hindrance == Hindrance::NameTaken) {
            EXPECT_EQ(bytesOf(left.kept), QByteArray("the member's\r\n"));
            names << QFileInfo(left.kept).fileName();
        }
        if (c.hindrance == Hindrance::MovedAway) {
            EXPECT_FALSE(QFileInfo::exists(left.kept)) << "the member's file took the owner's own file's name";
            EXPECT_EQ(bytesOf(left.dir.filePath(QStringLiteral("moved.by.member"))), left.old);
            for (const QString& name : namesBeside(left.dir.path()))
                if (name.startsWith(QLatin1String(".scores.dat.")) && !name.contains(QLatin1String(".old.")))
                    names << name;
            names << QStringLiteral("moved.by.member");
        }
        names.sort();
        EXPECT_EQ(sortedNamesBeside(left.dir.path()), names);
    }
}

// The owner's yes stopped at each step of keeping the member's copy as a
// file of the owner's own. The administrator, then another member of the
// group, opens the file next: each reads it as the owner agreed to open
// it, is told where the old contents are and whose file holds them (never
// that they are kept for the one who opens, nor that they are gone), and
// leaves the mark for the owner. The owner's open, through the file's
// second name, then finishes the keeping, and the owner's next save leaves
// nothing else beside the file.
TEST(OwnFile, AKeepingStoppedAtAnyStepIsLeftForItsKeeperWhoeverOpensTheFileMeanwhile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    struct Step {
        InPlaceWriteStep step;
        bool unnamedFiles;
        const char* what;
        bool inOwnFile;  // the old contents in the owner's file by then, else in the member's copy
    };
    const Step steps[] = {
        {InPlaceWriteStep::KeepMarked, true, "the mark says where", false},
        {InPlaceWriteStep::OwnFileWritten, true, "the own file written, unnamed", false},
        {InPlaceWriteStep::OwnFileWritten, false, "the own file written under a temporary's name", false},
        {InPlaceWriteStep::KeepDone, true, "the own file named", true},
        {InPlaceWriteStep::KeepCopyRemoved, true, "the member's copy removed", true},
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
        const QString where = step.inOwnFile ? left.kept : left.copy;

        for (const auto& [reader, group] : {std::pair<uid_t, gid_t>{0, 0}, {kStranger, kShared}}) {
            SCOPED_TRACE(reader == 0 ? "the administrator opens it" : "another member opens it");
            ScriptedPrompter prompter;
            EXPECT_EQ(readAs(reader, group, left.path, prompter, MsgBoxAnswer::OK), std::optional<QByteArray>(asItIs));
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString told = prompter.boxes().front().prompt;
            EXPECT_TRUE(told.contains(where)) << told.toStdString();
            EXPECT_TRUE(told.contains(step.inOwnFile ? QStringLiteral("a file of %1's own").arg(kOwnerName)
                                                     : QStringLiteral("user 2345's file")))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("left for %1").arg(kOwnerName))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("for you"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("no longer"))) << told.toStdString();
            EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), mark);
            EXPECT_EQ(bytesOf(where), left.old);
        }

        // Through the file's second name, as the owner may open it.
        ScriptedPrompter prompter;
        EXPECT_EQ(readAs(kOwner, kShared, left.dir.filePath(QStringLiteral("scores.lnk")), prompter, MsgBoxAnswer::OK),
                  std::optional<QByteArray>(asItIs));
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("Old Contents Kept!")});
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(
            QStringLiteral("for you in a file of your own, %1").arg(left.kept)))
            << prompter.boxes().front().prompt.toStdString();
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
// unfinished, asks first, saying where the old contents are and for whom
// the keeping is left: a no leaves the file and the mark as they are; a
// yes saves, the mark taken off and the member's copy left where it is.
TEST(OwnFile, AnotherMembersSaveAsksBeforeItEndsTheOwnersKeeping)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    const MembersCopyLeft left(QStringLiteral("scores.dat"));
    ASSERT_TRUE(left.killed);
    ASSERT_TRUE(OwnersYesKilledAt(left, InPlaceWriteStep::KeepMarked));
    const QByteArray asItIs = bytesOf(left.path);
    const QByteArray mark = attributeOf(left.path, kInterruptedSaveMark);
    for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgBoxAnswer::Yes ? "yes" : "no");
        ScriptedPrompter prompter;
        prompter.answer(answer);
        bool saved = true;
        try {
            const ActingAs member(kStranger, kShared);
            WriteFileAtomically(left.path, "the member's\r\n");
        } catch (const BasicError& error) {
            saved = false;
            EXPECT_TRUE(error.description().contains(QStringLiteral("left as it is")))
                << error.description().toStdString();
        }
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(left.copy)) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("left for %1 to finish").arg(kOwnerName)))
            << question.toStdString();
        EXPECT_EQ(saved, answer == MsgBoxAnswer::Yes);
        EXPECT_EQ(bytesOf(left.path), saved ? QByteArray("the member's\r\n") : asItIs);
        EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), saved ? QByteArray() : mark);
        EXPECT_EQ(bytesOf(left.copy), left.old);
    }
}

// Someone who may write the user's file marks it as if a yes were keeping
// its copy in a file of the user's own, naming a file of the user's in
// another folder that has that name's form and holds bytes the marker
// knows (the mark naming the user as its keeper, or in the form of an
// earlier version that names none). The user's open calls nothing the old
// contents kept for the user, and leaves that file as it was.
TEST(OwnFile, AMarkNamingAFileOfTheUsersElsewhereNeverHasItCalledKept)
{
    for (const bool namesTheKeeper : {true, false}) {
        SCOPED_TRACE(namesTheKeeper ? "the mark names the user as its keeper" : "a mark of an earlier version");
        QTemporaryDir here;
        QTemporaryDir elsewhere;
        const QString path = here.filePath(QStringLiteral("f.dat"));
        writeBytes(path, "1 \r\n");
        const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
        const QString owns = elsewhere.filePath(QFile::decodeName(copyName.mid(1)));
        const QByteArray known = "the user's own, which the marker has read\r\n";
        writeBytes(owns, known);
        QByteArray mark = forgedMark("kept-own", rollback::realFolder(elsewhere), copyName, bytesPin(known));
        if (namesTheKeeper)
            mark += QByteArray(1, '\0') + "for " + QByteArray::number(quint64(::geteuid()));
        rollback::setMark(path, mark);

        ScriptedPrompter prompter;
        for (int i = 0; i < 3; ++i)
            prompter.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(path, rollback::kReadLimit), std::optional<QByteArray>("1 \r\n"));

        EXPECT_FALSE(prompter.titles().contains(QStringLiteral("Old Contents Kept!")))
            << prompter.titles().join(u',').toStdString();
        for (const RecordedBox& box : prompter.boxes()) {
            EXPECT_FALSE(box.prompt.contains(QStringLiteral("kept for you"))) << box.prompt.toStdString();
            EXPECT_FALSE(box.prompt.contains(QStringLiteral("as you agreed"))) << box.prompt.toStdString();
        }
        EXPECT_EQ(bytesOf(owns), known);
        EXPECT_EQ(namesBeside(elsewhere.path()), QStringList{QFileInfo(owns).fileName()});
    }
}

}  // namespace ownfile
