// The nesting relations: the closure under implication worked by hand from
// the statements, the refusals of two factors nested under each other, and
// the dialog's list and checks driven from the design window.

#include "programs/brimmeck/engine/nestingclosure.h"
#include "programs/brimmeck/design/nestingdialog.h"
#include "programs/brimmeck/design/designwindow.h"
#include "tests/programs/brimmeck/brimmecktest.h"

#include "platform/prompter.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace brimmeck;
using namespace startwindowdriver;

namespace {

// Factors are numbered from 1, so slot 0 belongs to none and kNames[A] is "A". Eight names are
// enough for the longest ring tested below.
const QStringList kNames{"", "A", "B", "C", "D", "E", "F", "G", "H"};
constexpr int A = 1, B = 2, C = 3, D = 4;

using Relations = std::vector<std::pair<int, int>>;  // (nested, nesting)

// Turns statements into pairs, which compare with == and keep their order, so a test can check the
// sequence of the derived relations as well as their content.
Relations pairsOf(const std::vector<NestingStatement>& relations)
{
    Relations pairs;
    for (const NestingStatement& r : relations)
        pairs.emplace_back(r.nested, r.nesting);
    return pairs;
}

// The inverse of pairsOf: the first number of a pair becomes the nested factor, the second the one
// it is nested under.
std::vector<NestingStatement> statements(const Relations& pairs)
{
    std::vector<NestingStatement> list;
    for (const auto& [nested, nesting] : pairs)
        list.push_back({nested, nesting});
    return list;
}

}  // namespace

// The vectors are compared element by element, so the order counts: the given statements come
// first, then the derived ones pass by pass. In the chain of four, the first pass adds (A, C) and
// (B, D), and (A, D) follows from those.
TEST(CloseNestings, AddsWhatTheStatementsImplyInTheOrderDerived)
{
    // X under Y and Y under Z imply X under Z, worked by hand pass by pass.
    const struct {
        Relations selected;
        Relations closed;
        const char* why;
    } cases[] = {
        {{{A, B}}, {{A, B}}, "one statement: nothing to derive"},
        {{{A, B}, {B, C}}, {{A, B}, {B, C}, {A, C}}, "A under B under C gives A under C"},
        {{{A, B}, {A, C}}, {{A, B}, {A, C}}, "one factor under two: nothing derived"},
        {{{A, B}, {B, C}, {C, D}},
         {{A, B}, {B, C}, {C, D}, {A, C}, {B, D}, {A, D}},
         "a chain of four: A under C and B under D, then A under D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const NestingClosure closure = CloseNestings(statements(c.selected), kNames);
        EXPECT_EQ(closure.outcome, NestingClosure::Outcome::Closed);
        EXPECT_EQ(pairsOf(closure.relations), c.closed);
    }
}

// A pair stated both ways is reported as OneWay, while a clash that appears only by implication is
// a Contradiction. Titles and messages are compared character by character, punctuation and
// spacing included.
TEST(CloseNestings, RefusesTwoFactorsNestedUnderEachOther)
{
    const NestingClosure direct = CloseNestings(statements({{A, B}, {B, A}}), kNames);
    EXPECT_EQ(direct.outcome, NestingClosure::Outcome::OneWay);
    EXPECT_EQ(direct.title, "Nesting Error!");
    EXPECT_EQ(direct.message, "You have designated A as nested under B and B as nested under A. "
                              "Nesting is a one-way relationship. Please correct the designation.");

    // B under C and C under A imply B under A, which clashes with the stated A under B; the
    // message names that pair.
    const NestingClosure ring = CloseNestings(statements({{A, B}, {B, C}, {C, A}}), kNames);
    EXPECT_EQ(ring.outcome, NestingClosure::Outcome::Contradiction);
    EXPECT_EQ(ring.title, "Nesting Error");
    EXPECT_EQ(ring.message, "The hierarchical structure in your choices implies that B is nested "
                            "under A ,but you have specified that A is nested under B. This is a "
                            "contradiction. Please correct the designation.");
}

TEST(CloseNestings, RefusesRingsOfAnyLength)
{
    // Lengths 2 and 3 are covered above, and 8 is the last length that kNames has names for.
    for (int length = 4; length <= 8; ++length) {
        SCOPED_TRACE(length);
        Relations ring;
        // The remainder closes the ring: for length 4 the pairs are (1,2), (2,3), (3,4) and (4,1).
        // No pair is stated both ways, so the clash has to be found by derivation.
        for (int f = 1; f <= length; ++f)
            ring.emplace_back(f, f % length + 1);
        const NestingClosure closure = CloseNestings(statements(ring), kNames);
        EXPECT_EQ(closure.outcome, NestingClosure::Outcome::Contradiction);
    }
}

class NestingDialogTest : public BrimmeckTest {
protected:
    // The unweighted-means road (only independent groups offered) to the
    // design window with factors Age, Block and Cases, the last the
    // Replicates factor and the design nested.
    DesignWindow* nestedDesign()
    {
        start();
        DesignWindow* design = confirmInMode(form->unweightedMeansAction, {"Age", "Block", "Cases"},
                                      MsgBoxAnswer::Yes);
        // Index 1 is the nested structure. Designate counts from 0, so index 2 is the third
        // factor, Cases.
        design->Structype[1]->click();
        design->Designate[2]->click();
        return design;
    }
    // Expects a nested design with no relation chosen yet: the nesting button is on, and Calculate
    // stays off until the dialog supplies one. The result is null if the dialog did not open.
    NestingDialog* openDialog(DesignWindow* design)
    {
        EXPECT_TRUE(design->NestButton->isEnabled());
        EXPECT_FALSE(design->Calculate->isEnabled());
        QTest::mouseClick(design->NestButton, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<NestingDialog>();
    }
    // Replaces the selection instead of adding to it; rows count from 0 in the order of the list.
    static void select(NestingDialog* dialog, std::initializer_list<int> rows)
    {
        dialog->choiceList->clearSelection();
        for (int row : rows)
            dialog->choiceList->item(row)->setSelected(true);
    }
};

TEST_F(NestingDialogTest, ListsTheStatementsWithoutTheReplicatesFactorAndStoresTheChoice)
{
    DesignWindow* design = nestedDesign();
    NestingDialog* dialog = openDialog(design);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(design->isVisible());
    // Cases is designated and left out, so Age and Block remain, and two factors give two ordered
    // pairs.
    ASSERT_EQ(dialog->choiceList->count(), 2);
    EXPECT_EQ(dialog->choiceList->item(0)->text(), "A nested under B");
    EXPECT_EQ(dialog->choiceList->item(1)->text(), "B nested under A");

    // First OK with nothing selected: the dialog asks for a choice and stays open.
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Select factors involved in nesting!");
    EXPECT_EQ(prompts.boxes()[0].prompt, "Please indicate selection(s) by clicking");

    // Both rows together say A under B and B under A, which the closure refuses.
    select(dialog, {0, 1});
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    // The record is not cleared between the attempts, so the second refusal is box number 2, at
    // index 1.
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, "Nesting Error!");
    EXPECT_TRUE(dialog->choiceList->item(1)->isSelected());  // the selection stays

    select(dialog, {1});
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    Settle();
    // The dialog has left the shell's windows, so its pointer is not used from here on.
    EXPECT_EQ(program->shell.windows.find<NestingDialog>(), nullptr);
    EXPECT_TRUE(design->isVisible());
    EXPECT_TRUE(design->Calculate->isEnabled());
    ASSERT_EQ(choices().Nestings.size(), 1u);
    // Row 1 reads "B nested under A", which is stored as factor 2 nested in factor 1.
    // IsNestedFactor is indexed by the same numbers.
    EXPECT_EQ(choices().Nestings[0].nested, 2);
    EXPECT_EQ(choices().Nestings[0].nesting, 1);
    EXPECT_TRUE(choices().IsNestedFactor[2]);
    EXPECT_EQ(choices().NumNestedFactors, 1);
    EXPECT_TRUE(choices().NestedStructureChosen);
    // The statements name the factors by their first letters; the design
    // keeps the names as entered.
    EXPECT_EQ(choices().SelectedPairs, QStringList{"B nested under A"});
    const Design& names = program->problem.design;
    EXPECT_EQ(names.FactorNames[1], "Age");
    EXPECT_EQ(names.FactorNames[2], "Block");
    EXPECT_EQ(names.FactorNames[3], "Cases");
    EXPECT_FALSE(names.NamesShortened);
}

TEST_F(NestingDialogTest, CancelMakesTheDesignCrossedAgain)
{
    DesignWindow* design = nestedDesign();
    NestingDialog* dialog = openDialog(design);
    QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(design->isVisible());
    // Cancelling falls back to the crossed structure, which needs no relations; that is why
    // Calculate is on again while the nesting button is off.
    EXPECT_TRUE(design->Structype[0]->isChecked());
    EXPECT_FALSE(design->Structype[1]->isChecked());
    EXPECT_FALSE(design->NestButton->isEnabled());
    EXPECT_TRUE(design->Calculate->isEnabled());
    EXPECT_FALSE(choices().NestingSpecified);
    EXPECT_FALSE(choices().SelectionAccepted);
}

TEST_F(NestingDialogTest, UnequalGroupSizesTakeExactlyOneRelation)
{
    start();
    DesignWindow* design = confirmInMode(form->unequalGroupSizeAction, {"Subjects", "Age", "Task"});
    EXPECT_EQ(design->designationFrame->title(), "Designate the Subjects Factor:");
    // Subjects is the first factor here, hence index 0.
    design->Designate[0]->click();
    NestingDialog* dialog = openDialog(design);
    // In this mode the designated factor is the one being nested, not the one left out: S is
    // offered under each of the other two, and no statement relates A and T.
    ASSERT_EQ(dialog->choiceList->count(), 2);
    EXPECT_EQ(dialog->choiceList->item(0)->text(), "S nested under A");
    EXPECT_EQ(dialog->choiceList->item(1)->text(), "S nested under T");

    // These two statements do not contradict each other; they are refused because this design
    // takes a single relation.
    select(dialog, {0, 1});
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Error!");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "There must be one nested factor in the Unequal Group Sizes design.");
    EXPECT_FALSE(choices().NestedStructureChosen);
    // Unlike the refusal of a contradiction, this one clears the selection, and nothing is stored.
    EXPECT_TRUE(dialog->choiceList->selectedItems().isEmpty());

    select(dialog, {0});
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(choices().NestedStructureChosen);
    EXPECT_TRUE(design->Calculate->isEnabled());
    EXPECT_EQ(design->Calculate->text(), "&Enter Group Sizes");
}
