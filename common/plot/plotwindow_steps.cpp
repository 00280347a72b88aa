// The plot window's steps: Flip, Next Set and Next Subject.

#include "common/plot/plotwindow.h"

#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/graphcontrol.h"
#include "platform/prompter.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

using namespace MsgBoxStyle;

const QString kFlip = QStringLiteral("F&lip");
// The captions are state as well as labels: onNextSubjectClicked compares the button's text with
// kGroup and kFirstSubject to choose its move, and takes any other text as the next subject. A
// text set elsewhere, as in onScaleValuesTriggered, has to match these letter for letter.
const QString kNextSubject = QStringLiteral("&Next Subject");
const QString kFirstSubject = QStringLiteral("&First Subject");
const QString kGroup = QStringLiteral("&Group");

}  // namespace

void PlotWindow::onFlipClicked()
{
    if (betweenMeans()) {
        flipMeansPlot();
        return;
    }
    // References, not copies: the swap changes the window's own factors, and the redraw then works
    // from the new order.
    int& a = windows_.AbscissaFactor;
    int& c = windows_.CurveFactor;
    AbscissaReordered = false;
    std::swap(a, c);
    if (TransformedPlot) {
        RedrawFlipped();
        return;
    }
    // The check comes after the swap, so it tests the new abscissa factor. A pair of 4 x 2 levels
    // flips to 2 x 4, fails here, is swapped back to 4 x 2 and has Flip disabled;
    // onNextPairClicked enables Flip again for another pair.
    if (plots_.PlotMode == PlotMode::ScaleValues && levels(a) < 3) {
        const Design& d = problem_.design;
        const QString A = d.FactorNames[size_t(a)];
        prompter().MsgBox(QStringLiteral("Marginal Means scaling is not meaningful for ") + A
                              + QStringLiteral(", a factor with only two levels."),
                          OKOnly | Critical,
                          QStringLiteral("Not possible for ") + A + QStringLiteral(" x ") + d.FactorNames[size_t(c)]
                              + QStringLiteral("!"));
        std::swap(a, c);
        Flip->setEnabled(false);
        return;
    }
    // A subject's plot keeps its subject through the flip; any other plot is drawn for the group.
    if (!PerSubjectPlot)
        step_ = AnalysisStep::group();
    RedrawFlipped();
}

void PlotWindow::onNextPairClicked()
{
    if (betweenMeans()) {
        nextMeansPair();
        return;
    }
    adjustitem->setEnabled(false);
    Presetitem->setText(QStringLiteral("&Designate Min and Max"));
    AbscissaReordered = false;
    ++windows_.CurrentPairIndex;
    // Pairs are counted from 1. With three selected, the click on the third raises the index to 4
    // and ends the set; the factors are not touched, so the third pair stays, and takeListedPair
    // brings the 4 back to 3.
    if (windows_.CurrentPairIndex > shell_.results.NumSelectedItems) {
        prompter().MsgBox(QStringLiteral("The requested set of graphs has been shown."), OKOnly | Information,
                          QStringLiteral("Cell Means"));
        if (brimmeck())
            brimmeckLastPair();
        else
            disableAfterLastPair();
        return;
    }
    windows_.AbscissaFactor = windows_.PairFirstFactors[size_t(windows_.CurrentPairIndex)];
    windows_.CurveFactor = windows_.PairSecondFactors[size_t(windows_.CurrentPairIndex)];
    Flip->setEnabled(true);
    Flip->setText(kFlip);
    if (TransformedPlot) {
        RedrawNextPair();
        return;
    }
    // The question can lead back into this method through its Next set answer. Each pass raises
    // the index first, so the chain ends at the latest when the list runs out.
    if (plots_.PlotMode == PlotMode::ScaleValues && levels(windows_.AbscissaFactor) < 3) {
        twoLevelQuestions();
        return;
    }
    if (subjectStepping()) {
        restartSubjects();
        // Next Set waits for the subjects: onNextSubjectClicked enables it after the last subject,
        // or after the group plot where one follows, provided more than one pair was selected.
        Nextpair->setEnabled(false);
    } else {
        step_ = analysis_.analysisChoice() == AnalysisChoice::Group ? AnalysisStep::group() : AnalysisStep::whole();
    }
    showStepLabel();
    RedrawNextPair();
    if (brimmeck())
        DecolorizeItem->setText(QStringLiteral("Decolorize"));
}

void PlotWindow::disableAfterLastPair()
{
    Nextpair->setEnabled(false);
    EditItem->setEnabled(false);
    PrintItem->setEnabled(false);
    Flip->setEnabled(false);
    Ordinateitem->setEnabled(false);
    if (CancelButton->isVisible())
        CancelButton->setFocus();
}

// The pair of the list on show, in the order the list gives it. Once Next
// Set has reported the end of the list the last pair stays on show, and the
// subject steps and the abscissa modes go on with it.
void PlotWindow::takeListedPair()
{
    // Entry 0 of the factor lists is not used, hence the size less one. The size is made an int
    // before the subtraction, so an empty list gives -1 and not a huge unsigned number.
    const int listed = std::min(shell_.results.NumSelectedItems, int(windows_.PairFirstFactors.size()) - 1);
    // The inner max keeps the upper bound from falling below 1, as std::clamp requires. The factor
    // lists must still hold an entry 1.
    const int pair = std::clamp(windows_.CurrentPairIndex, 1, std::max(1, listed));
    windows_.AbscissaFactor = windows_.PairFirstFactors[size_t(pair)];
    windows_.CurveFactor = windows_.PairSecondFactors[size_t(pair)];
}

// The subject sequence starts again at the first subject.
void PlotWindow::restartSubjects()
{
    PerSubjectPlot = true;
    CurrentSubject = 1;
    NextSubjectButton->setEnabled(true);
    NextSubjectButton->setText(kNextSubject);
    step_ = AnalysisStep::ofSubject(CurrentSubject);
}

// One button walks the whole sequence by its caption. With three subjects and an individual and
// group analysis it shows subjects 1, 2 and 3, then the group, then subject 1 again; with an
// individual analysis it goes from subject 3 straight back to 1.
void PlotWindow::onNextSubjectClicked()
{
    Presetitem->setText(QStringLiteral("&Designate Min and Max"));
    takeListedPair();
    AbscissaReordered = false;
    plotGraph->set(8, 1);
    // Read before any change, because the tests after the redraw must still see the caption that
    // was clicked.
    const QString caption = NextSubjectButton->text();
    const bool morePairs = shell_.results.NumSelectedItems > 1;
    const int subjects = analysis_.subjectCount();
    if (caption == kGroup) {
        PerSubjectPlot = false;
        step_ = AnalysisStep::group();
        showStepLabel();
        computeMeans();
        RedrawForSubject();
        NextSubjectButton->setText(kFirstSubject);
        Nextpair->setEnabled(morePairs);
        adjustitem->setEnabled(true);
        return;
    }
    if (caption == kFirstSubject) {
        adjustitem->setEnabled(true);
        PerSubjectPlot = true;
        CurrentSubject = 1;
    } else {
        ++CurrentSubject;
        if (groupAnalysis() || CurrentSubject < subjects)
            adjustitem->setEnabled(false);
        PerSubjectPlot = true;
    }
    step_ = AnalysisStep::ofSubject(CurrentSubject);
    showStepLabel();
    computeMeans();
    RedrawForSubject();
    if (caption == kFirstSubject) {
        NextSubjectButton->setText(kNextSubject);
    } else if (CurrentSubject == subjects) {
        if (analysis_.analysisChoice() == AnalysisChoice::Individual) {
            NextSubjectButton->setText(kFirstSubject);
            Nextpair->setEnabled(morePairs);
            adjustitem->setEnabled(false);
        } else if (analysis_.analysisChoice() == AnalysisChoice::IndividualAndGroup) {
            NextSubjectButton->setText(kGroup);
        }
    }
}

// Functional scale values cannot be drawn for an abscissa factor of two
// levels: the user chooses cell indices, a flip or the next pair. Cell
// indices draw the means of the pair in question, worked out here first.
void PlotWindow::twoLevelQuestions()
{
    const Design& d = problem_.design;
    const int a = windows_.AbscissaFactor;
    const int c = windows_.CurveFactor;
    const QString title = QStringLiteral("Not possible for ") + d.FactorNames[size_t(a)] + QStringLiteral(" x ")
        + d.FactorNames[size_t(c)] + QStringLiteral("!");
    // While the group plot of a subject sequence is on show neither branch applies, and step_
    // keeps its value.
    if (subjectStepping() && PerSubjectPlot) {
        restartSubjects();
    } else if (!subjectStepping()) {
        step_ = analysis_.analysisChoice() == AnalysisChoice::Group ? AnalysisStep::group() : AnalysisStep::whole();
    }
    // The means come before the question because onCellIndicesTriggered draws without working them
    // out.
    computeMeans();
    // With two levels on both factors a flip would not help, so only cell indices or the next pair
    // are offered.
    if (levels(c) < 3) {
        const int answer = prompter().MsgBox(
            QStringLiteral("Functional scaling is not meaningful for factors with only two levels.\rDo you wish to "
                           "Use Cell Indices on the Abscissa or to go on to the Next set?\r    Yes  =  Use Cell "
                           "Indices on the Abscissa\r    No  =  Next set"),
            YesNo | Critical, title);
        if (answer == MsgBoxAnswer::Yes)
            onCellIndicesTriggered();
        else
            onNextPairClicked();
        return;
    }
    const int answer = prompter().MsgBox(
        QStringLiteral("Functional scaling is not meaningful for ") + d.FactorNames[size_t(a)]
            + QStringLiteral(", a factor with only two levels.\rDo you wish to Flip the factors?\r    Yes  =  Flip\r"
                             "    No  =  Use Cell Indices on the Abscissa\r    Cancel  =  Next set"),
        YesNoCancel | Critical, title);
    // The curve factor has at least three levels here, so the flipped pair passes the level check
    // in onFlipClicked.
    if (answer == MsgBoxAnswer::Yes)
        onFlipClicked();
    else if (answer == MsgBoxAnswer::No)
        onCellIndicesTriggered();
    else
        onNextPairClicked();
}
