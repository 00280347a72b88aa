// The start window's Unequal Cell Size and Specific Comparisons menus and
// Help > Purpose. Each unequal cell size item explains its procedure,
// presets the design questions and sets the mode flags; the comparison
// items only choose the caption of the design window's Calculate button.

#include "programs/brimmeck/shell/brimmeckstartwindow.h"

#include "common/shell/shell.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

// The texts below splice this in while they are being initialised themselves. Constants of one
// source file are initialised in the order they are written, so this one has to stay above them.
const QString kStartWindowModesBreak = QStringLiteral("\n\r");
const QString kReplicatesNote = QStringLiteral("(Include Replicates as a Factor)");

// The last paragraph sets the rule for the replicates factor: with 10 scores planned per cell the
// user enters 10 levels, even if some cells ended up with fewer. The note on manual entry matches
// onRandomAttritionToggled, which disables the recent files.
const QString kAttritionText =
    QStringLiteral("     This test explores the null hypothesis of equality in the number of scores "
                   "present in each cell of the design.")
    + QStringLiteral("  If the researcher has planned for equal cell size, significant inequality is "
                     "a signal that a non-random process may have contributed to the lost scores.")
    + QStringLiteral("  The test is applicable to independent groups designs, and should normally "
                     "precede an analytic procedure that presumes random attrition, such as the "
                     "method of unweighted means.")
    + kStartWindowModesBreak
    + QStringLiteral("      (The numbers of scores must be entered manually; the file menu is not "
                     "available for cell sizes.)")
    + kStartWindowModesBreak + kStartWindowModesBreak
    + QStringLiteral("      For the replicates factor, enter as the number of levels the intended "
                     "(equal) number of scores per cell.");

// The closing question fixes what the answers mean in onUnweightedMeansToggled: Yes skips the
// attrition test, No runs it first. Turning the question round would mean turning round the tests
// of the answer there.
const QString kUnweightedText =
    QStringLiteral("    The analysis is applicable to independent groups designs when inequalities "
                   "in cell sizes are the result of random occurrences.")
    + QStringLiteral("  If the researcher has planned for equal cell size, significant inequality is "
                     "a signal that a non-random process may have contributed to the lost scores.")
    + QStringLiteral("  The program's default is to precede the analysis with the Test for Random "
                     "Attrition.  This is strongly recommended.")
    + kStartWindowModesBreak
    + QStringLiteral("      For the replicates factor, enter as the number of levels the largest "
                     "cell size.")
    + kStartWindowModesBreak
    + QStringLiteral("      This analysis is not orthogonal.  The statistical tests are slightly "
                     "biased, so that you may wish to use a slightly more stringent level when "
                     "assessing significance.")
    + kStartWindowModesBreak + kStartWindowModesBreak
    + QStringLiteral("     Do you wish to skip the Test for Random Attrition?  You may also cancel "
                     "this analysis.");

// With constants 1 and 2 for one factor and 3 and 5 for the other, the cells hold 3, 5, 6 and 10
// scores and are proportional. The replicates factor then gets 10 levels, the size of the largest
// cell.
const QString kProportionalText =
    QStringLiteral("     This analysis is appropriate when inequalities in cell sizes reflect "
                   "inequalities in the population.")
    + QStringLiteral("  The procedure is used for an independent groups design with two substantive "
                     "factors (plus replicates).")
    + QStringLiteral("  Cell sizes are proportional when each cell size is the product of "
                     "proportionality constants for both factors.")
    + kStartWindowModesBreak
    + QStringLiteral("      For the replicates factor, enter as the number of levels the largest "
                     "cell size.");

// With groups of 4 and 6 subjects, for instance, the subjects factor gets 6 levels.
const QString kGroupText =
    QStringLiteral("     This analysis is appropriate for a repeated-measures design with two "
                   "substantive factors, in which the subjects factor is nested under one "
                   "substantive factor and crossed with the other.")
    + QStringLiteral("  The procedure is used when the number of subjects in the groups resulting "
                     "from the nesting structure is unequal.")
    + kStartWindowModesBreak
    + QStringLiteral("      For the subjects factor, enter as the number of levels the largest "
                     "group size.");

// The limits on factors and scores are plain wording here, so a change to the program's limits has
// to be repeated by hand.
const QString kPurposeText =
    QStringLiteral("     This program performs factorial analysis of variance for up to eight "
                   "factors, with up to 16352 scores.  It handles independent groups and repeated "
                   "measures designs, as well as allowing for nesting (so mixed designs are "
                   "accommodated).  Simple effects may be examined after the primary analysis has "
                   "been conducted.  Factorial plots are available.")
    + kStartWindowModesBreak
    + QStringLiteral("     The input grid accepts one score per factorial combination; replicates "
                     "and/or subjects are treated as ordinary factors.");

// Changes only the marks and the availability of the menu items. The mode flags in choices_ do not
// follow from that, so each caller sets them itself.
void uncheckAndDisable(std::initializer_list<QAction*> items)
{
    for (QAction* action : items) {
        action->setChecked(false);
        action->setEnabled(false);
    }
}

}  // namespace

// Three factors of two levels with generic names; writing the count into
// its box rebuilds the generic design.
void BrimmeckStartWindow::presetThreeFactors()
{
    design_.NumFactors = 3;
    // Factors count from 1: the loop fills slots 1 to 3 and leaves slot 0 alone.
    for (int f = 1; f <= 3; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    countBox->setText(QStringLiteral(" 3"));
    setGenericNames(3);
}

// Turns the window back to asking: the OK button returns and the controls of a confirmed design go
// away. Only widgets and captions change here. The callers set the flags and run
// presetThreeFactors afterwards, except when the user cancels.
void BrimmeckStartWindow::questionsForFactor1()
{
    okButton->show();
    for (QWidget* hidden : std::initializer_list<QWidget*>{proceedButton, adjustButton, confirmationLabel})
        hidden->hide();
    answerQuestionLabel->setText(QStringLiteral("How many levels are there in Factor 1?"));
    nameQuestionLabel->setText(QStringLiteral("What name do you want to assign to Factor 1?"));
}

// Switches the listed recent files together, with one exception: while GridNeedsReload is set, the
// first entry stays disabled even when on is true. With three files and the flag set,
// enableRecentFiles(true) enables entries 1 and 2 but not 0. Entries beyond RecentFileCount are
// not touched.
void BrimmeckStartWindow::enableRecentFiles(bool on)
{
    for (int i = 0; i < shell_.recent.RecentFileCount; ++i)
        recentFileActions[size_t(i)]->setEnabled(on && !(i == 0 && shell_.flags.GridNeedsReload));
}

// Undoes the captions of a mode and nothing else. Flags, design and menu items stay as they are,
// so callers reset those beside this call.
void BrimmeckStartWindow::backToSavedCaptions()
{
    hintLabel->setText(SavedHintCaption);
    proceedButton->setText(SavedProceedCaption);
}

// Switching on rules out the group and proportional procedures, but leaves the unweighted means
// item and its flag alone, because the test can precede that analysis. Switching off reopens the
// menus and keeps the three-factor design that the preset made.
void BrimmeckStartWindow::onRandomAttritionToggled()
{
    // The check mark has already switched: it shows the new state.
    if (!randomAttritionAction->isChecked()) {
        choices_.AttritionTestMode = false;
        enableRecentFiles(true);
        backToSavedCaptions();
        unequalGroupSizeAction->setEnabled(true);
        proportionalCellSizeAction->setEnabled(true);
        return;
    }
    unequalGroupSizeAction->setChecked(false);
    choices_.NestingSpecified = false;
    proportionalCellSizeAction->setChecked(false);
    choices_.ProportionalOrGroupMode = false;
    proportionalCellSizeAction->setEnabled(false);
    unequalGroupSizeAction->setEnabled(false);
    enableRecentFiles(false);
    // Has to be set before the preset, whose count of three is checked with the mode taken into
    // account.
    choices_.AttritionTestMode = true;
    hintLabel->setText(kReplicatesNote);
    presetThreeFactors();
    SetTextColour(nameBox, kGenericNameColour);
    prompter().MsgBox(kAttritionText, OKOnly | Information,
                      QStringLiteral("Test for Random Attrition"));
}

// Works in two stages: the window is first cleared of the other procedures, then the user's answer
// decides whether the mode starts, and with or without the attrition test. UnweightedMeansMode
// becomes true only at the end, once the user has not cancelled.
void BrimmeckStartWindow::onUnweightedMeansToggled()
{
    if (!unweightedMeansAction->isChecked()) {
        onStartOverClicked();
        return;
    }
    uncheckAndDisable({unequalGroupSizeAction, proportionalCellSizeAction});
    choices_.ProportionalOrGroupMode = false;
    choices_.NestingSpecified = false;
    questionsForFactor1();
    SetTextColour(nameBox, kGenericNameColour);
    enableRecentFiles(true);
    // DefaultButton2 makes No the default, so simply confirming the box keeps the recommended
    // attrition test.
    const int answer = prompter().MsgBox(kUnweightedText,
                                         YesNoCancel | Information | DefaultButton2,
                                         QStringLiteral("Unweighted Means Anova"));
    // Cancelling returns before the preset, so the design is not set to three factors. The click
    // has already put the check mark on, which is why it is taken off again here.
    if (answer == MsgBoxAnswer::Cancel) {
        backToSavedCaptions();
        choices_.UnweightedMeansMode = false;
        choices_.AttritionTestMode = false;
        proportionalCellSizeAction->setEnabled(true);
        unequalGroupSizeAction->setEnabled(true);
        unweightedMeansAction->setChecked(false);
        randomAttritionAction->setChecked(false);
        return;
    }
    // Yes and No both continue from here. Yes gives AttritionTestMode false, no mark on the test
    // and recent files left enabled; No gives true, a mark, and recent files disabled because cell
    // sizes are typed in by hand.
    hintLabel->setText(kReplicatesNote);
    // In attrition mode the preset's count of three passes the check.
    choices_.AttritionTestMode = answer == MsgBoxAnswer::No;
    presetThreeFactors();
    randomAttritionAction->setChecked(answer == MsgBoxAnswer::No);
    if (answer == MsgBoxAnswer::No)
        enableRecentFiles(false);
    unweightedMeansAction->setChecked(true);
    choices_.UnweightedMeansMode = true;
}

// Shares ProportionalOrGroupMode with the unequal group size procedure; NestingSpecified tells the
// two apart and is false here. Unchecking clears no flag itself but hands the whole reset to
// onStartOverClicked.
void BrimmeckStartWindow::onProportionalCellSizeToggled()
{
    if (!proportionalCellSizeAction->isChecked()) {
        onStartOverClicked();
        return;
    }
    questionsForFactor1();
    choices_.ProportionalOrGroupMode = true;
    uncheckAndDisable({unequalGroupSizeAction, unweightedMeansAction, randomAttritionAction});
    choices_.NestingSpecified = false;
    choices_.UnweightedMeansMode = false;
    choices_.AttritionTestMode = false;
    hintLabel->setText(kReplicatesNote);
    presetThreeFactors();
    SetTextColour(nameBox, kGenericNameColour);
    // The procedure takes two substantive factors plus replicates, so the count is held at the
    // preset three. The box and its arrows both have to be locked, or the count could still be
    // changed through the other.
    countBox->setEnabled(false);
    countUpDown->setEnabled(false);
    enableRecentFiles(true);
    prompter().MsgBox(kProportionalText, OKOnly | Information,
                      QStringLiteral("Proportional Cell Sizes Anova"));
}

// The nested counterpart of onProportionalCellSizeToggled: the same mode flag, but with
// NestingSpecified true, and a hint that asks for subjects instead of replicates.
void BrimmeckStartWindow::onUnequalGroupSizeToggled()
{
    if (!unequalGroupSizeAction->isChecked()) {
        onStartOverClicked();
        unequalGroupSizeAction->setChecked(false);
        return;
    }
    uncheckAndDisable({proportionalCellSizeAction, unweightedMeansAction, randomAttritionAction});
    choices_.ProportionalOrGroupMode = true;
    choices_.NestingSpecified = true;
    choices_.UnweightedMeansMode = false;
    choices_.AttritionTestMode = false;
    questionsForFactor1();
    hintLabel->setText(QStringLiteral("(Include Subjects as a Factor)"));
    presetThreeFactors();
    countBox->setEnabled(false);
    SetTextColour(nameBox, kGenericNameColour);
    // Read after the preset, so that the box shows the generic name and not one left from an
    // earlier design.
    nameBox->setText(design_.FactorNames[size_t(AskedFactor)]);
    enableRecentFiles(true);
    countUpDown->setEnabled(false);
    prompter().MsgBox(kGroupText, OKOnly | Information, QStringLiteral("Unequal Group Sizes Anova"));
}

// Planned comparisons and trend tests exclude each other, though both may be off. Switching this
// one on clears the other's mark and flag together, so that menu and state agree; switching it off
// leaves the other alone.
void BrimmeckStartWindow::onPlannedComparisonsToggled()
{
    program_.comparisons.PlannedComparisonsMode = plannedComparisonsAction->isChecked();
    if (program_.comparisons.PlannedComparisonsMode) {
        trendTestsAction->setChecked(false);
        program_.comparisons.TrendTestsMode = false;
    }
}

// Mirror image of onPlannedComparisonsToggled; a change to the exclusion rule has to be made in
// both.
void BrimmeckStartWindow::onTrendTestsToggled()
{
    program_.comparisons.TrendTestsMode = trendTestsAction->isChecked();
    if (program_.comparisons.TrendTestsMode) {
        plannedComparisonsAction->setChecked(false);
        program_.comparisons.PlannedComparisonsMode = false;
    }
}

void BrimmeckStartWindow::onPurposeTriggered()
{
    prompter().MsgBox(kPurposeText, OKOnly | Information, QStringLiteral("Purpose"));
}

}  // namespace brimmeck
