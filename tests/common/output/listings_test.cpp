// The two listings as text: every line and style mark written out by hand
// from the listings' column rules (see listingfixtures.h for the arithmetic).

#include "common/output/printlistings.h"
#include "common/problem/problem.h"

#include "platform/basic.h"
#include "tests/common/output/listingfixtures.h"
#include "tests/common/output/recordingpage.h"
#include "tests/support/handtable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

QStringList withoutMarks(QStringList lines)
{
    static const QRegularExpression marks(QStringLiteral("</?[iu]>"));
    for (QString& line : lines)
        line.remove(marks);
    return lines;
}

QStringList tableLines(const AnovaListing& listing, int* width = nullptr)
{
    RecordingPage page;
    ListingWriter writer(page);
    int w = -1;
    WriteAnovaListing(writer, listing, w);
    if (width)
        *width = w;
    return page.marked();
}

QStringList dataLines(const DataListing& listing, int pageWidth = 1000)
{
    RecordingPage page(pageWidth);
    ListingWriter writer(page);
    WriteDataListing(writer, listing);
    return page.marked();
}

}  // namespace

TEST(AnovaListing, PutsEveryTextInItsColumn)
{
    int width = 0;
    EXPECT_EQ(withoutMarks(tableLines(sizeColorListing(), &width)), sizeColorLines());
    EXPECT_EQ(width, 8);  // "Source" + 2
}

TEST(AnovaListing, UnderlinesInitialsHeadingsAndTheRowAboveTheLast)
{
    const QStringList lines = tableLines(sizeColorListing());
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[3], "   <u>S</u>ize" + b(7) + " 3");
    EXPECT_EQ(lines[5], "  (<u>S</u>ubjects)" + b(2) + " 4");
    // The whole heading line, its leading blank included.
    EXPECT_EQ(lines[7], "<u> Source" + b(2) + "df" + b(9) + "SS" + b(9) + "MS" + b(7) + "F" + b(7)
                            + "  p</u>");
    // From the source through the SS field; MS after it is not underlined.
    EXPECT_EQ(lines[11], " <u>U" + b(8) + "3" + b(8) + "12.00</u>" + b(7) + "4.00");
    EXPECT_FALSE(lines[12].contains("<u>"));
    EXPECT_FALSE(lines[8].contains("<u>"));
}

TEST(AnovaListing, LevelCountsWithoutBlankStartInTheLevelsColumn)
{
    AnovaListing listing = sizeColorListing();
    listing.LevelsWithoutBlank = true;
    const QStringList lines = tableLines(listing);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[3], "   <u>S</u>ize" + b(7) + "3");
    EXPECT_EQ(lines[5], "  (<u>S</u>ubjects)" + b(2) + "4");
}

// A table with an empty row and the proportion of variance after "Total",
// one-letter names that were never shortened, and an SS below 1e-7.
// W = 10 ("Var. Prop.") + 2 = 12: df ends in column 15, SS in 28, MS in 39,
// "<1" in 45 and p in 54; level counts go to column 1 + 7 = 8.
TEST(AnovaListing, PrintsTinySumsAsZeroAndTheProportionOfVarianceAsItStands)
{
    AnovaListing t;
    t.AnovaTable.recreate(8);
    setRow(t.AnovaTable, 1, {"Source", "df", "SS", "MS", "F", "  p"});
    setRow(t.AnovaTable, 2, {"A", "1", "0.00000005", "0.00000005", "0.2", "0.7"});
    setRow(t.AnovaTable, 3, {"Error", "4", "2", "0.5", "", ""});
    setRow(t.AnovaTable, 4, {"Total", "5", "2.00000005", "", "", ""});
    setRow(t.AnovaTable, 5, {"", "", "", "", "", ""});
    setRow(t.AnovaTable, 6, {"Var. Prop.", "", "0.8523", "", "", ""});
    t.AnovaRowCount = 6;
    t.legend.factors = {{"A", "", 2}, {"R", "", 3, true}};
    const QStringList expected = {
        "  Factors",
        "   A" + b(3) + " 2",
        "  (R)" + b(2) + " 3",
        "",
        "<u> Source" + b(6) + "df" + b(9) + "SS" + b(9) + "MS" + b(7) + "F" + b(7) + "  p</u>",
        " A" + b(12) + "1" + b(12) + "0" + b(10) + "0" + b(4) + "<1" + b(4) + "0.700",
        " Error" + b(8) + "4" + b(9) + "2.00" + b(7) + "0.50",
        " Total" + b(8) + "5" + b(9) + "2.00",
        " <u>" + b(27) + "</u>",
        " Var. Prop." + b(11) + "0.8523",
    };
    EXPECT_EQ(tableLines(t), expected);
}

TEST(AnovaListing, LegendLinesFollowTheDesign)
{
    struct Case {
        bool notShown;  // the second factor marked as not shown
        bool nested;
        QStringList statements;
        QStringList legend;  // the lines after "  Factors", up to the empty line
        const char* source;
    };
    const Case cases[] = {
        {true, false, {}, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2 (not shown)"},
         "a factor not shown is marked after its level count"},
        {false, false, {}, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2"}, "a factor shown is not marked"},
        {false, true, {"R nested under S"}, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2", " R nested under S"},
         "a nested design lists its nesting statements"},
        {false, false, {"R nested under S"}, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2"},
         "statements are listed only for a nested design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        AnovaListing t;
        t.AnovaTable.recreate(2);
        setRow(t.AnovaTable, 1, {"Source", "df", "SS", "MS", "F", "  p"});
        t.AnovaRowCount = 1;
        t.legend.factors = {{"S", "", 4, true}, {"R", "", 2, false, c.notShown}};
        t.legend.nested = c.nested;
        t.legend.nestingStatements = c.statements;
        const QStringList lines = withoutMarks(tableLines(t));
        ASSERT_GE(lines.size(), c.legend.size() + 2);
        EXPECT_EQ(lines.first(), "  Factors");  // no label: no label line, no empty line
        EXPECT_EQ(lines.mid(1, c.legend.size()), c.legend);
        EXPECT_EQ(lines.value(1 + c.legend.size()), QString());
    }
}

TEST(AnovaListing, NumberTextsFollowTheListingsRules)
{
    struct Case {
        QString source, ss;
        int decimals;
        QString listed;
        const char* why;
    };
    const Case cases[] = {
        {"A", "24.5", 2, "24.50", "two decimals, padded"},
        {"A", "0.00000005", 2, "0", "below 1e-7"},
        {"A", "-0.00000002", 2, "0", "a negative rounding remainder"},
        {"A", "0.004", 2, "0.0040", "0.00 reads as zero; next try is 4 decimals, never 3"},
        {"A", "0.00004", 2, "0.00004", "0.00 and 0.0000 read as zero; 5 decimals"},
        {"A", "0.0004", 3, "0.0004", "0.000 reads as zero; 5 decimals, unpadded"},
        {"A", "0.0000001", 2, "0.0000001", "exactly 1e-7 is kept and needs 7 decimals"},
        {"Var. Prop.", "0.8523", 2, "0.8523", "the proportion of variance as it stands"},
        {"A", "Undefined", 2, "Undefined", "a text that begins with a letter"},
        {"A", "", 2, "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ListedSumOfSquares(c.source, handEntry(c.ss), c.decimals), c.listed);
    }
}

TEST(AnovaListing, MeanSquaresFollowTheSumOfSquaresShown)
{
    auto listedMS = [](const char* ss, const char* ms) {
        return ListedMeanSquare("A", handEntry(ss), handEntry(ms), 2);
    };
    EXPECT_EQ(listedMS("24.5", "12.25"), "12.25");
    EXPECT_EQ(listedMS("0.00000005", "0.00000005"), "0");  // SS shown as 0: MS too
    EXPECT_EQ(listedMS("0.004", "0.004"), "0.0040");
    // 1e-9 at 2, 4, 5 ... 8 decimals reads as zero; at 9 it is 0.000000001.
    EXPECT_EQ(listedMS("0.00001", "0.000000001"), "0.000000001");
}

TEST(AnovaListing, ReadsZeroWithTheCommaSeparator)
{
    setDecimalSeparator(QLatin1Char(','));
    const QString ss = ListedSumOfSquares("A", handEntry("0,004"), 2);
    const QString ms = ListedMeanSquare("A", handEntry("0,004"), handEntry("0,002"), 2);
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(ss, "0,0040");
    EXPECT_EQ(ms, "0,0020");
}

TEST(DataListing, ListsEachNameWithItsLevelInItalicsThenTheScore)
{
    DataListing d = abGrid(4);
    d.ProblemLabel = "Study 1";
    const QStringList expected = {
        "   Study 1",
        "",
        "   Raw Data",
        "",
        "A<i>1 </i>B<i>1 </i>  100",
        "A<i>2 </i>B<i>1 </i>  101",
        "A<i>3 </i>B<i>1 </i>  102",
        "A<i>1 </i>B<i>2 </i>  103",
    };
    EXPECT_EQ(dataLines(d), expected);
}

TEST(DataListing, TransformedDataWithoutLabelBeginWithTheirHeading)
{
    DataListing d = abGrid(1);
    d.DataTransformed = true;
    const QStringList expected = {"   Transformed Data", "", "A<i>1 </i>B<i>1 </i>  100"};
    EXPECT_EQ(dataLines(d), expected);
}

// On a page eight characters wide, the score that would cross the edge
// goes whole to the start of the next line, and the blanks before it, which
// leave no ink, stay where they are; the heading, wider than the page from
// the left edge, is broken at the edge, as every text is on a page three
// wide.
TEST(DataListing, ATextThatWouldCrossTheRightEdgeGoesToTheNextLine)
{
    EXPECT_EQ(dataLines(abGrid(1), 8), (QStringList{"   Raw D", "ata", "", "A<i>1 </i>B<i>1 </i>  ", "100"}));
    EXPECT_EQ(dataLines(abGrid(1), 3), (QStringList{"   ", "Raw", " Da", "ta", "", "A<i>1 </i>", "B<i>1 </i>  ", "100"}));
}

// After an effect-size choice the MS column holds omega squared and the F
// column post hoc power: listed as the window shows them, so that an omega
// squared that rounds to .000 is listed as ".000" (never widened decimal by
// decimal), and a power below 1 stays a power, not "<1".
TEST(AnovaListing, EffectSizeColumnsAreListedAsShown)
{
    AnovaGrid t;
    t.recreate(4);
    setRow(t, 1, {"Source", "df", "SS", "MS", "F", "  p"});
    setRow(t, 2, {"A", "1", "5", "", "", "0.03"});
    t.setEntry(AnovaGrid::MS, 2, GridEntry{QStringLiteral(".000"), 0.0});
    t.setEntry(AnovaGrid::F, 2, GridEntry{QStringLiteral(".62"), 0.62});
    t.cell(AnovaGrid::MS, 1) = QStringLiteral("Omega") + QChar(178);
    t.cell(AnovaGrid::F, 1) = QStringLiteral("P-h Pwr");
    ListingRules rules{2};
    rules.effectSizeColumns = true;
    const ListedRow r = ListedAnovaRow(t, 2, rules);
    EXPECT_EQ(r.ms, ".000");
    EXPECT_EQ(r.f, ".62");
    EXPECT_TRUE(r.fBelowOneAsShown);
    EXPECT_EQ(r.p, "0.030");

    // In print the power takes a field of 14 and its p two more blanks.
    AnovaListing listing;
    listing.AnovaTable = t;
    listing.AnovaRowCount = 2;
    listing.legend.factors = {{"A", "", 2}};
    listing.EffectSizeColumns = true;
    const QStringList lines = withoutMarks(tableLines(listing));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), " A" + b(8) + "1" + b(9) + "5.00" + b(7) + ".000" + b(11) + ".62" + b(4) + "0.030");
}

// The seven-digit number form at three decimals: zeros are added only to a
// text with two decimals, none (one or two characters) or a point at its
// end, so one decimal on three characters or more (75.5, 1.5) and a whole
// number of three digits (123) stay as they are; a mean square that rounds
// to zero at three decimals is retried at five (.0004, unpadded); F and p as
// the p forms give them.
TEST(AnovaListing, TheSevenDigitFormPadsOnlyByTheShapeOfTheText)
{
    AnovaGrid t;
    t.recreate(5);
    setRow(t, 1, {"Source", "df", "SS", "MS", "F", "  p"});
    setRow(t, 2, {"B", "2", "75.5", "37.75", "53.2941", "0.0000011"});
    setRow(t, 3, {"AxB", "2", "1.5", "0.75", "0.6", "0.55"});
    setRow(t, 4, {"C", "1", "123", "0.0004", "1", "1"});
    setRow(t, 5, {"  Error", "12", "12.25", "6", "", ""});
    ListingRules rules{3};
    rules.numbers = NumberForm::SevenDigits;
    struct Case {
        int row;
        QStringList listed;  // ss, ms, f, p
    };
    const Case cases[] = {
        {2, {"75.5", "37.750", "53.29", "<.001"}},
        {3, {"1.5", ".750", "<1", ".550"}},
        {4, {"123", ".0004", "1.00", " 1. "}},
        {5, {"12.250", "6.000", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ListedRow r = ListedAnovaRow(t, c.row, rules);
        EXPECT_EQ((QStringList{r.ss, r.ms, r.f, r.p}), c.listed);
    }
    rules.showSmallFs = true;
    EXPECT_EQ(ListedAnovaRow(t, 3, rules).f, ".60");

    // The printed listing takes the same form from its own field; W is
    // "  Error" + 2 = 9.
    AnovaListing listing;
    listing.AnovaTable = t;
    listing.AnovaRowCount = 5;
    listing.AnovaDecimals = 3;
    listing.Numbers = NumberForm::SevenDigits;
    listing.look = AnovaListing::Look::Plain;
    const QStringList lines = withoutMarks(tableLines(listing));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], " B" + b(9) + "2" + b(9) + "75.5" + b(5) + "37.750" + b(3) + "53.29" + b(2) + "<.001");
}

TEST(AnovaListing, FractionFormDropsTheZeroBeforeTheSeparatorOnly)
{
    EXPECT_EQ(InFractionForm("0.25", FractionForm::NoLeadingZero), ".25");
    EXPECT_EQ(InFractionForm("-0.035", FractionForm::NoLeadingZero), "-.035");
    EXPECT_EQ(InFractionForm("10.25", FractionForm::NoLeadingZero), "10.25");
    EXPECT_EQ(InFractionForm("0", FractionForm::NoLeadingZero), "0");
    EXPECT_EQ(InFractionForm("<.001", FractionForm::NoLeadingZero), "<.001");
    EXPECT_EQ(InFractionForm("0.25", FractionForm::LeadingZero), "0.25");
}

// A line wider than the page goes on from the left edge in its own column
// spacing, and columns the page holds stay where the listing puts them.
TEST(ListingWriter, ARowWiderThanThePageGoesOnFromTheLeftEdgeInItsSpacing)
{
    struct Case {
        int width;
        std::function<void(ListingWriter&)> write;
        QStringList lines;
        const char* source;
    };
    // A row as the coefficients print it: its number, then each value at
    // column 5 + 7i followed by a blank.
    const auto row = [](int values) {
        return [values](ListingWriter& page) {
            page.write(QStringLiteral("1"));
            for (int i = 0; i < values; ++i) {
                page.column(5 + 7 * i);
                page.write(QStringLiteral("-.5"));
                page.spaces(1);
            }
            page.endLine();
        };
    };
    const Case cases[] = {
        {16, row(7), {"1   -.5    -.5", "-.5    -.5", "-.5    -.5", "-.5"},
         "16 wide: column 19 starts past the edge and goes to column 1 of the next line, 26 and 33 follow "
         "it at 8 and 15; the value at 15 would cross the edge, so 33 goes to column 1 of a third line, "
         "40 to 8, and 47 to a fourth"},
        {30,
         [](ListingWriter& page) {
             page.write(QStringLiteral("ab"));
             page.column(15);
             page.write(QStringLiteral("0123456789abcdefghij"));
             page.column(25);
             page.write(QStringLiteral("x"));
             page.endLine();
             page.column(3);
             page.write(QStringLiteral("y"));
         },
         {"ab", "0123456789abcdefghij    x", "  y"},
         "30 wide: a long text goes whole to the next line; column 25, on the page, stays column 25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RecordingPage page(c.width);
        ListingWriter writer(page);
        c.write(writer);
        QStringList lines = page.marked();
        for (QString& line : lines)
            while (!line.isEmpty() && line.back() == QLatin1Char(' '))
                line.chop(1);
        EXPECT_EQ(lines, c.lines);
    }
}
