/*
 * Searches degree by degree for a polynomial transformation that meets the chosen stopping rule,
 * counting the untransformed scores as degree 1. Each further degree is fitted to the original
 * scores, the transformed scores are loaded into the cells and the analysis is repeated; its
 * p-value or variance proportion then decides whether to stop. RunPolynomialTransformation does
 * this in a loop, or returns after the first analysis so that NextKelvornStep can go on one degree
 * per call. Both work on the same transformation state, so stepping needs the run's call first to
 * set the maximum and degree 1.
 */
#include "programs/tesselin/engine/kelvornrun.h"

#include "platform/basic.h"
#include "platform/formatnumber.h"
#include "programs/tesselin/engine/analysissteps.h"
#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/kelvornfit.h"
#include "programs/tesselin/engine/kelvornvectors.h"
#include "programs/tesselin/engine/workingcells.h"

#include <algorithm>
#include <cmath>

namespace tesselin {

namespace {

// The polynomial degree the rules 1 and 2 try at most in a run.
constexpr int kRunDegreeCap = 10;
// Upper limit under the criterion rules, reachable only by stepping, since a run stops at
// kRunDegreeCap.
constexpr int kKelvornrunHighestDegree = 25;

const QString kAchieved = QStringLiteral("Kelvorn achieved criterion!");
const QString kRequested = QStringLiteral("Final requested degree!");

// Judges the values of the latest analysis, so it has to follow ComputeAnova. The comparisons are
// strict: a value equal to the criterion does not meet it. A fractional requested degree matches
// no d, and the maximum degree then ends the search.
bool ruleMet(const TransformationState& t, int d)
{
    switch (t.StoppingRule) {
    case StoppingRule::SignificanceLevel: return t.ReducedSourcesP > t.CriterionValue;
    case StoppingRule::VarianceProportion: return t.VarianceProportion < t.CriterionValue;
    case StoppingRule::Degree: return d == t.CriterionValue;
    case StoppingRule::NotChosen: break;
    }
    return false;
}

// Every rule other than the significance level is worded as a variance proportion, so callers keep
// the degree rule away from it.
QString achievedText(const TransformationState& t, int d)
{
    if (t.StoppingRule == StoppingRule::SignificanceLevel)
        return QStringLiteral("A polynomial of degree") + Str(d) + QStringLiteral(" yielded a significance level of ")
            + FormatNumber(t.ReducedSourcesP, 3, false);
    return QStringLiteral("A polynomial of degree") + Str(d) + QStringLiteral(" yielded a variance proportion of ")
        + FormatNumber(t.VarianceProportion, 4, false);
}

KelvornOutcome message(KelvornEnd end, const QString& title, const QString& text, bool stepsOver = false)
{
    KelvornOutcome outcome;
    outcome.end = end;
    outcome.title = title;
    outcome.text = text;
    outcome.stepsOver = stepsOver;
    return outcome;
}

KelvornOutcome refusal(KelvornEnd end, const KelvornRefusal& r)
{
    KelvornOutcome outcome = message(end, r.title, r.text, true);
    outcome.critical = true;
    return outcome;
}

// The vectors, the model and the range of the untransformed scores of a
// run; a refusal when the model cannot be used.
std::optional<KelvornRefusal> prepareRun(EngineState& state)
{
    TransformationState& t = state.transform;
    // The order matters: the model is built from these vectors, and it refuses an empty set of
    // scores, which makes the dereferences below valid.
    PrepareScoreVectors(state);
    if (std::optional<KelvornRefusal> refused = BuildModelMatrix(state))
        return refused;
    const std::vector<double>& y = t.vectors.OriginalScores;
    t.OriginalMax = *std::max_element(y.begin(), y.end());
    t.OriginalMin = *std::min_element(y.begin(), y.end());
    return std::nullopt;
}

// Fits degree d, transforms the scores and analyses them; nothing changes
// when the polynomial cannot be fitted or applied.
std::optional<KelvornRefusal> applyDegree(EngineState& state, int d)
{
    TransformationState& t = state.transform;
    PolynomialFit fit;
    // Both calls work on local results, and the state's degree, coefficients and scores are set
    // only after both succeed. A refusal therefore leaves the last table and its scores standing;
    // only the model's stored projections may have grown.
    if (std::optional<KelvornRefusal> refused = FitPolynomialCoefficients(state, d, fit))
        return refused;
    std::vector<double> transformed;
    if (std::optional<KelvornRefusal> refused = TransformScores(state, fit, transformed))
        return refused;
    t.PolynomialDegree = d;
    // Sized for the highest degree so that unused powers read as zero. With d = 3 and a maximum of
    // 10 there are 12 entries, of which 0 to 3 come from the fit.
    t.PolynomialCoefficients.assign(size_t(std::max(d, t.MaxPolynomialDegree)) + 2, 0.0);
    std::copy(fit.coefficients.begin(), fit.coefficients.end(), t.PolynomialCoefficients.begin());
    t.TransformedScores = std::move(transformed);
    LoadScoresIntoCells(state, t.TransformedScores);
    // Cleared before the analysis so that a set flag afterwards can only come from this one.
    state.results.AbortAnalysis = false;
    ComputeAnova(state);
    return std::nullopt;
}

QString failureText(const TransformationState& t, int d, float best, int bestDegree)
{
    const QString lineBreak = QStringLiteral("\n\r");
    QString text = QStringLiteral("   The criterion was not achieved using any polynomial up through degree") + Str(d)
        + QStringLiteral(".  It is probably not achievable with Kelvorn transformations.  You may get better "
                         "results with MONANOVA, which constrains the transformation to be monotone.")
        + lineBreak
        + QStringLiteral("   You may find it helpful to study the course of the transformations using the Show "
                         "Each option offered in the Kelvorn menu.  Return to the Specification Window to try "
                         "that approach.")
        + lineBreak + QStringLiteral("   The best value, ");
    // Best means the largest p-value but the smallest proportion, as the caller tracked it.
    text += t.StoppingRule == StoppingRule::SignificanceLevel
                ? QStringLiteral("a p-value of ") + FormatNumber(best, 3, false)
                : QStringLiteral("a proportion of variance of ") + FormatNumber(best, 4, false);
    return text + QStringLiteral(", was attained with a polynomial of degree") + Str(bestDegree) + QStringLiteral(".");
}

}  // namespace

int MaximumPolynomialDegree(const TransformationState& t)
{
    // A requested degree is rounded to a whole number and is not capped. Otherwise the degrees of
    // freedom of the sources limit it: 12 give 12, 40 give 25.
    if (t.StoppingRule == StoppingRule::Degree)
        return int(std::nearbyint(t.CriterionValue));
    return std::min(t.SourcesToReduceDf, kKelvornrunHighestDegree);
}

KelvornOutcome StartPolynomialTransformation(EngineState& state, bool showEachStep)
{
    state.transform.PolynomialDegree = 1;
    // Without a prepared analysis or a choice of one, the outcome is a default one and no
    // transformation is started.
    if (!PrepareAnalysis(state) || state.analysis.AnalysisChoice == AnalysisChoice::None)
        return {};
    return RunPolynomialTransformation(state, showEachStep);
}

KelvornOutcome RunPolynomialTransformation(EngineState& state, bool showEachStep)
{
    TransformationState& t = state.transform;
    // Set before the coefficients, whose size depends on it.
    t.MaxPolynomialDegree = MaximumPolynomialDegree(t);
    t.PolynomialDegree = 1;
    t.PolynomialCoefficients.assign(size_t(std::max(t.MaxPolynomialDegree, 1)) + 2, 0.0);
    state.results.AbortAnalysis = false;
    // The untransformed analysis supplies the values that the rule is tested on at degree 1.
    ComputeAnova(state);
    if (state.results.AbortAnalysis)
        return {KelvornEnd::Aborted};
    // No vectors or model are prepared yet; the first NextKelvornStep does that because the degree
    // is still 1.
    if (showEachStep)
        return {KelvornEnd::StepByStep};
    if (std::optional<KelvornRefusal> refused = prepareRun(state)) {
        t.KelvornAborted = true;
        return refusal(KelvornEnd::Refused, *refused);
    }

    const bool significance = t.StoppingRule == StoppingRule::SignificanceLevel;
    // Start from the worst possible values, 0 for a p-value and 1 for a proportion, so that a real
    // result can replace them.
    float best = significance ? 0.0f : 1.0f;
    int bestDegree = 1;
    int d = 1;
    while (true) {
        // Tested before the degree limit, so that a criterion met at the last degree still counts
        // as achieved.
        if (ruleMet(t, d)) {
            if (t.StoppingRule == StoppingRule::Degree)
                break;
            QString text = achievedText(t, d);
            if (d == 1)
                text += QStringLiteral("\r(No transformation was necessary.)");
            return message(KelvornEnd::Reported, kAchieved, text);
        }
        // A requested degree is followed all the way, so 14 passes through 2 to 14, while a
        // criterion rule with a maximum of 25 ends at 10.
        const bool lastDegree = t.StoppingRule == StoppingRule::Degree
                                    ? d >= t.MaxPolynomialDegree
                                    : (d >= kRunDegreeCap || d >= t.MaxPolynomialDegree);
        if (lastDegree)
            break;
        // The refused degree changed nothing on display, and d still names the degree of the table
        // shown, which the message adds.
        if (std::optional<KelvornRefusal> refused = applyDegree(state, d + 1)) {
            KelvornOutcome outcome = refusal(KelvornEnd::Reported, *refused);
            outcome.text += QStringLiteral("\rThe table shows the result for a polynomial of degree") + Str(d)
                + QStringLiteral(".");
            return outcome;
        }
        if (state.results.AbortAnalysis)
            return {KelvornEnd::Aborted};
        // Raised only after a completed analysis, so d matches the scores in the cells.
        ++d;
        const float value = float(significance ? t.ReducedSourcesP : t.VarianceProportion);
        if (significance ? value > best : value < best) {
            best = value;
            bestDegree = d;
        }
    }
    if (t.StoppingRule == StoppingRule::Degree)
        return message(KelvornEnd::Reported, kRequested,
                       QStringLiteral("This is the result for a polynomial of degree") + Str(d));
    return message(KelvornEnd::Reported, QStringLiteral("Kelvorn failure!"), failureText(t, d, best, bestDegree));
}

KelvornOutcome NextKelvornStep(EngineState& state)
{
    TransformationState& t = state.transform;
    // The limit comes first, so a call after the last degree leaves the table alone.
    if (t.PolynomialDegree >= t.MaxPolynomialDegree)
        return message(KelvornEnd::Unchanged, QStringLiteral("No more iterations!"),
                       QStringLiteral("The maximum allowable degree for the polynomial has been exceeded!"), true);
    // Only the first step prepares; later ones reuse the model, its projections and the original
    // range. If the first fit is refused the degree stays 1, and another call would prepare again.
    if (t.PolynomialDegree <= 1) {
        if (std::optional<KelvornRefusal> refused = prepareRun(state)) {
            t.KelvornAborted = true;
            return refusal(KelvornEnd::Refused, *refused);
        }
    }
    const int d = t.PolynomialDegree + 1;
    if (std::optional<KelvornRefusal> refused = applyDegree(state, d))
        return refusal(KelvornEnd::Unchanged, *refused);
    if (state.results.AbortAnalysis)
        return {KelvornEnd::Aborted};

    const bool criterionRule = t.StoppingRule == StoppingRule::SignificanceLevel
                               || t.StoppingRule == StoppingRule::VarianceProportion;
    // Meeting the criterion does not end the stepping: stepsOver stays false, and the user may
    // look at higher degrees. It is tested before the limit, so at the last degree the achievement
    // is what gets reported.
    if (criterionRule && ruleMet(t, d))
        return message(KelvornEnd::Continue, kAchieved, achievedText(t, d));
    if (criterionRule && d >= t.MaxPolynomialDegree)
        return message(KelvornEnd::Continue, QStringLiteral("Final allowed degree!"),
                       QStringLiteral("The maximum allowable degree for the polynomial has been reached!\r   "
                                      "Sometimes the poor performance of the algorithm occurs when there are "
                                      "crossovers in the data.  You may get better results with MONANOVA, which "
                                      "constrains the transformation to be monotone."),
                       true);
    // The second condition ends the steps when the requested degree was not whole: 2.5 rounds to a
    // maximum of 2, which ruleMet would not match.
    if (t.StoppingRule == StoppingRule::Degree && (ruleMet(t, d) || d >= t.MaxPolynomialDegree))
        return message(KelvornEnd::Continue, kRequested,
                       QStringLiteral("This is the result for a polynomial of degree") + Str(d) + QStringLiteral("."),
                       true);
    return {KelvornEnd::Continue};
}

}  // namespace tesselin
