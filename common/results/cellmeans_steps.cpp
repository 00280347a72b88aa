// The cell means window's steps: the next pair, the subjects one by one
// and the group, and the subject's pass that takes the Subjects factor out
// of the working design for a table and puts it back.

#include "common/results/cellmeans.h"

#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "engine/state.h"
#include "engine/workingcells.h"
#include "platform/prompter.h"

#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

const QString kNextSubject = QStringLiteral("&Next Subject");
const QString kFirstSubject = QStringLiteral("&First Subject");
const QString kGroup = QStringLiteral("&Group");

}  // namespace

void CellMeans::Nextpair_Click()
{
    const int count = shell_.results.NumSelectedItems;
    ++windows_.CurrentPairIndex;
    if (windows_.CurrentPairIndex > count) {
        prompter().MsgBox(QStringLiteral("The requested set of cell means has been shown."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Cell Means"));
        Nextpair->setEnabled(false);
        return;
    }
    const Design& d = engine_.design;
    int& a = windows_.AbscissaFactor;
    int& c = windows_.CurveFactor;
    a = windows_.PairFirstFactors[size_t(windows_.CurrentPairIndex)];
    c = windows_.PairSecondFactors[size_t(windows_.CurrentPairIndex)];
    // A column factor of up to four levels keeps its place.
    if (d.FactorLevels[size_t(a)] > d.FactorLevels[size_t(c)] && d.FactorLevels[size_t(a)] > 4)
        std::swap(a, c);
    Design& design = engine_.design;
    switch (engine_.analysis.AnalysisChoice) {
    case 1:
    case 2:
        if (!subjectMode()) {
            FillMeansForPair();
            break;
        }
        engine_.analysis.CurrentSubject = 1;
        NextSubjectButton->setEnabled(true);
        NextSubjectButton->setText(kNextSubject);
        Nextpair->setEnabled(false);
        takeOutSubject();
        FillMeansForPair();
        putBackSubject();
        break;
    case 3:
        design.ProblemLabel = design.BaseProblemLabel + QStringLiteral("  Group");
        FillMeansForPair();
        design.ProblemLabel = design.BaseProblemLabel;
        break;
    default:
        break;
    }
}

void CellMeans::NextSubjectButton_Click()
{
    Design& d = engine_.design;
    AnalysisSpec& a = engine_.analysis;
    const int pair = std::clamp(windows_.CurrentPairIndex, 1, int(windows_.PairFirstFactors.size()) - 1);
    windows_.AbscissaFactor = windows_.PairFirstFactors[size_t(pair)];
    windows_.CurveFactor = windows_.PairSecondFactors[size_t(pair)];
    d.ProblemLabel = d.BaseProblemLabel;
    const QString caption = NextSubjectButton->text();
    const bool morePairs = shell_.results.NumSelectedItems > 1;
    if (caption == kGroup) {
        d.ProblemLabel += QStringLiteral("  Group");
        FillMeansForSubject();
        NextSubjectButton->setText(kFirstSubject);
        Nextpair->setEnabled(morePairs);
        return;
    }
    a.CurrentSubject = caption == kFirstSubject ? 1 : a.CurrentSubject + 1;
    takeOutSubject();
    FillMeansForSubject();
    putBackSubject();
    if (caption == kFirstSubject) {
        NextSubjectButton->setText(kNextSubject);
    } else if (a.CurrentSubject == d.FactorLevels[size_t(a.SubjectsFactor)]) {
        if (a.AnalysisChoice == 1) {
            NextSubjectButton->setText(kFirstSubject);
            Nextpair->setEnabled(morePairs);
        } else if (a.AnalysisChoice == 2) {
            NextSubjectButton->setText(kGroup);
        }
    }
}

// The first half of a subject's pass: the pair in the numbering of the
// design without the Subjects factor, that subject's slice as the working
// data, the subject in the problem label.
void CellMeans::takeOutSubject()
{
    Design& d = engine_.design;
    AnalysisSpec& a = engine_.analysis;
    loweredFactors_.clear();
    for (int* factor : {&windows_.AbscissaFactor, &windows_.CurveFactor}) {
        if (*factor > a.SubjectsFactor) {
            --*factor;
            loweredFactors_ << *factor;
        }
    }
    savedBaseLabel_ = d.BaseProblemLabel;
    savedAnalysisMode_ = a.AnalysisMode;
    savedErrorFactor_ = a.ErrorFactor;
    TakeOutSubject(engine_, a.CurrentSubject);  // appends "  Subject n" to the label
    d.BaseProblemLabel = savedBaseLabel_;
}

// The second half: the whole design back, and the pair in its numbering,
// whichever of the two variables now holds a lowered factor.
void CellMeans::putBackSubject()
{
    AnalysisSpec& a = engine_.analysis;
    TransformationState& t = engine_.transform;
    // The working data are the ones the table was built from; the pass
    // must not reload the untransformed scores.
    const bool kelvorn = std::exchange(t.KelvornActive, false);
    const bool monanova = std::exchange(t.MonanovaActive, false);
    RestoreSubjectsFactor(engine_);
    t.KelvornActive = kelvorn;
    t.MonanovaActive = monanova;
    a.AnalysisMode = savedAnalysisMode_;
    a.ErrorFactor = savedErrorFactor_;
    for (int* factor : {&windows_.AbscissaFactor, &windows_.CurveFactor})
        if (loweredFactors_.contains(*factor))
            ++*factor;
    loweredFactors_.clear();
}
