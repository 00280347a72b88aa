// The office suite the Word tests start writes its configuration and caches
// into the home folder it is given; the test program's own home keeps them
// out of the user's.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <pwd.h>
#include <unistd.h>

TEST(TestHome, IsATemporaryFolderThatHoldsEveryUserFolder)
{
    const QString home = qEnvironmentVariable("HOME");
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const QString accountHome = QString::fromLocal8Bit(account->pw_dir);
    EXPECT_NE(QFileInfo(home).canonicalFilePath(), QFileInfo(accountHome).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(home).canonicalFilePath().startsWith(QFileInfo(QDir::tempPath()).canonicalFilePath()))
        << home.toStdString();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"}) {
        SCOPED_TRACE(name);
        const QString folder = qEnvironmentVariable(name);
        EXPECT_TRUE(folder == home || folder.startsWith(home + QLatin1Char('/'))) << folder.toStdString();
    }
}
