/*
 * Answers questions about one engine state: its scores, subject count, headings, two-way means and
 * plot settings. loadScores and clearScores change the working cell array that workingScores
 * reads, while the remaining methods are const. Both mean queries go through meansOf, which
 * computes on a copy so that the shared state keeps its own means. The captions and the plot
 * context follow the same flags, testing MONANOVA before Kelvorn.
 */
#include "programs/tesselin/tesselinanalysis.h"

#include "platform/basic.h"
#include "programs/tesselin/engine/means.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/engine/workingcells.h"

#include <algorithm>

namespace tesselin {

void TesselinAnalysis::loadScores()
{
    // Adjusted scores replace the values of the working array in place; the
    // accepted scores rebuild the design's array from scratch.
    if (state_.scores.DataTransformed)
        WorkingCellArray(state_).values() = state_.scores.AdjustedScores;
    else
        FillCellsFromScores(state_);
}

// Replaces the working array with a new one shaped by the design, one dimension per factor.
// FactorLevels is indexed from 1 but the shape from 0, so factor 1 becomes dimension 0.
void TesselinAnalysis::clearScores()
{
    const Design& design = state_.design;
    std::vector<int> levels;
    for (int f = 1; f <= design.NumFactors; ++f)
        levels.push_back(design.FactorLevels[size_t(f)]);
    WorkingCellArray(state_) = CellArray(levels);
}

std::vector<double> TesselinAnalysis::workingScores() const
{
    return WorkingCellArray(state_).values();
}

int TesselinAnalysis::subjectCount() const
{
    const int s = state_.analysis.SubjectsFactor;
    // Checked before the lookup below, so a design without a usable subjects factor reports 0
    // subjects. With 3 factors, a subjects factor of 4 also gives 0.
    if (!IsFactor(s) || s > std::min(kMaxFactors, state_.design.NumFactors))
        return 0;
    return state_.design.FactorLevels[size_t(s)];
}

QString TesselinAnalysis::stepHeading(const AnalysisStep& step) const
{
    const QString& base = state_.design.ProblemLabel;
    switch (step.kind) {
    case AnalysisStep::Kind::Subject: return base + QStringLiteral("  Subject") + Str(step.subject);
    case AnalysisStep::Kind::Group: return base + QStringLiteral("  Group");
    case AnalysisStep::Kind::Whole: break;
    }
    return base;
}

// The first match wins, so an active transformation takes precedence over the DataTransformed
// flag.
QString TesselinAnalysis::meansCaption() const
{
    if (state_.transform.MonanovaActive)
        return QStringLiteral("Cell Means, Using MONANOVA Transformed Values");
    if (state_.transform.KelvornActive)
        return QStringLiteral("Cell Means, Using Kelvorn Transformed Values");
    return state_.scores.DataTransformed ? QStringLiteral("(Transformed) Means") : QStringLiteral("Cell Means");
}

// A subject's means come from the subject's slice, the pair renumbered as
// the smaller design numbers it.
EngineState TesselinAnalysis::meansOf(int first, int second, const AnalysisStep& step) const
{
    const bool subject = step.kind == AnalysisStep::Kind::Subject;
    // Only a subject step narrows the data; group and whole steps both work on the full state.
    EngineState copy = subject ? SubjectSlice(state_, step.subject) : state_;
    if (subject) {
        const int subjects = state_.analysis.SubjectsFactor;
        // The slice has no subjects factor, so factors numbered above it move down by one. With
        // subjects as factor 2, the pair 1 and 3 becomes 1 and 2. The pair itself must not contain
        // the subjects factor.
        first -= first > subjects ? 1 : 0;
        second -= second > subjects ? 1 : 0;
    }
    // Sized after renumbering, because first now refers to the copy's design. A factor with 4
    // levels gets 6 zeroed entries, and this has to happen before TwoWayMeans runs.
    copy.means.FactorLevelMeans.assign(size_t(copy.design.FactorLevels[size_t(first)]) + 2, 0.0);
    TwoWayMeans(copy, first, second);
    return copy;
}

CellArray TesselinAnalysis::pairMeans(int first, int second, const AnalysisStep& step) const
{
    return meansOf(first, second, step).means.PairMeans;
}

std::vector<double> TesselinAnalysis::pairLevelMeans(int first, int second, const AnalysisStep& step) const
{
    std::vector<double> levelMeans = meansOf(first, second, step).means.FactorLevelMeans;
    // Trims the spare last entry: 4 levels leave 5 entries, indices 0 to 4. The level count comes
    // from the full design, where first still has its original number.
    levelMeans.resize(size_t(state_.design.FactorLevels[size_t(first)]) + 1);
    return levelMeans;
}

PlotContext TesselinAnalysis::plotContext() const
{
    const AnalysisSpec& a = state_.analysis;
    const TransformationState& t = state_.transform;
    PlotContext context;
    context.subjectsFactor = a.SubjectsFactor;
    context.replicatesFactor = a.ReplicatesFactor;
    context.multiplicativeModel = a.ModelType == ModelKind::Multiplicative;
    // Any other basis leaves scaleValues at the default of PlotContext.
    if (a.CoefficientBasis == CoefficientBasis::MarginalMeans)
        context.scaleValues = PlotContext::ScaleValues::MarginalMeans;
    else if (a.CoefficientBasis == CoefficientBasis::LeastSquares)
        context.scaleValues = PlotContext::ScaleValues::LeastSquares;
    using Heading = PlotContext::MeansHeading;
    if (t.MonanovaActive || t.KelvornActive)
        context.transformedLabel = StepHeading(state_);
    // At most one branch runs, and with neither transformation active the transformed fields keep
    // their defaults.
    if (t.MonanovaActive) {
        // Return goes back to the monotone transformation's window.
        context.transformed = true;
        context.transformedCaption = QStringLiteral("Two-way Plot with MONANOVA transformation");
        context.transformedHeading = Heading::TransformedMeans;
    } else if (t.KelvornActive) {
        // Degree 1 is the raw data; a higher degree is named in each heading.
        const int degree = t.PolynomialDegree;
        context.transformed = true;
        context.returnsToTable = true;
        context.transformedCaption = degree == 1 ? QStringLiteral("Two-way Plot with Raw Data")
                                                 : QStringLiteral("Two-way Plot with Kelvorn transformation");
        // Degree 3, for example, gets the transformed means heading with the suffix " - Degree"
        // followed by Str(3). A degree below 1 matches neither branch and leaves heading and
        // suffix at their defaults.
        if (degree == 1) {
            context.transformedHeading = Heading::CellMeans;
        } else if (degree > 1) {
            context.transformedHeading = Heading::TransformedMeans;
            context.headingSuffix = QStringLiteral(" - Degree") + Str(degree);
        }
    }
    return context;
}

}  // namespace tesselin
