/*
 * Fits an additive model to the rank order of the scores by gradient descent on a stress measure.
 * RunMonanova checks the sizes, resets the run, indexes the levels and calls iterate, which starts
 * from the level means and repeats evaluate, stoppingRule and step until a rule holds. The
 * functions share their data through MonanovaRun: evaluate fills the gradient that step consumes,
 * and step keeps a copy so that the next evaluation can compare directions. The final parameters
 * are normalised and evaluated once more, so that the stored model values, targets and stress
 * belong together.
 */
#include "programs/tesselin/engine/monanova.h"

#include "platform/basicerror.h"
#include "platform/formatnumber.h"

#include <cmath>
#include <numeric>

namespace tesselin {

namespace {

// Differences below this count as none: tied data, a vanished stress or
// gradient, the stopping bands.
constexpr double kTolerance = 0.0001;
// Centred level parameters whose squares total less than this share of the
// uncentred ones are rounding noise: every level has the same mean.
constexpr double kFlatShare = 1e-20;

const QString kLineBreak = QStringLiteral("\n\r");

std::vector<std::vector<double>> perLevel(const std::vector<int>& levels)
{
    std::vector<std::vector<double>> table;
    for (int l : levels)
        table.emplace_back(size_t(l), 0.0);
    return table;
}

void zero(std::vector<std::vector<double>>& table)
{
    for (std::vector<double>& column : table)
        std::fill(column.begin(), column.end(), 0.0);
}

// The level of every included factor for every score, the odometer
// advancing after each CellReplication scores, and the scores' rank order.
void indexLevels(MonanovaRun& run, const std::vector<double>& scores, const std::vector<int>& levels)
{
    const int k = run.FactorCount;
    run.LevelTotal = 0;
    run.SubstantiveCellCount = 1;
    for (int l : levels) {
        run.LevelTotal += l;
        run.SubstantiveCellCount *= l;
    }
    run.LevelIndex.assign(size_t(k), std::vector<int>(size_t(run.ScoreCount), 0));
    std::vector<int> counter(size_t(k), 0);
    int c = 0;
    for (std::int32_t i = 0; i < run.ScoreCount; ++i) {
        for (int f = 0; f < k; ++f)
            run.LevelIndex[size_t(f)][size_t(i)] = counter[size_t(f)];
        // Scores are expected cell by cell with the last factor fastest, the layout ReorderScores
        // produces. With levels 2 and 3 and two scores per cell, scores 6 and 7 (from 0) get
        // levels (1, 0).
        if (++c < run.CellReplication)
            continue;
        c = 0;
        for (int f = k; f-- > 0 && ++counter[size_t(f)] == levels[size_t(f)];)
            counter[size_t(f)] = 0;
    }
    run.ScoreOrder.resize(size_t(run.ScoreCount));
    std::iota(run.ScoreOrder.begin(), run.ScoreOrder.end(), 0);
    stats::ShellSortIndex(run.ScoreOrder, 0, size_t(run.ScoreCount), scores);
}

// Every parameter starts at the mean of the data at its level.
void startParameters(MonanovaRun& run, const std::vector<double>& scores)
{
    zero(run.LevelParameters);
    zero(run.Gradient);
    zero(run.PreviousGradient);
    zero(run.CenteredSums);
    for (std::int32_t i : run.ScoreOrder)
        for (int f = 0; f < run.FactorCount; ++f) {
            const size_t level = size_t(run.LevelIndex[size_t(f)][size_t(i)]);
            run.LevelParameters[size_t(f)][level] += scores[size_t(i)];
            run.Gradient[size_t(f)][level] += 1.0;  // a count here
        }
    for (int f = 0; f < run.FactorCount; ++f)
        for (size_t level = 0; level < run.LevelParameters[size_t(f)].size(); ++level) {
            double& count = run.Gradient[size_t(f)][level];
            if (std::fabs(count) > kTolerance)
                run.LevelParameters[size_t(f)][level] /= count;
            count = 0.0;
        }
}

// Centres each factor's parameters and scales them all so that their
// squares total LevelTotal; stress does not change. False, with the
// parameters only centred, when they were all equal within each factor.
bool normalise(MonanovaRun& run)
{
    double centred = 0.0;
    double uncentred = 0.0;
    for (int f = 0; f < run.FactorCount; ++f) {
        std::vector<double>& theta = run.LevelParameters[size_t(f)];
        double mean = 0.0;
        for (size_t level = 0; level < theta.size(); ++level) {
            mean += theta[level];
            uncentred += theta[level] * theta[level];
            run.PreviousGradient[size_t(f)][level] = 0.0;
        }
        mean /= double(theta.size());
        for (double& t : theta) {
            t -= mean;
            centred += t * t;
        }
    }
    // Written as a negation so that a NaN in the parameters also counts as flat. Equal parameters
    // such as 5, 5 centre to 0, and returning here avoids dividing by that 0 below.
    if (!(centred > kFlatShare * uncentred) || centred <= 0.0)
        return false;
    const double scale = std::sqrt(double(run.LevelTotal) / centred);
    for (std::vector<double>& theta : run.LevelParameters)
        for (double& t : theta)
            t *= scale;
    return true;
}

// One evaluation: model values, tie blocks of the data, targets, stress
// and the negative gradient of stress.
double evaluate(MonanovaRun& run, const std::vector<double>& scores, stats::TieApproach ties)
{
    const size_t n = size_t(run.ScoreCount);
    double total = 0.0;
    for (std::int32_t i : run.ScoreOrder) {
        double z = 0.0;
        for (int f = 0; f < run.FactorCount; ++f)
            z += run.LevelParameters[size_t(f)][size_t(run.LevelIndex[size_t(f)][size_t(i)])];
        run.ModelValues[size_t(i)] = z;
        total += z;
    }
    const double meanModel = total / double(n);

    // Ties chain from neighbour to neighbour in rank order: 1, 1.00006 and 1.00012 form one block
    // of 3, although the ends differ by more than kTolerance.
    for (size_t a = 0; a < n;) {
        size_t e = a;
        while (e + 1 < n
               && std::fabs(scores[size_t(run.ScoreOrder[e + 1])] - scores[size_t(run.ScoreOrder[e])]) < kTolerance)
            ++e;
        for (size_t r = a; r <= e; ++r)
            run.BlockSize[size_t(run.ScoreOrder[r])] = std::int32_t(e - a + 1);
        a = e + 1;
    }
    stats::MonotoneRegression(run.ScoreOrder, run.BlockSize, run.ModelValues, ties, run.TransformedScores);

    zero(run.Gradient);
    zero(run.CenteredSums);
    double s2 = 0.0;
    double t2 = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // e is the misfit to the target and u the deviation from the model's mean; squares
        // totalling 1 and 4 give s = 1, t = 2 and a stress of 0.5.
        const double e = run.ModelValues[i] - run.TransformedScores[i];
        const double u = run.ModelValues[i] - meanModel;
        s2 += e * e;
        t2 += u * u;
        for (int f = 0; f < run.FactorCount; ++f) {
            const size_t level = size_t(run.LevelIndex[size_t(f)][i]);
            run.Gradient[size_t(f)][level] += e;
            run.CenteredSums[size_t(f)][level] += u;
        }
    }
    const double s = std::sqrt(s2);
    const double t = std::sqrt(t2);
    // A model without spread fits nothing; it counts as the worst stress.
    const double stress = t > 0.0 ? s / t : 1.0;
    run.MonanovaStress = stress;
    // The trace gets one entry per evaluation, including the closing one in RunMonanova, so a run
    // stopped at iteration 10 adds 12 entries.
    run.StressTrace.push_back(stress);

    run.GradientSquareSum = 0.0;
    run.GradientProduct = 0.0;
    for (int f = 0; f < run.FactorCount; ++f)
        for (size_t level = 0; level < run.Gradient[size_t(f)].size(); ++level) {
            double& g = run.Gradient[size_t(f)][level];
            // This is the derivative of s / t with its sign reversed: the misfit summed at the
            // level pulls the parameter toward the targets, and the second term corrects for the
            // change in spread. Without the guard a near-perfect fit would divide by an s close to
            // 0.
            g = s > kTolerance && t > 0.0 ? -g / (s * t) + s / (t * t * t) * run.CenteredSums[size_t(f)][level] : 0.0;
            run.GradientSquareSum += g * g;
            // PreviousGradient still holds the gradient of the last step here, so this sum is the
            // dot product from which iterate takes the cosine.
            run.GradientProduct += g * run.PreviousGradient[size_t(f)][level];
        }
    return stress;
}

// Adding moves downhill because Gradient already holds the negative slope. The copy to
// PreviousGradient has to come before the clearing, or the next cosine would be lost.
void step(MonanovaRun& run, double stepSize)
{
    run.StepSize = stepSize;
    for (int f = 0; f < run.FactorCount; ++f)
        for (size_t level = 0; level < run.LevelParameters[size_t(f)].size(); ++level) {
            run.LevelParameters[size_t(f)][level] += stepSize * run.Gradient[size_t(f)][level];
            run.PreviousGradient[size_t(f)][level] = run.Gradient[size_t(f)][level];
        }
    zero(run.Gradient);
    zero(run.CenteredSums);
}

// The new step length from the angle between the last two gradients
// (cosine average) and the last stress ratios. The cosine term's fraction
// is taken as 0 when every cosine so far was +1 or every one -1, where
// numerator and denominator both vanish.
double nextStepLength(const MonanovaRun& run, double length, double ratio)
{
    // With both stress ratios at 1, a cosine average of 1 multiplies the length by 4 x 1.6 / 2 =
    // 3.2 and one of -1 by 0.25 x 1.6 / 2 = 0.2, so steps grow while the gradients agree and
    // shrink when they reverse.
    const double m1 = stats::MinValue(1, 1 / run.StressRatioAverage);
    const double m2 = stats::MinValue(1, ratio);
    const double spread = 1 - std::fabs(run.CosineAverage);
    const double fraction = spread > 1e-12 ? (run.AbsCosineAverage - std::fabs(run.CosineAverage)) / spread : 0.0;
    return length * std::pow(4.0, run.CosineAverage) * 1.6
        / ((1 + std::pow(m1, 5)) * (1 + std::pow(fraction, 3))) * std::sqrt(m2);
}

QString stressText(double stress)
{
    return FormatNumber(stress, 4, false);
}

// The message of the last stopping rule that holds, or rule 0.
MonanovaOutcome stoppingRule(const MonanovaRun& run, const MonanovaParameters& p, double ratio, int substantive)
{
    // The tests run in order and a later one overwrites the rule and text of an earlier one, so
    // the iteration limit has the last word. Rule 2, and rule 4 with at most two substantive
    // factors, leave the icon as it stands.
    MonanovaOutcome outcome;
    const double stress = run.MonanovaStress;
    // mid and half describe the band between 1 and StressChangeRate: a rate of 1.01 gives 1.005
    // and 0.005, so ratios from about 1 to 1.01 pass.
    const double mid = (p.StressChangeRate + 1) * 0.5;
    const double half = std::fabs(mid - 1);
    if (std::fabs(run.GradientLength) < kTolerance) {
        outcome = {1, {}, QStringLiteral("Minimum was achieved.") + kLineBreak + QStringLiteral("  Stress value of ")
                              + stressText(stress) + QStringLiteral(" was reached."),
                   MonanovaIcon::Information};
    }
    if (std::fabs(ratio - mid) - half < kTolerance && std::fabs(run.StressRatioAverage - mid) - half < kTolerance) {
        outcome.rule = 2;
        outcome.text = QStringLiteral("Approximate minimum was reached.") + kLineBreak
            + QStringLiteral("  Stress value of ") + stressText(stress) + QStringLiteral(" was reached.");
    }
    if (stress - p.MinimumStress <= kTolerance) {
        outcome.rule = 3;
        outcome.text = QStringLiteral("Satisfactory stress value of ") + stressText(stress) + QStringLiteral(" was reached.");
        outcome.icon = MonanovaIcon::Information;
    }
    // Equality suffices for a limit of 0 or more because Iteration rises by 1 from 0; a limit of
    // 50 allows 50 steps and 51 evaluations before this holds.
    if (run.Iteration == p.MaximumIterations) {
        outcome.rule = 4;
        outcome.text = QStringLiteral("Maximum number of iterations (") + QString::number(p.MaximumIterations)
            + QStringLiteral(") were used.") + kLineBreak + QStringLiteral("   Stress value of ") + stressText(stress)
            + QStringLiteral(" was reached.");
        if (substantive > 2) {
            outcome.text += kLineBreak + QStringLiteral("    Using more iterations may yield better results.")
                + kLineBreak
                + QStringLiteral("    You may wish to try Kelvorn, which allows you to select specific interaction "
                                 "terms to be reduced, and thus may achieve a more satisfactory transformation.");
            outcome.icon = MonanovaIcon::Exclamation;
        }
    }
    return outcome;
}

// The descent from the level means until a stopping rule holds.
MonanovaOutcome iterate(MonanovaRun& run, const std::vector<double>& scores, const MonanovaParameters& p,
                        int substantive)
{
    run.Iteration = 0;
    run.StepSize = 0.0;
    run.GradientLength = 1.0;
    run.StressRatioAverage = 1.2;
    run.CosineAverage = 0.0;
    run.AbsCosineAverage = 0.2;
    run.StepPhase = 1;
    startParameters(run, scores);
    // Level means that are equal within each factor leave no direction to descend; the empty
    // outcome stands for rule 0, which RunMonanova tests.
    if (!normalise(run))
        return {};
    run.MonanovaStress = 1.0;
    double length = 0.0;
    double ratio = 0.0;
    double cosine = 0.0;
    while (true) {
        const double previousStress = run.MonanovaStress;
        const double stress = evaluate(run, scores, p.Ties);
        const double previousLength = run.GradientLength;
        run.GradientLength = std::sqrt(run.GradientSquareSum);
        // A square sum of 0.0001 is a length of 0.01, well above the 0.0001 that rule 1 asks for,
        // so phase 2 need not stop the run. Nothing in the loop returns the phase to 1: the
        // averages stay frozen and later steps reuse the last StepSize. The branch also avoids
        // dividing by a vanishing stress or length.
        if (std::fabs(stress) < kTolerance || std::fabs(run.GradientSquareSum) <= kTolerance) {
            run.StepPhase = 2;
        } else if (run.Iteration == 0) {
            ratio = 1.2;
            cosine = 0.0;
        } else {
            ratio = previousStress / stress;
            cosine = run.GradientProduct / (previousLength * run.GradientLength);
        }
        if (run.StepPhase == 1) {
            run.CosineAverage = run.CosineWeight * cosine + (1 - run.CosineWeight) * run.CosineAverage;
            run.AbsCosineAverage = run.AbsCosineWeight * std::fabs(cosine) + (1 - run.AbsCosineWeight) * run.AbsCosineAverage;
            run.StressRatioAverage = std::pow(ratio, run.RatioWeight) * std::pow(run.StressRatioAverage, 1 - run.RatioWeight);
            if (run.Iteration == 0) {
                // A first stress of 0.4 gives a factor of 10; with a gradient of length 0.2 the
                // parameters then move a distance of 2. length is that distance, StepSize the
                // factor on the gradient.
                run.StepSize = 25 * stress;
                length = run.StepSize * run.GradientLength;
            } else {
                length = nextStepLength(run, length, ratio);
                run.StepSize = length / run.GradientLength;
            }
        }
        // Tested before the step, so on return the parameters are those the reported stress was
        // computed from.
        MonanovaOutcome outcome = stoppingRule(run, p, ratio, substantive);
        if (outcome.rule != 0)
            return outcome;
        step(run, run.StepSize);
        ++run.Iteration;
    }
}

}  // namespace

MonanovaOutcome RunMonanova(MonanovaRun& run, const std::vector<double>& scores, const std::vector<int>& levels,
                            const MonanovaParameters& parameters, const QString& label)
{
    std::int64_t cells = 1;
    // A level count of 0 or less turns the product into 0, which the check below refuses before n
    // % cells could divide by it.
    for (int l : levels)
        cells *= l > 0 ? l : 0;
    const std::int64_t n = std::int64_t(scores.size());
    if (levels.empty() || cells == 0 || n == 0 || n % cells != 0)
        throw BasicError(BasicError::SubscriptOutOfRange);

    // scores must not be a vector inside run, since the reset replaces it. The weights are set
    // after the reset for the same reason.
    ResetMonanovaRun(run);
    run.FactorCount = int(levels.size());
    run.ScoreCount = std::int32_t(n);
    run.CellReplication = std::int32_t(n / cells);
    run.ModelValues.assign(size_t(n), 0.0);
    run.BlockSize.assign(size_t(n), 1);
    run.TransformedScores.assign(size_t(n), 0.0);
    run.LevelParameters = perLevel(levels);
    run.Gradient = run.PreviousGradient = run.CenteredSums = run.LevelParameters;
    run.RatioWeight = 0.33334;
    run.CosineWeight = 0.6666;
    run.AbsCosineWeight = 0.6666;
    indexLevels(run, scores, levels);

    MonanovaOutcome outcome = iterate(run, scores, parameters, parameters.NumSubstantiveFactors);
    outcome.title = label.isEmpty() ? QStringLiteral("MONANOVA finished!")
                                    : QStringLiteral("MONANOVA finished for ") + label + QStringLiteral("!");
    if (outcome.rule == 0) {
        // evaluate has not run in this case, so TransformedScores still holds the zeros assigned
        // above until the scores are copied in.
        run.TransformedScores = scores;
        outcome.text = QStringLiteral("Every level of the factors has the same mean score, so no additive model can "
                                      "be fitted.  The scores are left as they are.");
        outcome.icon = MonanovaIcon::Exclamation;
        return outcome;
    }
    // The targets and stress of the normalised final parameters.
    normalise(run);
    // Normalising shifted and scaled the parameters, so the model values and targets must be
    // computed again to match them.
    evaluate(run, scores, parameters.Ties);
    return outcome;
}

void ResetMonanovaRun(MonanovaRun& run)
{
    run = MonanovaRun{};
}

}  // namespace tesselin
