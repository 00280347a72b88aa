// The transformed-values file reached by names that change under it or that
// are not UTF-8: a save and an append act on the one file they found, and
// what keeps them from it is said in words that name the cause.

#include "programs/tesselin/transformedvalues.h"

#include "platform/basicerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/results/qstringprint.h"
#include "tests/support/errornumber.h"
#include "tests/support/latin1links.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

int lineCount(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return int(file.readAll().count('\n'));
}

}  // namespace

// A link to a Latin-1 name: the save and the append write that file, and a
// pipe or a device behind such a link is refused and left alone.
TEST(TransformedValues, ALinkToALatin1NameIsTheFileWritten)
{
    Latin1Links links("");
    SaveTransformedValues(links.fileLink(), {1.5}, 1);
    AppendTransformedValues(links.fileLink(), {2.25}, 1);
    EXPECT_EQ(links.fileBytes(), QByteArray(" 1.5 \r\n 2.25 \r\n"));
    for (const QString& special : {links.pipeLink(), links.deviceLink()}) {
        if (special == links.deviceLink() && !links.hasDevice())
            continue;
        SCOPED_TRACE(special.toStdString());
        EXPECT_NE(errorNumberOf([&] { SaveTransformedValues(special, {3.0}, 1); }), 0);
        EXPECT_NE(errorNumberOf([&] { AppendTransformedValues(special, {3.0}, 1); }), 0);
    }
    EXPECT_TRUE(links.othersUnchanged());
}

// The link is turned between two values files while appends run: each
// append reads and writes one file, so no line is lost or doubled.
TEST(AppendTransformedValues, ALinkTurnedBetweenTwoFilesLosesNoLine)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.F02"));
    const QString second = dir.filePath(QStringLiteral("second.F02"));
    SaveTransformedValues(first, {1.0}, 1);
    SaveTransformedValues(second, {2.0}, 1);
    const QString link = dir.filePath(QStringLiteral("v.F02"));
    ASSERT_TRUE(QFile::link(first, link));
    const QByteArray nativeLink = QFile::encodeName(link);
    const QByteArray turned = QFile::encodeName(dir.filePath(QStringLiteral("turned")));
    std::atomic<bool> stop = false;
    std::thread turner([&] {
        for (int i = 0; i < 20000 && !stop; ++i) {
            const QByteArray target = QFile::encodeName(i % 2 == 0 ? second : first);
            ::unlink(turned.constData());
            ::symlink(target.constData(), turned.constData());
            ::rename(turned.constData(), nativeLink.constData());
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    constexpr int kAppends = 300;
    int failed = 0;
    for (int i = 0; i < kAppends; ++i)
        failed += errorNumberOf([&] { AppendTransformedValues(link, {double(i)}, 1); }) != 0;
    stop = true;
    turner.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(lineCount(first) + lineCount(second), 2 + kAppends);
}

// Links that go round in a loop are said to do so, not that the file or its
// folder no longer exists; something at the lock file's name that is no
// ordinary file is named in the message that refuses the append.
TEST(AppendTransformedValues, SaysWhatKeepsItFromTheFile)
{
    QTemporaryDir dir;
    const QString loopA = dir.filePath(QStringLiteral("a.F02"));
    const QString loopB = dir.filePath(QStringLiteral("b.F02"));
    ASSERT_TRUE(QFile::link(loopB, loopA));
    ASSERT_TRUE(QFile::link(loopA, loopB));
    const QString folderA = dir.filePath(QStringLiteral("fa"));
    const QString folderB = dir.filePath(QStringLiteral("fb"));
    ASSERT_TRUE(QFile::link(folderB, folderA));
    ASSERT_TRUE(QFile::link(folderA, folderB));
    const QString values = dir.filePath(QStringLiteral("v.F02"));
    SaveTransformedValues(values, {1.0}, 1);
    const QString lock = dir.filePath(QStringLiteral(".v.F02.lock"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);

    struct Case { const char* what; QString path; int number; QString text; };
    const Case cases[] = {
        {"the file's links loop", loopA, BasicError::PathFileAccessError,
         QStringLiteral("The links to the file lead round in a loop.")},
        {"the folder's links loop", folderA + QStringLiteral("/v.F02"), BasicError::PathFileAccessError,
         QStringLiteral("The links to the folder of the file lead round in a loop.")},
        {"a pipe at the lock file's name", values, BasicError::PathFileAccessError,
         QStringLiteral("The lock file %1 cannot be used (%1 is no ordinary file)").arg(lock)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BasicError error = errorOf([&] { AppendTransformedValues(c.path, {2.0}, 1); });
        EXPECT_EQ(error.number(), c.number);
        EXPECT_EQ(error.description(), c.text);
    }
    EXPECT_EQ(lineCount(values), 1);
}

// A values file shared by a group, appended to by another member: it stays
// its owner's, with its group and mode, so that its owner can go on adding
// to it.
TEST(AppendTransformedValues, AnotherMemberOfTheGroupAppendingKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs the administrator's rights";
    constexpr uid_t kOwner = 1234;
    constexpr gid_t kGroup = 4321;
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString values = dir.filePath(QStringLiteral("v.F02"));
    SaveTransformedValues(values, {1.0}, 1);
    const QByteArray native = QFile::encodeName(values);
    ASSERT_EQ(::chown(native.constData(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(native.constData(), 0664), 0);
    int number = 0;
    {
        const GroupMember member(kGroup);
        number = errorNumberOf([&] { AppendTransformedValues(values, {2.0}, 1); });
    }
    EXPECT_EQ(number, 0);
    struct stat after {};
    ::lstat(native.constData(), &after);
    EXPECT_EQ(after.st_uid, kOwner);
    EXPECT_EQ(after.st_gid, kGroup);
    EXPECT_EQ(after.st_mode & 07777, 0664);
    EXPECT_EQ(lineCount(values), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("v.F02")});
}
