// The design window's Simple Effects in the unequal cell size analyses: the
// table of the data in force, reached as the user goes from the cell sizes
// window back to the design window and on through the simple effects
// window's Show Simple Table.

#include "tests/programs/brimmeck/cellsizestest.h"

#include "common/results/cellmeanswindow.h"
#include "programs/brimmeck/design/designwindow.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"
#include "platform/flexgrid.h"

#include <QAction>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

class UnequalSimpleEffectsTest : public CellSizesTest {
protected:
    // Sizes and scores typed and accepted, the table prepared and left, and
    // Simple Effects clicked in the design window reached by Return.
    BrimmeckTableWindow* simpleEffects(CellSizeEntry* w, const QStringList& sizes, const QStringList& scores)
    {
        enterSizesAndScores(w, sizes, scores);
        QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
        Settle();
        BrimmeckTableWindow* table = program->shell.windows.find<BrimmeckTableWindow>();
        if (!table)
            return nullptr;
        table->CancelButton->click();
        Settle();
        w = program->shell.windows.find<CellSizeEntry>();
        if (!w)
            return nullptr;
        w->ReturnButton->click();
        Settle();
        DesignWindow* design = program->shell.windows.find<DesignWindow>();
        if (!design || !design->SimpleButton->isVisible() || !design->SimpleButton->isEnabled())
            return nullptr;
        QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
        Settle();
        CellMeansWindow* window = program->shell.windows.find<CellMeansWindow>();
        if (!window || window->windowTitle() != QLatin1String("Simple Effects"))
            return nullptr;
        QTest::mouseClick(window->SimpleButton, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<BrimmeckTableWindow>();
    }
    static QString shownText(BrimmeckTableWindow* t, const QString& source, int column)
    {
        for (int r = 1; r < t->tableGrid->Rows(); ++r)
            if (t->tableGrid->TextMatrix(r, 0).trimmed() == source)
                return t->tableGrid->TextMatrix(r, column).trimmed();
        ADD_FAILURE() << "no row " << source.toStdString();
        return QString();
    }
    static double shownNumber(BrimmeckTableWindow* t, const QString& source, int column)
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
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    BrimmeckTableWindow* table = simpleEffects(w, {"2", "3", "1", "2"}, {"3", "5", "4", "6", "8", "7", "2", "5"});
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

// Groups of 2 and 3 subjects over two levels of T: group 1 (3, 4), (5, 8),
// group 2 (6, 9), (7, 9), (8, 12) by subject.
// T at G 1: level means 4, 6: SS 4; T x subjects 1, df 1: F 4.
// T at G 2: level means 7, 10: SS 13.5; T x subjects 1, df 2: F 27.
// G at T 1: group means 4 (2), 7 (3) about 5.8: SS 10.8; within 2 + 2 on
//   df 3: F 8.1. G at T 2: 6 (2), 10 (3) about 8.4: SS 19.2; within 8 + 6.
TEST_F(UnequalSimpleEffectsTest, UnequalGroupSizesSimpleEffectsFromTheDesignWindow)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unequalGroupSizeAction, {2, 3, 2}, {"G", "S", "T"}, 2, 1);
    ASSERT_NE(w, nullptr);
    BrimmeckTableWindow* table = simpleEffects(w, {"2", "3"}, {"3", "5", "4", "8", "6", "7", "8", "9", "9", "12"});
    ASSERT_NE(table, nullptr);
    struct Expected { const char* source; double df, ss, f; };
    for (const Expected& e : {Expected{"T at G 1", 1, 4, 4}, Expected{"Error+ at G 1", 1, 1, NAN},
                              Expected{"T at G 2", 1, 13.5, 27}, Expected{"Error+ at G 2", 2, 1, NAN},
                              Expected{"G at T 1", 1, 10.8, 8.1}, Expected{"Error+ at T 1", 3, 4, NAN},
                              Expected{"G at T 2", 1, 19.2, 19.2 * 3 / 14}, Expected{"Error+ at T 2", 3, 14, NAN}}) {
        EXPECT_EQ(shownNumber(table, e.source, 1), e.df) << e.source;
        EXPECT_NEAR(shownNumber(table, e.source, 2), e.ss, 0.005) << e.source;
        if (std::isnan(e.f))
            EXPECT_TRUE(shownText(table, e.source, 4).isEmpty()) << e.source;
        else
            EXPECT_NEAR(shownNumber(table, e.source, 4), e.f, 0.005) << e.source;
    }
}

}  // namespace
