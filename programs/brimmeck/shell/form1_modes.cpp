// The start window's Unequal Cell Size and Specific Comparisons menus and
// Help > Purpose. Each unequal cell size item explains its procedure,
// presets the design questions and sets the mode flags; the comparison
// items only choose the caption of the design window's Calculate button.

#include "programs/brimmeck/shell/form1.h"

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

// Must be defined before the message texts: they are joined together at start-up, in the order of
// definition, and would otherwise use a string not yet constructed.
const QString kForm1ModesBreak = QStringLiteral("\n\r");
const QString kReplicatesNote = QStringLiteral("(Include Replicates as a Factor)");

// The level count asked for here is the planned cell size, unlike the other procedures, which ask
// for the largest actual one. If 12 scores were planned and the cells hold 12, 9, 11 and 10, the
// entry is 12 because of the plan.
const QString kAttritionText =
    QStringLiteral("     This test explores the null hypothesis of equality in the number of scores "
                   "present in each cell of the design.")
    + QStringLiteral("  If the researcher has planned for equal cell size, significant inequality is "
                     "a signal that a non-random process may have contributed to the lost scores.")
    + QStringLiteral("  The test is applicable to independent groups designs, and should normally "
                     "precede an analytic procedure that presumes random attrition, such as the "
                     "method of unweighted means.")
    + kForm1ModesBreak
    + QStringLiteral("      (The numbers of scores must be entered manually; the file menu is not "
                     "available for cell sizes.)")
    + kForm1ModesBreak + kForm1ModesBreak
    + QStringLiteral("      For the replicates factor, enter as the number of levels the intended "
                     "(equal) number of scores per cell.");

// The text ends in a question whose Yes means leaving the attrition test out. unweighteditem_Click
// depends on that sense when it turns No into AttritionTestMode.
const QString kUnweightedText =
    QStringLiteral("    The analysis is applicable to independent groups designs when inequalities "
                   "in cell sizes are the result of random occurrences.")
    + QStringLiteral("  If the researcher has planned for equal cell size, significant inequality is "
                     "a signal that a non-random process may have contributed to the lost scores.")
    + QStringLiteral("  The program's default is to precede the analysis with the Test for Random "
                     "Attrition.  This is strongly recommended.")
    + kForm1ModesBreak
    + QStringLiteral("      For the replicates factor, enter as the number of levels the largest "
                     "cell size.")
    + kForm1ModesBreak
    + QStringLiteral("      This analysis is not orthogonal.  The statistical tests are slightly "
                     "biased, so that you may wish to use a slightly more stringent level when "
                     "assessing significance.")
    + kForm1ModesBreak + kForm1ModesBreak
    + QStringLiteral("     Do you wish to skip the Test for Random Attrition?  You may also cancel "
                     "this analysis.");

// Cells of 4, 8, 6 and 12 scores fit the rule, as products of 2 and 3 with 2 and 4; the replicates
// factor would then have 12 levels.
const QString kProportionalText =
    QStringLiteral("     This analysis is appropriate when inequalities in cell sizes reflect "
                   "inequalities in the population.")
    + QStringLiteral("  The procedure is used for an independent groups design with two substantive "
                     "factors (plus replicates).")
    + QStringLiteral("  Cell sizes are proportional when each cell size is the product of "
                     "proportionality constants for both factors.")
    + kForm1ModesBreak
    + QStringLiteral("      For the replicates factor, enter as the number of levels the largest "
                     "cell size.");

// The level count is that of the largest group: groups of 5, 8 and 7 subjects call for 8 levels.
const QString kGroupText =
    QStringLiteral("     This analysis is appropriate for a repeated-measures design with two "
                   "substantive factors, in which the subjects factor is nested under one "
                   "substantive factor and crossed with the other.")
    + QStringLiteral("  The procedure is used when the number of subjects in the groups resulting "
                     "from the nesting structure is unequal.")
    + kForm1ModesBreak
    + QStringLiteral("      For the subjects factor, enter as the number of levels the largest "
                     "group size.");

// One score per combination means that a 2 by 3 design with 10 replicates is entered as three
// factors and 60 scores. The factor limit is spelled out here and does not follow kMaxFactors.
const QString kPurposeText =
    QStringLiteral("     This program performs factorial analysis of variance for up to eight "
                   "factors, with up to 16352 scores.  It handles independent groups and repeated "
                   "measures designs, as well as allowing for nesting (so mixed designs are "
                   "accommodated).  Simple effects may be examined after the primary analysis has "
                   "been conducted.  Factorial plots are available.")
    + kForm1ModesBreak
    + QStringLiteral("     The input grid accepts one score per factorial combination; replicates "
                     "and/or subjects are treated as ordinary factors.");

// Unchecking from code does not emit triggered, so the handlers of these items do not run and
// their mode flags stay set. Callers have to clear the flags as well.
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
void Form1::presetThreeFactors()
{
    design_.NumFactors = 3;
    for (int f = 1; f <= 3; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    // Comes after the design has its count and levels, since writing the box sets the handling of
    // a changed count going.
    Text1->setText(QStringLiteral(" 3"));
    setGenericNames(3);
}

// Returns the display to the first question, hiding the buttons and the label that go with a
// confirmed design. It changes no design data, so a mode switch also needs presetThreeFactors.
void Form1::questionsForFactor1()
{
    Command1->show();
    for (QWidget* hidden : std::initializer_list<QWidget*>{Command2, Command3, Label4})
        hidden->hide();
    Label3->setText(QStringLiteral("How many levels are there in Factor 1?"));
    Label5->setText(QStringLiteral("What name do you want to assign to Factor 1?"));
}

// Passing true is a request, not a guarantee: entry 0 remains disabled as long as GridNeedsReload
// is set. Passing false disables every listed entry whatever the flag says.
void Form1::enableRecentFiles(bool on)
{
    for (int i = 0; i < shell_.recent.RecentFileCount; ++i)
        mnuLastFile[size_t(i)]->setEnabled(on && !(i == 0 && shell_.flags.GridNeedsReload));
}

// The strings come from the end of Form_Load, so calling this earlier would blank both captions.
void Form1::backToSavedCaptions()
{
    Label2->setText(SavedLabel2Caption);
    Command2->setText(SavedCommand2Caption);
}

// The only one of the four procedures that can be switched off without StartOverButton_Click: it
// resets its own flag, captions and menu items, and the design stays at three factors. The
// unweighted means mark and flag are not touched in either direction.
void Form1::randattitem_Click()
{
    // The check mark has already switched: it shows the new state.
    if (!randattitem->isChecked()) {
        choices_.AttritionTestMode = false;
        enableRecentFiles(true);
        backToSavedCaptions();
        groupitem->setEnabled(true);
        proportionitem->setEnabled(true);
        return;
    }
    // Mark and flag are cleared in pairs, because setChecked alone would leave the old mode in
    // force behind an unchecked item.
    groupitem->setChecked(false);
    choices_.NestingSpecified = false;
    proportionitem->setChecked(false);
    choices_.ProportionalOrGroupMode = false;
    proportionitem->setEnabled(false);
    groupitem->setEnabled(false);
    enableRecentFiles(false);
    choices_.AttritionTestMode = true;
    Label2->setText(kReplicatesNote);
    presetThreeFactors();
    SetTextColour(Text3, kGenericNameColour);
    prompter().MsgBox(kAttritionText, OKOnly | Information,
                      QStringLiteral("Test for Random Attrition"));
}

// The mode can be combined with the attrition test, so the answer to the box settles two flags.
// The competing group and proportional modes are cleared before asking, and a cancel makes their
// items available again but does not switch them back on.
void Form1::unweighteditem_Click()
{
    if (!unweighteditem->isChecked()) {
        StartOverButton_Click();
        return;
    }
    uncheckAndDisable({groupitem, proportionitem});
    choices_.ProportionalOrGroupMode = false;
    choices_.NestingSpecified = false;
    questionsForFactor1();
    SetTextColour(Text3, kGenericNameColour);
    // Enabled ahead of the question, which suits a Yes or a Cancel; only a No disables the files
    // again further down.
    enableRecentFiles(true);
    const int answer = prompter().MsgBox(kUnweightedText,
                                         YesNoCancel | Information | DefaultButton2,
                                         QStringLiteral("Unweighted Means Anova"));
    // Leaves before presetThreeFactors, so a cancelled choice does not impose three factors. Both
    // marks are cleared to match the two flags.
    if (answer == MsgBoxAnswer::Cancel) {
        backToSavedCaptions();
        choices_.UnweightedMeansMode = false;
        choices_.AttritionTestMode = false;
        proportionitem->setEnabled(true);
        groupitem->setEnabled(true);
        unweighteditem->setChecked(false);
        randattitem->setChecked(false);
        return;
    }
    // For Yes the test flag and its mark become false; for No both become true. The flag is
    // settled before the preset writes its count, the mark only afterwards.
    Label2->setText(kReplicatesNote);
    // In attrition mode the preset's count of three passes the check.
    choices_.AttritionTestMode = answer == MsgBoxAnswer::No;
    presetThreeFactors();
    randattitem->setChecked(answer == MsgBoxAnswer::No);
    if (answer == MsgBoxAnswer::No)
        enableRecentFiles(false);
    unweighteditem->setChecked(true);
    choices_.UnweightedMeansMode = true;
}

// Turning the item off relies on StartOverButton_Click for the reset. Turning it on sets the flags
// first, then the preset, and locks the count last, with the explanation shown once the mode is in
// force.
void Form1::proportionitem_Click()
{
    if (!proportionitem->isChecked()) {
        StartOverButton_Click();
        return;
    }
    questionsForFactor1();
    choices_.ProportionalOrGroupMode = true;
    uncheckAndDisable({groupitem, unweighteditem, randattitem});
    choices_.NestingSpecified = false;
    choices_.UnweightedMeansMode = false;
    choices_.AttritionTestMode = false;
    Label2->setText(kReplicatesNote);
    presetThreeFactors();
    SetTextColour(Text3, kGenericNameColour);
    // Text field and arrows are two ways to the same count, so both are closed to keep the design
    // at two substantive factors plus replicates.
    Text1->setEnabled(false);
    UpDown1->setEnabled(false);
    enableRecentFiles(true);
    prompter().MsgBox(kProportionalText, OKOnly | Information,
                      QStringLiteral("Proportional Cell Sizes Anova"));
}

// Sets ProportionalOrGroupMode like proportionitem_Click; NestingSpecified being true is what
// marks the design as one with subjects nested in groups.
void Form1::groupitem_Click()
{
    if (!groupitem->isChecked()) {
        StartOverButton_Click();
        groupitem->setChecked(false);
        return;
    }
    uncheckAndDisable({proportionitem, unweighteditem, randattitem});
    choices_.ProportionalOrGroupMode = true;
    choices_.NestingSpecified = true;
    choices_.UnweightedMeansMode = false;
    choices_.AttritionTestMode = false;
    questionsForFactor1();
    Label2->setText(QStringLiteral("(Include Subjects as a Factor)"));
    presetThreeFactors();
    Text1->setEnabled(false);
    SetTextColour(Text3, kGenericNameColour);
    // Needs the names made by presetThreeFactors, so it cannot move above that call. AskedFactor
    // picks the name that belongs to the current question.
    Text3->setText(design_.FactorNames[size_t(AskedFactor)]);
    enableRecentFiles(true);
    UpDown1->setEnabled(false);
    prompter().MsgBox(kGroupText, OKOnly | Information, QStringLiteral("Unequal Group Sizes Anova"));
}

// Since setChecked does not run trenditem_Click, the trend flag is cleared here by hand. At most
// one of the two flags is left on, and unchecking the active item leaves both off.
void Form1::Planneditem_Click()
{
    program_.comparisons.PlannedComparisonsMode = Planneditem->isChecked();
    if (program_.comparisons.PlannedComparisonsMode) {
        trenditem->setChecked(false);
        program_.comparisons.TrendTestsMode = false;
    }
}

// Keeps the same exclusion from the other side: choosing trend tests while planned comparisons are
// on moves both mark and flag across.
void Form1::trenditem_Click()
{
    program_.comparisons.TrendTestsMode = trenditem->isChecked();
    if (program_.comparisons.TrendTestsMode) {
        Planneditem->setChecked(false);
        program_.comparisons.PlannedComparisonsMode = false;
    }
}

void Form1::PurposeItem_Click()
{
    prompter().MsgBox(kPurposeText, OKOnly | Information, QStringLiteral("Purpose"));
}

}  // namespace brimmeck
