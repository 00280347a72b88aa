// The Tukey table's text for Word from the window's cells, worked by hand:
// labels padded to the column of the values (the labels' width, or one past
// the longest label), values and marks without their blanks, notes followed
// by blanks to that column, rows separated by CR.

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

// Each row: the window's cells, its label width and pair-row count, the
// text worked by hand, and why.
struct TextCase {
    QList<QStringList> rows;
    int width;
    int tukeyRows;
    QString text;
    const char* why;
};

TEST(TukeyTableText, PadsEveryLabelToTheColumnOfTheValues)
{
    const TextCase cases[] = {
        {{{"Comparison", "Sqrt(2F)"}, {" A vs Control", "4.67 *"}, {" A vs B", "  1.02  "},
          {" * Significant at .05 level", ""}},
         14, 3,
         "Comparison" + sp(4) + "Sqrt(2F)" + cr + " A vs Control" + sp(1) + "4.67 *" + cr + " A vs B" + sp(7) + "1.02"
             + cr + " * Significant at .05 level" + sp(14),
         "\" A vs Control\" is 13 characters: the width is 14"},
        {{{"Comparison", "Sqrt(2F)"}, {" 99 vs 100", "1.00   "}, {" 100 vs 101", "2.50 **"}, {" 9 vs 10", "0.50   "}},
         10, 4,
         "Comparison" + sp(2) + "Sqrt(2F)" + cr + " 99 vs 100" + sp(2) + "1.00" + cr + " 100 vs 101" + sp(1)
             + "2.50 **" + cr + " 9 vs 10" + sp(4) + "0.50",
         "numbered pairs from group 100 on are longer than the least width, 10: the values start one column after "
         "the longest label, the heading over them"},
        {{{"Comparison", "Sqrt(2F)"}, {" 1 vs 2", "4.67 * "}, {" 1 vs 3", "3.42   "},
          {" * Significant at .05 level", ""}},
         10, 3,
         "Comparison" + sp(1) + "Sqrt(2F)" + cr + " 1 vs 2" + sp(4) + "4.67 *" + cr + " 1 vs 3" + sp(4) + "3.42" + cr
             + " * Significant at .05 level" + sp(11),
         "\"Comparison\" fills the least width: the heading and the values start one column further on"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TukeyTableText(viewOf(c.rows, c.width, c.tukeyRows)), c.text);
    }
}
