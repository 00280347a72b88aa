// The Tukey table's text for Word from the window's cells, worked by hand:
// labels padded to the labels' width, values and marks without their
// blanks, notes followed by the width's blanks, rows separated by CR.

#include "programs/darrowin/results/tukeyword.h"

#include "tests/support/blanks.h"
#include "tests/support/qstringprint.h"

#include <gtest/gtest.h>

using darrowin::TukeyTableText;
using darrowin::TukeyWordView;

namespace {

TukeyWordView viewOf(const QList<QStringList>& rows, int pairLabelWidth, int tukeyRowCount)
{
    TukeyWordView view;
    view.pairTexts.cells = rows;
    view.PairLabelWidth = pairLabelWidth;
    view.TukeyRowCount = tukeyRowCount;
    return view;
}

const QString cr(QChar(13));

}  // namespace

TEST(TukeyTableText, PadsNamedLabelsToTheirWidth)
{
    // " A vs Control" is 13 characters: the width becomes 14.
    const TukeyWordView view = viewOf({{"Comparison", "Sqrt(2F)"},
                                       {" A vs Control", "4.67 *"},
                                       {" A vs B", "  1.02  "},
                                       {" * Significant at .05 level", ""}},
                                      14, 3);
    EXPECT_EQ(TukeyTableText(view), "Comparison" + sp(4) + "Sqrt(2F)" + cr + " A vs Control" + sp(1) + "4.67 *" + cr
                                        + " A vs B" + sp(7) + "1.02" + cr + " * Significant at .05 level" + sp(14));
}

// Numbered pairs keep the least width, 10, whatever their length: from
// group 100 on a label is longer than that, and "Comparison" fills it.
// The values then start one column after the longest label, the heading
// over them, so that no label runs into its value.
TEST(TukeyTableText, LabelsAsLongAsTheWidthOrLongerMoveTheValueColumn)
{
    const TukeyWordView view = viewOf({{"Comparison", "Sqrt(2F)"},
                                       {" 99 vs 100", "1.00   "},
                                       {" 100 vs 101", "2.50 **"},
                                       {" 9 vs 10", "0.50   "}},
                                      10, 4);
    EXPECT_EQ(TukeyTableText(view), "Comparison" + sp(2) + "Sqrt(2F)" + cr + " 99 vs 100" + sp(2) + "1.00" + cr
                                        + " 100 vs 101" + sp(1) + "2.50 **" + cr + " 9 vs 10" + sp(4) + "0.50");
}

// With numbered pairs below group 100 the least width holds exactly
// "Comparison": the heading and the values start one column further on.
TEST(TukeyTableText, TheHeadingStandsOverTheValuesAtTheLeastWidth)
{
    const TukeyWordView view = viewOf({{"Comparison", "Sqrt(2F)"},
                                       {" 1 vs 2", "4.67 * "},
                                       {" 1 vs 3", "3.42   "},
                                       {" * Significant at .05 level", ""}},
                                      10, 3);
    EXPECT_EQ(TukeyTableText(view), "Comparison" + sp(1) + "Sqrt(2F)" + cr + " 1 vs 2" + sp(4) + "4.67 *" + cr
                                        + " 1 vs 3" + sp(4) + "3.42" + cr + " * Significant at .05 level" + sp(11));
}
