// Brimmeck's pair selection lists "All pairs" only with more than two
// factors outside the nesting, more than three for simple effects, the
// designated factor not counted while an unequal cell size mode sets it
// aside; without "All pairs" the first entry is a pair like the others.

#include "tests/programs/brimmeck/brimmecktest.h"
#include "tests/support/whenshown.h"

#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"

#include <QListWidget>
#include <QPushButton>

using namespace brimmeck;

class PairSelectionDialogTest : public BrimmeckTest {
protected:
    void SetUp() override
    {
        start();
        Design& d = design();
        d.NumFactors = 4;
        const char* names[] = {"", "A", "B", "C", "R"};
        for (int f = 1; f <= 4; ++f) {
            d.FactorNames[size_t(f)] = QString::fromLatin1(names[f]);
            d.FactorLevels[size_t(f)] = 2;
        }
        choices().DesignatedFactor = 4;
        choices().SimpleEffectsMode = true;
    }
    // The entries offered; the rows given are chosen and OK pressed.
    QStringList offered(const QList<int>& rows)
    {
        QStringList entries;
        WhenShown<PairSelectionDialog>([this] { return program->shell.windows.find<PairSelectionDialog>(); },
                            [&entries, rows](PairSelectionDialog* dialog) {
                                for (int row = 0; row < dialog->choiceList->count(); ++row)
                                    entries << dialog->choiceList->item(row)->text();
                                for (int row : rows)
                                    dialog->choiceList->item(row)->setSelected(true);
                                dialog->OKButton->click();
                            },
                            &timers_);
        program->plots.ShowingPlots = false;
        (new PairSelectionDialog(program->plots))->exec();
        return entries;
    }
    QObject timers_;
};

TEST_F(PairSelectionDialogTest, AllPairsOnlyWithMoreThanThreeFactorsForSimpleEffects)
{
    // Equal cell sizes: A, B, C and R count, 4 > 3.
    EXPECT_EQ(offered({0}), (QStringList{"All pairs", "A x B", "A x C", "B x C"}));
    EXPECT_EQ(program->plots.ChosenPairs, (FactorPairs{{1, 2}, {1, 3}, {2, 3}}));

    // Unweighted means set R aside: 3 factors, no "All pairs", and the
    // first two entries chosen together are two pairs, not a contradiction.
    choices().UnweightedMeansMode = true;
    EXPECT_EQ(offered({0, 1}), (QStringList{"A x B", "A x C", "B x C"}));
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(program->plots.ChosenPairs, (FactorPairs{{1, 2}, {1, 3}}));
    EXPECT_EQ(program->shell.results.NumSelectedItems, 2);

    // Tables of the same design: 3 > 2.
    choices().SimpleEffectsMode = false;
    EXPECT_EQ(offered({1}).value(0), "All pairs");
}

// B nested under A and R under B: no factor but A is left outside the
// nesting, so there is no pair to draw; the graphs command says why, in the
// plural for two relations and the singular for one, and shows nothing.
TEST_F(PairSelectionDialogTest, GraphsOfANestedDesignWithoutPairsSayWhy)
{
    design().NumFactors = 3;
    choices().SimpleEffectsMode = false;
    choices().DesignatedFactor = 3;
    choices().NestingSpecified = true;
    choices().IsNestedFactor[2] = choices().IsNestedFactor[3] = true;
    choices().NumNestedFactors = 2;
    for (const bool two : {true, false}) {
        choices().Nestings = {{2, 1}};
        if (two)
            choices().Nestings.push_back({3, 2});
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        program->navigator.showPlots();
        ASSERT_EQ(messageBoxes().size(), 1);
        const QString expected = QStringLiteral("    Because of the specified nesting relationship")
            + (two ? QStringLiteral("s") : QString())
            + QStringLiteral(", there are no two-way graphs to display.\n\r    The program will not show the "
                             "interaction between a nested source and a source under which it is nested, since "
                             "such interactions are undefined.  If you must see graphs, go back through Anova "
                             "Design to change the nesting specification and retry.");
        EXPECT_EQ(messageBoxes()[0].prompt, expected);
        EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    }
    prompts.clear();
    program->navigator.showTables();
    EXPECT_TRUE(messageBoxes().isEmpty());
}
