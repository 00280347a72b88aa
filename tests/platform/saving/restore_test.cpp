// The restore that puts a killed write's copy back: stopped at any of its
// own steps it leaves a whole file that opens without a question; a mark
// set again after every restore holds one reading only a few restores long,
// on a stack that does not grow; and a copy that cannot be written back (a
// full disk) ends in the question, kept until the user says to open the
// file as it is, and put back once there is room.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/smalldisk.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace restoretest {

using rollback::kReadLimit;
using rollback::openAnswering;
const BasicError kBusy(BasicError::PermissionDenied, QStringLiteral("busy"));

// The names beside the file that a killed save made (its copy), as a list.
QStringList helpersBeside(const QTemporaryDir& dir)
{
    QStringList names = namesBeside(dir.path());
    names.removeOne(QStringLiteral("v.F02"));
    names.removeOne(QStringLiteral("w.F02"));
    return names;
}

// A file with two names (so that it is written in place), whose write of
// new bytes was killed half-way: its mark says "writing", its copy holds
// `old`.
void killedHalfWay(const QTemporaryDir& dir, const QByteArray& old, const QByteArray& written)
{
    writeBytes(dir.filePath(QStringLiteral("v.F02")), old);
    hardLink(dir.filePath(QStringLiteral("v.F02")), dir.filePath(QStringLiteral("w.F02")));
    ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten,
                         [&] { WriteFileAtomically(dir.filePath(QStringLiteral("v.F02")), written); }));
}

// A restore killed after the old bytes are back, after the mark says the
// file is whole, after the copy is gone, and after the mark is off, leaves
// a whole file that the next reading opens without a question (the first
// is put back again, and says so), and nothing beside it once the file is
// next changed.
TEST(Restore, ARestoreKilledAtAnyStepLeavesAWholeFile)
{
    const QByteArray old = linesFrom(1, 6000);
    struct Case {
        InPlaceWriteStep step;
        const char* what;
        QStringList titles;
    };
    const Case cases[] = {
        {InPlaceWriteStep::PutBack, "old bytes back, mark still on", {QStringLiteral("File Restored!")}},
        {InPlaceWriteStep::PutBackMarkedWhole, "mark says the file is whole, copy still there", {}},
        {InPlaceWriteStep::PutBackMarkOff, "mark off", {}},
        {InPlaceWriteStep::PutBackCopyRemoved, "copy removed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        killedHalfWay(dir, old, linesFrom(9000, 6000));
        ASSERT_EQ(helpersBeside(dir).size(), 1);
        ASSERT_TRUE(killedAt(c.step, [&] {
            ScriptedPrompter quiet;
            quiet.answer(MsgBoxAnswer::OK);
            (void)ReadRegularFile(path, kReadLimit);
        }));

        ScriptedPrompter prompter;
        for (int i = 0; i < c.titles.size(); ++i)
            prompter.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(path, kReadLimit), std::optional<QByteArray>(old));
        EXPECT_EQ(prompter.titles(), c.titles);
        {
            const FileWriteLock lock(path, FileWriteLock::Kind::Removed, kBusy);
            WriteFileAtomically(path, ReadRegularFile(path, kReadLimit).value() + "added\r\n");
        }
        EXPECT_EQ(bytesOf(path), old + "added\r\n");
        EXPECT_FALSE(hasMark(path));
        EXPECT_EQ(helpersBeside(dir), QStringList());
        EXPECT_EQ(prompter.titles(), c.titles);
    }
}

// "File Restored!" says what was put back: the bytes of the copy the mark
// named, and where that copy stood.
TEST(Restore, TheRestoreSaysWhatWasPutBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const QByteArray old = linesFrom(1, 100);
    killedHalfWay(dir, old, linesFrom(9000, 100));
    const QString copy = dir.filePath(helpersBeside(dir).value(0));
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    EXPECT_EQ(ReadRegularFile(path, kReadLimit), std::optional<QByteArray>(old));
    ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
    const QString told = prompter.boxes().front().prompt;
    EXPECT_TRUE(told.contains(QString::number(old.size()) + QStringLiteral(" bytes"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QFileInfo(copy).fileName())) << told.toStdString();
}

// Someone who may write the file puts a mark back, with a copy that proves
// itself, each time a restore takes one off.
namespace remarking {
QString path;
QString folder;
int marksSet = 0;
constexpr int kMostMarks = 12;
std::uintptr_t stackAt[kMostMarks + 1] = {};

void markAgain(InPlaceWriteStep step)
{
    if (step != InPlaceWriteStep::PutBackCopyRemoved || marksSet >= kMostMarks)
        return;
    stackAt[marksSet] = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    ++marksSet;
    FileStatus info;
    ASSERT_TRUE(info.readAt(AT_FDCWD, native(path).constData()));
    const QByteArray bytes = "1 \r\n2 \r\n";
    const QByteArray copyName = ".v.F02.old.Again" + QByteArray::number(marksSet % 10);
    const QString copy = folder + QLatin1Char('/') + QFile::decodeName(copyName);
    writeBytes(copy, bytes);
    ASSERT_EQ(::chmod(native(copy).constData(), 0600), 0);
    const QByteArray key = NewMarkKey();
    HelperTag tag;
    tag.role = HelperTag::Role::Copy;
    tag.file = info.identity();
    tag.key = key;
    tag.length = bytes.size();
    tag.name = "v.F02";
    const QByteArray value = tag.encoded();
    ASSERT_EQ(::setxattr(native(copy).constData(), kSaveHelperTag, value.constData(), size_t(value.size()), 0), 0);
    rollback::setMark(path, InterruptedMark{InterruptedMark::State::Writing, key, native(folder), copyName,
                                            CopyPin::of(bytes)}
                                .encoded());
}

// Tells every restore OK, and answers the question about the mark with
// `answer`.
class RestoreAnsweringPrompter : public ScriptedPrompter {
public:
    explicit RestoreAnsweringPrompter(int answer) : answer_(answer) {}
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override
    {
        answer(title == QStringLiteral("File Restored!") ? int(MsgBoxAnswer::OK) : answer_);
        return ScriptedPrompter::MsgBox(prompt, buttonsAndIcon, title);
    }

private:
    int answer_;
};

}  // namespace remarking

// A mark put back after every restore ends one reading after a few
// restores, in the question about a mark that cannot be acted on; a yes
// reads the file as it is, and the reader's stack is as deep at the last
// restore as at the first.
TEST(Restore, AMarkSetAgainAfterEveryRestoreEndsTheReadingWithinABound)
{
    for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgBoxAnswer::Yes ? "opened as it is" : "left");
        QTemporaryDir dir;
        killedHalfWay(dir, linesFrom(1, 500), linesFrom(9000, 500));
        remarking::path = dir.filePath(QStringLiteral("v.F02"));
        remarking::folder = rollback::realFolder(dir);
        remarking::marksSet = 0;
        SetInPlaceWriteObserver(remarking::markAgain);
        remarking::RestoreAnsweringPrompter prompter(answer);
        std::optional<QByteArray> read;
        try {
            read = ReadRegularFile(remarking::path, kReadLimit);
        } catch (const BasicError& error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("left as it is")));
        }
        SetInPlaceWriteObserver(nullptr);

        const QStringList titles = prompter.titles();
        EXPECT_LE(titles.count(QStringLiteral("File Restored!")), 4);
        ASSERT_EQ(titles.count(QStringLiteral("File Not Restored!")), 1) << titles.join(u',').toStdString();
        EXPECT_TRUE(prompter.boxes().back().prompt.contains(QStringLiteral("set again")))
            << prompter.boxes().back().prompt.toStdString();
        EXPECT_EQ(read.has_value(), answer == MsgBoxAnswer::Yes);
        ASSERT_GE(remarking::marksSet, 2);
        EXPECT_EQ(remarking::stackAt[remarking::marksSet - 1], remarking::stackAt[0]);
    }
}

// A half-written file that its copy cannot be written back into (its disk
// full) asks; on a no it is left, mark and copy kept, and is put back once
// there is room; on a yes it is read as it is, and the copy, the only whole
// copy of the old contents, is kept where the question said, past the next
// change of the file.
TEST(Restore, APutBackThatFailsAsksAndKeepsTheCopyUntilTheUserSaysYes)
{
    for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgBoxAnswer::Yes ? "opened as it is" : "left, then room made");
        SmallDisk disk("1m");
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a disk needs the administrator's rights";
        const QString path = disk.dir().filePath(QStringLiteral("v.F02"));
        const QByteArray old = linesFrom(1, 40000);  // about 300 KB
        writeBytes(path, old);
        if (::setxattr(native(path).constData(), "user.probe", "1", 1, 0) != 0)
            GTEST_SKIP() << "this system's memory disks keep no user attributes";
        ::removexattr(native(path).constData(), "user.probe");
        killedHalfWay(disk.dir(), old, linesFrom(90000, 100));
        ASSERT_EQ(helpersBeside(disk.dir()).size(), 1);
        ASSERT_EQ(::truncate(native(path).constData(), 400), 0);  // the new bytes shorter than the old
        const QByteArray half = bytesOf(path);
        const QString filler = disk.dir().filePath(QStringLiteral("filler"));
        fillUp(filler);

        ScriptedPrompter prompter;
        const std::optional<QByteArray> read = openAnswering(path, answer, prompter);

        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(QStringLiteral("could not be put back"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("free some space"))) << question.toStdString();
        QFile::remove(filler);
        prompter.clear();
        if (answer == MsgBoxAnswer::Yes) {
            ASSERT_TRUE(read);
            EXPECT_EQ(read->size(), bytesOf(path).size());
            EXPECT_FALSE(hasMark(path));
            const QStringList kept = helpersBeside(disk.dir());
            ASSERT_EQ(kept.size(), 1);
            const QString copy = rollback::realFolder(disk.dir()) + QLatin1Char('/') + kept.front();
            EXPECT_TRUE(question.contains(copy)) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("keeps the copy of its old contents")))
                << question.toStdString();
            EXPECT_EQ(bytesOf(copy), old);
            WriteFileAtomically(path, "saved\r\n");
            EXPECT_EQ(bytesOf(path), QByteArray("saved\r\n"));
            EXPECT_EQ(bytesOf(copy), old);
            EXPECT_EQ(prompter.titles(), QStringList());
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_TRUE(hasMark(path));
        EXPECT_EQ(helpersBeside(disk.dir()).size(), 1);
        prompter.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(path, kReadLimit), std::optional<QByteArray>(old));
        EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
        EXPECT_FALSE(hasMark(path));
        EXPECT_EQ(helpersBeside(disk.dir()), QStringList());
        EXPECT_NE(half, old);
    }
}

}  // namespace restoretest

namespace restoretest {

// Another user's copy of a half-written file that cannot be put back (its
// disk full): the file's owner, who may not take the copy's tag off, says
// yes to opening it as it is. In a folder whose entries the owner may
// rename, the copy is renamed to its name without the leading dot, which
// no helper has, the owner is told where it is, and the next change keeps
// it. In a sticky folder, where the owner may not rename it, the question
// says so, and the yes takes the mark off and leaves the copy where it
// stands: the file is read as it is, and the owner's next change saves,
// the copy untouched.
TEST(Restore, AnotherUsersCopyIsKeptAsideOrLeftWhereItStands)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    constexpr uid_t kOwner = 1234;
    constexpr uid_t kMember = 2345;
    constexpr gid_t kShared = 4321;
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "a sticky folder" : "a folder the owner may rename in");
        SmallDisk disk("1m");
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a disk needs the administrator's rights";
        if (!disk.keepsUserAttributes())
            GTEST_SKIP() << "this system's memory disks keep no user attributes";
        ASSERT_EQ(::chmod(native(disk.dir().path()).constData(), sticky ? 01777 : 0777), 0);
        const QString path = disk.dir().filePath(QStringLiteral("v.F02"));
        const QByteArray old = linesFrom(1, 40000);
        writeBytes(path, old);
        ASSERT_EQ(::chown(native(path).constData(), kOwner, kShared), 0);
        ASSERT_EQ(::chmod(native(path).constData(), 0664), 0);
        hardLink(path, disk.dir().filePath(QStringLiteral("w.F02")));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] {
            const ActingAs member(kMember, kShared);
            WriteFileAtomically(path, linesFrom(90000, 100));
        }));
        const QStringList copies = helpersBeside(disk.dir());
        ASSERT_EQ(copies.size(), 1);
        const QString copy = rollback::realFolder(disk.dir()) + QLatin1Char('/') + copies.front();
        ASSERT_EQ(::truncate(native(path).constData(), 400), 0);
        const QString filler = disk.dir().filePath(QStringLiteral("filler"));
        fillUp(filler);

        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::Yes);
        prompter.answer(MsgBoxAnswer::OK);
        std::optional<QByteArray> read;
        {
            const ActingAs owner(kOwner, kShared);
            read = ReadRegularFile(path, rollback::kReadLimit);
        }
        // The put-back wrote what fitted before the disk was full.
        const QByteArray asItIs = bytesOf(path);
        ASSERT_EQ(read, std::optional<QByteArray>(asItIs));
        ASSERT_EQ(prompter.boxes().size(), sticky ? 1 : 2);
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(copy)) << prompter.boxes().front().prompt.toStdString();
        const QString told = prompter.boxes().back().prompt;
        const QString kept = rollback::realFolder(disk.dir()) + QLatin1Char('/') + copies.front().mid(1);
        if (!sticky) {
            EXPECT_EQ(prompter.titles().back(), QStringLiteral("Old Contents Kept!"));
            EXPECT_TRUE(told.contains(kept)) << told.toStdString();
        } else {
            EXPECT_TRUE(told.contains(QStringLiteral("this user may not rename it in its folder"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("where it stands"))) << told.toStdString();
        }
        const QString holds = sticky ? copy : kept;
        EXPECT_FALSE(hasMark(path));
        EXPECT_EQ(bytesOf(holds), old);
        QFile::remove(filler);
        prompter.clear();
        {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(path, "saved\r\n");
        }
        EXPECT_EQ(bytesOf(path), QByteArray("saved\r\n"));
        EXPECT_EQ(bytesOf(holds), old);
        EXPECT_EQ(prompter.titles(), QStringList());
    }
}

}  // namespace restoretest
