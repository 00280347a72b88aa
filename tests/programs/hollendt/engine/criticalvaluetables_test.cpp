// The table file: its order of cells, its list items, and its refusal of a
// file that does not hold the 380 critical values.

#include "programs/hollendt/engine/criticalvaluetables.h"

#include "platform/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace hollendt;

// The numbers 2, 3, ... 381 (every critical W lies above 1) written `perLine` to a line with `separator`
// between them.
QByteArray countingText(int count, int perLine, const QByteArray& separator)
{
    // The number at place n is n + 1, so a cell's expected value gives its place in the file: 38
    // can only come from the 37th number.
    QByteArray text;
    for (int n = 1; n <= count; ++n) {
        text += QByteArray::number(n + 1);
        // The line end replaces the separator, so with one number to a line the separator is never
        // written. When `perLine` does not divide `count`, the text ends in a separator: 380
        // numbers at 7 to a line leave 2 on the last line, with a separator after each.
        text += (n % perLine == 0) ? QByteArray("\r\n") : separator;
    }
    return text;
}

// The folder of this test program, where its build puts the table file.
QString testFolder()
{
    // On Linux this link leads to the running executable, whatever the working directory is. The
    // slash is added because the load tests pass their folders with one at the end.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath() + '/';
}

// A failed ASSERT_TRUE leaves only this function, and the calling test runs on. The file is closed
// when `file` goes out of scope, so the bytes are on disk before the caller loads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ParseCriticalValueTables, FillsRowsThenColumnsFromTheDiagonalOneBlockEach)
{
    const auto tables = ParseCriticalValueTables(countingText(380, 1, ""));
    ASSERT_TRUE(tables);
    // Row 1 takes the 1st to 19th numbers, row 2 the 20th to 37th (columns 2
    // to 19), ..., (19, 19) the 190th; the two-tailed block follows.
    EXPECT_EQ(tables->oneTailed[1][1], 2);
    EXPECT_EQ(tables->oneTailed[1][19], 20);
    // Row 1 uses up 19 numbers, so row 2 opens with the 20th, which is 21. A triangle of 19 rows
    // holds 19 * 20 / 2 = 190 numbers, which puts 191 in its last cell and 192 in the first cell
    // of the next block.
    EXPECT_EQ(tables->oneTailed[2][2], 21);
    EXPECT_EQ(tables->oneTailed[2][19], 38);
    EXPECT_EQ(tables->oneTailed[19][19], 191);
    EXPECT_EQ(tables->twoTailed[1][1], 192);
    EXPECT_EQ(tables->twoTailed[19][19], 381);
    // The loops go one position past the axis at both ends, so the arrays need indexes 0 and
    // kAxisPositions + 1. The numbers written start at 2, so a cell above 0 was filled, and the
    // cells below the diagonal and on the border must stay 0.
    for (int p = 0; p <= kAxisPositions + 1; ++p) {
        for (int q = 0; q <= kAxisPositions + 1; ++q) {
            const bool filled = p >= 1 && p <= q && q <= kAxisPositions;
            EXPECT_EQ(tables->oneTailed[p][q] > 0, filled) << p << ", " << q;
            EXPECT_EQ(tables->twoTailed[p][q] > 0, filled) << p << ", " << q;
        }
    }
}

TEST(ParseCriticalValueTables, ReadsTheSameTablesHoweverTheNumbersAreSpread)
{
    const auto onePerLine = ParseCriticalValueTables(countingText(380, 1, ""));
    const auto withCommas = ParseCriticalValueTables(countingText(380, 19, ","));
    // Blanks before the first number and a comma left hanging after the 380th must both be
    // accepted.
    const auto withBlanks = ParseCriticalValueTables("  " + countingText(380, 7, ",  \t"));
    const auto lfOnly = ParseCriticalValueTables(countingText(380, 10, " ").replace("\r\n", "\n"));
    ASSERT_TRUE(onePerLine && withCommas && withBlanks && lfOnly);
    EXPECT_EQ(onePerLine->oneTailed, withCommas->oneTailed);
    EXPECT_EQ(onePerLine->twoTailed, withCommas->twoTailed);
    EXPECT_EQ(onePerLine->twoTailed, withBlanks->twoTailed);
    EXPECT_EQ(onePerLine->twoTailed, lfOnly->twoTailed);
}

TEST(ParseCriticalValueTables, IgnoresWhatFollowsThe380thNumber)
{
    // 380 is a multiple of 5, so the extra text starts on a line of its own. It holds a readable
    // number as well as words, and neither may cause a refusal.
    const auto tables = ParseCriticalValueTables(countingText(380, 5, ", ") + "1.5, not a number\r\n");
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->twoTailed[19][19], 381);
}

// The 199th number is the two-tailed table's ninth, cell (1, 9).
TEST(ParseCriticalValueTables, ReadsANumberWrittenWithSignExponentOrDecimals)
{
    const struct {
        const char* item;
        double value;
    } cases[] = {
        {"+200", 200}, {"2e2", 200}, {"200.", 200}, {"2.00E+02", 200}, {"3.62617", 3.62617}, {"1.000001", 1.000001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto tables = ParseCriticalValueTables(
            countingText(380, 1, "").replace("\r\n200\r\n", "\r\n" + QByteArray(c.item) + "\r\n"));
        ASSERT_TRUE(tables);
        // The comparison is exact, so 3.62617 must be read as the same double the compiler makes
        // of the literal.
        EXPECT_EQ(tables->twoTailed[1][9], c.value);
        // The next cell still holds the 200th number, 201, which shows that the item was taken as
        // one number and moved nothing after it.
        EXPECT_EQ(tables->twoTailed[1][10], 201);
    }
}

// Unread cells would stand as 0 and make any W look significant.
TEST(ParseCriticalValueTables, RefusesAFileThatDoesNotHold380CriticalValues)
{
    // The 380 numbers one to a line, the 199th (200) written as `item`.
    auto with199th = [](const char* item) {
        return countingText(380, 1, "").replace("\r\n200\r\n", "\r\n" + QByteArray(item) + "\r\n");
    };
    QByteArray emptyItem = countingText(380, 5, ",");
    // The replacement acts on each match: 17, 117, 217 and 317 all stand before a comma at five to
    // a line, so four empty items arise. All 380 numbers are still there, so only the empty items
    // can cause the refusal.
    emptyItem.replace("17,", "17,,");
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"one block only", countingText(190, 1, "")},
        {"379 numbers", countingText(379, 1, "")},
        {"a letter in a number", with199th("2OO")},
        {"an empty item", emptyItem},
        {"a zero", with199th("0")},
        {"a negative value", with199th("-200")},
        {"a value of 1", with199th("1")},
        {"a decimal comma, read as the items 1 and 5", with199th("1,5")},
        {"two signs", with199th("++200")},
        {"a number beyond the range of numbers", with199th("1e999")},
        {"infinity", with199th("inf")},
        {"a hexadecimal number", with199th("0xC8")},
        {"a number followed by letters", with199th("200abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ParseCriticalValueTables(c.text));
    }
}

TEST(CriticalValueTablesText, ReadsBackToTheSameTables)
{
    // Three to a line also leaves a separator at the end, so the tables come from an untidy text
    // and must survive being written out in the writer's own layout.
    const auto tables = ParseCriticalValueTables(countingText(380, 3, " , "));
    ASSERT_TRUE(tables);
    const auto again = ParseCriticalValueTables(CriticalValueTablesText(*tables));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->oneTailed, tables->oneTailed);
    EXPECT_EQ(again->twoTailed, tables->twoTailed);
}

TEST(LoadCriticalValueTables, NamesTheFolderWhenTheFileIsMissing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString programFolder = folder.path() + '/';
    const TableFileLoad load = LoadCriticalValueTables(programFolder);
    EXPECT_EQ(load.status, TableFileStatus::Missing);
    const TableFileMessage m = TableFileProblemMessage(load.status, programFolder);
    EXPECT_EQ(m.text, "The needed support file, Hollendt.Tbl, was not found.  It should be located in the "
                          + programFolder
                          + " directory.  Please exit the program and make sure the file is in the directory.");
    EXPECT_EQ(m.title, "Fatal problem!");
    EXPECT_EQ(m.style, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
}

TEST(LoadCriticalValueTables, RefusesADamagedFileWithAMessageNamingIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString programFolder = folder.path() + '/';
    // One block of 190 numbers is readable but only half of what is needed. The file must be found
    // under this spelling for the status to be Damaged and not Missing.
    writeFile(programFolder + "Hollendt.tbl", countingText(190, 1, ""));
    const TableFileLoad load = LoadCriticalValueTables(programFolder);
    EXPECT_EQ(load.status, TableFileStatus::Damaged);
    const TableFileMessage m = TableFileProblemMessage(load.status, programFolder);
    EXPECT_TRUE(m.text.contains(programFolder));
    EXPECT_TRUE(m.text.contains("damaged"));
    EXPECT_EQ(m.title, "Fatal problem!");
}

TEST(LoadCriticalValueTables, LoadsTheFileBesideTheProgram)
{
    const TableFileLoad load = LoadCriticalValueTables(testFolder());
    // The tables are read only after the status is known to be Loaded, so a missing file stops the
    // test here.
    ASSERT_EQ(load.status, TableFileStatus::Loaded);
    // The one-tailed W at half-df (2, 12) (positions 4 and 15), from the
    // ratio of two F(4, 24) variates by numerical integration.
    EXPECT_NEAR(load.tables.oneTailed[4][15], 7.225, 0.001);
}

}  // namespace
