// The nesting and source selection dialogs: their lists, what OK stores
// (by factor number, whatever the names), their refusals and Cancel.

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/nestingdialog.h"
#include "programs/tesselin/sourceselectiondialog.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tesselin;

namespace {

// Gives the texts in row order, so comparing the whole list also checks the order and the "All
// ..." entry that the source dialog puts in row 0.
QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Adds to whatever is already selected and clears nothing, so a second call extends the first; the
// monotone test relies on that. Every row must exist, since item() gives null outside the list.
void choose(QListWidget* list, std::initializer_list<int> rows)
{
    for (int row : rows)
        list->item(row)->setSelected(true);
}

// Two ways to a dialog: openNesting clicks through the design window as a user would, so the
// window's own state can be checked afterwards, while openSources sets the engine's state directly
// and makes the dialog itself.
class SelectionTest : public DesignTest {
protected:
    // Size, Weight, Subjects (4), Trials (2 replicates), nested design.
    NestingDialog* openNesting()
    {
        // The 48 values are one for each cell of the full layout: 2 x 3 x 4 x 2.
        openOn({2, 3, 4, 2}, {"Size", "Weight", "Subjects", "Trials"}, counting(48));
        designWindow->Designate[2]->click();
        designWindow->Designate[3]->click();
        designWindow->AnovType[2]->click();
        // Has to come before the nest button: click() on a disabled button does nothing, and that
        // button is disabled while the design is crossed.
        designWindow->Structype[1]->click();
        designWindow->NestButton->click();
        settle();
        return program->shell.windows.find<NestingDialog>();
    }

    // Factor numbers count from 1, and kNoFactor says that the design has no such factor. The
    // dialog is returned already shown and without any choice made.
    SourceSelectionDialog* openSources(const std::vector<int>& levels, const QStringList& names, int subjects,
                          int replicates, bool monanova)
    {
        start();
        // One value per cell: levels {3, 4, 5} need 60.
        int count = 1;
        for (int l : levels)
            count *= l;
        setProblem(levels, names, counting(count));
        AnalysisSpec& a = analysis();
        a.SubjectsFactor = subjects;
        a.ReplicatesFactor = replicates;
        // Each comparison counts as 0 or 1, so five factors with both subjects and replicates
        // leave 3 substantive ones, and with neither all 5 stay.
        a.NumSubstantiveFactors = int(levels.size()) - (subjects != kNoFactor) - (replicates != kNoFactor);
        // Must be set before the dialog is made and shown, because the mode decides whether it
        // lists interactions or single factors.
        program->engine.transform.MonanovaActive = monanova;
        auto* dialog = new SourceSelectionDialog(*program, program->engine);
        dialog->show();
        return dialog;
    }
};

}  // namespace

TEST_F(SelectionTest, NestingStatementsNestTheSubjectsUnderEachSubstantiveFactor)
{
    NestingDialog* dialog = openNesting();
    ASSERT_NE(dialog, nullptr);
    // The design window is hidden while the dialog is open; OK and Cancel both bring it back.
    EXPECT_FALSE(designWindow->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select the Nesting Relationship(s)"));
    EXPECT_EQ(listed(dialog->choiceList),
              (QStringList{"Subjects nested under Size", "Subjects nested under Weight"}));
    // Cut for the analysis on the run's own copy; the design keeps its names.
    EXPECT_EQ(WithOneLetterNames(program->engine).design.FactorNames[1], QStringLiteral("S"));
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Size"));
}

TEST_F(SelectionTest, NestingOkStoresTheDeclarationsByFactorNumber)
{
    NestingDialog* dialog = openNesting();
    choose(dialog->choiceList, {0, 1});
    dialog->OKButton->click();
    settle();
    const NestingState& n = program->engine.nesting;
    EXPECT_EQ(n.NestingCount, 2);
    // Entry 0 is a filler in all four lists, and equal positions belong together: entry 1 reads 3
    // within 1 (Subjects under Size), entry 2 reads 3 within 2 (Subjects under Weight).
    EXPECT_EQ(n.NestedFactorNames, (QStringList{"", "Subjects", "Subjects"}));
    EXPECT_EQ(n.NestingFactorNames, (QStringList{"", "Size", "Weight"}));
    EXPECT_EQ(n.NestedFactors, (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(n.NestingFactors, (std::vector<int>{0, 1, 2}));
    // Marked by number, although the full names are longer than the
    // one-letter names in use.
    EXPECT_TRUE(n.IsNestingFactor[1]);
    EXPECT_TRUE(n.IsNestingFactor[2]);
    // Subjects is the nested side of both declarations, so it must not be marked as nesting
    // anything.
    EXPECT_FALSE(n.IsNestingFactor[3]);
    EXPECT_EQ(program->shell.results.NumSelectedItems, 2);
    EXPECT_EQ(program->analysisWindows.SelectedItems,
              (QStringList{"", "Subjects nested under Size", "Subjects nested under Weight"}));
    EXPECT_EQ(program->shell.windows.find<NestingDialog>(), nullptr);
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_TRUE(analysis().IsNested);
}

TEST_F(SelectionTest, NestingOkWithoutAChoiceIsRefused)
{
    NestingDialog* dialog = openNesting();
    // The answer is queued before the click, because the message box is asked and answered inside
    // click().
    prompts.answer(MsgBoxAnswer::OK);
    dialog->OKButton->click();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Select factors involved in nesting!")});
    EXPECT_EQ(prompts.boxes().first().prompt, QStringLiteral("Please indicate selection(s) by clicking"));
    // A refusal leaves the same dialog open for another try.
    EXPECT_EQ(program->shell.windows.find<NestingDialog>(), dialog);
}

TEST_F(SelectionTest, NestingCancelMakesTheDesignCrossed)
{
    NestingDialog* dialog = openNesting();
    dialog->CancelButton->click();
    settle();
    // Cancel does more than close: it takes back the nested choice in the analysis and in the
    // radio buttons, which also disables the nest button again.
    EXPECT_FALSE(analysis().IsNested);
    EXPECT_TRUE(designWindow->Structype[0]->isChecked());
    EXPECT_FALSE(designWindow->Structype[1]->isChecked());
    EXPECT_FALSE(designWindow->NestButton->isEnabled());
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_FALSE(designWindow->modelFrame->isHidden());
}

TEST_F(SelectionTest, InteractionsByOrderWithTheirDf)
{
    SourceSelectionDialog* dialog = openSources({3, 4, 5}, {"A", "B", "C"}, kNoFactor, kNoFactor, false);
    EXPECT_EQ(listed(dialog->choiceList), (QStringList{"All interactions", "A x B", "A x C", "B x C", "A x B x C"}));
    // (3-1)(4-1) = 6, (3-1)(5-1) = 8, (4-1)(5-1) = 12, 2 x 3 x 4 = 24.
    const QList<ReducibleSource> items = ReducibleSources(program->engine, false);
    // ReducibleSources holds only the real interactions, so its item 0 is the dialog's row 1.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].df, 6);
    EXPECT_EQ(items[1].df, 8);
    EXPECT_EQ(items[2].df, 12);
    EXPECT_EQ(items[3].df, 24);

    // Row 0 is "All interactions", so rows 2 and 4 are A x C and A x B x C.
    choose(dialog->choiceList, {2, 4});
    dialog->OKButton->click();
    const TransformationState& t = program->engine.transform;
    EXPECT_EQ(t.SourcesToReduceCount, 2);
    EXPECT_EQ(t.SourcesToReduce, (QStringList{"", "A x C", "A x B x C"}));
    // Codes go on from the single factors: A, B and C take 1 to 3, A x B is 4, A x C 5, B x C 6
    // and A x B x C 7. With three factors a row's code is therefore row + 3.
    EXPECT_EQ(t.SourcesToReduceCodes, (std::vector<int>{0, 5, 7}));
    // Factor f is bit f - 1: A is 1, B is 2 and C is 4, so A x C is 0b101.
    EXPECT_EQ(t.SourcesToReduceFactors, (std::vector<unsigned>{0, 0b101, 0b111}));
    // 8 for A x C and 24 for A x B x C.
    EXPECT_EQ(t.SourcesToReduceDf, 32);
    // Only two-factor interactions count here and enter the pair lists; A x B x C is reduced but
    // gives no pair.
    EXPECT_EQ(program->shell.results.NumSelectedItems, 1);
    EXPECT_EQ(program->analysisWindows.PairFirstFactors, (std::vector<int>{0, 1}));
    EXPECT_EQ(program->analysisWindows.PairSecondFactors, (std::vector<int>{0, 3}));
    EXPECT_TRUE(program->analysisWindows.SourceSelectionAccepted);
}

TEST_F(SelectionTest, AllInteractionsTakesEveryItem)
{
    SourceSelectionDialog* dialog = openSources({3, 4, 5}, {"A", "B", "C"}, kNoFactor, kNoFactor, false);
    choose(dialog->choiceList, {0});
    dialog->OKButton->click();
    const TransformationState& t = program->engine.transform;
    EXPECT_EQ(t.SourcesToReduceCount, 4);
    EXPECT_EQ(t.SourcesToReduceCodes, (std::vector<int>{0, 4, 5, 6, 7}));
    // 6 + 8 + 12 + 24.
    EXPECT_EQ(t.SourcesToReduceDf, 50);
    // The three pairs, without A x B x C.
    EXPECT_EQ(program->shell.results.NumSelectedItems, 3);
}

TEST_F(SelectionTest, CodesCountListPositionsPastSubjectsAndReplicates)
{
    SourceSelectionDialog* dialog = openSources({2, 3, 3, 4, 2}, {"A", "S", "B", "C", "R"}, 2, 5, false);
    EXPECT_EQ(listed(dialog->choiceList), (QStringList{"All interactions", "A x B", "A x C", "B x C", "A x B x C"}));
    choose(dialog->choiceList, {1});
    dialog->OKButton->click();
    const TesselinWindows& w = program->analysisWindows;
    // S and R are skipped in the codes: A, B and C take 1 to 3, so A x B is 4. Counting all five
    // factors would have made it 6.
    EXPECT_EQ(program->engine.transform.SourcesToReduceCodes, (std::vector<int>{0, 4}));
    EXPECT_EQ(w.PairFirstFactors, (std::vector<int>{0, 1}));
    // Pairs, unlike codes, keep the design's factor numbers: B is the second substantive factor
    // but factor 3 of the design.
    EXPECT_EQ(w.PairSecondFactors, (std::vector<int>{0, 3}));
}

TEST_F(SelectionTest, PairsComeFromFactorsNotFromNames)
{
    // "Ab" is the beginning of "Abc": matching the text by names would take
    // factor 2 for the first factor of "Abc x D".
    SourceSelectionDialog* dialog = openSources({2, 3, 4}, {"Abc", "Ab", "D"}, kNoFactor, kNoFactor, false);
    EXPECT_EQ(dialog->choiceList->item(2)->text(), QStringLiteral("Abc x D"));
    choose(dialog->choiceList, {2});
    dialog->OKButton->click();
    EXPECT_EQ(program->analysisWindows.PairFirstFactors, (std::vector<int>{0, 1}));
    EXPECT_EQ(program->analysisWindows.PairSecondFactors, (std::vector<int>{0, 3}));
}

TEST_F(SelectionTest, SixFactorsGiveFiftySevenInteractions)
{
    SourceSelectionDialog* dialog = openSources({2, 2, 2, 2, 2, 2}, {"A", "B", "C", "D", "E", "F"}, kNoFactor, kNoFactor,
                                   false);
    // Six factors have 2^6 - 1 = 63 combinations; less the 6 single factors that is 57, and the
    // "All interactions" row makes 58.
    ASSERT_EQ(dialog->choiceList->count(), 58);
    EXPECT_EQ(dialog->choiceList->item(57)->text(), QStringLiteral("A x B x C x D x E x F"));
}

TEST_F(SelectionTest, ContradictoryOrEmptyChoicesAreRefused)
{
    SourceSelectionDialog* dialog = openSources({3, 4, 5}, {"A", "B", "C"}, kNoFactor, kNoFactor, false);
    prompts.answer(MsgBoxAnswer::OK);
    dialog->OKButton->click();
    // Row 0 already covers row 1, so the two together are refused, as the empty choice was before.
    choose(dialog->choiceList, {0, 1});
    prompts.answer(MsgBoxAnswer::OK);
    dialog->OKButton->click();
    EXPECT_EQ(prompts.titles(), (QStringList{"Select pairs of factors", "Selection Error!"}));
    EXPECT_TRUE(prompts.boxes()[1].prompt.startsWith(QStringLiteral("You have selected both 'All interactions'")));
    EXPECT_EQ(program->shell.windows.find<SourceSelectionDialog>(), dialog);
}

TEST_F(SelectionTest, MonotoneModeListsFactorsAndNeedsTwo)
{
    SourceSelectionDialog* dialog = openSources({2, 3, 3, 4, 2}, {"A", "B", "C", "D", "R"}, kNoFactor, 5, true);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select the factors whose interactions should be reduced"));
    EXPECT_EQ(listed(dialog->choiceList), (QStringList{"All substantive factors", "A", "B", "C", "D"}));
    // Row 2 is B, a single factor, which has nothing to interact with.
    choose(dialog->choiceList, {2});
    prompts.answer(MsgBoxAnswer::OK);
    dialog->OKButton->click();
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Selection Error!")});
    // The count is stored before the refusal and stays at 1 until the next OK.
    EXPECT_EQ(program->engine.transform.SourcesToReduceCount, 1);

    // B is still selected from the first try, so this makes the choice B and D.
    choose(dialog->choiceList, {4});
    dialog->OKButton->click();
    const TransformationState& t = program->engine.transform;
    EXPECT_EQ(t.SourcesToReduce, (QStringList{"", "B", "D"}));
    EXPECT_EQ(t.SourcesToReduceCount, 2);
    // Factors are chosen here, not interactions, so there are no degrees of freedom to add up and
    // no pairs to pass on.
    EXPECT_EQ(t.SourcesToReduceDf, 0);
    EXPECT_EQ(program->shell.results.NumSelectedItems, 0);
    EXPECT_EQ(program->shell.windows.find<SourceSelectionDialog>(), nullptr);
}

TEST_F(SelectionTest, MonotoneAllSubstantiveFactors)
{
    SourceSelectionDialog* dialog = openSources({2, 3, 3, 4}, {"A", "B", "C", "D"}, kNoFactor, kNoFactor, true);
    choose(dialog->choiceList, {0});
    dialog->OKButton->click();
    // The names hold the single entry "All" while the count is the number of factors, so here the
    // count is not the length of the list. value() gives an empty string if the entry is absent,
    // where indexing would go out of range.
    EXPECT_EQ(program->engine.transform.SourcesToReduce.value(1), QStringLiteral("All"));
    EXPECT_EQ(program->engine.transform.SourcesToReduceCount, 4);
}

TEST_F(SelectionTest, CancelChoosesNothing)
{
    SourceSelectionDialog* dialog = openSources({3, 4, 5}, {"A", "B", "C"}, kNoFactor, kNoFactor, false);
    // A leftover count, so that the 0 below can only come from Cancel.
    program->engine.transform.SourcesToReduceCount = 3;
    dialog->CancelButton->click();
    EXPECT_EQ(program->engine.transform.SourcesToReduceCount, 0);
    EXPECT_FALSE(program->analysisWindows.SourceSelectionAccepted);
    EXPECT_EQ(program->shell.windows.find<SourceSelectionDialog>(), nullptr);
}

TEST_F(SelectionTest, SourceDialogIsModalWithoutMenusAndEscapeCancels)
{
    SourceSelectionDialog* dialog = openSources({3, 4, 5}, {"A", "B", "C"}, kNoFactor, kNoFactor, false);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog->findChildren<QMenu*>().isEmpty());
    EXPECT_EQ(dialog->Helpitem, nullptr);
    program->engine.transform.SourcesToReduceCount = 3;
    // Sent to the list rather than to the dialog, so the key must cancel from inside the child
    // control too.
    QTest::keyClick(dialog->choiceList, Qt::Key_Escape);
    EXPECT_EQ(program->engine.transform.SourcesToReduceCount, 0);
    EXPECT_FALSE(program->analysisWindows.SourceSelectionAccepted);
    EXPECT_EQ(program->shell.windows.find<SourceSelectionDialog>(), nullptr);
}

TEST_F(SelectionTest, DoubleClickOnASourceChoosesIt)
{
    SourceSelectionDialog* dialog = openSources({3, 4, 5}, {"A", "B", "C"}, kNoFactor, kNoFactor, false);
    // Emitting the signal by hand selects nothing, unlike a real double click, so the row is
    // selected first.
    choose(dialog->choiceList, {1});
    emit dialog->choiceList->itemDoubleClicked(dialog->choiceList->item(1));
    EXPECT_EQ(program->engine.transform.SourcesToReduce, (QStringList{"", "A x B"}));
    EXPECT_EQ(program->engine.transform.SourcesToReduceCount, 1);
    EXPECT_EQ(program->shell.windows.find<SourceSelectionDialog>(), nullptr);
}
