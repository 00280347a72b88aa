// The atomic writer against what must hold whatever its steps: after a
// success the file holds exactly the new bytes and nothing else is left in
// the folder; after a failure the old bytes are still there, nothing else
// is, and the error carries the number Windows gives for the cause
// (76 path not found, 75 path/file access error, 61 disk full).

#include "platform/atomicfile.h"
#include "platform/basicerror.h"
#include "tests/support/filebytes.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

// The error a write throws; number 0 when it went through.
BasicError errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const BasicError& error) {
        return error;
    }
    return BasicError(0, QStringLiteral("no error"));
}

// While alive, no file of this process may grow past `bytes`: a write
// beyond fails as on a full disk (EFBIG) instead of stopping the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_ {};
    void (*oldHandler_)(int) = nullptr;
};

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
    EXPECT_EQ(error.description(), QStringLiteral("Permission denied"));  // the system's text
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
