// A write in place is a rollback journal: a writer killed in the middle of
// it leaves a copy of the old bytes that the next reader or writer puts
// back; a reader never reads half a file; one lock holds the file for every
// name; helper files fit beside the longest names; a replaced file keeps
// its access list and attributes; and a path names what the system would
// name.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/scriptedprompter.h"
#include "tests/support/errornumber.h"
#include "tests/support/filebytes.h"
#include "tests/support/inplacesave.h"
#include "tests/support/twowriters.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr uid_t kFileOwner = 1234;
constexpr gid_t kLabGroup = 4321;
constexpr qint64 kLimit = 64 * 1024 * 1024;
const BasicError kChangeBusy(BasicError::PermissionDenied, QStringLiteral("busy"));

// An access list (the system's stored form) giving `user` read and write
// beside the owner's rw, the group's r and others' r: a mask of rw.
QByteArray accessListGiving(uid_t user)
{
    return accessList({{0x01, 6}, {0x02, 6, user}, {0x04, 4}, {0x10, 6}, {0x20, 4}});
}

}  // namespace

// A writer killed once its copy is kept, or half-way through the new
// bytes, leaves the file marked and the copy beside it. The next program to
// open the file, to read it or to change it, puts the old bytes back, says
// so, and removes the copy and the mark; a change then builds on the old
// bytes, never on the half-written ones.
TEST(WriteInPlace, AKilledWriteIsPutBackByTheNextReaderOrWriter)
{
    const QByteArray old = linesFrom(1, 40000);
    const QByteArray written = linesFrom(100000, 50000);
    const QByteArray added = "added\r\n";
    for (const InPlaceWriteStep step : {InPlaceWriteStep::CopyKept, InPlaceWriteStep::HalfWritten}) {
        for (const bool byReader : {true, false}) {
            SCOPED_TRACE(std::string(step == InPlaceWriteStep::CopyKept ? "copy kept" : "half written")
                         + (byReader ? ", then read" : ", then changed"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("v.F02"));
            const QString other = dir.filePath(QStringLiteral("w.F02"));
            writeBytes(path, old);
            hardLink(path, other);  // two names: written in place
            ASSERT_TRUE(killedAt(step, [&] { WriteFileAtomically(path, written); }));
            EXPECT_TRUE(hasMark(path));
            EXPECT_EQ(namesBeside(dir.path()).size(), 3);  // the copy beside the two names
            if (step == InPlaceWriteStep::HalfWritten) {
                EXPECT_NE(bytesOf(path), old);
            }

            ScriptedPrompter prompter;
            prompter.answer(MsgBoxAnswer::OK);
            if (byReader) {
                EXPECT_EQ(ReadRegularFile(other, kLimit), std::optional<QByteArray>(old));
            } else {
                const FileWriteLock lock(other, FileWriteLock::Kind::Removed, kChangeBusy);
                const std::optional<QByteArray> before = ReadRegularFile(other, kLimit);
                ASSERT_TRUE(before);
                WriteFileAtomically(other, *before + added);
            }
            EXPECT_EQ(bytesOf(path), byReader ? old : old + added);
            EXPECT_FALSE(hasMark(path));
            EXPECT_EQ(namesBeside(dir.path()),
                      (QStringList{QStringLiteral("v.F02"), QStringLiteral("w.F02")}));
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
            EXPECT_TRUE(prompter.boxes().front().prompt.contains(path)
                        || prompter.boxes().front().prompt.contains(other));
        }
    }
}

// Another member of the file's group, killed while writing it in place,
// leaves a copy the file's owner may read, and the owner's next read puts
// the old bytes back and removes it.
TEST(WriteInPlace, ACopyOfAnotherUsersFileIsTheOwnersToReadAndRemove)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two other users needs the administrator's rights";
    QTemporaryDir dir;
    ::chmod(native(dir.path()).constData(), 0777);
    const QString path = dir.filePath(QStringLiteral("scores.dat"));
    const QByteArray old = linesFrom(1, 1000);
    writeBytes(path, old);
    ASSERT_EQ(::chown(native(path).constData(), kFileOwner, kLabGroup), 0);
    ASSERT_EQ(::chmod(native(path).constData(), 0660), 0);
    ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] {
        const GroupMember member(kLabGroup);
        WriteFileAtomically(path, linesFrom(5000, 3000));
    }));
    QStringList names = namesBeside(dir.path());
    names.removeOne(QStringLiteral("scores.dat"));
    ASSERT_EQ(names.size(), 1);
    const QString copy = dir.filePath(names.front());
    {
        const ActingAs owner(kFileOwner, kFileOwner);  // not of the shared group
        const int fd = ::open(native(copy).constData(), O_RDONLY);
        EXPECT_GE(fd, 0) << "the owner cannot read the copy";
        if (fd >= 0)
            ::close(fd);
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(path, kLimit), std::optional<QByteArray>(old));
    }
    EXPECT_EQ(namesBeside(dir.path()), QStringList{QStringLiteral("scores.dat")});
    struct stat after {};
    ::stat(native(path).constData(), &after);
    EXPECT_EQ(after.st_uid, kFileOwner);
    EXPECT_EQ(after.st_mode & 07777, mode_t(0660));
}

// While another program writes a file in place again and again, slowly,
// every read gets one whole version of it, never half of each. The writer
// waits for a read to end after each of its writes, so that however busy
// the machine, the reads go on all through the writing.
TEST(WriteInPlace, AReaderNeverSeesHalfAFile)
{
    constexpr int kWrites = 24;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const QByteArray versions[] = {QByteArray(256 * 1024, 'a'), QByteArray(256 * 1024, 'b')};
    writeBytes(path, versions[0]);
    hardLink(path, dir.filePath(QStringLiteral("w.F02")));
    int readsEnded[2] = {-1, -1};
    ASSERT_EQ(::pipe(readsEnded), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(readsEnded[1]);
        SetInPlaceWriteObserver([](InPlaceWriteStep step) {
            if (step == InPlaceWriteStep::HalfWritten)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        for (int i = 1; i <= kWrites; ++i) {
            WriteFileAtomically(path, versions[i % 2]);
            char ended = 0;
            if (::read(readsEnded[0], &ended, 1) != 1)
                ::_exit(1);
        }
        ::_exit(0);
    }
    // The read end stays open here too, so that a read's note written after
    // the writer has ended finds the pipe still open. Notes that find the
    // pipe full are dropped: the writer has one waiting for each of its
    // writes, however many reads a fast reader makes.
    ASSERT_EQ(::fcntl(readsEnded[1], F_SETFL, O_NONBLOCK), 0);
    int reads = 0;
    int halves = 0;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        const std::optional<QByteArray> bytes = ReadRegularFile(path, kLimit);
        ++reads;
        if (!bytes || (*bytes != versions[0] && *bytes != versions[1]))
            ++halves;
        (void)::write(readsEnded[1], "r", 1);
    }
    ::close(readsEnded[0]);
    ::close(readsEnded[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GE(reads, kWrites);
    EXPECT_EQ(halves, 0) << "of " << reads << " reads";
}

// Names of 238, 248 and 255 bytes, the longest the system allows: a save
// makes and replaces the file, a write in place keeps its copy beside it, a
// change locks it against a second, and two programs adding to it lose
// nothing; nothing is left beside it.
TEST(WriteInPlace, TheLongestNamesSaveChangeAndLockLikeShortOnes)
{
    for (const int length : {238, 248, 255}) {
        SCOPED_TRACE(length);
        QTemporaryDir dir;
        const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".F02");
        const QString path = dir.filePath(name);
        WriteFileAtomically(path, "1 \r\n");
        WriteFileAtomically(path, "2 \r\n");
        EXPECT_EQ(bytesOf(path), QByteArray("2 \r\n"));
        {
            const FileWriteLock held(path, FileWriteLock::Kind::Removed, kChangeBusy);
            EXPECT_EQ(errorOf([&] {
                          FileWriteLock(path, FileWriteLock::Kind::Removed, kChangeBusy,
                                        std::chrono::milliseconds(50));
                      }).description(),
                      QStringLiteral("busy"));
        }
        const QString link = dir.filePath(QStringLiteral("h"));
        hardLink(path, link);
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten,
                             [&] { WriteFileAtomically(path, linesFrom(1, 5000)); }));
        EXPECT_TRUE(hasMark(path)) << "written in place without a copy";
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(path, kLimit), std::optional<QByteArray>("2 \r\n"));

        constexpr int kAppends = 15;
        EXPECT_TRUE(RunInTwoProcesses([&](int writer) {
            const QString through = writer == 0 ? path : link;
            for (int i = 0; i < kAppends; ++i) {
                const FileWriteLock lock(through, FileWriteLock::Kind::Removed, kChangeBusy);
                const std::optional<QByteArray> before = ReadRegularFile(through, kLimit);
                if (!before)
                    return false;
                WriteFileAtomically(through, *before + QByteArray::number(writer) + "\r\n");
            }
            return true;
        }));
        EXPECT_EQ(bytesOf(path).count('\n'), 1 + 2 * kAppends);
        EXPECT_EQ(namesBeside(dir.path()), (QStringList{QStringLiteral("h"), name}));
    }
}

// A file with an access-list entry for another user and an attribute of
// its own keeps both, and its mode, after its owner's save: no one gains
// access, and no one loses it.
TEST(WriteFileAtomically, AReplacedFileKeepsItsAccessListAndAttributes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    writeBytes(path, "1 \r\n");
    ::chmod(native(path).constData(), 0644);
    const QByteArray list = accessListGiving(65534);
    if (::setxattr(native(path).constData(), "system.posix_acl_access", list.constData(),
                   size_t(list.size()), 0)
        != 0)
        GTEST_SKIP() << "this file system keeps no access lists: " << strerror(errno);
    ASSERT_EQ(::setxattr(native(path).constData(), "user.note", "kept", 4, 0), 0);
    struct stat before {};
    ::stat(native(path).constData(), &before);
    const QByteArray listBefore = attributeOf(path, "system.posix_acl_access");

    WriteFileAtomically(path, "1 \r\n2 \r\n");

    struct stat after {};
    ::stat(native(path).constData(), &after);
    EXPECT_EQ(bytesOf(path), QByteArray("1 \r\n2 \r\n"));
    EXPECT_EQ(attributeOf(path, "system.posix_acl_access"), listBefore);
    EXPECT_EQ(attributeOf(path, "user.note"), QByteArray("kept"));
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(namesBeside(dir.path()), QStringList{QStringLiteral("v.F02")});
}

// A relative path is read from the current folder itself: with that folder
// removed, the save is refused and nothing is written at the root.
TEST(WriteFileAtomically, ARelativePathInARemovedFolderIsRefused)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(gone));
    const QString name = QStringLiteral("v-%1.F02").arg(::getpid());
    ASSERT_FALSE(QFile::exists(QStringLiteral("/") + name));
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(native(gone).constData()), 0);
    ASSERT_EQ(::rmdir(native(gone).constData()), 0);
    const BasicError refused = errorOf([&] { WriteFileAtomically(name, "1 \r\n"); });
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(refused.number(), BasicError::PathNotFound);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/") + name));
}

// In a current folder too deep to be named (a path longer than 4,096
// bytes), a relative path is saved there, not at the root.
TEST(WriteFileAtomically, ARelativePathInAFolderTooDeepToNameIsSavedThere)
{
    QTemporaryDir dir;
    const QByteArray part(200, 'd');
    int folder = ::open(native(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    for (int depth = 0; depth < 22; ++depth) {
        ASSERT_EQ(::mkdirat(folder, part.constData(), 0755), 0);
        const int deeper = ::openat(folder, part.constData(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = deeper;
    }
    const QString name = QStringLiteral("v-%1.F02").arg(::getpid());
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::fchdir(folder), 0);
    const int saved = errorNumberOf([&] { WriteFileAtomically(name, "1 \r\n"); });
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(saved, 0);
    struct stat info {};
    EXPECT_EQ(::fstatat(folder, native(name).constData(), &info, 0), 0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/") + name));
    ::unlinkat(folder, native(name).constData(), 0);
    ::close(folder);
    // QTemporaryDir removes the deep folders, whose paths it can no longer
    // give the system: they are removed here from the held folders.
    std::string path = native(dir.path()).toStdString();
    for (int depth = 22; depth > 0; --depth) {
        std::string parent = path;
        int at = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 1; i < depth; ++i) {
            const int next = ::openat(at, part.constData(), O_RDONLY | O_DIRECTORY);
            ::close(at);
            at = next;
        }
        ::unlinkat(at, part.constData(), AT_REMOVEDIR);
        ::close(at);
    }
}

// A path that ends in "/" names a folder, as the system reads it: "file/"
// does not write the file, and "new/" makes none.
TEST(WriteFileAtomically, APathEndingInASlashWritesNoFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("v.F02"));
    writeBytes(file, "1 \r\n");
    EXPECT_NE(errorNumberOf([&] { WriteFileAtomically(file + QLatin1Char('/'), "2 \r\n"); }), 0);
    EXPECT_NE(errorNumberOf([&] { WriteFileAtomically(dir.filePath(QStringLiteral("new/")), "2 \r\n"); }),
              0);
    EXPECT_EQ(bytesOf(file), QByteArray("1 \r\n"));
    EXPECT_EQ(namesBeside(dir.path()), QStringList{QStringLiteral("v.F02")});
}

// A file with two names that its owner may write but not read cannot have
// its old bytes kept aside: the save says so and leaves it as it was.
TEST(WriteFileAtomically, AWriteOnlyFileWithTwoNamesIsRefusedWithAReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs the administrator's rights";
    QTemporaryDir dir;
    ::chmod(native(dir.path()).constData(), 0777);
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    writeBytes(path, "1 \r\n");
    hardLink(path, dir.filePath(QStringLiteral("w.F02")));
    ::chown(native(path).constData(), 65534, 65534);
    ::chmod(native(path).constData(), 0200);
    BasicError refused(0);
    {
        const WriteBarrier asNobody;
        refused = errorOf([&] { WriteFileAtomically(path, "2 \r\n"); });
    }
    EXPECT_EQ(refused.number(), BasicError::PermissionDenied);
    EXPECT_TRUE(refused.description().contains(QStringLiteral("may write it but not read it")))
        << refused.description().toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("1 \r\n"));
    EXPECT_EQ(namesBeside(dir.path()), (QStringList{QStringLiteral("v.F02"), QStringLiteral("w.F02")}));
}
