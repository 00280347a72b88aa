// The write lock of a file: one lock for every name of the file and every
// user who may change it, and never anything but an ordinary lock file
// opened or removed.

#include "platform/saving/filewritelock.h"

#include "tests/support/errornumber.h"
#include "tests/support/foldedlinks.h"
#include "tests/support/speciallinks.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/stat.h>

namespace {

const BasicError kBusy(BasicError::PermissionDenied, QStringLiteral("busy"));
constexpr auto kShortWait = std::chrono::milliseconds(50);

void touch(const QString& path, mode_t mode)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

}  // namespace

// Every name of one file names one lock file, beside the file itself.
TEST(FileWriteLock, EveryNameOfAFileHasOneLock)
{
    const FoldedLinks links(QStringLiteral("v.F02"), "1\r\n");
    const QString userFolder = QFileInfo(links.userFile()).absolutePath();
    for (const FileWriteLock::Kind kind : {FileWriteLock::Kind::Removed, FileWriteLock::Kind::Kept}) {
        const QString lock = FileWriteLock::lockFilePath(links.userFile(), kind);
        EXPECT_EQ(QFileInfo(lock).absolutePath(), userFolder);
        EXPECT_EQ(FileWriteLock::lockFilePath(links.linkedPath(), kind), lock);
        EXPECT_EQ(FileWriteLock::lockFilePath(links.otherLinkedPath(), kind), lock);
    }
    const FileWriteLock held(links.linkedPath(), FileWriteLock::Kind::Removed, kBusy);
    EXPECT_EQ(errorOf([&] {
                  FileWriteLock(links.userFile(), FileWriteLock::Kind::Removed, kBusy, kShortWait);
              }).description(),
              QStringLiteral("busy"));
}

// A lock file made by one user, readable but not writable by another, locks
// for both: the second waits for the first. One the second may not even
// read is refused with a reason, never passed by.
TEST(FileWriteLock, AnotherUsersLockFileHoldsOrIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs the administrator's rights";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString path = dir.filePath(QStringLiteral("shared.F05"));
    touch(path, 0666);
    {
        const FileWriteLock held(path, FileWriteLock::Kind::Removed, kBusy);
        const WriteBarrier asAnotherUser;
        EXPECT_EQ(errorOf([&] {
                      FileWriteLock(path, FileWriteLock::Kind::Removed, kBusy, kShortWait);
                  }).description(),
                  QStringLiteral("busy"));
    }
    const QString lock = FileWriteLock::lockFilePath(path, FileWriteLock::Kind::Removed);
    touch(lock, 0600);
    const WriteBarrier asAnotherUser;
    const BasicError refused = errorOf([&] { FileWriteLock(path, FileWriteLock::Kind::Removed, kBusy); });
    EXPECT_EQ(refused.number(), BasicError::PathFileAccessError);
    EXPECT_TRUE(refused.description().contains(lock));
    EXPECT_TRUE(QFileInfo::exists(lock));
}

// A pipe or a device node (behind a link) at the lock file's name is not
// opened, not locked and not removed: the change is refused.
TEST(FileWriteLock, SomethingElseAtTheLockFilesNameIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    touch(path, 0644);
    const QString lockName = QFileInfo(FileWriteLock::lockFilePath(path, FileWriteLock::Kind::Removed)).fileName();
    // The links are made at the lock file's name itself.
    const SpecialLinks links(dir.path(), lockName.chopped(5), QStringLiteral(".lock"));
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        const QByteArray lockFile = QFile::encodeName(dir.filePath(lockName));
        ASSERT_EQ(::rename(QFile::encodeName(target.link).constData(), lockFile.constData()), 0);
        const BasicError refused = errorOf([&] { FileWriteLock(path, FileWriteLock::Kind::Removed, kBusy); });
        EXPECT_EQ(refused.number(), BasicError::PathFileAccessError);
        EXPECT_TRUE(QFileInfo(dir.filePath(lockName)).isSymLink());
        ASSERT_EQ(::rename(lockFile.constData(), QFile::encodeName(target.link).constData()), 0);
        EXPECT_TRUE(links.unchanged(target));
    }
}
