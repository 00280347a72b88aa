#include "platform/saving/fileinuse.h"

#include "tests/support/readonlymount.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString writeFile(const SettingsSandbox& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

TEST(IsFileLocked, AFileNoOneHoldsIsFreeAndUntouched)
{
    SettingsSandbox dir;
    const QString path = writeFile(dir, QStringLiteral("report.docx"), "contents");
    EXPECT_FALSE(IsFileLocked(path));
    EXPECT_EQ(contentOf(path), QByteArray("contents"));
}

TEST(IsFileLocked, AMissingFileIsNotCreated)
{
    SettingsSandbox dir;
    const QString path = dir.filePath(QStringLiteral("missing.docx"));
    EXPECT_TRUE(IsFileLocked(path));  // it cannot be opened for writing
    EXPECT_FALSE(QFile::exists(path));
}

TEST(IsFileLocked, AFileLockedByAnotherProcessIsLocked)
{
    SettingsSandbox dir;
    const QString path = writeFile(dir, QStringLiteral("open.docx"), "x");
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other program: an ordinary write lock on the whole file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char ok = ::fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        char done;
        (void)!::read(release[0], &done, 1);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(IsFileLocked(path));
    (void)!::write(release[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_FALSE(IsFileLocked(path));  // free again once the other program let go
}

TEST(IsFileLocked, AnOfficeLockFileBesideTheDocumentMeansLocked)
{
    SettingsSandbox dir;
    const QString path = writeFile(dir, QStringLiteral("results.docx"), "x");
    writeFile(dir, QStringLiteral(".~lock.results.docx#"), "user");
    EXPECT_TRUE(IsFileLocked(path));
}

// A file that cannot be written is read-only, not locked by anyone: no one
// may write it (which holds for the administrator too), or it stands on a
// disk mounted read-only. A writable file, a folder and a missing name are
// not read-only.
TEST(IsFileReadOnly, TellsAFileThatCannotBeWrittenFromOneThatIsHeld)
{
    SettingsSandbox dir;
    const QString readOnly = writeFile(dir, QStringLiteral("report.docx"), "contents");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(IsFileReadOnly(readOnly));
    EXPECT_EQ(contentOf(readOnly), QByteArray("contents"));
    EXPECT_FALSE(IsFileReadOnly(writeFile(dir, QStringLiteral("free.docx"), "contents")));
    EXPECT_FALSE(IsFileReadOnly(dir.path()));
    EXPECT_FALSE(IsFileReadOnly(dir.filePath(QStringLiteral("missing.docx"))));

    const ReadOnlyMount disk("old");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system needs the administrator's rights";
    EXPECT_TRUE(IsFileReadOnly(disk.oldFilePath()));
}
