// The design window's Simple Effects in the unweighted-means analysis: the
// table of the unequal cell size data, reached as the user goes from the
// cell sizes window back to the design window.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "programs/brimmeck/design/form3.h"
#include "programs/brimmeck/table/form6.h"
#include "platform/flexgrid.h"

#include <QAction>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

class UnequalSimpleEffectsTest : public CellSizesTest {
protected:
    static QString shownText(Form6* t, const QString& source, int column)
    {
        for (int r = 1; r < t->Grid2->Rows(); ++r)
            if (t->Grid2->TextMatrix(r, 0).trimmed() == source)
                return t->Grid2->TextMatrix(r, column).trimmed();
        ADD_FAILURE() << "no row " << source.toStdString();
        return QString();
    }
    static double shownNumber(Form6* t, const QString& source, int column)
    {
        return shownText(t, source, column).toDouble();
    }
};

// Sizes 2, 3, 1, 2 (A fastest), scores 3 5 | 4 6 8 | 7 | 2 5: cell means
// 4, 6, 7, 3.5, harmonic mean size 12/7. A at B 1: 12/7 (1 + 1) = 24/7;
// A at B 2: 12/7 * 2 * 1.75^2 = 10.5; B at A 1 (4, 7): 12/7 * 4.5 = 54/7;
// B at A 2 (6, 3.5): 12/7 * 3.125 = 37.5/7. Within 14.5 on 4 df.
TEST_F(UnequalSimpleEffectsTest, UnweightedMeansSimpleEffectsFromTheDesignWindow)
{
    CellSizeEntry* w = openSizes(&Form1::unweighteditem, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "3", "1", "2"});
    w->DataOK->click();
    w->AnovaButton->click();
    skipOutlierCheck();
    typeEntries(w, {"3", "5", "4", "6", "8", "7", "2", "5"});
    w->DataOK->click();
    QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
    Settle();
    Form6* table = program->shell.windows.find<Form6>();
    ASSERT_NE(table, nullptr);
    table->CancelButton->click();
    Settle();
    w = program->shell.windows.find<CellSizeEntry>();
    ASSERT_NE(w, nullptr);
    w->ReturnButton->click();
    Settle();
    Form3* design = program->shell.windows.find<Form3>();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->SimpleButton->isVisible());
    ASSERT_TRUE(design->SimpleButton->isEnabled());
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    Settle();
    table = program->shell.windows.find<Form6>();
    ASSERT_NE(table, nullptr);
    const double withinMs = 14.5 / 4;
    struct Expected { const char* source; double ss; };
    for (const Expected& e : {Expected{"A at B 1", 24.0 / 7}, Expected{"A at B 2", 10.5},
                              Expected{"B at A 1", 54.0 / 7}, Expected{"B at A 2", 37.5 / 7}}) {
        EXPECT_NEAR(shownNumber(table, e.source, 2), e.ss, 0.005) << e.source;
        if (e.ss / withinMs < 1)
            EXPECT_EQ(shownText(table, e.source, 4), QStringLiteral("<1")) << e.source;
        else
            EXPECT_NEAR(shownNumber(table, e.source, 4), e.ss / withinMs, 0.005) << e.source;
    }
    EXPECT_NEAR(shownNumber(table, "Within", 3), withinMs, 0.005);
}

}  // namespace
