// The transformed-values file: its proposed name, its number form, and what
// a save and an append leave on disk.

#include "programs/tesselin/transformedvalues.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/results/qstringprint.h"
#include "tests/support/readonlymount.h"
#include "tests/support/errornumber.h"
#include "tests/support/foldedlinks.h"
#include "tests/support/speciallinks.h"
#include "tests/support/twowriters.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

TEST(TransformedValuesExtension, DegreeInTwoDigitsOrMon)
{
    EXPECT_EQ(TransformedValuesExtension(true, false, 5), QStringLiteral("F05"));
    EXPECT_EQ(TransformedValuesExtension(true, false, 12), QStringLiteral("F12"));
    EXPECT_EQ(TransformedValuesExtension(false, true, 3), QStringLiteral("Mon"));
    EXPECT_EQ(TransformedValuesExtension(true, true, 5), QStringLiteral("Mon"));
}

TEST(ProposedTransformedValuesName, ReplacesTheFileNamesExtensionOnly)
{
    struct Case {
        const char* data;
        const char* saved;
        const char* extension;
        const char* proposed;
    } const cases[] = {
        {"/data/exp.dat", "", "F05", "/data/exp.F05"},
        {"/data/exp", "", "F05", "/data/exp.F05"},
        {"/my.data/exp.dat", "", "F05", "/my.data/exp.F05"},  // the folder's dot stays
        {"/data/exp.v2.dat", "", "F05", "/data/exp.F05"},     // the name's first dot
        {"/other/old.dat", "/data/set1.dat", "Mon", "/data/set1.Mon"},
        {"", "", "F05", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedTransformedValuesName(QString::fromLatin1(c.data), QString::fromLatin1(c.saved),
                                                QString::fromLatin1(c.extension)),
                  QString::fromLatin1(c.proposed))
            << c.data;
}

TEST(RoundToThousandths, HalvesGoUp)
{
    EXPECT_DOUBLE_EQ(RoundToThousandths(1.23449), 1.234);
    EXPECT_DOUBLE_EQ(RoundToThousandths(1.23451), 1.235);
    EXPECT_DOUBLE_EQ(RoundToThousandths(-1.23451), -1.235);
    EXPECT_DOUBLE_EQ(RoundToThousandths(-1.23449), -1.234);
    EXPECT_DOUBLE_EQ(RoundToThousandths(-0.0004), 0.0);
}

TEST(TransformedValueLine, GeneralFormWithBlanks)
{
    EXPECT_EQ(TransformedValueLine(12.345), QStringLiteral(" 12.345 \r\n"));
    EXPECT_EQ(TransformedValueLine(3), QStringLiteral(" 3 \r\n"));
    EXPECT_EQ(TransformedValueLine(0.25), QStringLiteral(" .25 \r\n"));
    EXPECT_EQ(TransformedValueLine(-1.5), QStringLiteral("-1.5 \r\n"));
    EXPECT_EQ(TransformedValueLine(0), QStringLiteral(" 0 \r\n"));
    setDecimalSeparator(QLatin1Char(','));
    const QString comma = TransformedValueLine(12.345);
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(comma, QStringLiteral(" 12,345 \r\n"));
}

TEST(SaveTransformedValues, RoundedLinesThenUnroundedAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exp.F05"));
    SaveTransformedValues(path, {12.34549, -0.0004, 3, 99}, 3);  // only NumScores values
    EXPECT_EQ(contents(path), QByteArray(" 12.345 \r\n 0 \r\n 3 \r\n"));
    AppendTransformedValues(path, {0.1234567, -2.5}, 2);
    EXPECT_EQ(contents(path), QByteArray(" 12.345 \r\n 0 \r\n 3 \r\n .1234567 \r\n-2.5 \r\n"));
    SaveTransformedValues(path, {1.5}, 1);  // a new save replaces the file
    EXPECT_EQ(contents(path), QByteArray(" 1.5 \r\n"));
}

TEST(SaveTransformedValues, FailuresAreReportedNotHidden)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/exp.F05"));
    EXPECT_THROW(SaveTransformedValues(missingFolder, {1.0}, 1), BasicError);
    EXPECT_FALSE(QFile::exists(missingFolder));
    try {
        AppendTransformedValues(dir.filePath(QStringLiteral("moved.F05")), {1.0}, 1);
        ADD_FAILURE() << "appending to a missing file must fail";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.number(), BasicError::FileNotFound);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("moved.F05"))));
}

// A folder taken away before the append is Windows' "path not found", as
// for every other file the program writes.
TEST(AppendTransformedValues, AFolderThatIsGoneIsPathNotFound)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("results"));
    const QString path = dir.filePath(QStringLiteral("results/exp.F05"));
    SaveTransformedValues(path, {1.0}, 1);
    QDir(dir.filePath(QStringLiteral("results"))).removeRecursively();
    int number = 0;
    try {
        AppendTransformedValues(path, {2.0}, 1);
    } catch (const BasicError& error) {
        number = error.number();
    }
    EXPECT_EQ(number, BasicError::PathNotFound);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("results"))));
}

TEST(AppendTransformedValues, AFileThatMayNotBeChangedIsRefusedAndKept)
{
    UnwritableFolder folder(" 1 \r\n");
    BasicError error(0);
    {
        WriteBarrier barrier;
        try {
            AppendTransformedValues(folder.oldFilePath(), {2.0}, 1);
        } catch (const BasicError& thrown) {
            error = thrown;
        }
    }
    EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
    EXPECT_EQ(error.description(), QStringLiteral("The folder ") + folder.folder()
                                       + QStringLiteral(" cannot be written"));
    EXPECT_EQ(folder.oldFileBytes(), QByteArray(" 1 \r\n"));
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("old.dat")});
}

// Appending to a file nobody may write is refused as saving over it is:
// 70, permission denied, for the administrator too; the file stays.
TEST(AppendTransformedValues, AReadOnlyFileGivesTheNumberASaveGives)
{
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "an ordinary user" : "this user (the administrator in CI)");
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
        const QString path = dir.filePath(QStringLiteral("exp.F05"));
        SaveTransformedValues(path, {1.0}, 1);
        const QByteArray before = contents(path);
        ::chmod(QFile::encodeName(path).constData(), 0444);
        int saved = 0;
        int appended = 0;
        {
            std::optional<WriteBarrier> barrier;
            if (otherUser)
                barrier.emplace();
            saved = errorNumberOf([&] { SaveTransformedValues(path, {2.0}, 1); });
            appended = errorNumberOf([&] { AppendTransformedValues(path, {2.0}, 1); });
        }
        EXPECT_EQ(saved, BasicError::PermissionDenied);
        EXPECT_EQ(appended, BasicError::PermissionDenied);
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"exp.F05"});
    }
}

// A disk mounted read-only is Windows' write-protected disk, 70, for the
// save and the append alike, as for the data files and the .docx files.
TEST(AppendTransformedValues, ADiskMountedReadOnlyGivesTheNumberASaveGives)
{
    ReadOnlyMount disk(" 1 \r\n");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system needs the administrator's rights";
    EXPECT_EQ(errorNumberOf([&] { SaveTransformedValues(disk.oldFilePath(), {2.0}, 1); }),
              BasicError::PermissionDenied);
    EXPECT_EQ(errorNumberOf([&] { AppendTransformedValues(disk.oldFilePath(), {2.0}, 1); }),
              BasicError::PermissionDenied);
    EXPECT_EQ(contents(disk.oldFilePath()), QByteArray(" 1 \r\n"));
}

// A pipe and a device node behind a link are no values file. A save is
// refused with 75 and a reason that names the node; an append reads the
// file first, as a data file is read, and is refused with the "no ordinary
// file" reason. Neither replaces, feeds or waits on the node.
TEST(TransformedValues, APipeOrADeviceBehindALinkIsLeftAsItWas)
{
    SpecialLinks links;
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        const BasicError saved = errorOf([&] { SaveTransformedValues(target.link, {2.0}, 1); });
        EXPECT_EQ(saved.number(), BasicError::PathFileAccessError);
        EXPECT_EQ(saved.description(), target.node + QStringLiteral(" is no ordinary file"));
        const BasicError appended = errorOf([&] { AppendTransformedValues(target.link, {2.0}, 1); });
        EXPECT_EQ(appended.number(), BasicError::PathFileAccessError);
        EXPECT_TRUE(appended.description().contains(QStringLiteral("no ordinary file")));
        EXPECT_TRUE(links.unchanged(target));
    }
}

// A values file reached through a folder link and a link whose text climbs
// with "..": the append and the save change the file the system opens
// there, and the unrelated file that the link's text seems to name stays
// as it was.
TEST(TransformedValues, AFileBehindAFolderLinkAndALinkWithDotsIsTheOneWritten)
{
    const FoldedLinks links(QStringLiteral("v.F02"), " 1 \r\n");
    AppendTransformedValues(links.linkedPath(), {2.0}, 1);
    EXPECT_EQ(links.userBytes(), QByteArray(" 1 \r\n 2 \r\n"));
    SaveTransformedValues(links.linkedPath(), {3.0}, 1);
    EXPECT_EQ(links.userBytes(), QByteArray(" 3 \r\n"));
    EXPECT_TRUE(links.unrelatedUnchanged());
    EXPECT_TRUE(QFileInfo(links.otherLinkedPath()).isSymLink());
}

namespace {

// Two copies of the program appending `appends` single values each to one
// file, the first through `first`, the second through `second`, each after
// `setUp`; true when every append went through.
bool appendInTwoProcesses(const QString& first, const QString& second, int appends,
                          const std::function<bool(int writer)>& setUp = {})
{
    const double values[] = {7.0, 8.0};
    const QString paths[] = {first, second};
    return RunInTwoProcesses([&](int writer) {
        if (setUp && !setUp(writer))
            return false;
        for (int i = 0; i < appends; ++i)
            if (errorOf([&] { AppendTransformedValues(paths[writer], {values[writer]}, 1); }).number()
                != 0)
                return false;
        return true;
    });
}

void expectEveryLine(const QByteArray& written, int appends)
{
    EXPECT_EQ(written.count("\r\n"), 3 + 2 * appends);
    EXPECT_EQ(written.count(" 7 \r\n"), appends);
    EXPECT_EQ(written.count(" 8 \r\n"), appends);
}

}  // namespace

// Two copies of the program appending to one file at the same moment, 100
// single values each: every append reads the file and writes it back whole,
// so without turns one would write over lines the other had just added.
TEST(AppendTransformedValues, TwoProgramsAppendingAtOnceLoseNoLine)
{
    constexpr int kAppends = 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exp.F05"));
    SaveTransformedValues(path, {1, 2, 3}, 3);
    EXPECT_TRUE(appendInTwoProcesses(path, path, kAppends));
    expectEveryLine(contents(path), kAppends);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("exp.F05")});
}

// The same, each copy reaching the file by a name of its own: one lock for
// the file, whatever the name.
TEST(AppendTransformedValues, TwoProgramsAppendingThroughTwoNamesLoseNoLine)
{
    constexpr int kAppends = 50;
    const FoldedLinks links(QStringLiteral("v.F02"), " 1 \r\n 2 \r\n 3 \r\n");
    const struct {
        const char* what;
        QString first, second;
    } cases[] = {
        {"two links", links.linkedPath(), links.otherLinkedPath()},
        {"a link and the file's own name", links.linkedPath(), links.userFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTransformedValues(links.userFile(), {1, 2, 3}, 3);
        EXPECT_TRUE(appendInTwoProcesses(c.first, c.second, kAppends));
        expectEveryLine(links.userBytes(), kAppends);
    }
    EXPECT_TRUE(links.unrelatedUnchanged());
}

// The same through two hard links of one file, in one folder and in two:
// the lock is the file's own, so it holds for every name of the file, and
// each append, written in place to keep the names together, loses and
// doubles nothing.
TEST(AppendTransformedValues, TwoProgramsAppendingThroughTwoHardLinksLoseNoLine)
{
    constexpr int kAppends = 25;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("other"));
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const QString links[] = {dir.filePath(QStringLiteral("w.F02")),
                             dir.filePath(QStringLiteral("other/v.F02"))};
    SaveTransformedValues(path, {1, 2, 3}, 3);
    for (const QString& link : links)
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        SaveTransformedValues(path, {1, 2, 3}, 3);
        EXPECT_TRUE(appendInTwoProcesses(path, link, kAppends));
        expectEveryLine(contents(link), kAppends);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("v.F02"), QStringLiteral("w.F02")}));
}

// Two users appending to a file both may write, in a folder both may write:
// the lock file the first one makes holds for the second as well. The
// second copy runs as the user "nobody".
TEST(AppendTransformedValues, TwoUsersAppendingAtOnceLoseNoLine)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a copy as another user needs the administrator's rights";
    constexpr int kAppends = 50;
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("shared.F05"));
    SaveTransformedValues(path, {1, 2, 3}, 3);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const mode_t mask = ::umask(022);  // the usual one: a new file is not writable by others
    EXPECT_TRUE(appendInTwoProcesses(path, path, kAppends, [](int writer) {
        return writer == 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
    }));
    ::umask(mask);
    expectEveryLine(contents(path), kAppends);
}
