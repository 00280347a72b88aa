// The Unequal Cell Size and Specific Comparisons menus: each mode's
// explanation, its preset of three factors and the hint under the count,
// and what Yes opens.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/brimmeck/design/designwindow.h"

#include <QAction>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>

using namespace startwindowdriver;

namespace {

// One row per menu item of the first test: it triggers the item in a freshly started program and
// compares the window, the design and the choices with the row. Switching off must lead to the
// same state for all four items, so that half needs no columns here.
struct ModeCase {
    const char* item;
    const char* title;  // of the explanation box
    const char* note;   // hintLabel afterwards
    // Compared inverted with isEnabled(): true means the preset of three factors cannot be changed
    // in this mode.
    bool countFixed;    // the count box disabled
    // The third flag is shared by proportional cell sizes and unequal group sizes; of these four
    // flags, nesting alone tells the two apart.
    bool attrition, unweighted, proportionalOrGroup, nesting;
    const char* source;
};

// From the menu's table of states: each item switched on from equal cell
// sizes (Unweighted Means answered Yes, skipping the attrition test).
const ModeCase kModes[] = {
    {"randattitem", "Test for Random Attrition", "(Include Replicates as a Factor)", false,
     true, false, false, false, "attrition test"},
    {"unweighteditem", "Unweighted Means Anova", "(Include Replicates as a Factor)", false,
     false, true, false, false, "unweighted means without the test"},
    {"proportionitem", "Proportional Cell Sizes Anova", "(Include Replicates as a Factor)", true,
     false, false, true, false, "proportional cell sizes"},
    {"groupitem", "Unequal Group Sizes Anova", "(Include Subjects as a Factor)", true,
     false, false, true, true, "unequal group sizes"},
};

}  // namespace

class ModeTest : public BrimmeckTest {
protected:
    QAction* item(const char* name)
    {
        // The map is built on each call from the current form, so a round of the loop reads the
        // actions of the program it has just started.
        const std::map<std::string, QAction*> items{{"randattitem", form->randomAttritionAction},
                                                    {"unweighteditem", form->unweightedMeansAction},
                                                    {"proportionitem", form->proportionalCellSizeAction},
                                                    {"groupitem", form->unequalGroupSizeAction}};
        // An unknown name makes at() throw, which fails the test at once instead of handing a null
        // action to trigger().
        return items.at(name);
    }
};

TEST_F(ModeTest, EachModeExplainsItselfAndPresetsThreeFactors)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.source);
        start();
        // Clearing empties the record of boxes, so that boxes()[0] below is this mode's
        // explanation. It comes before answer(), which queues the reply.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::Yes);  // the Unweighted Means box; the others take OK
        item(c.item)->trigger();
        // Fatal on purpose: the next line reads the first box and must not run on an empty list.
        ASSERT_FALSE(prompts.boxes().isEmpty());
        EXPECT_EQ(prompts.boxes()[0].title, c.title);
        EXPECT_EQ(form->hintLabel->text(), c.note);
        EXPECT_EQ(design().NumFactors, 3);
        EXPECT_EQ(form->countBox->text(), "3");
        // Factor names are numbered from 1, so the third factor sits at index 3 and takes the
        // generic letter C.
        EXPECT_EQ(design().FactorNames[3], "C   (Click here to replace this generic factor name)");
        EXPECT_EQ(form->countBox->isEnabled(), !c.countFixed);
        EXPECT_EQ(choices().AttritionTestMode, c.attrition);
        EXPECT_EQ(choices().UnweightedMeansMode, c.unweighted);
        EXPECT_EQ(choices().ProportionalOrGroupMode, c.proportionalOrGroup);
        EXPECT_EQ(choices().NestingSpecified, c.nesting);
        EXPECT_TRUE(item(c.item)->isChecked());

        // Switched off again: back to equal cell sizes with every item free.
        prompts.clear();
        // The same action works as a toggle, so a second trigger leaves the mode.
        item(c.item)->trigger();
        EXPECT_FALSE(choices().unequalCellSizes());
        // All four items are checked, not just the one triggered, because a mode can also disable
        // or check other items, as the unweighted means test below shows.
        for (const char* name : {"randattitem", "unweighteditem", "proportionitem", "groupitem"}) {
            EXPECT_FALSE(item(name)->isChecked()) << name;
            EXPECT_TRUE(item(name)->isEnabled()) << name;
        }
        EXPECT_EQ(form->hintLabel->text(), "(Include Subjects and Replicates as applicable)");
        // Ending the program here lets the next round start from equal cell sizes, with nothing
        // left over from this mode.
        program.reset();
        Settle();
    }
}

// Yes selects unweighted means alone, as the table above expects; No turns on both modes from the
// one menu item; Cancel must leave neither.
TEST_F(ModeTest, UnweightedMeansAnswersChooseTheAttritionTest)
{
    start();
    // Replies are queued before the trigger because the box opens, and has to be answered, while
    // trigger() is still running.
    prompts.answer(MsgBoxAnswer::No);  // run the attrition test first
    form->unweightedMeansAction->trigger();
    // The second of Yes, No and Cancel is No, so the default reply is the one that runs the
    // attrition test first.
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon,
              MsgBoxStyle::YesNoCancel | MsgBoxStyle::Information | MsgBoxStyle::DefaultButton2);
    EXPECT_TRUE(choices().AttritionTestMode);
    EXPECT_TRUE(choices().UnweightedMeansMode);
    EXPECT_TRUE(form->randomAttritionAction->isChecked());
    EXPECT_FALSE(form->proportionalCellSizeAction->isEnabled());

    prompts.answer(MsgBoxAnswer::Cancel);
    form->unweightedMeansAction->trigger();  // off: Start Over
    prompts.answer(MsgBoxAnswer::Cancel);
    form->unweightedMeansAction->trigger();  // on, then cancelled
    EXPECT_FALSE(choices().UnweightedMeansMode);
    EXPECT_FALSE(choices().AttritionTestMode);
    // Triggering a checkable QAction flips its check mark before the handler runs, so a cancelled
    // choice has to take the mark off again as well as the two flags.
    EXPECT_FALSE(form->unweightedMeansAction->isChecked());
    EXPECT_TRUE(form->proportionalCellSizeAction->isEnabled());
    EXPECT_TRUE(form->unequalGroupSizeAction->isEnabled());
}

TEST_F(ModeTest, AttritionModeNeedsThreeFactors)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->randomAttritionAction->trigger();
    // The explanation box is dropped from the record, so that the size of 1 asserted below counts
    // the error box alone.
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    // Two is the largest count below the minimum of three, so this tests the limit itself.
    TypeInto(form->countBox, "2");
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Error");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "There must be at least 3 factors.  If there is only one substantive factors, "
              "Darrowin Anova can be used; unequal cell size is not an issue.");
    // The refused 2 must leave no trace: the box shows the old count again and the design still
    // agrees with it.
    EXPECT_EQ(form->countBox->text(), "3");
    EXPECT_EQ(design().NumFactors, 3);
}

TEST_F(ModeTest, ComparisonChoicesExcludeEachOther)
{
    start();
    // Trend tests go on first, so that the next trigger has a choice to displace; otherwise the
    // expectation that they are off would prove nothing.
    form->trendTestsAction->trigger();
    form->plannedComparisonsAction->trigger();
    EXPECT_TRUE(program->comparisons.PlannedComparisonsMode);
    EXPECT_FALSE(program->comparisons.TrendTestsMode);
    EXPECT_FALSE(form->trendTestsAction->isChecked());
    // A second trigger switches the choice off, so having neither comparison selected is a valid
    // state.
    form->plannedComparisonsAction->trigger();
    EXPECT_FALSE(program->comparisons.PlannedComparisonsMode);
    EXPECT_FALSE(form->plannedComparisonsAction->isChecked());
}

TEST_F(ModeTest, InAnUnequalModeYesOpensTheDesignWindowForTheSizes)
{
    struct Case {
        const char* item;
        const char* calculate;
        // Expected state of AnovType[1]. The frame around the options is disabled in both modes,
        // so the mode decides the type and the user cannot change it here.
        bool repeatedMeasuresOn;
    };
    for (const Case& c : {Case{"proportionitem", "&Enter Cell n's", false},
                          Case{"groupitem", "&Enter Group Sizes", true}}) {
        SCOPED_TRACE(c.item);
        start();
        prompts.answer(MsgBoxAnswer::OK);
        item(c.item)->trigger();
        prompts.clear();
        // One name for each of the three preset factors; the OK button confirms each before the
        // next is typed.
        for (const char* name : {"Subjects", "Age", "Task"}) {
            TypeInto(form->nameBox, name);
            QTest::mouseClick(form->okButton, Qt::LeftButton);
        }
        // No score count is asked: the button leads to the design window.
        EXPECT_FALSE(form->confirmationLabel->isVisible());
        EXPECT_EQ(form->proceedButton->text(), "&Anova Design...");
        EXPECT_FALSE(form->adjustButton->isVisible());
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        Settle();
        auto* design = program->shell.windows.find<brimmeck::DesignWindow>();
        // Fatal, because the expectations below go through this pointer.
        ASSERT_NE(design, nullptr);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(design->Calculate->text(), c.calculate);
        EXPECT_EQ(design->CancelButton->text(), "&Restart");
        EXPECT_FALSE(design->Explanation->isVisible());
        EXPECT_FALSE(design->anovaTypeFrame->isEnabled());
        EXPECT_EQ(design->AnovType[1]->isChecked(), c.repeatedMeasuresOn);
        // The record was cleared after the mode's explanation, so this shows that naming the
        // factors and opening the design window raised no box.
        EXPECT_TRUE(prompts.boxes().isEmpty());
        program.reset();
        Settle();
    }
}
