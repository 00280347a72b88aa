// The design window's Simple Effects on accepted scores: the pair settled
// or chosen, the table window in its simple-effects form with the effects
// of each factor at every level of the other, and Return back to the design.

#include "common/plot/pairssel.h"
#include "tests/programs/brimmeck/tablewindowtest.h"
#include "tests/support/whenshown.h"

#include <QListWidget>

using namespace brimmeck;

namespace {

class SimpleEffectsWindowTest : public TableWindowTest {
protected:
    // The design window after a table of independent groups was prepared
    // and left with Return.
    Form3* afterTable(const QList<int>& levels, const QStringList& names, const std::vector<double>& scores)
    {
        Form3* design = acceptScores(levels, names, scores);
        if (!design)
            return nullptr;
        Form6* table = prepareTable(design, 0, int(levels.size()));
        if (!table)
            return nullptr;
        table->CancelButton->click();
        startwindowdriver::Settle();
        return program->shell.windows.find<Form3>();
    }

    template <class T>
    void whenShown(std::function<void(T*)> act)
    {
        WhenShown<T>([this] { return program->shell.windows.find<T>(); }, std::move(act), &timers_);
    }

    QObject timers_;
};

// Age (2) x Block (3) with two replicates, factor 1 fastest:
//   replicate 1: a1b1 3, a2b1 5, a1b2 4, a2b2 8, a1b3 6, a2b3 9
//   replicate 2: 5, 6, 7, 9, 8, 12.
// A at B 1: means 4, 5.5 about 4.75: SS 2(.75^2 + .75^2) = 2.25;
// A at B 2: 5.5, 8.5: 9; A at B 3: 7, 10.5: 12.25.
// B at A 1: 4, 5.5, 7 about 5.5: 9; B at A 2: 5.5, 8.5, 10.5: 2(64/9 + 1/9 +
// 49/9) = 76/3. Within: 2 + .5 + 4.5 + .5 + 2 + 4.5 = 14, df 6, MS 7/3.
TEST_F(SimpleEffectsWindowTest, OnePairShowsItsSimpleEffectsAgainstTheWithinTerm)
{
    Form3* design = afterTable({2, 3, 2}, {"Age", "Block", "Reps"}, tablereference::kScores);
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->SimpleButton->isEnabled());
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    Form6* table = program->shell.windows.find<Form6>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->CancelButton->text(), QStringLiteral("&Return to Simple Effects Window"));
    struct Expected { const char* source; double df, ss; };
    const Expected expected[] = {{"A at B 1", 1, 2.25}, {"A at B 2", 1, 9},     {"A at B 3", 1, 12.25},
                                 {"B at A 1", 2, 9},    {"B at A 2", 2, 76.0 / 3}};
    const double withinMs = 14.0 / 6;
    for (const Expected& e : expected) {
        const int row = rowOf(table, e.source);
        ASSERT_GT(row, 0) << e.source;
        EXPECT_EQ(value(table, row, 1), e.df) << e.source;
        EXPECT_NEAR(value(table, row, 2), e.ss, 0.005) << e.source;
        const double f = e.ss / e.df / withinMs;
        if (f < 1)
            EXPECT_EQ(cell(table, row, 4), QStringLiteral("<1")) << e.source;
        else
            EXPECT_NEAR(value(table, row, 4), f, 0.005) << e.source;
    }
    const int within = rowOf(table, "Within");
    ASSERT_EQ(within, 6);
    EXPECT_NEAR(value(table, within, 3), withinMs, 0.005);
    EXPECT_TRUE(cell(table, within, 4).isEmpty());

    table->CancelButton->click();
    startwindowdriver::Settle();
    EXPECT_EQ(program->shell.windows.find<Form6>(), nullptr);
    Form3* again = program->shell.windows.find<Form3>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(choices().SimpleEffectsMode);
}

// Three substantive factors and the Replicates factor: the selection offers
// "All pairs" and the three pairs without Replicates; the pair chosen is the
// one whose effects the table shows. Cancel shows nothing.
TEST_F(SimpleEffectsWindowTest, ThePairSelectionChoosesThePair)
{
    std::vector<double> scores;
    for (int i = 0; i < 16; ++i)
        scores.push_back(double((i * 7) % 11));
    Form3* design = afterTable({2, 2, 2, 2}, {"A", "B", "C", "R"}, scores);
    ASSERT_NE(design, nullptr);
    whenShown<PairsSel>([](PairsSel* dialog) { dialog->CancelButton->click(); });
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(program->shell.windows.find<Form6>(), nullptr);
    EXPECT_FALSE(choices().SimpleEffectsMode);

    QStringList offered;
    whenShown<PairsSel>([&offered](PairsSel* dialog) {
        for (int row = 0; row < dialog->List1->count(); ++row)
            offered << dialog->List1->item(row)->text();
        dialog->List1->item(2)->setSelected(true);
        dialog->OKButton->click();
    });
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(offered, (QStringList{"All pairs", "A x B", "A x C", "B x C"}));
    Form6* table = program->shell.windows.find<Form6>();
    ASSERT_NE(table, nullptr);
    EXPECT_GT(rowOf(table, "A at C 1"), 0);
    EXPECT_GT(rowOf(table, "C at A 2"), 0);
    EXPECT_EQ(rowOf(table, "A at B 1"), -1);
}

}  // namespace

