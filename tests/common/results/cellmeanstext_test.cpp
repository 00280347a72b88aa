// The cell means table's texts: the number patterns, the marginal means
// (worked out by hand as plain averages of the cell means), the clipboard
// lines and the printed columns.

#include "common/results/cellmeanstext.h"
#include "common/results/groupmeanstext.h"

#include "platform/basic.h"

#include "tests/common/results/qstringprint.h"

#include <gtest/gtest.h>

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Column factor with 2 levels, row factor with 3:
//            col 1   col 2   row marginal
//   row 1     1       2       1.5
//   row 2     3       5       4
//   row 3     0.5     0.25    0.375
//   col marg  1.5     2.41666...
CellArray sampleMeans()
{
    CellArray means({2, 3});
    means.at({1, 1}) = 1;
    means.at({2, 1}) = 2;
    means.at({1, 2}) = 3;
    means.at({2, 2}) = 5;
    means.at({1, 3}) = 0.5;
    means.at({2, 3}) = 0.25;
    return means;
}

}  // namespace

TEST(CellMeanText, OneOrTwoDecimalsFromOneUpTwoOrThreeBelow)
{
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {12, "12.0"}, {12.5, "12.5"}, {3.14159, "3.14"}, {-12, "-12.0"},
        {0.5, "0.50"}, {0.125, "0.125"}, {0.98765, "0.988"}, {-0.25, "-0.25"}, {0, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellMeanText(c.value), QString::fromLatin1(c.text)) << c.value;
    setDecimalSeparator(QLatin1Char(','));
    const QString comma = CellMeanText(12.5);
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(comma, QStringLiteral("12,5"));
}

TEST(CellMeansTexts, MeansWithParenthesisedMarginals)
{
    const QList<QStringList> texts =
        CellMeansTexts(sampleMeans(), {QStringLiteral("1"), QStringLiteral("2")},
                       {QStringLiteral("lo"), QStringLiteral("md"), QStringLiteral("hi")});
    const QList<QStringList> expected{
        {"", "1", "2", "Marginal"},
        {"lo", "1.0", "2.0", "(1.5)"},
        {"md", "3.0", "5.0", "(4.0)"},
        {"hi", "0.50", "0.25", "(0.375)"},
        {"Marginal", "(1.5)", "(2.42)", ""},
    };
    EXPECT_EQ(texts, expected);
}

TEST(CellMeansClipboardText, FactorNamesLeadTheFirstTwoLines)
{
    const QList<QStringList> texts = CellMeansTexts(sampleMeans(), {"1", "2"}, {"1", "2", "3"});
    const QString expected = " A  1 2 Marginal \n"
                             "B 1 1.0 2.0 (1.5) \n"
                             "2 3.0 5.0 (4.0) \n"
                             "3 0.50 0.25 (0.375) \n"
                             "Marginal (1.5) (2.42)  \n";
    EXPECT_EQ(CellMeansClipboardText(texts, QString(), QStringLiteral("A"), QStringLiteral("B")), expected);
    EXPECT_EQ(CellMeansClipboardText(texts, QStringLiteral("Exp 1  Subject 2"), QStringLiteral("A"),
                                     QStringLiteral("B")),
              QStringLiteral("Exp 1  Subject 2\n") + expected);
}

TEST(CellMeansPrintedRow, ColumnsStartEveryElevenCharacters)
{
    EXPECT_EQ(CellMeansPrintedRow({"", "1", "2", "Marginal"}),
              sp(13) + "1" + sp(10) + "2" + sp(10) + "Marginal");
    EXPECT_EQ(CellMeansPrintedRow({"1", "12.5", "(12.5)"}), sp(2) + "1" + sp(10) + "12.5" + sp(7) + "(12.5)");
}

TEST(CellMeansPrintedRow, AnOverlongTextKeepsOneBlankBeforeTheNextColumn)
{
    // A marginal of 10,000,000 or more fills more than its 11 characters.
    EXPECT_EQ(CellMeansPrintedRow({"Marginal", "(12345678.0)", "(1.0)"}),
              sp(2) + "Marginal" + sp(3) + "(12345678.0)" + " " + "(1.0)");
}

// Group means printed at fixed character columns (from 1): "Group" at 7,
// "n" at 23, "Mean" at 35, "St. Dev." at 47; a level's number at 10 or its
// label at 3, " n " at 22, the mean at 35 and the SD at 48. A mean too wide
// for its room (13 characters from column 35 reach column 47) still keeps
// a blank before the SD.
TEST(GroupMeansPrintedLines, ColumnsStartWhereTheHeadingsSay)
{
    const std::vector<GroupMeansLine> groups{{6, 3.5, 1.8708}, {6, -12345678, 0}};
    EXPECT_EQ(GroupMeansPrintedLines(groups, {}),
              (QStringList{sp(6) + "Group" + sp(11) + "n" + sp(11) + "Mean" + sp(8) + "St. Dev.",
                           sp(9) + " 1" + sp(10) + " 6 " + sp(10) + "3.50" + sp(9) + "1.87",
                           sp(9) + " 2" + sp(10) + " 6 " + sp(10) + "-1.234568E+07" + sp(1) + "0.00"}));
    EXPECT_EQ(GroupMeansPrintedLines({{12, 0.5, 0.25}}, {"lo"}).last(),
              sp(2) + "lo" + sp(17) + " 12 " + sp(9) + ".50" + sp(10) + ".25");
}
