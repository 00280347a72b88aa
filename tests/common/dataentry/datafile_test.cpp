// The data file: written byte for byte as typed with CRLF line ends,
// read back with either line end and either decimal separator, refused
// line by line, and never half-written over an old file.

#include "common/dataentry/datafile.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "tests/support/filebytes.h"
#include "tests/support/errornumber.h"
#include "tests/support/unwritablefolder.h"
#include "tests/support/separatorguard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keeps just the numbers, in file order. The lists are compared with exact equality, so a score
// that lost even its last bit on the way would fail; text and line number are checked separately
// where they matter.
QList<double> valuesOf(const DataFileContents& contents)
{
    QList<double> values;
    for (const DataFileItem& item : contents.items)
        values << item.value;
    return values;
}

}  // namespace

TEST(DataFile, IsWrittenAsTypedWithCarriageReturnLineFeedAndReadBack)
{
    SeparatorGuard guard;
    // The parser is given no separator as an argument, yet its reading depends on this setting:
    // "1,2" holds two scores under the period and one under the comma. Tests whose input has
    // commas or decimals therefore set it first.
    setDecimalSeparator(QLatin1Char('.'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pilot.dat"));
    const QStringList typed{QStringLiteral("3.50"), QStringLiteral("-2"), QStringLiteral(".5"),
                            QStringLiteral("+7"), QStringLiteral("1E3")};
    WriteDataFile(path, typed);
    EXPECT_EQ(bytesOf(path), QByteArray("3.50\r\n-2\r\n.5\r\n+7\r\n1E3\r\n"));

    const DataFileContents read = ReadDataFile(path);
    EXPECT_EQ(read.badLine, 0);
    EXPECT_EQ(valuesOf(read), (QList<double>{3.5, -2, 0.5, 7, 1000}));
    QStringList texts;
    for (const DataFileItem& item : read.items)
        texts << item.text;
    // The text carries what the number cannot: 3.5 no longer shows the last zero of "3.50", nor 7
    // the sign of "+7". Saving from the values instead of the texts would change the file.
    EXPECT_EQ(texts, typed);
    // Written again from what was read, the file is the same byte for byte.
    WriteDataFile(path, texts);
    EXPECT_EQ(bytesOf(path), QByteArray("3.50\r\n-2\r\n.5\r\n+7\r\n1E3\r\n"));
}

TEST(DataFile, WrittenWithTheCommaSeparatorReadsBackToTheSameScores)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char(','));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("komma.dat"));
    WriteDataFile(path, {QStringLiteral("2,5"), QStringLiteral("-1,25"), QStringLiteral("3")});
    EXPECT_EQ(bytesOf(path), QByteArray("2,5\r\n-1,25\r\n3\r\n"));
    // Under the comma separator "2,5" is the single score 2.5. Split as a list it would give 2 and
    // 5, and the file would yield five values instead of three.
    EXPECT_EQ(valuesOf(ReadDataFile(path)), (QList<double>{2.5, -1.25, 3}));
    // A file written with the period reads the same under the comma.
    writeBytes(path, "2.5\r\n-1.25\r\n3\r\n");
    EXPECT_EQ(valuesOf(ReadDataFile(path)), (QList<double>{2.5, -1.25, 3}));
}

TEST(DataFile, ReadingAcceptsEitherLineEnd)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    struct Case {
        const char* bytes;
        QList<double> values;
        const char* why;
    };
    // Values alone cannot show whether a carriage return and line feed count as one line end or
    // two, because an extra blank line adds no score. The numbering of lines is checked in a test
    // of its own further down.
    const Case cases[] = {
        {"1\n2\n3\n", {1, 2, 3}, "line feeds only"},
        {"1\r\n2\r\n3", {1, 2, 3}, "no line end after the last score"},
        {"1\r\n\r\n2\r\n", {1, 2}, "a blank line holds no score"},
        {"1,2\n3\n", {1, 2, 3}, "a list of scores on one line, period separator"},
        {"", {}, "an empty file"},
        {"1\r2\r3\r", {1, 2, 3}, "carriage returns only"},
        {"1\r2\n3\r\n4", {1, 2, 3, 4}, "all three line ends mixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const DataFileContents read = ParseDataFile(QByteArray(c.bytes));
        EXPECT_EQ(read.badLine, 0);
        EXPECT_EQ(valuesOf(read), c.values);
    }
}

// A score keeps its text as written, blanks around it aside, and reads to
// the double nearest its digits. Near 1 the doubles are 2^-52 apart, so
// 1 + 1.11e-16 lies just below the midpoint 1 + 2^-53 = 1 + 1.1102230e-16
// and 1 + 1.111e-16 just above it.
TEST(DataFile, AScoreKeepsItsTextAndReadsToTheNearestDouble)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    struct Case {
        const char* line;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"  12.50\t", 12.5, "12.50"},
        {"\t-0007 ", -7, "-0007"},
        {"0.1", 0.1, "0.1"},
        {"1.000000000000000111", 1.0, "1.000000000000000111"},
        {"1.0000000000000001111", 1.0000000000000002220446, "1.0000000000000001111"},
        {"123456789012345678901234567890", 1.2345678901234568e29, "123456789012345678901234567890"},
        {"-3.4028234e38", -3.4028234e38, "-3.4028234e38"},
        {"+4", 4, "+4"},
        {".5", 0.5, ".5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The line added after each score holds a blank and a tab only. It must neither become a
        // second item nor be refused, which the count of one item below confirms.
        const DataFileContents read = ParseDataFile(QByteArray(c.line) + "\r\n \t\r\n");
        EXPECT_EQ(read.badLine, 0);
        ASSERT_EQ(read.items.size(), 1);
        // The comparison is exact on purpose. A value that had passed through a single would fail
        // here: 0.1 would come back as about 0.10000000149.
        EXPECT_EQ(read.items[0].value, c.value);
        EXPECT_EQ(read.items[0].text, QLatin1String(c.text));
        EXPECT_EQ(read.items[0].line, 1);
    }
    // Since -0 == 0 is true, comparing values could not tell whether the minus sign survived; the
    // sign bit can.
    const DataFileContents negativeZero = ParseDataFile("-0\n");
    ASSERT_EQ(negativeZero.items.size(), 1);
    EXPECT_TRUE(std::signbit(negativeZero.items[0].value));
    // Past the range, as plain decimals: refused with the line's number.
    const DataFileContents tooSmall = ParseDataFile("1\n0." + QByteArray(50, '0') + "1\n");
    EXPECT_EQ(tooSmall.badLine, 2);
    EXPECT_TRUE(tooSmall.outOfRange);
    const DataFileContents tooLarge = ParseDataFile("1\n\n" + QByteArray(40, '9') + "\n");
    EXPECT_EQ(tooLarge.badLine, 3);
    EXPECT_TRUE(tooLarge.outOfRange);
}

TEST(DataFile, ALineThatIsNotANumberIsRefusedWithItsLineNumber)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    struct Case {
        const char* bytes;
        int line;
        const char* text;
    };
    // The text reported is the whole line and not the failing item alone: the empty item in "1,,2"
    // is reported as "1,,2". A number followed by other characters, as in "6x", is refused
    // outright rather than read as 6.
    const Case cases[] = {
        {"1\r\nNA\r\n3\r\n", 2, "NA"},
        {"1\r\n2\r\n3\r\n-\r\n", 4, "-"},
        {"1,,2\r\n", 1, "1,,2"},
        {"4\n5\n6x\n", 3, "6x"},
        {"1\r\n2\xc2\xb0\r\n", 2, "2\xc2\xb0"},  // "2°" in UTF-8, quoted as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataFileContents read = ParseDataFile(QByteArray(c.bytes));
        EXPECT_EQ(read.badLine, c.line);
        EXPECT_EQ(read.badText, QString::fromUtf8(c.text));
    }
    // The message is built from these fields alone, so no file is needed. With outOfRange left at
    // its default the wording is "is not a number"; setting it selects the wording about the
    // range.
    DataFileContents bad;
    bad.badLine = 2;
    bad.badText = QStringLiteral("NA");
    EXPECT_EQ(BadDataFileLineMessage(QStringLiteral("/d/x.dat"), bad),
              QStringLiteral("Line 2 of /d/x.dat, \"NA\", is not a number.  The file cannot be "
                             "read as a data file; no score has been taken from it."));
}

TEST(DataFile, AFileThatCannotBeReadIsReportedByItsErrorNumber)
{
    QTemporaryDir dir;
    EXPECT_EQ(errorNumberOf([&] { ReadDataFile(dir.filePath(QStringLiteral("none.dat"))); }),
              BasicError::FileNotFound);
    // Here the folder is missing as well as the file, and the error number is still that of a
    // missing file.
    EXPECT_EQ(errorNumberOf([&] { ReadDataFile(dir.filePath(QStringLiteral("no/such.dat"))); }),
              BasicError::FileNotFound);
}

TEST(DataFile, AFailedWriteLeavesTheOldFileIntact)
{
    UnwritableFolder folder("1\r\n2\r\n3\r\n");
    int number = 0;
    {
        // The inner block ends the barrier's life right after the attempted write, before the
        // folder is examined. The number is declared outside the block so that it outlives it.
        WriteBarrier barrier;
        number = errorNumberOf(
            [&] { WriteDataFile(folder.oldFilePath(), {QStringLiteral("9"), QStringLiteral("9")}); });
    }
    EXPECT_EQ(number, BasicError::PathFileAccessError);
    EXPECT_EQ(folder.oldFileBytes(), QByteArray("1\r\n2\r\n3\r\n"));
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("old.dat")});  // no temporary left
}

TEST(DataFile, ReplacingAFileKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.dat"));
    writeBytes(path, "1\r\n");
    // Reading by group and others is what could get lost: if a save puts a new file in place of
    // the old one, that file starts with permissions of its own, and these must be carried over.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                    | QFile::ReadOther);
    WriteDataFile(path, {QStringLiteral("2")});
    EXPECT_EQ(bytesOf(path), QByteArray("2\r\n"));
    // Qt also reports what the current user may do, in separate User flags that depend on who runs
    // the test. They are masked out so that the owner, group and other flags can be compared
    // exactly.
    const auto ownerGroupOther = QFile::permissions(path)
                                 & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(ownerGroupOther,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TEST(DataFile, LinesAreNumberedAlikeWhateverTheirLineEnds)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    for (const char* bytes : {"1\r2\rNA\r4\r", "1\n2\nNA\n4\n", "1\r\n2\r\nNA\r\n4\r\n"}) {
        SCOPED_TRACE(bytes);
        const DataFileContents read = ParseDataFile(QByteArray(bytes));
        EXPECT_EQ(read.badLine, 3);
        EXPECT_EQ(read.badText, QStringLiteral("NA"));
    }
}

TEST(DataFile, AScoreBeyondTheSinglePrecisionRangeIsRefusedWithItsLineNumber)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    // The largest single-precision number is (2 - 2^-23) x 2^127 =
    // 3.4028234663852886E+38; scores are held to its range.
    struct Case {
        const char* bytes;
        int line;
        const char* text;
    };
    // Each of these numbers fits a double easily, so the refusal has to come from a check against
    // the single's range and not from a failed conversion. As with lines that are not numbers,
    // "1,-4e38" is quoted whole although its first item is good.
    const Case cases[] = {
        {"1\r\n1e39\r\n3\r\n", 2, "1e39"},
        {"-1E300\r\n", 1, "-1E300"},
        {"1\n2\n3.5e38\n", 3, "3.5e38"},
        {"1,-4e38\n", 1, "1,-4e38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataFileContents read = ParseDataFile(QByteArray(c.bytes));
        EXPECT_EQ(read.badLine, c.line);
        EXPECT_EQ(read.badText, QLatin1String(c.text));
        EXPECT_TRUE(read.outOfRange);
    }
    // Just inside the limit on both sides. The values must come back as the doubles written:
    // rounded to a single, 3.4028234e38 would become 3.4028234663852886e38 and the comparison
    // would fail.
    const DataFileContents edge = ParseDataFile("3.4028234e38\r\n-3.4028234e38\r\n");
    EXPECT_EQ(edge.badLine, 0);
    EXPECT_EQ(valuesOf(edge), (QList<double>{3.4028234e38, -3.4028234e38}));

    DataFileContents bad;
    bad.badLine = 2;
    bad.badText = QStringLiteral("1e39");
    bad.outOfRange = true;
    EXPECT_EQ(BadDataFileLineMessage(QStringLiteral("/d/x.dat"), bad),
              QStringLiteral("Line 2 of /d/x.dat, \"1e39\", is a number beyond the range of "
                             "scores (-3.402823E+38 to 3.402823E+38, none nearer 0 than "
                             "1.175494E-38 but 0 itself).  The file cannot be read as a data "
                             "file; no score has been taken from it."));
}

TEST(DataFile, TheRefusalQuotesOnlyTheStartOfALongLine)
{
    DataFileContents bad;
    bad.badLine = 1;
    // The change of letter after 30 characters shows where the cut falls: 40 quoted characters are
    // the 30 x and exactly 10 y. A cut one character earlier or later would not match.
    bad.badText = QString(30, QLatin1Char('x')) + QString(5000, QLatin1Char('y'));
    const QString message = BadDataFileLineMessage(QStringLiteral("/d/x.dat"), bad);
    // The first 40 characters, then an ellipsis.
    EXPECT_TRUE(message.contains(QStringLiteral("\"") + QString(30, QLatin1Char('x'))
                                 + QString(10, QLatin1Char('y')) + QStringLiteral("...\"")))
        << message.toStdString();
    // Bounds the whole message, so the 5030 characters cannot slip in at another place either.
    EXPECT_LT(message.size(), 200);
}
