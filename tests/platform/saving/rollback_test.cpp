// The rollback of a write in place trusts only its own copy: a mark that
// anyone who may write a file can set pulls no other file into it and
// removes nothing; a copy is no looser than its file; a killed save leaves
// nothing once the file is next changed; a mark that cannot be acted on
// lets the user open the file as it is; and no box waits for its answer
// while the file's lock is held.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/errornumber.h"
#include "tests/support/filebytes.h"
#include "tests/support/inplacesave.h"
#include "tests/support/readonlymount.h"
#include "tests/support/rollbackmarks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <sys/mount.h>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rollback;

namespace {

constexpr uid_t kOwnerId = 1234;
constexpr uid_t kPlanter = 2345;
constexpr uid_t kShutOut = 3456;
constexpr uid_t kGroupReader = 4567;
constexpr gid_t kFilesGroup = 4321;
constexpr gid_t kOtherGroup = 5432;
const BasicError kBusyChange(BasicError::PermissionDenied, QStringLiteral("busy"));
const QString kNotBacked = QStringLiteral("no copy of its old contents that this program made backs that mark");

bool asAdministrator()
{
    return ::geteuid() == 0;
}

}  // namespace

// A mark naming a file beside the marked one (a file of the opener's own,
// a huge sparse file, an old-style mark) pulls nothing into the file and
// removes nothing: the user is told that no copy of this program's backs
// the mark, and chooses to leave the file or to open it as it is.
TEST(Rollback, APlantedMarkPullsNothingInAndRemovesNothing)
{
    struct Case {
        const char* what;
        QByteArray named;  // the bytes of the named file; empty for the sparse one
        bool oldStyle;
    };
    const Case cases[] = {
        {"a file of the opener's own", "my private notes\r\n", false},
        {"a huge sparse file", {}, false},
        {"a mark in the older form", "my private notes\r\n", true},
    };
    for (const Case& c : cases) {
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == MsgBoxAnswer::Yes ? ", opened" : ", left"));
            QTemporaryDir dir;
            const QString shared = dir.filePath(QStringLiteral("shared.F02"));
            const QString named = dir.filePath(QStringLiteral("notes.txt"));
            writeBytes(shared, "1 \r\n2 \r\n");
            if (c.named.isEmpty()) {
                writeBytes(named, {});
                ASSERT_EQ(::truncate(native(named).constData(), off_t(6) << 30), 0);
            } else {
                writeBytes(named, c.named);
            }
            const QByteArray mark = c.oldStyle ? native(realFolder(dir)) + '\0' + "shared.F02\0notes.txt"
                                               : markNaming(realFolder(dir), QStringLiteral("notes.txt"));
            setMark(shared, mark);
            struct stat before {};
            ::stat(native(named).constData(), &before);

            ScriptedPrompter prompter;
            const std::optional<QByteArray> read = openAnswering(shared, answer, prompter);

            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(shared)) << question.toStdString();
            if (!c.oldStyle) {
                EXPECT_TRUE(question.contains(kNotBacked)) << question.toStdString();
            }
            EXPECT_EQ(bytesOf(shared), QByteArray("1 \r\n2 \r\n"));
            struct stat after {};
            ASSERT_EQ(::stat(native(named).constData(), &after), 0) << "the named file was removed";
            EXPECT_EQ(after.st_size, before.st_size);
            if (!c.named.isEmpty()) {
                EXPECT_EQ(bytesOf(named), c.named);
            }
            if (answer == MsgBoxAnswer::Yes) {
                EXPECT_EQ(read, std::optional<QByteArray>("1 \r\n2 \r\n"));
                EXPECT_FALSE(hasMark(shared));
            } else {
                EXPECT_FALSE(read);
                EXPECT_EQ(attributeOf(shared, kInterruptedSaveMark), mark);
            }
        }
    }
}

// A group member who may write a shared file, but not its folder, marks
// it naming the owner's private notes; the owner's save of the shared file
// takes nothing from the notes, leaves them where they are, and the member
// reads nothing of them in the shared file.
TEST(Rollback, AMarkSetByAnotherUserNamesTheOwnersNotesInVain)
{
    if (!asAdministrator())
        GTEST_SKIP() << "acting as two other users needs the administrator's rights";
    QTemporaryDir dir;
    ::chown(native(dir.path()).constData(), kOwnerId, kOwnerId);
    ::chmod(native(dir.path()).constData(), 0755);
    const QString shared = dir.filePath(QStringLiteral("shared.F02"));
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(shared, "1 \r\n");
    writeBytes(notes, "the owner's notes\r\n");
    ::chown(native(shared).constData(), kOwnerId, kFilesGroup);
    ::chmod(native(shared).constData(), 0660);
    ::chown(native(notes).constData(), kOwnerId, kOwnerId);
    ::chmod(native(notes).constData(), 0600);
    {
        const ActingAs member(kPlanter, kFilesGroup);
        setMark(shared, markNaming(realFolder(dir), QStringLiteral("notes.txt")));
    }
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::Yes);
    {
        const ActingAs owner(kOwnerId, kOwnerId);
        const FileWriteLock lock(shared, FileWriteLock::Kind::Removed, kBusyChange);
        const std::optional<QByteArray> before = ReadRegularFile(shared, kReadLimit);
        ASSERT_TRUE(before);
        WriteFileAtomically(shared, *before + "2 \r\n");
    }
    ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
    EXPECT_TRUE(prompter.boxes().front().prompt.contains(kNotBacked));
    EXPECT_EQ(bytesOf(shared), QByteArray("1 \r\n2 \r\n"));
    EXPECT_EQ(bytesOf(notes), QByteArray("the owner's notes\r\n"));
    EXPECT_FALSE(hasMark(shared));
}

// A copy kept while a file's access list shuts a user out, and its owning
// group has no access, shuts out that user and that group too, whoever
// wrote it (the owner, or a user the list lets write); the file's owner
// reads it, and no one but its writer may write it.
TEST(Rollback, ACopyAdmitsNoOneTheFileShutsOut)
{
    if (!asAdministrator())
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    constexpr uid_t kNamedWriter = 6543;
    for (const uid_t writer : {kOwnerId, kNamedWriter}) {
        SCOPED_TRACE(writer == kOwnerId ? "written by the owner" : "written by a named user");
        QTemporaryDir dir;
        ::chmod(native(dir.path()).constData(), 0777);
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        writeBytes(path, linesFrom(1, 2000));
        hardLink(path, dir.filePath(QStringLiteral("w.F02")));
        ::chown(native(path).constData(), kOwnerId, kFilesGroup);
        const QByteArray list = accessList({{0x01, 6},
                                            {0x02, 0, kShutOut},
                                            {0x02, 6, kNamedWriter},
                                            {0x04, 0},
                                            {0x10, 6},
                                            {0x20, 4}});
        if (::setxattr(native(path).constData(), "system.posix_acl_access", list.constData(),
                       size_t(list.size()), 0)
            != 0)
            GTEST_SKIP() << "this file system keeps no access lists";
        ASSERT_TRUE(killedAt(InPlaceWriteStep::CopyKept, [&] {
            const ActingAs acting(writer, writer == kOwnerId ? kOwnerId : kOtherGroup);
            WriteFileAtomically(path, linesFrom(9000, 10));
        }));
        QStringList names = namesBeside(dir.path());
        names.removeOne(QStringLiteral("v.F02"));
        names.removeOne(QStringLiteral("w.F02"));
        ASSERT_EQ(names.size(), 1);
        const QString copy = dir.filePath(names.front());
        const auto opens = [&](uid_t uid, gid_t gid, int flags) {
            const ActingAs acting(uid, gid);
            const int fd = ::open(native(copy).constData(), flags);
            if (fd >= 0)
                ::close(fd);
            return fd >= 0;
        };
        const gid_t writersGroup = writer == kOwnerId ? kOwnerId : kOtherGroup;
        EXPECT_FALSE(opens(kShutOut, kShutOut, O_RDONLY)) << "the user the file shuts out";
        EXPECT_FALSE(opens(kGroupReader, kFilesGroup, O_RDONLY)) << "the file's group";
        EXPECT_TRUE(opens(kGroupReader, kGroupReader, O_RDONLY)) << "everyone else reads the file";
        EXPECT_TRUE(opens(kOwnerId, kOwnerId, O_RDONLY)) << "the file's owner";
        EXPECT_FALSE(opens(kGroupReader, writersGroup, O_WRONLY)) << "the writer's group";
        for (const uid_t other : {kOwnerId, kNamedWriter, kGroupReader}) {
            if (other != writer) {
                EXPECT_FALSE(opens(other, other, O_WRONLY)) << other << " may write the copy";
            }
        }
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        {
            const ActingAs owner(kOwnerId, kOwnerId);
            EXPECT_EQ(ReadRegularFile(path, kReadLimit), std::optional<QByteArray>(linesFrom(1, 2000)));
        }
        EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
    }
}

// A save killed between making its copy and marking the file as being
// written, after writing all of it, or between removing its copy and its
// mark leaves the file whole; the next change removes what it left, and
// has nothing to tell the user. One killed half-way is put back.
TEST(Rollback, ASaveKilledBetweenItsStepsLeavesNothingAfterTheNextChange)
{
    const QByteArray old = linesFrom(1, 20000);
    const QByteArray written = linesFrom(50000, 30000);
    struct Case {
        InPlaceWriteStep step;
        const char* what;
        QByteArray whole;
        QStringList titles;
    };
    const Case cases[] = {
        {InPlaceWriteStep::CopyNamed, "copy named, file not yet marked as written", old, {}},
        {InPlaceWriteStep::HalfWritten, "half written", old, {QStringLiteral("File Restored!")}},
        {InPlaceWriteStep::Written, "all written, copy not yet removed", written, {}},
        {InPlaceWriteStep::CopyRemoved, "copy removed, mark not yet", written, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        const QString other = dir.filePath(QStringLiteral("w.F02"));
        writeBytes(path, old);
        hardLink(path, other);
        ASSERT_TRUE(killedAt(c.step, [&] { WriteFileAtomically(path, written); }));
        ScriptedPrompter prompter;
        for (int i = 0; i < c.titles.size(); ++i)
            prompter.answer(MsgBoxAnswer::OK);
        {
            const FileWriteLock lock(other, FileWriteLock::Kind::Removed, kBusyChange);
            const std::optional<QByteArray> before = ReadRegularFile(other, kReadLimit);
            ASSERT_TRUE(before);
            WriteFileAtomically(other, *before + "added\r\n");
        }
        EXPECT_EQ(bytesOf(path), c.whole + "added\r\n");
        EXPECT_FALSE(hasMark(path));
        EXPECT_EQ(namesBeside(dir.path()), (QStringList{QStringLiteral("v.F02"), QStringLiteral("w.F02")}));
        EXPECT_EQ(prompter.titles(), c.titles);
    }
}

// A temporary that a killed save left beside the file, tagged for it, is
// removed by the next save; a file that merely looks like one is not.
TEST(Rollback, TheNextSaveRemovesATemporaryAKilledSaveLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    writeBytes(path, "1 \r\n");
    FileStatus info;
    ASSERT_TRUE(info.readAt(AT_FDCWD, native(path).constData()));
    const QString left = dir.filePath(QStringLiteral(".v.F02.Ab12Cd"));
    const QString lookalike = dir.filePath(QStringLiteral(".v.F02.Zz99Yy"));
    writeBytes(left, "half");
    writeBytes(lookalike, "the user's own");
    HelperTag tag;
    tag.file = info.identity();
    tag.name = "v.F02";
    const QByteArray value = tag.encoded();
    ASSERT_EQ(::setxattr(native(left).constData(), kSaveHelperTag, value.constData(), size_t(value.size()), 0), 0);

    WriteFileAtomically(path, "2 \r\n");

    EXPECT_EQ(bytesOf(path), QByteArray("2 \r\n"));
    EXPECT_EQ(namesBeside(dir.path()), (QStringList{QStringLiteral(".v.F02.Zz99Yy"), QStringLiteral("v.F02")}));
    EXPECT_EQ(attributeOf(path, kSaveHelperTag), QByteArray());
}

// A marked file copied elsewhere (its copy proves nothing for the new file)
// and one whose copy is gone can be opened as it is when the user says
// yes, the mark taken off, and are left as they were on a no. A file moved
// on the same disk is still the file its copy was made for, and is put
// back.
TEST(Rollback, AMarkThatCannotBeActedOnLetsTheUserOpenTheFileAsItIs)
{
    enum class Fate { CopiedElsewhere, CopyGone, MovedOnTheDisk };
    for (const Fate fate : {Fate::CopiedElsewhere, Fate::CopyGone, Fate::MovedOnTheDisk}) {
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            if (fate == Fate::MovedOnTheDisk && answer == MsgBoxAnswer::No)
                continue;
            SCOPED_TRACE(std::to_string(int(fate)) + (answer == MsgBoxAnswer::Yes ? ", yes" : ", no"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("v.F02"));
            writeBytes(path, linesFrom(1, 5000));
            hardLink(path, dir.filePath(QStringLiteral("w.F02")));
            ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten,
                                 [&] { WriteFileAtomically(path, linesFrom(9000, 8000)); }));
            const QByteArray half = bytesOf(path);
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
            const QString moved = dir.filePath(QStringLiteral("elsewhere/v.F02"));
            if (fate == Fate::CopiedElsewhere) {
                writeBytes(moved, half);  // as a copy keeping its attributes makes it
                setMark(moved, attributeOf(path, kInterruptedSaveMark));
            } else if (fate == Fate::MovedOnTheDisk) {
                ASSERT_EQ(::rename(native(path).constData(), native(moved).constData()), 0);
            } else {
                QStringList names = namesBeside(dir.path());
                for (const QString& name : names) {
                    if (name.startsWith(QLatin1Char('.')))
                        QFile::remove(dir.filePath(name));
                }
                ASSERT_TRUE(QFile::rename(path, moved));
            }
            ScriptedPrompter prompter;
            if (fate == Fate::MovedOnTheDisk) {
                prompter.answer(MsgBoxAnswer::OK);
                EXPECT_EQ(ReadRegularFile(moved, kReadLimit), std::optional<QByteArray>(linesFrom(1, 5000)));
                EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
                continue;
            }
            const std::optional<QByteArray> read = openAnswering(moved, answer, prompter);
            EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            EXPECT_EQ(bytesOf(moved), half);
            if (answer == MsgBoxAnswer::Yes) {
                EXPECT_EQ(read, std::optional<QByteArray>(half));
                EXPECT_FALSE(hasMark(moved));
                prompter.clear();
                WriteFileAtomically(moved, "saved\r\n");  // no question now
                EXPECT_EQ(bytesOf(moved), QByteArray("saved\r\n"));
            } else {
                EXPECT_FALSE(read);
                EXPECT_TRUE(hasMark(moved));
                prompter.answer(MsgBoxAnswer::No);
                EXPECT_NE(errorNumberOf([&] { WriteFileAtomically(moved, "saved\r\n"); }), 0);
                EXPECT_EQ(bytesOf(moved), half);
            }
        }
    }
}

// A group member's copy, killed in a folder whose sticky bit lets only a
// file's owner remove it, is put back by the file's owner, who cannot
// remove it: the owner is told which file is left and that nothing needs
// it.
TEST(Rollback, ACopyTheOwnerCannotRemoveIsNamedToTheOwner)
{
    if (!asAdministrator())
        GTEST_SKIP() << "acting as two other users needs the administrator's rights";
    QTemporaryDir dir;
    ::chmod(native(dir.path()).constData(), 01777);
    const QString path = dir.filePath(QStringLiteral("scores.dat"));
    writeBytes(path, linesFrom(1, 1000));
    ::chown(native(path).constData(), kOwnerId, kFilesGroup);
    ::chmod(native(path).constData(), 0660);
    ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] {
        const ActingAs member(kPlanter, kFilesGroup);
        WriteFileAtomically(path, linesFrom(5000, 3000));
    }));
    QStringList left = namesBeside(dir.path());
    left.removeOne(QStringLiteral("scores.dat"));
    ASSERT_EQ(left.size(), 1);
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    prompter.answer(MsgBoxAnswer::OK);
    {
        const ActingAs owner(kOwnerId, kOwnerId);
        EXPECT_EQ(ReadRegularFile(path, kReadLimit), std::optional<QByteArray>(linesFrom(1, 1000)));
    }
    ASSERT_EQ(prompter.titles(),
              (QStringList{QStringLiteral("File Restored!"), QStringLiteral("Files Left Behind!")}));
    EXPECT_TRUE(prompter.boxes().back().prompt.contains(dir.filePath(left.front())))
        << prompter.boxes().back().prompt.toStdString();
    EXPECT_FALSE(hasMark(path));
}

namespace {

// A prompter that, as each box is shown, tries the file's lock from a
// descriptor of its own, as another program would.
class LockProbingPrompter : public ScriptedPrompter {
public:
    explicit LockProbingPrompter(QString path) : path_(std::move(path)) {}
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override
    {
        const int fd = ::open(native(path_).constData(), O_RDONLY);
        lockFree_.append(fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0);
        if (fd >= 0)
            ::close(fd);
        return ScriptedPrompter::MsgBox(prompt, buttonsAndIcon, title);
    }
    QList<bool> lockFree_;

private:
    QString path_;
};

}  // namespace

// "File Restored!" is shown once the file's lock is released, by a reader
// and by a change, so that another program can read the file while the box
// waits for its answer.
TEST(Rollback, TheRestoreIsToldOnceTheLockIsReleased)
{
    for (const bool byReader : {true, false}) {
        SCOPED_TRACE(byReader ? "read" : "changed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        writeBytes(path, linesFrom(1, 3000));
        hardLink(path, dir.filePath(QStringLiteral("w.F02")));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten,
                             [&] { WriteFileAtomically(path, linesFrom(7000, 3000)); }));
        LockProbingPrompter prompter(path);
        prompter.answer(MsgBoxAnswer::OK);
        if (byReader) {
            EXPECT_TRUE(ReadRegularFile(path, kReadLimit));
        } else {
            const FileWriteLock lock(path, FileWriteLock::Kind::Removed, kBusyChange);
            WriteFileAtomically(path, "1 \r\n");
        }
        EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
        EXPECT_EQ(prompter.lockFree_, QList<bool>{true});
    }
}

// On a disk mounted read-only, a marked file's reader says that the disk is
// read-only, and may open the file as it is.
TEST(Rollback, AMarkedFileOnAReadOnlyDiskSaysSo)
{
    QByteArray mark;
    ReadOnlyMount disk("1 \r\n", [&](const QString& path) {
        mark = markNaming(QFileInfo(path).absolutePath(), QStringLiteral(".old.dat.old.Ab12Cd"));
        ::setxattr(native(path).constData(), kInterruptedSaveMark, mark.constData(), size_t(mark.size()), 0);
    });
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a disk needs the administrator's rights";
    if (!hasMark(disk.oldFilePath()))
        GTEST_SKIP() << "this system's memory disks keep no marks";
    for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
        ScriptedPrompter prompter;
        const std::optional<QByteArray> read = openAnswering(disk.oldFilePath(), answer, prompter);
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(QStringLiteral("its disk is read-only")))
            << prompter.boxes().front().prompt.toStdString();
        EXPECT_EQ(read, answer == MsgBoxAnswer::Yes ? std::optional<QByteArray>("1 \r\n") : std::nullopt);
    }
}

// A second change of a file by the thread that already changes it is told
// at once that the file is busy, instead of waiting for its own lock.
TEST(Rollback, ASecondChangeByTheSameThreadIsBusyAtOnce)
{
    QTemporaryDir dir;
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "an existing file" : "a file not made yet");
        const QString path = dir.filePath(exists ? QStringLiteral("v.F02") : QStringLiteral("new.F02"));
        if (exists)
            writeBytes(path, "1 \r\n");
        const FileWriteLock held(path, FileWriteLock::Kind::Removed, kBusyChange);
        EXPECT_EQ(errorOf([&] {
                      FileWriteLock(path, FileWriteLock::Kind::Removed, kBusyChange, std::chrono::hours(1));
                  }).description(),
                  QStringLiteral("busy"));
    }
}

// In a folder whose path is nearly as long as the system allows, a file of
// a long name with two names is saved, or refused with a reason that names
// the path, never with a full disk on a disk with room.
TEST(Rollback, AFileInAVeryDeepFolderIsSavedOrRefusedWithItsReason)
{
    QTemporaryDir dir;
    QString folder = dir.path();
    while (native(folder).size() < 3940 - 210)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    folder += QLatin1Char('/') + QString(3940 - native(folder).size() - 1, QLatin1Char('e'));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_GE(native(folder).size(), 3930);
    const QString name = QString(120, QLatin1Char('n')) + QStringLiteral(".F02");
    const QString path = folder + QLatin1Char('/') + name;
    writeBytes(path, "1 \r\n");
    hardLink(path, folder + QStringLiteral("/w.F02"));
    const BasicError result = errorOf([&] { WriteFileAtomically(path, "2 \r\n"); });
    if (result.number() == 0) {
        EXPECT_EQ(bytesOf(path), QByteArray("2 \r\n"));
    } else {
        EXPECT_EQ(bytesOf(path), QByteArray("1 \r\n"));
        EXPECT_FALSE(result.description().contains(QStringLiteral("No space left")))
            << result.description().toStdString();
        EXPECT_TRUE(result.description().contains(QStringLiteral("path"))) << result.description().toStdString();
    }
    EXPECT_EQ(namesBeside(folder), (QStringList{name, QStringLiteral("w.F02")}));
}
