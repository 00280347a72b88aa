// The design window's Simple Effects on accepted scores: the pairs settled
// or chosen, the simple effects window (the cell means window in its
// simple-effects form) on each pair in turn, its Show Simple Table with the
// effects of each factor at every level of the other, and Return back to
// the simple effects window.

#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "tests/programs/brimmeck/tablewindowtest.h"
#include "tests/support/whenshown.h"

#include <QListWidget>

using namespace brimmeck;

namespace {

class SimpleEffectsWindowTest : public TableWindowTest {
protected:
    // The design window after a table of independent groups was prepared
    // and left with Return.
    DesignWindow* afterTable(const QList<int>& levels, const QStringList& names, const std::vector<double>& scores)
    {
        DesignWindow* design = acceptScores(levels, names, scores);
        if (!design)
            return nullptr;
        BrimmeckTableWindow* table = prepareTable(design, 0, int(levels.size()));
        if (!table)
            return nullptr;
        table->CancelButton->click();
        startwindowdriver::Settle();
        return program->shell.windows.find<DesignWindow>();
    }

    // The simple effects window the design window's Simple Effects opened.
    CellMeansWindow* simpleEffectsWindow() { return program->shell.windows.find<CellMeansWindow>(); }
    // Its Show Simple Table: the table window.
    BrimmeckTableWindow* showSimpleTable()
    {
        CellMeansWindow* window = simpleEffectsWindow();
        if (!window || !window->SimpleButton->isVisible())
            return nullptr;
        QTest::mouseClick(window->SimpleButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<BrimmeckTableWindow>();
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
    DesignWindow* design = afterTable({2, 3, 2}, {"Age", "Block", "Reps"}, tablereference::kScores);
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->SimpleButton->isEnabled());
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    CellMeansWindow* window = simpleEffectsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simple Effects"));
    EXPECT_FALSE(window->PanelsButton->isVisible());
    EXPECT_FALSE(window->Nextpair->isEnabled());
    BrimmeckTableWindow* table = showSimpleTable();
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
    EXPECT_EQ(program->shell.windows.find<BrimmeckTableWindow>(), nullptr);
    window = simpleEffectsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simple Effects"));
    EXPECT_TRUE(choices().SimpleEffectsMode);
    QTest::mouseClick(window->CancelButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(simpleEffectsWindow(), nullptr);
    EXPECT_FALSE(choices().SimpleEffectsMode);
    EXPECT_TRUE(program->dataEntry.dataGridWindow()->isVisible());
}

// The scores of tablereference::kSubjectScores. Each simple effect is the
// one-way repeated-measures analysis of its slice; of two levels, with
// each subject's difference d there, SS(effect) = (sum d)^2 / 6 and
// SS(effect x S) = (sum d^2 - (sum d)^2 / 3) / 2 on 2 df:
//   A at B 1: d 2, 2, 3: SS 49/6, error 1/3 (MS 1/6): F 49
//   A at B 2: d 3, 4, 3: SS 100/6, error 1/3: F 100
//   B at A 1: d 3, 4, 5: SS 24, error 1 (MS 1/2): F 48
//   B at A 2: d 4, 6, 5: SS 37.5, error 1: F 75
// Against the pooled within-cells term (MS 7/6 on 8 df) they would read
// 7, 14.29, 20.57 and 32.14.
//
// The kind and the Subjects factor chosen for the table are the ones the
// simple effects are worked out on: the table's Return shows the design
// window as it was left, and the window the grid's Anova Design loads
// again after the simple effects shows them still.
TEST_F(SimpleEffectsWindowTest, RepeatedMeasuresTestEachSimpleEffectAgainstItsOwnSubjectsTerm)
{
    const auto expectEachAgainstItsSubjectsTerm = [](BrimmeckTableWindow* table) {
        struct Expected { const char* effect; double f; const char* error; };
        const Expected expected[] = {{"A at B 1", 49, "AxS at B 1"}, {"A at B 2", 100, "AxS at B 2"},
                                     {"B at A 1", 48, "BxS at A 1"}, {"B at A 2", 75, "BxS at A 2"}};
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.effect);
            const int row = rowOf(table, e.effect);
            ASSERT_GT(row, 0);
            EXPECT_EQ(value(table, row, 1), 1);
            EXPECT_NEAR(value(table, row, 4), e.f, 0.005);
            EXPECT_EQ(cell(table, row + 1, 0).trimmed(), e.error);
            EXPECT_EQ(value(table, row + 1, 1), 2);
        }
        EXPECT_EQ(rowOf(table, "Within"), -1);
    };
    const auto expectChoicesShown = [](DesignWindow* window) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->AnovType[0]->isChecked());
        EXPECT_TRUE(window->AnovType[1]->isChecked());
        EXPECT_EQ(window->designationFrame->title(), QStringLiteral("Designate the Subjects Factor:"));
        EXPECT_TRUE(window->Designate[2]->isChecked());
        EXPECT_TRUE(window->SimpleButton->isVisible());
        EXPECT_TRUE(window->SimpleButton->isEnabled());
    };
    DesignWindow* design = acceptScores({2, 2, 3}, {"A", "B", "Subjects"}, tablereference::kSubjectScores);
    ASSERT_NE(design, nullptr);
    BrimmeckTableWindow* table = prepareTable(design, 1, 3);
    ASSERT_NE(table, nullptr);
    const int a = rowOf(table, "A");
    ASSERT_GT(a, 0);
    EXPECT_NEAR(value(table, a, 4), 289, 0.005);
    EXPECT_EQ(cell(table, a + 1, 0).trimmed(), QStringLiteral("SxA"));
    EXPECT_EQ(value(table, a + 1, 1), 2);

    table->CancelButton->click();
    startwindowdriver::Settle();
    for (const char* way : {"shown again by the table's Return", "loaded again by the grid's Anova Design"}) {
        SCOPED_TRACE(way);
        design = program->shell.windows.find<DesignWindow>();
        ASSERT_NE(design, nullptr);
        expectChoicesShown(design);
        QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
        startwindowdriver::Settle();
        table = showSimpleTable();
        ASSERT_NE(table, nullptr);
        expectEachAgainstItsSubjectsTerm(table);
        // Back through the simple effects window to the grid, whose Anova
        // Design loads the design window afresh.
        table->CancelButton->click();
        startwindowdriver::Settle();
        ASSERT_NE(simpleEffectsWindow(), nullptr);
        QTest::mouseClick(simpleEffectsWindow()->CancelButton, Qt::LeftButton);
        startwindowdriver::Settle();
        ASSERT_NE(anovaDesignFromGrid(), nullptr);
    }
}

// Three substantive factors and the Replicates factor: the selection offers
// "All pairs" and the three pairs without Replicates; the pair chosen is the
// one whose effects the table shows. Cancel shows nothing.
TEST_F(SimpleEffectsWindowTest, ThePairSelectionChoosesThePair)
{
    std::vector<double> scores;
    for (int i = 0; i < 16; ++i)
        scores.push_back(double((i * 7) % 11));
    DesignWindow* design = afterTable({2, 2, 2, 2}, {"A", "B", "C", "R"}, scores);
    ASSERT_NE(design, nullptr);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) { dialog->CancelButton->click(); });
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(program->shell.windows.find<BrimmeckTableWindow>(), nullptr);
    EXPECT_EQ(simpleEffectsWindow(), nullptr);
    EXPECT_FALSE(choices().SimpleEffectsMode);

    QStringList offered;
    whenShown<PairSelectionDialog>([&offered](PairSelectionDialog* dialog) {
        for (int row = 0; row < dialog->choiceList->count(); ++row)
            offered << dialog->choiceList->item(row)->text();
        dialog->choiceList->item(2)->setSelected(true);
        dialog->OKButton->click();
    });
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    EXPECT_EQ(offered, (QStringList{"All pairs", "A x B", "A x C", "B x C"}));
    BrimmeckTableWindow* table = showSimpleTable();
    ASSERT_NE(table, nullptr);
    EXPECT_GT(rowOf(table, "A at C 1"), 0);
    EXPECT_GT(rowOf(table, "C at A 2"), 0);
    EXPECT_EQ(rowOf(table, "A at B 1"), -1);
}

// All pairs: Next set steps the simple effects window through the three
// pairs, each pair's Show Simple Table showing its own effects, and says
// when the set has been shown.
TEST_F(SimpleEffectsWindowTest, NextSetStepsThroughThePairsChosen)
{
    std::vector<double> scores;
    for (int i = 0; i < 16; ++i)
        scores.push_back(double((i * 7) % 11));
    DesignWindow* design = afterTable({2, 2, 2, 2}, {"A", "B", "C", "R"}, scores);
    ASSERT_NE(design, nullptr);
    whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
        dialog->choiceList->item(0)->setSelected(true);
        dialog->OKButton->click();
    });
    QTest::mouseClick(design->SimpleButton, Qt::LeftButton);
    startwindowdriver::Settle();
    const char* effects[] = {"A at B 1", "A at C 1", "B at C 1"};
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        CellMeansWindow* window = simpleEffectsWindow();
        ASSERT_NE(window, nullptr);
        if (pair > 0) {
            ASSERT_TRUE(window->Nextpair->isEnabled());
            window->Nextpair->click();
        }
        BrimmeckTableWindow* table = showSimpleTable();
        ASSERT_NE(table, nullptr);
        EXPECT_GT(rowOf(table, effects[pair]), 0);
        table->CancelButton->click();
        startwindowdriver::Settle();
    }
    CellMeansWindow* window = simpleEffectsWindow();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    window->Nextpair->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Simple Effects"));
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("The requested set of simple effects has been shown."));
    EXPECT_FALSE(window->Nextpair->isEnabled());
}

}  // namespace

