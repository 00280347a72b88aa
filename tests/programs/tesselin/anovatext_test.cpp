// The table texts as shown and copied, from tables written by hand (not by
// the engine), so every expected text comes from the formatting rules
// worked out on paper: half-up rounding at the table's decimals, more
// decimals while a value would read as zero, "<1" for small F ratios and
// the fixed column ends of the copy after the widest source.

#include "programs/tesselin/anovatext.h"

#include "platform/basic.h"

#include "tests/common/results/qstringprint.h"
#include "tests/support/blanks.h"
#include "tests/support/handtable.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// A two-factor table with replicates, as the engine lays it out.
EngineState handTable()
{
    // The numbers agree with each other, so a changed cell needs its neighbours changed too: the
    // df 1 + 2 + 2 + 6 give 11, the sums of squares add up to 27.50000005, and each F is its mean
    // square over the Within mean square 2, as 12.5 / 2 = 6.25.
    EngineState s;
    Design& d = s.design;
    d.NumFactors = 3;
    // Factors count from 1, so entry 0 of both arrays only fills the place.
    const char* full[] = {"", "Alpha", "Beta", "Reps"};
    const int levels[] = {0, 2, 3, 2};
    for (int f = 1; f <= 3; ++f) {
        d.FullFactorNames[size_t(f)] = QString::fromLatin1(full[f]);
        d.FactorNames[size_t(f)] = d.FullFactorNames[size_t(f)].left(1);
        d.FactorLevels[size_t(f)] = levels[f];
    }
    // With this set, the legends show the full names although FactorNames holds A, B and R; the
    // test of one-letter names clears it.
    d.NamesShortened = true;
    // Without a Subjects factor and with Replicates error terms, Reps is listed in parentheses as
    // the error factor and without "(not shown)".
    s.analysis.SubjectsFactor = kNoFactor;
    s.analysis.ReplicatesFactor = 3;
    s.analysis.ErrorFactor = 3;
    s.analysis.AnalysisMode = ErrorTerm::Replicates;
    AnovaResults& r = s.results;
    // The grid has to be made before its rows are set. It has more rows than the table uses;
    // AnovaRowCount below gives the last one, Total.
    r.AnovaTable.recreate(8);
    setRow(r.AnovaTable, 1, {"Source", "df", "SS", "MS", "F", "  p"});
    setRow(r.AnovaTable, 2, {"A", " 1", "12.5", "12.5", "6.25", "0.04"});
    setRow(r.AnovaTable, 3, {"B", " 2", "3", "1.5", "0.75", "0.5"});
    setRow(r.AnovaTable, 4, {"AxB", " 2", "5E-08", "2.5E-08", "1.25E-08", "0.99999"});
    setRow(r.AnovaTable, 5, {"  Within", " 6", "12", "2", "", ""});
    setRow(r.AnovaTable, 6, {"Total", " 11", "27.50000005", "", "", ""});
    r.AnovaRowCount = 6;
    r.AnovaDecimals = 3;  // a mean square below 1
    return s;
}

// Fields not set here keep their defaults; the test of the transformation rows sets two more on
// the result.
TableTextOptions options(int decimals, bool showSmallFs = false)
{
    TableTextOptions o;
    o.decimals = decimals;
    o.showSmallFs = showSmallFs;
    return o;
}

struct SsCase {
    const char* cell;
    int decimals;
    const char* shown;
    const char* why;
};

}  // namespace

// Each case is the only sum of squares in a new grid. The cell is text and is rounded as text:
// 2.675 as a double lies just under the half and could round to 2.67, whereas the digits give
// 2.68. A value is given more decimals only down to 1e-8, so 5E-09 shows as 0 although it would
// round up to 0.00000001.
TEST(ShownAnovaRow, SumsOfSquaresFollowTheTableDecimals)
{
    const SsCase cases[] = {
        {"12.5", 2, "12.50", "padded to the table's decimals"},
        {"2.675", 2, "2.68", "rounded on the decimal text: the half goes up"},
        {"1.0005", 3, "1.001", "an exact half goes up"},
        {"0.0004", 3, "0.0004", "0.000 reads as zero: five decimals, unpadded"},
        {"2.5E-08", 2, "0.00000003", "zero up to seven decimals; the half goes up at eight"},
        {"5E-09", 2, "0", "below 1e-8 shows as zero"},
        {"-3", 2, "0", "a negative sum of squares shows as zero"},
        {"were not", 2, "were not", "words stand as they are"},
    };
    for (const SsCase& c : cases) {
        SCOPED_TRACE(c.why);
        AnovaGrid t;
        t.recreate(3);
        setRow(t, 2, {"A", " 1", QString::fromLatin1(c.cell)});
        // The two numbers are the row to show and the last row of the table, both 2 here.
        EXPECT_EQ(ShownAnovaRow(t, 2, 2, options(c.decimals)).ss, QString::fromLatin1(c.shown));
    }
}

// Both 5E-09 and 2.5E-09 lie below 1e-8 and show as 0, without decimals. F and p come from their
// own cells, so they still read as a test: 0.5 becomes "<1" and 0.7 becomes 0.700.
TEST(ShownAnovaRow, ZeroSumOfSquaresShowsZeroMeanSquare)
{
    AnovaGrid t;
    t.recreate(3);
    setRow(t, 2, {"A", " 2", "5E-09", "2.5E-09", "0.5", "0.7"});
    const ShownRow row = ShownAnovaRow(t, 2, 2, options(3));
    EXPECT_EQ(row.ss, QStringLiteral("0"));
    EXPECT_EQ(row.ms, QStringLiteral("0"));
    EXPECT_EQ(row.f, QStringLiteral("<1"));
    EXPECT_EQ(row.p, QStringLiteral("0.700"));
}

// F has two decimals and p three, whatever the table's decimals are. An F of exactly 1 is not
// small and shows as 1.00. A p of 0.0004 would read as 0.000 and so becomes "<.001", and a p of
// "1" has a form of its own, " 1. ".
TEST(ShownAnovaRow, FRatiosAndProbabilities)
{
    struct Case {
        const char* f;
        const char* p;
        bool showSmallFs;
        const char* shownF;
        const char* shownP;
    } const cases[] = {
        {"0.5", "0.49", false, "<1", "0.490"},
        {"0.5", "0.49", true, "0.50", "0.490"},
        {"1", "0.5", false, "1.00", "0.500"},
        {"12.345", "0.0004", false, "12.35", "<.001"},
        {"0.01", "1", false, "<1", " 1. "},
    };
    for (const Case& c : cases) {
        AnovaGrid t;
        t.recreate(3);
        setRow(t, 2, {"A", " 1", "4", "4", QString::fromLatin1(c.f), QString::fromLatin1(c.p)});
        // The first two cases have the same cells and differ only in showSmallFs, which changes
        // the F from "<1" to 0.50 and leaves the p alone.
        const ShownRow row = ShownAnovaRow(t, 2, 2, options(2, c.showSmallFs));
        EXPECT_TRUE(row.hasF);
        EXPECT_EQ(row.f, QString::fromLatin1(c.shownF)) << c.f;
        EXPECT_EQ(row.p, QString::fromLatin1(c.shownP)) << c.p;
    }
}

TEST(ShownAnovaRow, CommaSeparatorInTextsAndPValues)
{
    // The separator is shared by the whole program, so it is put back as soon as the row is made;
    // the row already holds its finished texts. The cells are typed with commas because they are
    // read with the separator in force.
    setDecimalSeparator(QLatin1Char(','));
    AnovaGrid t;
    t.recreate(3);
    setRow(t, 2, {"A", " 1", "12,5", "12,5", "6,25", "0,0004"});
    const ShownRow row = ShownAnovaRow(t, 2, 2, options(2));
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(row.ss, QStringLiteral("12,50"));
    EXPECT_EQ(row.f, QStringLiteral("6,25"));
    EXPECT_EQ(row.p, QStringLiteral("<,001"));
}

TEST(ShownAnovaRow, RowsWithoutTestsOrValues)
{
    AnovaGrid t;
    t.recreate(6);
    // Only four cells are given, so F and p stay empty and the row has a mean square but no test.
    setRow(t, 2, {"  Within", " 6", "12", "2"});
    setRow(t, 3, {""});
    // The proportion stands as written: at the table's two decimals 0.0123 would be cut to 0.01.
    setRow(t, 4, {"Var. Prop.", "", "0.0123"});
    const ShownRow error = ShownAnovaRow(t, 2, 4, options(2));
    EXPECT_TRUE(error.hasMs);
    EXPECT_FALSE(error.hasF);
    EXPECT_EQ(error.ms, QStringLiteral("2.00"));
    const ShownRow spacing = ShownAnovaRow(t, 3, 4, options(2));
    EXPECT_TRUE(spacing.ss.isEmpty());
    EXPECT_FALSE(spacing.hasMs);
    EXPECT_EQ(ShownAnovaRow(t, 4, 4, options(2)).ss, QStringLiteral("0.0123"));
}

TEST(ShownAnovaRow, TransformationRowsStandAsWritten)
{
    AnovaGrid t;
    t.recreate(8);
    setRow(t, 2, {"** For above sources,", "df", "were not", "reduced", "**", ""});
    setRow(t, 3, {"Total", " 11", "27.5"});
    setRow(t, 4, {"Polynomial", " 1", "1.0"});
    setRow(t, 5, {"Coefficients", " 2", "-0.123456789"});
    setRow(t, 6, {"", " 3", "0.00012345678"});
    // With six rows and degree 3, the last three rows, 4 to 6, belong to the polynomial and keep
    // their text. A coefficient of -0.123456789 would show as 0 if it were treated as a sum of
    // squares. Total, in row 3 above them, is still rounded to 27.50.
    TableTextOptions o = options(2);
    o.kelvornActive = true;
    o.polynomialDegree = 3;
    const ShownRow note = ShownAnovaRow(t, 2, 6, o);
    EXPECT_EQ(note.ss, QStringLiteral("were not"));
    EXPECT_EQ(note.ms, QStringLiteral("reduced"));
    // The F cell of the note holds "**", yet it does not count as an F ratio.
    EXPECT_FALSE(note.hasF);
    EXPECT_EQ(ShownAnovaRow(t, 5, 6, o).ss, QStringLiteral("-0.123456789"));
    EXPECT_EQ(ShownAnovaRow(t, 6, 6, o).df, QStringLiteral(" 3"));
    EXPECT_FALSE(ShownAnovaRow(t, 6, 6, o).hasMs);
    EXPECT_EQ(ShownAnovaRow(t, 3, 6, o).ss, QStringLiteral("27.50"));
}

// Source and df stay as they are. The heading of p already has two blanks in front and gets two
// more behind.
TEST(ShownAnovaHeader, AddsTwoBlanksAfterTheNumberColumns)
{
    const EngineState s = handTable();
    EXPECT_EQ(ShownAnovaHeader(s.results.AnovaTable),
              (QStringList{"Source", "df", "SS  ", "MS  ", "F  ", "  p  "}));
}

// The call rewrites the cell in the table itself, so the degree 0 that must leave it alone is
// tried first. Degree 1 then rounds 27.50000005 to the 3 decimals held in the results.
TEST(FormatPolynomialTotal, OnlyALastTotalAfterAFit)
{
    EngineState s = handTable();
    FormatPolynomialTotal(s.results, 0);
    EXPECT_EQ(s.results.AnovaTable.text(AnovaGrid::SS, 6), QStringLiteral("27.50000005"));
    FormatPolynomialTotal(s.results, 1);
    EXPECT_EQ(s.results.AnovaTable.text(AnovaGrid::SS, 6), QStringLiteral("27.500"));
}

TEST(WindowLegendLines, ErrorFactorInParenthesesAndCountsInOneColumn)
{
    EngineState s = handTable();
    // Only the full name changes; the short name stays "A", so the legend is seen to take the full
    // one. With Subjects error terms, Reps becomes "(not shown)".
    s.design.FullFactorNames[1] = QStringLiteral("Subjects");
    s.analysis.SubjectsFactor = 1;
    s.analysis.ErrorFactor = 1;
    s.analysis.AnalysisMode = ErrorTerm::Subjects;
    // w = 8 ("Subjects"); blanks (w + 6) + (w - length), two fewer in
    // parentheses: every count starts after 24 characters.
    EXPECT_EQ(WindowLegendLines(s), (QStringList{
                                        "  Factors",
                                        "  (Subjects)" + sp(12) + " 2",
                                        "  Beta" + sp(18) + " 3",
                                        "  Reps" + sp(18) + " 2 (not shown)",
                                    }));
}

// The width is 2 although the names have one letter: A is followed by (2 + 6) + (2 - 1) = 9 blanks
// and (R) by 7, so every count starts after 12 characters.
TEST(WindowLegendLines, OneLetterNamesUseAColumnOfTwo)
{
    EngineState s = handTable();
    s.design.NamesShortened = false;
    EXPECT_EQ(WindowLegendLines(s), (QStringList{
                                        "  Factors",
                                        "  A" + sp(9) + " 2",
                                        "  B" + sp(9) + " 3",
                                        "  (R)" + sp(7) + " 2",
                                    }));
}

// A number ends at its column's place, so its blanks shrink as it grows: row A has 13 + 7 + 6 = 26
// for the SS and 26 + 5 + 6 = 37 for the MS. "<1" ends two places before a number would, and the p
// after it gets two more blanks to end at 52 again. In this legend names have three blanks in
// front, or two and a parenthesis, so their first letters line up.
TEST(AnovaClipboardText, ColumnsEndAtFixedPlacesAfterTheWidestSource)
{
    const EngineState s = handTable();
    // S = len("  Within") + 2 = 10: df ends in column 13, SS 26, MS 37, an F
    // number 45 ("<1" 43), p 52. Legend counts start in column w + 7 = 12.
    // AxB's SS 5e-8 reads as zero up to six decimals; at seven its half
    // goes up to 0.0000001. Its MS 2.5e-8 needs eight: 0.00000003.
    const QString expected =
        "     Exp 1\r"
        "  Factors\n"
        "   Alpha    2\n"
        "   Beta     3\n"
        "  (Reps)    2\n"
        "\n\r"
        " Source" + sp(4) + "df" + sp(9) + "SS" + sp(9) + "MS" + sp(7) + "F" + sp(7) + "  p\n"
        " A" + sp(9) + " 1" + sp(7) + "12.500" + sp(5) + "12.500" + sp(4) + "6.25" + sp(2) + "0.040\n"
        " B" + sp(9) + " 2" + sp(8) + "3.000" + sp(6) + "1.500" + sp(4) + "<1" + sp(4) + "0.500\n"
        " AxB" + sp(7) + " 2" + sp(4) + "0.0000001" + sp(1) + "0.00000003" + sp(4) + "<1" + sp(4) + "1.000\n"
        "   Within" + sp(2) + " 6" + sp(7) + "12.000" + sp(6) + "2.000\n"
        " Total" + sp(4) + " 11" + sp(7) + "27.500\n";
    EXPECT_EQ(AnovaClipboardText(QStringLiteral("Exp 1"), s, {}, options(3)), expected);
}

// An empty heading still leaves its five blanks and the "\r". A nesting statement gets a line of
// its own right after the legend, before the empty line that ends it.
TEST(AnovaClipboardText, NoHeadingAndNestingStatements)
{
    EngineState s = handTable();
    const QString text = AnovaClipboardText(QString(), s, {QStringLiteral("Reps nested under Alpha")}, options(3));
    EXPECT_TRUE(text.startsWith(QStringLiteral("     \r  Factors\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  (Reps)    2\nReps nested under Alpha\n\n\r")));
}

TEST(AnovaClipboardText, OverlongFieldsKeepABlankBetweenThem)
{
    EngineState s = handTable();
    // The df just fits and ends in column 13. The sum of squares has 16 characters for the 13
    // places up to column 26, so it runs on to column 30 after the one blank that keeps the two
    // numbers apart.
    setRow(s.results.AnovaTable, 6, {"Total", " 16351", "123456789012.5"});
    const QString text = AnovaClipboardText(QString(), s, {}, options(3));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Total  16351 123456789012.500\n"))) << qPrintable(text);
}
