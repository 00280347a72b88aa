// The cell means window's steps: the next pair, and the subjects one by
// one and the group, each table asked of the program's analysis.

#include "common/results/cellmeanswindow.h"

#include "common/results/analysiswindows.h"
#include "common/results/cellmeansvariant.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "platform/prompter.h"

#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// The captions double as state: onNextSubjectClicked reads the button's text back to decide what a
// press does. With three subjects and the group wanted too, the caption stays Next Subject until
// subject 3 is on show, then turns to Group, then First Subject, and back to Next Subject.
const QString kCellmeansStepsNextSubject = QStringLiteral("&Next Subject");
const QString kFirstSubject = QStringLiteral("&First Subject");
const QString kGroup = QStringLiteral("&Group");

}  // namespace

void CellMeansWindow::onNextPairClicked()
{
    const int count = shell_.results.NumSelectedItems;
    // The pair lists are read from index 1, so the last pair stands at NumSelectedItems. After it
    // the index stays past the end, and onPanelsClicked compares it with the count before enabling
    // Nextpair again.
    ++windows_.CurrentPairIndex;
    if (windows_.CurrentPairIndex > count) {
        prompter().MsgBox(variant_.endOfSetText(), MsgBoxStyle::OKOnly | MsgBoxStyle::Information,
                          variant_.endOfSetTitle());
        Nextpair->setEnabled(false);
        if (variant_.focusesReturnAfterTheSet() && CancelButton->isVisible())
            CancelButton->setFocus();
        return;
    }
    // Reached only when there is another pair, so the message at the end of the set leaves the
    // panels as they are.
    endPanels();
    const Design& d = problem_.design;
    // References: the assignments and the swap change windows_ itself, where startPanels and
    // panelHeading read the pair. Factors of 6 and 3 levels change places; 4 and 2, or 6 and 8,
    // stay.
    int& a = windows_.AbscissaFactor;
    int& c = windows_.CurveFactor;
    a = windows_.PairFirstFactors[size_t(windows_.CurrentPairIndex)];
    c = windows_.PairSecondFactors[size_t(windows_.CurrentPairIndex)];
    // A column factor of up to four levels keeps its place.
    if (d.FactorLevels[size_t(a)] > d.FactorLevels[size_t(c)] && d.FactorLevels[size_t(a)] > 4)
        std::swap(a, c);
    switch (analysis_.analysisChoice()) {
    case AnalysisChoice::Individual:
    case AnalysisChoice::IndividualAndGroup:
        if (!subjectMode()) {
            step_ = AnalysisStep::whole();
            FillMeansForPair();
            break;
        }
        currentSubject_ = 1;
        NextSubjectButton->setEnabled(true);
        NextSubjectButton->setText(kCellmeansStepsNextSubject);
        // Nextpair stays off until onNextSubjectClicked has ended the round of subjects for this
        // pair.
        Nextpair->setEnabled(false);
        step_ = AnalysisStep::ofSubject(currentSubject_);
        FillMeansForPair();
        break;
    case AnalysisChoice::Group:
        step_ = AnalysisStep::group();
        FillMeansForPair();
        // Set after the fill, so that the heading of the whole is the label that stands while the
        // group is on show.
        copyLabel_ = analysis_.stepHeading(AnalysisStep::whole());
        break;
    case AnalysisChoice::None:
        break;
    }
    if (SimpleButton->isVisible() && SimpleButton->isEnabled())
        SimpleButton->setFocus();
}

void CellMeansWindow::onNextSubjectClicked()
{
    // The index may lie past the last pair, which the clamp then keeps. Entry 0 is not used, so
    // the lists must hold at least one pair after it.
    const int pair = std::clamp(windows_.CurrentPairIndex, 1, int(windows_.PairFirstFactors.size()) - 1);
    windows_.AbscissaFactor = windows_.PairFirstFactors[size_t(pair)];
    windows_.CurveFactor = windows_.PairSecondFactors[size_t(pair)];
    copyLabel_ = analysis_.stepHeading(AnalysisStep::whole());
    const QString caption = NextSubjectButton->text();
    const bool morePairs = shell_.results.NumSelectedItems > 1;
    if (caption == kGroup) {
        step_ = AnalysisStep::group();
        FillMeansForSubject();
        NextSubjectButton->setText(kFirstSubject);
        Nextpair->setEnabled(morePairs);
        return;
    }
    currentSubject_ = caption == kFirstSubject ? 1 : currentSubject_ + 1;
    step_ = AnalysisStep::ofSubject(currentSubject_);
    FillMeansForSubject();
    if (caption == kFirstSubject) {
        NextSubjectButton->setText(kCellmeansStepsNextSubject);
    } else if (currentSubject_ == analysis_.subjectCount()) {
        // Without a group step the round ends at the last subject and Nextpair comes back here;
        // otherwise it waits for the press on Group.
        if (analysis_.analysisChoice() == AnalysisChoice::Individual) {
            NextSubjectButton->setText(kFirstSubject);
            Nextpair->setEnabled(morePairs);
        } else if (analysis_.analysisChoice() == AnalysisChoice::IndividualAndGroup) {
            NextSubjectButton->setText(kGroup);
        }
    }
}
