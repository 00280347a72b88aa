// A copy kept for the user by a yes to opening a half-written file as it is
// is the user's file from then on: no later save removes it, whatever the
// file is renamed to or linked as; the question says where it will be
// kept before anything is done, a stop at any step of the yes leaves the
// next open asking and saying where the old contents are, and where this
// user can keep it nowhere else the question says so and its yes leaves
// it where it stands.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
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

#include <optional>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keptcopy {

constexpr uid_t kOwner = 1234;
constexpr uid_t kMember = 2345;
constexpr gid_t kShared = 4321;

// A half-written file on a full small disk, whose copy cannot be put back:
// the file `name`, the owner's, of group kShared and mode 0664, with the
// second name `second`, whose write in place by `writer` was killed half
// way, then cut to 400 bytes; the disk then filled.
struct HalfWrittenOnAFullDisk {
    HalfWrittenOnAFullDisk(const SmallDisk& disk, const QString& name, const QString& second, uid_t writer,
                           mode_t folderMode)
        : folder(disk.dir().path()), path(folder + QLatin1Char('/') + name)
    {
        ::chmod(native(folder).constData(), folderMode);
        writeBytes(path, old);
        ::chown(native(path).constData(), kOwner, kShared);
        ::chmod(native(path).constData(), 0664);
        hardLink(path, folder + QLatin1Char('/') + second);
        killed = killedAt(InPlaceWriteStep::HalfWritten, [&] {
            const ActingAs acting(writer, kShared);
            WriteFileAtomically(path, linesFrom(90000, 100));
        });
        QStringList names = namesBeside(folder);
        names.removeOne(name);
        names.removeOne(second);
        if (names.size() == 1)
            copy = rollback::realFolder(disk.dir()) + QLatin1Char('/') + names.front();
        ::truncate(native(path).constData(), 400);
        fillUp(filler);
    }
    void makeRoom() const { QFile::remove(filler); }

    QByteArray old = linesFrom(1, 40000);  // about 300 KB
    QString folder;
    QString path;
    QString filler = folder + QStringLiteral("/filler");
    QString copy;
    bool killed = false;
};

// The copy's name without its leading dot, where another user's copy is
// kept aside.
QString keptAside(const QString& copy)
{
    const QFileInfo info(copy);
    return info.path() + QLatin1Char('/') + info.fileName().mid(1);
}

bool canMountDisks()
{
    SmallDisk probe("1m");
    return ::geteuid() == 0 && probe.mounted() && probe.keepsUserAttributes();
}

// Another user's copy of ".f.dat" is kept aside as ".f.dat.old.…", which is
// how a copy of a file named "f.dat" would be named: it outlives the file's
// rename to "f.dat" and a save of it, and a second name "f.dat" and a save
// through it.
TEST(KeptCopy, ADotFilesKeptCopyOutlivesARenameAndASecondNameOfTheFile)
{
    if (!canMountDisks())
        GTEST_SKIP() << "acting as other users on a memory disk needs the administrator's rights";
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "renamed f.dat" : "a second name f.dat");
        SmallDisk disk("1m");
        const HalfWrittenOnAFullDisk file(disk, QStringLiteral(".f.dat"),
                                          renamed ? QStringLiteral("other.lnk") : QStringLiteral("f.dat"),
                                          kMember, 0777);
        ASSERT_TRUE(file.killed);
        ASSERT_FALSE(file.copy.isEmpty());
        const QString kept = keptAside(file.copy);
        ASSERT_TRUE(QFileInfo(kept).fileName().startsWith(QStringLiteral(".f.dat.old.")));

        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::Yes);
        prompter.answer(MsgBoxAnswer::OK);
        {
            const ActingAs owner(kOwner, kShared);
            ASSERT_TRUE(ReadRegularFile(file.path, rollback::kReadLimit));
        }
        ASSERT_EQ(prompter.titles(),
                  (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("Old Contents Kept!")}));
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(kept)) << question.toStdString();
        ASSERT_EQ(bytesOf(kept), file.old);
        file.makeRoom();
        const QString fDat = file.folder + QStringLiteral("/f.dat");
        if (renamed) {
            ASSERT_EQ(::rename(native(file.path).constData(), native(fDat).constData()), 0);
        }

        prompter.clear();
        {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(fDat, "saved\r\n");
            WriteFileAtomically(fDat, "saved again\r\n");
        }
        EXPECT_EQ(bytesOf(fDat), QByteArray("saved again\r\n"));
        EXPECT_EQ(bytesOf(kept), file.old);
        EXPECT_EQ(prompter.titles(), QStringList());
    }
}

// The yes stopped after the mark says where the copy is kept, after it is
// kept there, and after the mark comes off, for the owner's own copy (kept
// where it is) and another user's (kept aside): the copy holds the old
// contents where the question said, and the next open asks, saying what
// the mark says as its word and where the entries show the old contents
// are; its yes finishes the keeping (nothing is left to ask once the mark
// is off). A later save keeps the copy.
TEST(KeptCopy, AYesStoppedAtAnyStepLeavesTheNextOpenAskingWhereTheOldContentsAre)
{
    if (!canMountDisks())
        GTEST_SKIP() << "acting as other users on a memory disk needs the administrator's rights";
    struct Step {
        InPlaceWriteStep step;
        const char* what;
        bool asked;
    };
    const Step steps[] = {
        {InPlaceWriteStep::KeepMarked, "the mark says where", true},
        {InPlaceWriteStep::KeepDone, "the copy kept there", true},
        {InPlaceWriteStep::KeepMarkOff, "the mark off", false},
    };
    for (const bool another : {false, true}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(another ? "another user's copy, " : "the owner's copy, ") + step.what);
            SmallDisk disk("1m");
            const HalfWrittenOnAFullDisk file(disk, QStringLiteral("v.F02"), QStringLiteral("w.F02"),
                                              another ? kMember : kOwner, 0777);
            ASSERT_TRUE(file.killed);
            ASSERT_FALSE(file.copy.isEmpty());
            const QString kept = another ? keptAside(file.copy) : file.copy;
            ASSERT_TRUE(killedAt(step.step, [&] {
                ScriptedPrompter yes;
                yes.answer(MsgBoxAnswer::Yes);
                const ActingAs owner(kOwner, kShared);
                (void)ReadRegularFile(file.path, rollback::kReadLimit);
            }));
            const QByteArray asItIs = bytesOf(file.path);

            ScriptedPrompter prompter;
            prompter.answer(MsgBoxAnswer::Yes);
            prompter.answer(MsgBoxAnswer::OK);
            std::optional<QByteArray> read;
            {
                const ActingAs owner(kOwner, kShared);
                read = ReadRegularFile(file.path, rollback::kReadLimit);
            }
            EXPECT_EQ(read, std::optional<QByteArray>(asItIs));
            EXPECT_EQ(bytesOf(kept), file.old);
            EXPECT_FALSE(hasMark(file.path));
            if (step.asked) {
                ASSERT_FALSE(prompter.boxes().isEmpty());
                EXPECT_EQ(prompter.titles().front(), QStringLiteral("File Not Restored!"));
                const QString question = prompter.boxes().front().prompt;
                EXPECT_TRUE(question.contains(QStringLiteral("its mark says that a yes of yours began to keep")))
                    << question.toStdString();
                EXPECT_TRUE(question.contains(kept)) << question.toStdString();
            } else {
                EXPECT_EQ(prompter.titles(), QStringList());
            }
            file.makeRoom();
            prompter.clear();
            {
                const ActingAs owner(kOwner, kShared);
                WriteFileAtomically(file.path, "saved\r\n");
            }
            EXPECT_EQ(bytesOf(file.path), QByteArray("saved\r\n"));
            EXPECT_EQ(bytesOf(kept), file.old);
            EXPECT_EQ(prompter.titles(), QStringList());
        }
    }
}

// In a sticky folder the owner may neither take another user's copy over
// nor move it: the question says so before the yes, which opens the file
// as it is and takes the mark off, leaving the copy where it stands, its
// tag and all; the next change saves without a word, and the copy stays.
TEST(KeptCopy, ACopyKeptNowhereIsSaidSoBeforeTheYesAndLeftWhereItStands)
{
    if (!canMountDisks())
        GTEST_SKIP() << "acting as other users on a memory disk needs the administrator's rights";
    SmallDisk disk("1m");
    const HalfWrittenOnAFullDisk file(disk, QStringLiteral("v.F02"), QStringLiteral("w.F02"), kMember, 01777);
    ASSERT_TRUE(file.killed);
    ASSERT_FALSE(file.copy.isEmpty());
    const QByteArray tag = attributeOf(file.copy, kSaveHelperTag);

    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::Yes);
    prompter.answer(MsgBoxAnswer::OK);
    {
        const ActingAs owner(kOwner, kShared);
        ASSERT_TRUE(ReadRegularFile(file.path, rollback::kReadLimit));
    }
    ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
    const QString question = prompter.boxes().front().prompt;
    EXPECT_TRUE(question.contains(file.copy)) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("takes the mark off where this user may, leaving the copy")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("where it stands"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("keeps the copy"))) << question.toStdString();
    EXPECT_FALSE(hasMark(file.path));

    file.makeRoom();
    prompter.clear();
    {
        const ActingAs owner(kOwner, kShared);
        WriteFileAtomically(file.path, ReadRegularFile(file.path, rollback::kReadLimit).value() + "added\r\n");
    }
    EXPECT_EQ(prompter.titles(), QStringList());
    EXPECT_EQ(bytesOf(file.copy), file.old);
    EXPECT_EQ(attributeOf(file.copy, kSaveHelperTag), tag);
}

// Turns the disk at `point` read-only when the question is asked, as an
// administrator may while the user reads it.
class ReadOnlyAtTheQuestion : public ScriptedPrompter {
public:
    explicit ReadOnlyAtTheQuestion(QString point) : point_(std::move(point)) {}
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override
    {
        if (boxes().isEmpty())
            remounted_ = ::mount("tmpfs", native(point_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
        return ScriptedPrompter::MsgBox(prompt, buttonsAndIcon, title);
    }
    bool remounted() const { return remounted_; }

private:
    QString point_;
    bool remounted_ = false;
};

// The disk turns read-only while the question about the owner's copy is on
// screen: the yes opens the file as it is, and a box says that its mark
// and the copy are left as they are, and why; both stay untouched.
TEST(KeptCopy, AYesThatCannotKeepItsPromiseSaysWhy)
{
    if (!canMountDisks())
        GTEST_SKIP() << "acting as other users on a memory disk needs the administrator's rights";
    SmallDisk disk("1m");
    const HalfWrittenOnAFullDisk file(disk, QStringLiteral("v.F02"), QStringLiteral("w.F02"), kOwner, 0777);
    ASSERT_TRUE(file.killed);
    ASSERT_FALSE(file.copy.isEmpty());
    const QByteArray mark = attributeOf(file.path, kInterruptedSaveMark);
    const QByteArray tag = attributeOf(file.copy, kSaveHelperTag);

    ReadOnlyAtTheQuestion prompter(disk.dir().path());
    prompter.answer(MsgBoxAnswer::Yes);
    prompter.answer(MsgBoxAnswer::OK);
    std::optional<QByteArray> read;
    {
        const ActingAs owner(kOwner, kShared);
        read = ReadRegularFile(file.path, rollback::kReadLimit);
    }
    ASSERT_TRUE(prompter.remounted());
    EXPECT_EQ(read, std::optional<QByteArray>(bytesOf(file.path)));
    ASSERT_EQ(prompter.titles(), (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
    EXPECT_TRUE(prompter.boxes().front().prompt.contains(QStringLiteral("keeps the copy")))
        << prompter.boxes().front().prompt.toStdString();
    const QString told = prompter.boxes().back().prompt;
    EXPECT_TRUE(told.contains(QStringLiteral("its mark and every file beside it are left as they are")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("read-only"))) << told.toStdString();
    EXPECT_EQ(attributeOf(file.path, kInterruptedSaveMark), mark);
    EXPECT_EQ(attributeOf(file.copy, kSaveHelperTag), tag);
    EXPECT_EQ(bytesOf(file.copy), file.old);
}

// A copy renamed to the name a kept copy takes while its mark stayed on
// (a yes stopped there by a save of an earlier version, whose marks pin
// nothing, or of this one): the next open finds it there and the question
// says where the old contents are, not that the copy is gone.
TEST(KeptCopy, AnOpenThatFindsTheCopyGoneLooksUnderItsKeptName)
{
    for (const bool pinned : {true, false}) {
        SCOPED_TRACE(pinned ? "a mark that pins its copy" : "a mark of an earlier version");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        writeBytes(path, linesFrom(1, 500));
        hardLink(path, dir.filePath(QStringLiteral("w.F02")));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(9000, 500)); }));
        InterruptedMark mark;
        ASSERT_TRUE(InterruptedMark::decode(attributeOf(path, kInterruptedSaveMark), mark));
        ASSERT_TRUE(mark.pin);
        if (!pinned) {
            mark.pin.reset();
            rollback::setMark(path, mark.encoded());
        }
        const QString copy = QFile::decodeName(mark.folder + '/' + mark.copyName);
        const QString kept = QFile::decodeName(mark.folder + '/' + mark.keptAsideName());
        ASSERT_EQ(::rename(native(copy).constData(), native(kept).constData()), 0);

        ScriptedPrompter prompter;
        EXPECT_FALSE(rollback::openAnswering(path, MsgBoxAnswer::No, prompter));
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(kept)) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("kept it for you"))) << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("is gone"))) << question.toStdString();
        EXPECT_EQ(bytesOf(kept), linesFrom(1, 500));
    }
}

}  // namespace keptcopy
