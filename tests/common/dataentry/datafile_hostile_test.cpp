// Data files that are no data files or hold what no score may be: a folder,
// a pipe or a device is refused unread, a file larger than any design can fill is
// refused before it is read, a nonzero score nearer 0 than a single can
// hold is refused like one beyond the range, and an imputed mark belongs to
// its own score.

#include "common/dataentry/datafile.h"
#include "platform/basic.h"
#include "tests/support/filebytes.h"
#include "tests/support/foldedlinks.h"
#include "tests/support/latin1links.h"
#include "tests/support/namedpipe.h"
#include "tests/support/separatorguard.h"
#include "tests/support/speciallinks.h"
#include "tests/support/unixsocket.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// Each is refused with what it is, naming the file a link leads to.
TEST(DataFile, AFolderAPipeADeviceOrASocketIsRefusedUnread)
{
    NamedPipe pipe("1\r\n2\r\n");
    const SpecialLinks links;
    const UnixSocket socket;
    ASSERT_TRUE(socket.bound());
    QTemporaryDir folder;
    const QString folderLink = folder.filePath(QStringLiteral("link.dat"));
    ASSERT_TRUE(QFile::link(folder.path(), folderLink));
    QList<std::pair<QString, QString>> cases{
        {pipe.path(), pipe.path() + QStringLiteral(" is no ordinary file")},
        {folder.path(), folder.path() + QStringLiteral(" is a folder")},
        {folderLink, folderLink + QStringLiteral(" is a folder")},
        {socket.path(), socket.path() + QStringLiteral(" is no ordinary file")}};
    for (const SpecialLinks::Target& target : links.targets())
        cases.append({target.link, target.node + QStringLiteral(" is no ordinary file")});
    for (const auto& [path, what] : std::as_const(cases)) {
        SCOPED_TRACE(what.toStdString());
        const DataFileContents read = ReadDataFile(path);
        EXPECT_TRUE(read.notDataFile);
        EXPECT_EQ(read.notDataFileText, what);
        EXPECT_TRUE(read.items.isEmpty());
        EXPECT_EQ(ReadDataFileBytes(path, DataFileExtent::FirstLine), std::nullopt);
    }
}

// 16352 scores of 250 characters each (a long decimal expansion) with their
// line ends are the most a design can ask for; a byte more is no data file.
TEST(DataFile, AFileLargerThanAnyDesignCanFillIsRefused)
{
    QTemporaryDir dir;
    const QString longest = dir.filePath(QStringLiteral("longest.dat"));
    const QByteArray score = "1." + QByteArray(248, '5') + "\r\n";
    writeBytes(longest, score.repeated(16352));
    const DataFileContents fits = ReadDataFile(longest);
    EXPECT_FALSE(fits.notDataFile);
    EXPECT_EQ(fits.badLine, 0);
    EXPECT_EQ(fits.items.size(), 16352);

    const QString larger = dir.filePath(QStringLiteral("larger.dat"));
    writeBytes(larger, QByteArray("1\r\n").repeated(2'000'000));  // 6 MB, two million scores
    const DataFileContents refused = ReadDataFile(larger);
    EXPECT_TRUE(refused.notDataFile);
    EXPECT_EQ(refused.notDataFileText, larger + QStringLiteral(" is too large for a data file"));
    EXPECT_TRUE(refused.items.isEmpty());
}

TEST(DataFile, OnlyTheFirstLineIsReadForTheFirstItem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.dat"));
    writeBytes(path, "\r\n  \r\nUnequal N\r\n 2 \r\n" + QByteArray("1\r\n").repeated(100'000));
    const std::optional<QByteArray> first = ReadDataFileBytes(path, DataFileExtent::FirstLine);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->startsWith("\r\n  \r\nUnequal N\r\n"));
    EXPECT_LE(first->size(), 65536);  // one piece of the file, not all of it
}

// The smallest normal single is 2^-126 = 1.17549435E-38; below it a single
// keeps fewer digits (1E-40 is held as 9.999946E-41) or none (1E-320 is 0).
TEST(DataFile, ANonzeroScoreNearerZeroThanASingleCanHoldIsRefused)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    const struct {
        std::string bytes;
        int badLine;
        const char* why;
    } cases[] = {
        {"1\r\n1e-320\r\n", 2, "below the double's normal range too"},
        {"1e-40\r\n", 1, "a subnormal single"},
        {"2\r\n3\r\n-1.1e-38\r\n", 3, "just below, negative"},
        {"1,1e-39\r\n", 1, "the second item of a line"},
        {"1.1754944e-38\r\n-1.2e-38\r\n0\r\n-0\r\n0e-400\r\n", 0, "the smallest normal, and zeros"},
        {"1\r\n1e-400\r\n", 2, "beyond the range of doubles toward 0"},
        {"1e400\r\n", 1, "beyond the range of doubles"},
        {"2,-1e400\r\n", 1, "the second item of a line, beyond the doubles"},
        {"0." + std::string(400, '0') + "\r\n", 0, "0 written with 400 zeros"},
        {"1\r\n-0." + std::string(400, '0') + "1\r\n", 2, "not 0, written with 400 zeros"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const DataFileContents read = ParseDataFile(QByteArray::fromStdString(c.bytes));
        EXPECT_EQ(read.badLine, c.badLine);
        EXPECT_EQ(read.outOfRange, c.badLine != 0);
    }
    DataFileContents bad;
    bad.badLine = 2;
    bad.badText = QStringLiteral("1e-320");
    bad.outOfRange = true;
    EXPECT_EQ(BadDataFileLineMessage(QStringLiteral("/d/x.dat"), bad),
              QStringLiteral("Line 2 of /d/x.dat, \"1e-320\", is a number beyond the range of "
                             "scores (-3.402823E+38 to 3.402823E+38, none nearer 0 than "
                             "1.175494E-38 but 0 itself).  The file cannot be read as a data "
                             "file; no score has been taken from it."));
}

TEST(DataFile, AnImputedMarkBelongsToItsOwnScore)
{
    const struct {
        const char* bytes;
        QList<bool> imputed;
        const char* why;
    } cases[] = {
        {"1,2I\r\n3\r\n", {false, true, false}, "only the second item of the line"},
        {"1I,2\r\n", {true, false}, "only the first"},
        {"1I, 2I\r\n", {true, true}, "each its own"},
        {"5 I\r\n", {true}, "a blank before the mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const DataFileContents read = ParseDataFile(QByteArray(c.bytes), DataFileMarks::Imputed);
        ASSERT_EQ(read.badLine, 0);
        QList<bool> imputed;
        for (const DataFileItem& item : read.items)
            imputed << item.imputed;
        EXPECT_EQ(imputed, c.imputed);
    }
    EXPECT_EQ(ParseDataFile("1,2I\r\n").badLine, 1);  // without marks "2I" is no number
}

TEST(DataFile, AMarkWithoutAScoreIsALineThatIsNotANumber)
{
    const struct {
        const char* bytes;
        int badLine;
        const char* badText;
    } cases[] = {
        {"1\r\nI\r\n2\r\n", 2, "I"},
        {"1\r\n2\r\n  I \r\n", 3, "  I "},
        {"1,I\r\n", 1, "1,I"},
        {"2II\r\n", 1, "2II"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badText);
        const DataFileContents read = ParseDataFile(QByteArray(c.bytes), DataFileMarks::Imputed);
        EXPECT_EQ(read.badLine, c.badLine);
        EXPECT_EQ(read.badText, QLatin1String(c.badText));
        EXPECT_FALSE(read.outOfRange);
    }
}

// A data file reached through a folder link and a link whose text climbs
// with "..": the save replaces the file the system opens there, the links
// stay, and the unrelated file the link's text seems to name is untouched.
TEST(DataFile, ASaveThroughAFolderLinkAndALinkWithDotsWritesTheFileOpened)
{
    const FoldedLinks links(QStringLiteral("v.dat"), "1\r\n2\r\n");
    WriteDataFile(links.linkedPath(), {QStringLiteral("3"), QStringLiteral("4.5")});
    EXPECT_EQ(links.userBytes(), QByteArray("3\r\n4.5\r\n"));
    EXPECT_EQ(ReadDataFile(links.linkedPath()).items.size(), 2);
    EXPECT_TRUE(links.unrelatedUnchanged());
    EXPECT_TRUE(QFileInfo(links.otherLinkedPath()).isSymLink());
}

// A link to a Latin-1 name: the data file is written into that file and
// read back from it; a pipe or a device behind such a link is refused.
TEST(DataFile, ALinkToALatin1NameIsTheFileWrittenAndRead)
{
    const Latin1Links links("", QStringLiteral("scores"), QStringLiteral(".dat"));
    WriteDataFile(links.fileLink(), {QStringLiteral("1.5"), QStringLiteral("2")});
    EXPECT_EQ(links.fileBytes(), QByteArray("1.5\r\n2\r\n"));
    EXPECT_EQ(ReadDataFile(links.fileLink()).items.size(), 2);
    for (const QString& special : {links.pipeLink(), links.deviceLink()}) {
        if (special == links.deviceLink() && !links.hasDevice())
            continue;
        SCOPED_TRACE(special.toStdString());
        EXPECT_THROW(WriteDataFile(special, {QStringLiteral("3")}), BasicError);
    }
    EXPECT_TRUE(links.othersUnchanged());
}
