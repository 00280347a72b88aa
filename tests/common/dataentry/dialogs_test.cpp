// The transformation and screening dialogs driven as the user does: choose,
// type the constant, apply, and go back with Finished or Revert. Expected
// grid texts are the results rounded by hand to seven significant digits
// (two or three decimals below 1).

#include "tests/common/dataentry/datagridtest.h"
#include "tests/support/optiongroups.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Drives the transformation and screening dialogs with simulated clicks and key presses, then
// checks the working scores, the change flags and the texts left in the grid. A test opens a grid,
// accepts scores, opens a dialog from the form, chooses an option, types its numbers, applies, and
// leaves by Finished, Revert (CancelButton) or the close box. Answers to message boxes are queued
// in prompts before the step that raises the box. settle() comes between leaving a dialog and
// reading the grid or the window list.
class DialogTest : public DataGridTest {
protected:
    // The dialog is looked up by type among the shell's windows, so the result is null when the
    // click opened none. Once the dialog has been left and settle() has run, the lookup gives null
    // again.
    TransformationDialog* openTransformationDialog()
    {
        form->Transform->click();
        return shell.windows.find<TransformationDialog>();
    }
    ScreeningDialog* openScreen()
    {
        form->screenDataButton->click();
        return shell.windows.find<ScreeningDialog>();
    }
    // The user clicks the option's mark and caption.
    static void choose(QRadioButton* option)
    {
        // QTest clicks the middle of a widget when given no position, and a radio button wider
        // than its caption ignores clicks there, so the point is passed explicitly.
        QTest::mouseClick(option, Qt::LeftButton, {}, optiongroups::ClickPoint(option));
    }
    // Keys arrive one by one, so the dialog reacts to each partial text. Nothing clears the box
    // first: a second call adds to what is already there, as "-", "2" and "-3" build up "-2-3".
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Applies a transformation with a constant.
    void applyWith(TransformationDialog* t, int option, const QString& constant)
    {
        // The option goes first because the constant box is hidden while no option is chosen. The
        // indices used in these tests are 0 logarithm, 1 rank order, 2 arcsine, 3 add, 4 multiply
        // and 5 power.
        choose(t->transformationOptions[size_t(option)]);
        typeInto(t->constantBox, constant);
        t->ApplyButton->click();
    }
    // These are the numbers themselves, so comparisons here do not depend on how the grid rounds
    // its texts.
    std::vector<double> cells() const { return analysis.workingScores(); }
};

TEST_F(DialogTest, LogarithmIsRefusedUntilAConstantMakesEveryScorePositive)
{
    open({2, 2});
    shell.preferences.OutlierCheckSetting = QStringLiteral("False");  // scores far apart on purpose
    acceptScores({"0", "1", "3", "7"});
    TransformationDialog* t = openTransformationDialog();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Data Transformation"));
    // Choosing the logarithm is enough to raise the box, without Apply, so the answer has to be
    // waiting before the click. No turns down the offered help.
    prompts.answer(MsgBoxAnswer::No);
    choose(t->transformationOptions[0]);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Transformation Halted!"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The transformation cannot be carried out for these data (all "
                             "scores must be >0).  Do you want additional information from the "
                             "help system?"));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon,
              MsgBoxStyle::YesNo | MsgBoxStyle::DefaultButton2 | MsgBoxStyle::Critical);
    EXPECT_FALSE(t->transformationOptions[0]->isEnabled());
    EXPECT_FALSE(t->transformationOptions[0]->isChecked());
    EXPECT_TRUE(t->FinishedButton->isEnabled());

    choose(t->transformationOptions[3]);  // after a refusal the next choice only clears the options
    EXPECT_FALSE(t->transformationOptions[3]->isChecked());
    EXPECT_FALSE(t->constantBox->isVisible());
    // The click before used up the state left by the refusal, so this second click on the same
    // option takes hold. Adding 1 turns 0, 1, 3, 7 into 1, 2, 4, 8.
    applyWith(t, 3, QStringLiteral("1"));
    EXPECT_EQ(cells(), (std::vector<double>{1, 2, 4, 8}));
    EXPECT_EQ(problem.scores.AdjustedScores, (std::vector<double>{1, 2, 4, 8}));
    EXPECT_TRUE(problem.scores.DataTransformed);
    EXPECT_TRUE(flags().DataChanged);
    EXPECT_TRUE(t->transformationOptions[0]->isEnabled());  // offered again after Apply

    choose(t->transformationOptions[0]);  // now every score is above 0
    // Still the single box from the refusal, so this choice raised none.
    EXPECT_EQ(prompts.boxes().size(), 1);
    // The logarithm works on the scores already raised by 1, so the outcome is ln(x + 1) of the
    // accepted ones.
    t->ApplyButton->click();
    t->FinishedButton->click();
    settle();
    // ln 1 = 0, ln 2 = 0.6931472, ln 4 = 1.386294, ln 8 = 2.079442.
    EXPECT_EQ(gridScores(), (QStringList{"0.00", "0.693", "1.386294", "2.079442"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shell.windows.find<TransformationDialog>(), nullptr);
    EXPECT_TRUE(problem.scores.DataTransformed);
    // The transformed values are kept apart in AdjustedScores; the accepted texts and numbers stay
    // as they were even after Finished.
    EXPECT_EQ(problem.scores.ScoreTexts, (QStringList{"0", "1", "3", "7"}));  // as accepted
    EXPECT_EQ(problem.scores.Scores, (std::vector<double>{0, 1, 3, 7}));
}

TEST_F(DialogTest, AfterARefusalNothingIsAppliedUntilAnOptionIsChosen)
{
    // A constant typed, then a refused logarithm, then a click that only
    // clears the options: Apply has nothing to apply.
    open({2, 2});
    shell.preferences.OutlierCheckSetting = QStringLiteral("False");
    acceptScores({"0", "1", "3", "7"});
    TransformationDialog* t = openTransformationDialog();
    choose(t->transformationOptions[3]);
    // With 5 entered Apply is ready. If it stayed ready through the refusal, the click on Apply
    // further down could still change the scores.
    typeInto(t->constantBox, QStringLiteral("5"));
    EXPECT_TRUE(t->ApplyButton->isEnabled());
    prompts.answer(MsgBoxAnswer::No);
    choose(t->transformationOptions[0]);
    EXPECT_FALSE(t->ApplyButton->isEnabled());
    choose(t->transformationOptions[4]);  // only clears the options
    EXPECT_FALSE(t->transformationOptions[4]->isChecked());
    EXPECT_FALSE(t->ApplyButton->isEnabled());
    // click() on a disabled button does nothing in Qt, so the scores must come through unchanged.
    t->ApplyButton->click();
    EXPECT_EQ(cells(), (std::vector<double>{0, 1, 3, 7}));
    EXPECT_FALSE(problem.scores.DataTransformed);

    // Each score is doubled, not multiplied by 52, so the 5 typed before the refusal no longer
    // counts.
    applyWith(t, 4, QStringLiteral("2"));  // a real choice works as before
    EXPECT_EQ(cells(), (std::vector<double>{0, 2, 6, 14}));
    EXPECT_EQ(prompts.boxes().size(), 1);
}

TEST_F(DialogTest, RevertPutsTheAcceptedScoresBack)
{
    open({2, 2});
    acceptScores({"3.50", ".5", "2", "4"});
    TransformationDialog* t = openTransformationDialog();
    applyWith(t, 4, QStringLiteral("2"));
    EXPECT_EQ(cells(), (std::vector<double>{7, 1, 4, 8}));
    t->CancelButton->click();
    settle();
    // The grid is rewritten from the numbers, not from the typed texts: "3.50" comes back as
    // "3.5", and ".5" as "0.50" because values below 1 show at least two decimals.
    EXPECT_EQ(gridScores(), (QStringList{"3.5", "0.50", "2", "4"}));
    EXPECT_EQ(cells(), (std::vector<double>{3.5, 0.5, 2, 4}));
    EXPECT_FALSE(problem.scores.DataTransformed);
    // The data count as changed after a revert, although the scores equal the accepted ones again.
    EXPECT_TRUE(flags().DataChanged);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DialogTest, RankOrderAndArcsinWriteTheirResults)
{
    struct Case {
        int option;
        QStringList scores;
        QStringList texts;
        const char* source;
    };
    // In order the first scores are 1, 3, 5, 5, so both 5s get (3 + 4) / 2 = 3.5. For the arcsine,
    // 2 asin(0.5) = 2 * pi/6 = 1.047198 and 2 asin(1) = pi = 3.141593.
    const Case cases[] = {
        {1, {"5", "3", "5", "1"}, {"3.5", "2", "3.5", "1"}, "ties share ranks 3 and 4"},
        {2, {"0", "0.5", "1", "1"}, {"0.00", "1.047198", "3.141593", "3.141593"},
         "2 asin: pi/3 and pi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // All the cases share one fixture, so the reload flag is raised before each open() rather
        // than once.
        flags().GridNeedsReload = true;
        open({2, 2});
        acceptScores(c.scores);
        TransformationDialog* t = openTransformationDialog();
        // Neither option needs a constant, so Apply follows the choice directly.
        choose(t->transformationOptions[size_t(c.option)]);
        t->ApplyButton->click();
        t->FinishedButton->click();
        settle();
        EXPECT_EQ(gridScores(), c.texts);
    }
}

TEST_F(DialogTest, PowersThatHaveNoRealResultAreRefusedWhenApplied)
{
    struct Case {
        QStringList scores;
        const char* exponent;
        const char* message;
    };
    // A negative score has no real result for a fractional exponent, and 0 to the power -1 would
    // divide by zero. Whether a score is allowed depends on the exponent, so the refusal comes at
    // Apply and not at the choice, as it does for the logarithm.
    const Case cases[] = {
        {{"-1", "4", "9", "16"}, "0.5",
         "The transformation cannot be carried out for these data (all scores must be >0 for an "
         "exponent of0.5)"},
        {{"-1", "4", "9", "16"}, "1.5",
         "The transformation cannot be carried out for these data (all scores must be >0 for an "
         "exponent of1.5)"},
        {{"0", "4", "9", "16"}, "-1",
         "The transformation cannot be carried out for these data (zero cannot be taken to a "
         "negative power)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent);
        flags().GridNeedsReload = true;
        open({2, 2});
        acceptScores(c.scores);
        // Drops the boxes recorded for the case before, so that the count of one below belongs to
        // this case alone.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        TransformationDialog* t = openTransformationDialog();
        applyWith(t, 5, QLatin1String(c.exponent));
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Transformation Halted"));
        EXPECT_EQ(prompts.boxes()[0].prompt, QLatin1String(c.message));
        EXPECT_FALSE(problem.scores.DataTransformed);
        EXPECT_FALSE(t->ApplyButton->isEnabled());
        EXPECT_TRUE(t->FinishedButton->isEnabled());
        // The dialog has to be gone before the next pass, or the lookup by type could find this
        // one instead of the new one.
        t->CancelButton->click();
        settle();
    }
}

TEST_F(DialogTest, PowerZeroAsksFirst)
{
    open({2, 2});
    acceptScores({"-1", "4", "9", "16"});
    TransformationDialog* t = openTransformationDialog();
    // Yes lets the transformation go ahead. The exponent 0 is whole, so the negative score is no
    // obstacle, and every score becomes 1.
    prompts.answer(MsgBoxAnswer::Yes);
    applyWith(t, 5, QStringLiteral("0"));
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Wait")});
    EXPECT_EQ(cells(), (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(DialogTest, AResultTooLargeRestoresTheRawScores)
{
    open({2, 2});
    shell.preferences.OutlierCheckSetting = QStringLiteral("False");  // scores far apart on purpose
    acceptScores({"10", "2", "3", "4"});
    TransformationDialog* t = openTransformationDialog();
    prompts.answer(MsgBoxAnswer::OK);
    // 10 to the power 400 is far beyond the largest double, about 1.8e308. The powers of 2, 3 and
    // 4 would fit, yet all four scores go back together, so no mixture of raw and transformed
    // values remains.
    applyWith(t, 5, QStringLiteral("400"));
    settle();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Program Limitation!")});
    // Nobody clicked Finished or Revert: the overflow itself closes the dialog and brings the form
    // back.
    EXPECT_EQ(shell.windows.find<TransformationDialog>(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(problem.scores.DataTransformed);
    EXPECT_EQ(cells(), (std::vector<double>{10, 2, 3, 4}));
    EXPECT_TRUE(flags().DataChanged);
}

TEST_F(DialogTest, TheConstantIsReadOnlyWhenItEndsInADigitAndIsANumber)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    TransformationDialog* t = openTransformationDialog();
    choose(t->transformationOptions[3]);
    EXPECT_TRUE(t->constantBox->isVisible());
    // A lone minus sign is only the start of a number, so Apply has to wait for the digit.
    typeInto(t->constantBox, QStringLiteral("-"));
    EXPECT_FALSE(t->ApplyButton->isEnabled());
    typeInto(t->constantBox, QStringLiteral("2"));
    EXPECT_TRUE(t->ApplyButton->isEnabled());
    EXPECT_EQ(t->EnteredConstant, -2);
    typeInto(t->constantBox, QStringLiteral("-3"));  // "-2-3" ends in a digit but is no number
    EXPECT_FALSE(t->ApplyButton->isEnabled());
    // The last valid constant stays in the field while the text is unreadable, so the field alone
    // does not tell whether the box holds a number; the state of Apply does.
    EXPECT_EQ(t->EnteredConstant, -2);
}

TEST_F(DialogTest, ScreeningReplacesAMissingValueCode)
{
    open({2, 2});
    shell.preferences.OutlierCheckSetting = QStringLiteral("False");  // scores far apart on purpose
    acceptScores({"-99", "5", "-99", "2"});
    ScreeningDialog* s = openScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Screen Data"));
    // The rule indices used in these tests are 0 below, 1 equal, 2 above and 3 between; only the
    // last takes a second limit.
    choose(s->ruleOptions[1]);
    typeInto(s->firstLimitBox, QStringLiteral("-99"));
    EXPECT_TRUE(s->replacementBox->isEnabled());
    typeInto(s->replacementBox, QStringLiteral("0"));
    EXPECT_TRUE(s->ApplyButton->isEnabled());
    s->ApplyButton->click();
    EXPECT_EQ(cells(), (std::vector<double>{0, 5, 0, 2}));
    EXPECT_TRUE(problem.scores.DataTransformed);
    EXPECT_FALSE(s->replacementBox->isVisible());
    s->FinishedButton->click();
    settle();
    // The replacements show as "0.00" because 0 falls under the pattern for values below 1, while
    // 5 and 2 keep their plain form.
    EXPECT_EQ(gridScores(), (QStringList{"0.00", "5", "0.00", "2"}));
}

TEST_F(DialogTest, ReversedLimitsAreReportedAndReplaceNothing)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    ScreeningDialog* s = openScreen();
    choose(s->ruleOptions[3]);
    EXPECT_TRUE(s->secondLimitBox->isVisible());
    typeInto(s->firstLimitBox, QStringLiteral("5"));
    typeInto(s->secondLimitBox, QStringLiteral("1"));
    // The limits are already in, and the complaint comes while the replacement is being typed,
    // before Apply, so the answer is queued here.
    prompts.answer(MsgBoxAnswer::OK);
    typeInto(s->replacementBox, QStringLiteral("9"));
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Limits Reversed!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("Please enter the lower limit in the left (>) box and the upper "
                             "limit in the right (<) box."));
    s->ApplyButton->click();
    EXPECT_EQ(cells(), (std::vector<double>{1, 2, 3, 4}));
    // Apply marks the data as transformed even when no score was replaced.
    EXPECT_TRUE(problem.scores.DataTransformed);
}

TEST_F(DialogTest, ScreeningSeesTheTransformedScoresAndRevertUndoesBoth)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    TransformationDialog* t = openTransformationDialog();
    applyWith(t, 4, QStringLiteral("10"));
    t->FinishedButton->click();
    settle();
    ScreeningDialog* s = openScreen();
    choose(s->ruleOptions[2]);
    typeInto(s->firstLimitBox, QStringLiteral("25"));
    typeInto(s->replacementBox, QStringLiteral("25"));
    s->ApplyButton->click();
    // Multiplying by 10 gave 10, 20, 30, 40, and the screen replaced the 30 and the 40. Had it
    // read the accepted 1 to 4, nothing would have been above 25.
    EXPECT_EQ(cells(), (std::vector<double>{10, 20, 25, 25}));
    // Copied now because the layout's font name is a different one once the dialog has been left.
    const QString font = shell.layout.UIFontName;
    // One Revert goes all the way back to the accepted scores, not just to the multiplied ones
    // that the screening started from.
    s->CancelButton->click();
    settle();
    EXPECT_EQ(gridScores(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_FALSE(problem.scores.DataTransformed);
    EXPECT_EQ(shell.layout.UIFontName, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font, QStringLiteral("Arial"));  // while the dialog was open
}

TEST_F(DialogTest, TheScreeningCloseBoxReverts)
{
    open({2, 2});
    acceptScores({"1", "2", "3", "4"});
    ScreeningDialog* s = openScreen();
    choose(s->ruleOptions[0]);
    typeInto(s->firstLimitBox, QStringLiteral("3"));
    typeInto(s->replacementBox, QStringLiteral("0"));
    s->ApplyButton->click();
    // By now 1 and 2 have been replaced by 0, so there is something to undo. Closing the window
    // must act as Revert, not as Finished.
    s->close();
    settle();
    EXPECT_FALSE(problem.scores.DataTransformed);
    EXPECT_EQ(cells(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(form->isVisible());
}
