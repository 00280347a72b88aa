// The atomic writer keeps the file what it was: the file a link leads to
// whatever the bytes of its name, the file that was checked even while a
// folder on the path is swapped for a link, its owner, group and mode, and
// its other names (hard links). Where a new file cannot keep them, the file
// is written in place, and a write that fails there leaves the old bytes.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "tests/support/errornumber.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/latin1links.h"
#include "tests/support/qstringprint.h"
#include "tests/support/swappedfolder.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList namesInFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

struct stat lstatOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

constexpr gid_t kSharedGroup = 4321;
constexpr uid_t kOwner = 1234;

}  // namespace

// The link names a file whose name is Latin-1: the writer writes that file,
// not a new one under the name's UTF-8 reading, and refuses the pipe and the
// device behind links of the same kind, naming them.
TEST(WriteFileAtomically, ALinkToALatin1NameWritesThatFile)
{
    Latin1Links links("1 \r\n");
    WriteFileAtomically(links.fileLink(), "2 \r\n");
    EXPECT_EQ(links.fileBytes(), QByteArray("2 \r\n"));
    EXPECT_TRUE(links.othersUnchanged());

    for (const QString& special : {links.pipeLink(), links.deviceLink()}) {
        if (special == links.deviceLink() && !links.hasDevice())
            continue;
        SCOPED_TRACE(special.toStdString());
        const BasicError error = errorOf([&] { WriteFileAtomically(special, "3 \r\n"); });
        EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
        EXPECT_TRUE(error.description().endsWith(QStringLiteral(" is no ordinary file")));
        EXPECT_TRUE(links.othersUnchanged());
    }
    // The reader and the lock take the same file.
    EXPECT_EQ(ReadRegularFile(links.fileLink(), 100), std::optional<QByteArray>("2 \r\n"));
    {
        const FileWriteLock lock(links.fileLink(), FileWriteLock::Kind::Removed, BasicError(70));
        // The lock file beside the Latin-1 file.
        EXPECT_EQ(links.namesBesideTargets(), (links.hasDevice() ? 3 : 2) + 1);
    }
    EXPECT_TRUE(links.othersUnchanged());
}

// A folder on the path swapped for a link to a folder holding a pipe of the
// same name, over and over while saves run: each save either writes the
// user's file or refuses the pipe; the pipe stays, no save waits on it, and
// no temporary file is left in either folder.
TEST(WriteFileAtomically, AFolderSwappedWhileSavingChangesNothingButTheUsersFile)
{
    SwappedFolder folders(QStringLiteral("scores.dat"), {SwappedFolder::Behind::Pipe});
    writeBytes(folders.userPath(), "0\r\n");
    int i = 0;
    const int written = folders.writeWhileSwapping(300, [&] {
        const QByteArray bytes = QByteArray::number(++i) + "\r\n";
        return errorNumberOf([&] { WriteFileAtomically(folders.userPath(), bytes); }) == 0;
    });

    EXPECT_EQ(folders.namesInUserFolder(), QStringList{QStringLiteral("scores.dat")});
    EXPECT_FALSE(folders.waitedOn());
    EXPECT_EQ(folders.specialsChanged(), QString());
    EXPECT_GT(written, 0);
}

// A file that is shared by a group and written by another member stays its
// owner's, with its group and mode: the member may write it, not take it.
// The administrator saving another user's file leaves it that user's.
TEST(WriteFileAtomically, AnotherUsersSaveKeepsTheOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs the administrator's rights";
    struct Case { const char* what; mode_t mode; bool byGroupMember; };
    const Case cases[] = {
        {"a group-shared file saved by another member of the group", 0664, true},
        {"another user's file saved by the administrator", 0644, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
        const QString path = dir.filePath(QStringLiteral("scores.dat"));
        writeBytes(path, "1\r\n");
        const QByteArray native = QFile::encodeName(path);
        ASSERT_EQ(::chown(native.constData(), kOwner, kSharedGroup), 0);
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        {
            std::optional<GroupMember> member;
            if (c.byGroupMember)
                member.emplace(kSharedGroup);
            WriteFileAtomically(path, "1\r\n2\r\n");
        }
        const struct stat after = lstatOf(path);
        EXPECT_EQ(bytesOf(path), QByteArray("1\r\n2\r\n"));
        EXPECT_EQ(after.st_uid, kOwner);
        EXPECT_EQ(after.st_gid, kSharedGroup);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(namesInFolder(dir.path()), QStringList{QStringLiteral("scores.dat")});
    }
}

// In a folder whose sticky bit lets only a file's owner replace it, another
// user who may write the file still saves it, in place.
TEST(WriteFileAtomically, AWritableFileInAStickyFolderIsSavedInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs the administrator's rights";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 01777);
    const QString path = dir.filePath(QStringLiteral("scores.dat"));
    writeBytes(path, "1\r\n");
    ::chown(QFile::encodeName(path).constData(), kOwner, kOwner);
    ::chmod(QFile::encodeName(path).constData(), 0666);
    {
        GroupMember other(kSharedGroup);
        WriteFileAtomically(path, "2\r\n");
    }
    EXPECT_EQ(bytesOf(path), QByteArray("2\r\n"));
    EXPECT_EQ(lstatOf(path).st_uid, kOwner);
    EXPECT_EQ(namesInFolder(dir.path()), QStringList{QStringLiteral("scores.dat")});
}

// A file with two names shows the new contents under both; a write that
// fails half-way (the disk full) leaves the old bytes under both, and no
// copy behind.
TEST(WriteFileAtomically, AFileWithTwoNamesKeepsThemBoth)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("scores.dat"));
    const QString second = dir.filePath(QStringLiteral("backup.dat"));
    writeBytes(first, "1\r\n");
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    WriteFileAtomically(first, "1\r\n2\r\n");
    EXPECT_EQ(bytesOf(first), QByteArray("1\r\n2\r\n"));
    EXPECT_EQ(bytesOf(second), QByteArray("1\r\n2\r\n"));
    EXPECT_EQ(lstatOf(first).st_ino, lstatOf(second).st_ino);

    const QByteArray old = QByteArray(3000, '1');
    WriteFileAtomically(second, old);
    BasicError error(0);
    {
        FileSizeLimit limit(4096);
        error = errorOf([&] { WriteFileAtomically(first, QByteArray(8192, '7')); });
    }
    EXPECT_EQ(error.number(), BasicError::DiskFull);
    EXPECT_EQ(bytesOf(first), old);
    EXPECT_EQ(bytesOf(second), old);
    EXPECT_EQ(namesInFolder(dir.path()),
              (QStringList{QStringLiteral("backup.dat"), QStringLiteral("scores.dat")}));
}

// Every link followed counts against the system's 40, those of the folders
// too: a chain of 40 links reached through a folder link is 41, which the
// system refuses to open, and so does the writer.
TEST(WriteFileAtomically, LinksInFoldersCountAgainstTheSystemsLimit)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("real"));
    const QString file = dir.filePath(QStringLiteral("real/scores.dat"));
    writeBytes(file, "1\r\n");
    QString next = file;
    for (int i = 40; i >= 1; --i) {
        const QString link = dir.filePath(QStringLiteral("real/l%1").arg(i));
        ASSERT_TRUE(QFile::link(next, link));
        next = link;
    }
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("folder"))));
    const QString throughFolder = dir.filePath(QStringLiteral("folder/l1"));
    ASSERT_EQ(::open(QFile::encodeName(throughFolder).constData(), O_RDONLY), -1);
    EXPECT_EQ(errno, ELOOP);
    const BasicError error = errorOf([&] { WriteFileAtomically(throughFolder, "2\r\n"); });
    EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
    EXPECT_EQ(bytesOf(file), QByteArray("1\r\n"));
    EXPECT_TRUE(ResolvedFile(throughFolder).loops());

    WriteFileAtomically(dir.filePath(QStringLiteral("real/l1")), "3\r\n");  // 40 links: allowed
    EXPECT_EQ(bytesOf(file), QByteArray("3\r\n"));
}
