// The texts the Word commands build before they reach the word processor,
// checked against texts worked out by hand from the layouts they follow.

#include "tests/common/wordout/wordouttest.h"

using namespace docxtest;
using namespace wordouttest;

namespace {

TextGrid numberedScoreRows(int rows)
{
    TextGrid grid;
    for (int r = 0; r < rows; ++r)
        grid.cells << QStringList{QStringLiteral("x"), QStringLiteral("r%1 ").arg(r)};
    return grid;
}

class WordOutTexts : public WordOutTest {};

}  // namespace

TEST(WordOutText, DataChunksHoldFiveRowsEach)
{
    // 12 rows: chunks 1 to 3 hold rows 0-4, 5-9, 10-11; chunks 0 and 4 stay
    // empty. 10 rows: the third chunk is empty.
    const QStringList twelve = DataGridChunks(numberedScoreRows(12));
    ASSERT_EQ(twelve.size(), 5);
    EXPECT_EQ(twelve[0], QString());
    EXPECT_EQ(twelve[1], QStringLiteral("x\tr0\n\rx\tr1\n\rx\tr2\n\rx\tr3\n\rx\tr4\n\r"));
    EXPECT_EQ(twelve[3], QStringLiteral("x\tr10\n\rx\tr11"));
    EXPECT_EQ(twelve[4], QString());
    const QStringList ten = DataGridChunks(numberedScoreRows(10));
    ASSERT_EQ(ten.size(), 5);
    EXPECT_EQ(ten[2], QStringLiteral("x\tr5\n\rx\tr6\n\rx\tr7\n\rx\tr8\n\rx\tr9"));
    EXPECT_EQ(ten[3], QString());
}

TEST(WordOutText, Word2DataCommandsAreExact)
{
    TextGrid grid;
    grid.cells = {{"A", "1 "}, {"A", "2"}};
    // The heading and the first row keep with the next, the last row does
    // not; every line keeps its own lines together.
    EXPECT_EQ(DataGridCommands(grid, 0, false),
              QStringLiteral("[FormatParagraph .KeepWithNext = 1, .KeepTogether = 1][Insert \"   Raw Data\n\"]"
                             "[Font \"Courier New\"][Insert \"A\t1\n\r\"]"
                             "[FormatParagraph .KeepWithNext = 0, .KeepTogether = 1][Insert \"A\t2\"]"
                             "[InsertPara][ToolsOptionsSave .SummaryPrompt = 0 ][Font CurrentFont$]"));
    // Appending leaves the summary prompt alone; another flag value gives
    // an empty heading, which is still inserted.
    EXPECT_EQ(DataGridCommands(grid, 5, true),
              QStringLiteral("[Insert \"\"][Font \"Courier New\"]"
                             "[FormatParagraph .KeepWithNext = 1, .KeepTogether = 1][Insert \"A\t1\n\r\"]"
                             "[FormatParagraph .KeepWithNext = 0, .KeepTogether = 1][Insert \"A\t2\"]"
                             "[InsertPara][Font CurrentFont$]"));
}

TEST(WordOutText, Word6AppendIndentsCellsWithoutGroup)
{
    TextGrid grid;
    grid.cells = {{"Group", "group", "7"}};
    EXPECT_EQ(DataGridText(grid, -1, true),
              QStringLiteral("   Transformed Data\nGroup\t     group\t     7\t\n\r"));
    EXPECT_EQ(DataGridText(grid, 0, false), QStringLiteral("   Raw Data\nGroup\tgroup\t7\t\n\r"));
}

TEST(WordOutText, HeadingsCentreOverTheirColumns)
{
    // The longest SS text has 9 characters: (9 - 2) \ 2 = 3 no-break spaces;
    // the longest MS text is the 4-character heading: 1.
    TextGrid grid;
    grid.cells = {{"Source", "df", "  SS", "  MS", "  F", "  p"}, {"A", "1", "123456.78", "1.5", "2.00", " .200"}};
    int ss = 0, ms = 0;
    const QStringList chunks = TableChunks(grid, ss, ms);
    EXPECT_EQ(ss, 9);
    EXPECT_EQ(ms, 4);
    const QString nbsp(QChar(160));
    EXPECT_EQ(chunks.value(1), QStringLiteral("Source\tdf\t  SS") + nbsp.repeated(3) + QStringLiteral("\t  MS") + nbsp
                                   + QStringLiteral("\t     F\t p\rA\t1\t123456.78\t1.5\t2.00\t .200"));
}

TEST(WordOutText, TableTextFormsForWord6And7)
{
    TextGrid grid;
    grid.cells = {{"Source", "df", "  SS", "  MS", "  F", "  p", "x"},
                  {"A very long source name", " 12 ", "1.50  ", "1.50", "2.00 ", "  .200", "y"}};
    // Tab-separated: trailing blanks off SS and MS, F and p headings
    // trimmed, p's leading blanks off; a seventh column kept.
    EXPECT_EQ(FlatTableText(grid), QStringLiteral("Source\tdf\t  SS\t  MS\tF\tp\tx\r"
                                                  "A very long source name\t 12 \t1.50\t1.50\t2.00\t.200\ty"));
    // Padded, columns after characters 17, 23, 31, 39 and 45: a source
    // longer than 17 characters still gets one blank before df, and an SS
    // text ending exactly at 31 one before MS, which moves on by one on
    // that line, the columns after it staying at their places; the
    // seventh column is left out.
    const QString b = QStringLiteral(" ");
    EXPECT_EQ(PaddedTableText(grid),
              QStringLiteral("Source") + b.repeated(11) + QStringLiteral("df") + b.repeated(4) + QStringLiteral("  SS")
                  + b.repeated(4) + QStringLiteral("  MS") + b.repeated(4) + QStringLiteral("F") + b.repeated(5)
                  + QStringLiteral("p\r") + QStringLiteral("A very long source name") + b + QStringLiteral("12") + b
                  + QStringLiteral("1.50") + b + QStringLiteral("1.50") + b.repeated(3) + QStringLiteral("2.00")
                  + b.repeated(2) + QStringLiteral(".200"));
}

TEST(WordOutText, HeadingWithAndWithoutAProblemLabel)
{
    AnovaTableView view = anovaView();
    EXPECT_EQ(TableHeadingText(view),
              QStringLiteral("     Problem 1  Group\r  Factors\r  A    2\n\r  B    2\n\r\r"));
    view.headingCaption = QStringLiteral("Label1");
    EXPECT_EQ(TableHeadingText(view), QStringLiteral("  Factors\r  A    2\n\r  B    2\n\r\r"));
}

TEST_F(WordOutTexts, AQuoteInACellReachesWord2Intact)
{
    EXPECT_EQ(WordOutput::InsertWordTextCommand(QStringLiteral("a\"b")),
              QStringLiteral("[Insert \"a\" + Chr$(34) + \"b\"]"));
    TextGrid grid;
    grid.cells = {{"say \"hi\" [now]", "1"}};
    const QString path = file(QStringLiteral("quote.docx"));
    WordOutputState state = stateFor(2, path);
    DataGridToNewWordDocument(state, grid, 0, choose(path));
    EXPECT_TRUE(user.titles() == QStringList{QStringLiteral("File name needed!")});
    EXPECT_EQ(outline(*reopen(path)).value(2), QStringLiteral("P:say \"hi\" [now]\t1"));
}
