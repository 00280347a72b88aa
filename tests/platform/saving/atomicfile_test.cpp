// The atomic writer against what must hold whatever its steps: after a
// success the file holds exactly the new bytes and nothing else is left in
// the folder; after a failure the old bytes are still there, nothing else
// is, and the error carries the number Windows gives for the cause
// (76 path not found, 75 path/file access error, 70 permission denied for
// a write-protected file, 61 disk full).

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "tests/support/errornumber.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/readonlymount.h"
#include "tests/support/speciallinks.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(WriteFileAtomically, ReplacesTheFileWholeAndLeavesNothingElse)
{
    struct Case { const char* what; bool existing; QByteArray old, replacement; };
    const Case cases[] = {
        {"a long old file by a short one: no tail stays", true, "1\r\n2\r\n3\r\n4\r\n", "9\r\n"},
        {"a short old file by a long one", true, "1\r\n", QByteArray(100000, 'x')},
        {"an old file by nothing", true, "1\r\n", ""},
        {"no old file: it is created", false, "", "5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scores.dat"));
        if (c.existing)
            writeBytes(path, c.old);
        WriteFileAtomically(path, c.replacement);
        EXPECT_EQ(bytesOf(path), c.replacement);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("scores.dat")});
    }
}

TEST(WriteFileAtomically, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    UnwritableFolder folder("1\r\n2\r\n");
    BasicError error(0);
    {
        WriteBarrier barrier;
        error = errorOf([&] { WriteFileAtomically(folder.oldFilePath(), "9\r\n"); });
    }
    EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
    // The file is writable: the folder is what cannot be written.
    EXPECT_EQ(error.description(), QStringLiteral("The folder ") + folder.folder()
                                       + QStringLiteral(" cannot be written"));
    EXPECT_EQ(folder.oldFileBytes(), QByteArray("1\r\n2\r\n"));
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("old.dat")});
}

TEST(WriteFileAtomically, APathWithoutItsFolderIsNotFound)
{
    struct Case { const char* what; const char* path; };
    const Case cases[] = {
        {"the folder does not exist", "no/such/scores.dat"},
        {"the folder is a file", "plain.txt/scores.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("plain.txt")), "plain");
        const BasicError error =
            errorOf([&] { WriteFileAtomically(dir.filePath(QLatin1String(c.path)), "9\r\n"); });
        EXPECT_EQ(error.number(), BasicError::PathNotFound);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("plain.txt")});
        EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("plain.txt"))), QByteArray("plain"));
    }
}

TEST(WriteFileAtomically, AWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.dat"));
    writeBytes(path, "1\r\n2\r\n");
    BasicError error(0);
    {
        FileSizeLimit limit(4096);
        error = errorOf([&] { WriteFileAtomically(path, QByteArray(8192, '7')); });
    }
    EXPECT_EQ(error.number(), BasicError::DiskFull);
    EXPECT_EQ(bytesOf(path), QByteArray("1\r\n2\r\n"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("scores.dat")});
}

TEST(WriteFileAtomically, ALinkKeepsPointingAtTheReplacedFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("scores.dat"));
    const QString link = dir.filePath(QStringLiteral("latest.dat"));
    writeBytes(file, "1\r\n");
    ASSERT_TRUE(QFile::link(file, link));
    WriteFileAtomically(link, "2\r\n");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    EXPECT_EQ(bytesOf(file), QByteArray("2\r\n"));
    EXPECT_EQ(entriesOf(dir.path()),
              (QStringList{QStringLiteral("latest.dat"), QStringLiteral("scores.dat")}));
}

// A rename replaces a file whatever its own permissions say; a file the
// user may not write is refused before anything is written, as Windows
// refuses a read-only file.
TEST(WriteFileAtomically, AWriteProtectedFileIsRefusedAndKept)
{
    struct Case { const char* what; mode_t mode; bool throughLink; bool asOtherUser; };
    const Case cases[] = {
        {"nobody may write the file, not even the administrator", 0444, false, false},
        {"the protected file is reached through a link", 0444, true, false},
        {"the file belongs to another user in a folder anyone may write", 0644, false, true},
    };
    // Only the administrator can touch a file as another user does.
    const bool asAdministrator = ::geteuid() == 0;
    for (const Case& c : cases) {
        if (c.asOtherUser && !asAdministrator)
            continue;
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
        const QString file = dir.filePath(QStringLiteral("scores.dat"));
        const QString link = dir.filePath(QStringLiteral("latest.dat"));
        writeBytes(file, "1\r\n");
        ::chmod(QFile::encodeName(file).constData(), c.mode);
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(file, link));
        }
        const QStringList before = entriesOf(dir.path());
        BasicError error(0);
        {
            std::optional<WriteBarrier> barrier;
            if (c.asOtherUser)
                barrier.emplace();
            error = errorOf([&] { WriteFileAtomically(c.throughLink ? link : file, "2\r\n"); });
        }
        EXPECT_EQ(error.number(), BasicError::PermissionDenied);
        EXPECT_EQ(bytesOf(file), QByteArray("1\r\n"));
        EXPECT_EQ(entriesOf(dir.path()), before);
        ::chmod(QFile::encodeName(file).constData(), 0644);
    }
    if (!asAdministrator)
        GTEST_SKIP() << "the file of another user needs the administrator's rights; the other cases passed";
}

// The new file is made beside the link's target, not beside the link: a
// link in a folder the user may not write still leads to its file.
TEST(WriteFileAtomically, ALinkIntoAnotherFolderIsReplacedInTheTargetsFolder)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString links = dir.filePath(QStringLiteral("links"));
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir(dir.path()).mkdir(QStringLiteral("links"));
    QDir(dir.path()).mkdir(QStringLiteral("data"));
    const QString file = data + QStringLiteral("/scores.dat");
    writeBytes(file, "1\r\n");
    ::chmod(QFile::encodeName(file).constData(), 0666);
    ASSERT_TRUE(QFile::link(file, links + QStringLiteral("/latest.dat")));
    ::chmod(QFile::encodeName(links).constData(), 0555);
    ::chmod(QFile::encodeName(data).constData(), 0777);
    {
        WriteBarrier barrier;
        WriteFileAtomically(links + QStringLiteral("/latest.dat"), "2\r\n");
    }
    ::chmod(QFile::encodeName(links).constData(), 0755);
    EXPECT_EQ(bytesOf(file), QByteArray("2\r\n"));
    EXPECT_EQ(QFileInfo(links + QStringLiteral("/latest.dat")).symLinkTarget(), file);
    EXPECT_EQ(entriesOf(data), QStringList{QStringLiteral("scores.dat")});
}

// Two links that point at each other lead to no file: renaming over the
// first would put a file where the user had a link.
TEST(WriteFileAtomically, ALinkLoopIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.dat"));
    const QString second = dir.filePath(QStringLiteral("second.dat"));
    ASSERT_TRUE(QFile::link(second, first));
    ASSERT_TRUE(QFile::link(first, second));
    const BasicError error = errorOf([&] { WriteFileAtomically(first, "2\r\n"); });
    EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
    EXPECT_EQ(error.description(), QStringLiteral("Too many levels of symbolic links"));
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_EQ(QFileInfo(first).symLinkTarget(), second);
    EXPECT_TRUE(QFileInfo(second).isSymLink());
    EXPECT_EQ(entriesOf(dir.path()),
              (QStringList{QStringLiteral("first.dat"), QStringLiteral("second.dat")}));
}

// A disk mounted read-only is Windows' write-protected disk: 70, permission
// denied, as the .docx writer gives it, for a new file and an old one alike.
TEST(WriteFileAtomically, ADiskMountedReadOnlyIsPermissionDenied)
{
    ReadOnlyMount disk("1\r\n");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system needs the administrator's rights";
    for (const QString& path : {disk.oldFilePath(), disk.folder() + QStringLiteral("/new.dat")}) {
        SCOPED_TRACE(path.toStdString());
        const BasicError error = errorOf([&] { WriteFileAtomically(path, "2\r\n"); });
        EXPECT_EQ(error.number(), BasicError::PermissionDenied);
        EXPECT_EQ(bytesOf(disk.oldFilePath()), QByteArray("1\r\n"));
        EXPECT_EQ(entriesOf(disk.folder()), QStringList{QStringLiteral("old.dat")});
    }
}

// A link to a pipe or a device leads to no file the writer may replace:
// renaming over the node would put a file in the device's place, and
// writing into it would feed the device. Both are refused, naming the node.
TEST(WriteFileAtomically, APipeOrADeviceBehindALinkIsRefusedAndLeftAsItWas)
{
    SpecialLinks links;
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        const BasicError error = errorOf([&] { WriteFileAtomically(target.link, "2\r\n"); });
        EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
        EXPECT_EQ(error.description(), target.node + QStringLiteral(" is no ordinary file"));
        EXPECT_TRUE(links.unchanged(target));
        EXPECT_EQ(entriesOf(QFileInfo(target.node).absolutePath()).filter(QStringLiteral(".")
                                                                             + QFileInfo(target.node).fileName()),
                  QStringList{});
    }
}
