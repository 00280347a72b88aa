/*
 * Checks the inputs of a test on two F ratios or two squared multiple correlations, computes the
 * observed W and its parameters A and B, and finds the one-tailed and two-tailed critical W.
 * RefusalOfInputs must have found nothing to refuse before SchumannBradleyTest runs, as the
 * divisions there rely on it. The parameters become places on the table axis, and the critical
 * values are interpolated between the cells around them. Nothing is kept between calls.
 */
#include "programs/hollendt/engine/schumannbradley.h"

#include "platform/prompter.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace hollendt {

namespace {

constexpr int kStopStyle = MsgBoxStyle::OKOnly + MsgBoxStyle::Critical;

// Beyond these half-df on both sides the table is not used.
constexpr double kBeyondTableHalfDf = 600.0;
constexpr double kBeyondTableOneTailed = 1.35;
constexpr double kBeyondTableTwoTailed = 1.43;

std::optional<TestMessage> refusalOfFRatios(const TestInputs& in)
{
    // The negated comparison also refuses NaN, for which "greater than" is false.
    if (!(in.largerF > 0.0) || !(in.smallerF > 0.0))
        return TestMessage{"The F-ratio cannot be zero.", "Input problem!", kStopStyle};
    // An F ratio is kept in single precision; one beyond its range would
    // make W and A' infinite or undefined.
    if (!std::isfinite(in.largerF) || !std::isfinite(in.smallerF))
        return TestMessage{"The F-ratio is too large for the program.", "Input problem!", kStopStyle};
    if (in.numeratorDF <= 0 || in.denominatorDF <= 0)
        return TestMessage{"The degrees of freedom must be positive integers.", "Input error!", kStopStyle};
    if (in.designType == DesignType::Independent && !(in.largerF + in.smallerF > 1.0))
        return TestMessage{"For independent groups the two F-ratios must add up to more than 1.  "
                           "Otherwise A' cannot be computed.",
                           "Input problem!", kStopStyle};
    return std::nullopt;
}

std::optional<TestMessage> refusalOfRSquared(double value, const char* caption)
{
    // Exactly 1 passes this check to get its own message below. Zero is refused because W divides
    // by a term that would then be zero.
    if (!(value > 0.0) || value > 1.0)
        return TestMessage{QStringLiteral("Please enter a number between 0 and 1 for the %1.").arg(caption),
                           "Error!", kStopStyle};
    if (value == 1.0)
        return TestMessage{"A multiple R-squared of 1 leaves W undefined.  Please enter a value below 1.",
                           "Input problem!", kStopStyle};
    return std::nullopt;
}

std::optional<TestMessage> refusalOfRSquaredPair(const TestInputs& in)
{
    if (auto refusal = refusalOfRSquared(in.largerRSquared, "Larger Multiple R-squared"))
        return refusal;
    if (auto refusal = refusalOfRSquared(in.smallerRSquared, "Smaller Multiple R-squared"))
        return refusal;
    if (in.largerRNumeratorDF <= 0 || in.largerRDenominatorDF <= 0 || in.smallerRNumeratorDF <= 0
        || in.smallerRDenominatorDF <= 0)
        return TestMessage{"The Associated df (degrees of freedom) must be positive integers.", "Input error!",
                           kStopStyle};
    return std::nullopt;
}

// Where a half-df stands on the table axis: an exact hit (lower == upper)
// or between two positions.
struct AxisPlace {
    int lower = 1;
    int upper = 1;
    bool exact() const { return lower == upper; }
};

// The value must be at least 0.5, the first axis value; from 300 up it is held at the last
// position. So 20 gives positions 16 and 17 (15 and 30), while 15 gives position 16 twice.
AxisPlace placeOnAxis(double value)
{
    Q_ASSERT(value >= TableAxisValue(1));
    if (value >= TableAxisValue(kAxisPositions))
        return {kAxisPositions, kAxisPositions};
    int p = 1;
    while (TableAxisValue(p) < value)
        ++p;
    // Exact equality works for tabled half-df, which a double holds without rounding. The test for
    // p == 1 keeps the lower position from becoming 0, which is outside the table.
    if (TableAxisValue(p) == value || p == 1)
        return {p, p};
    return {p - 1, p};
}

// v_up - (x_up - value)(v_up - v_low) / (x_up - x_low)
double interpolate(double value, const AxisPlace& place, double atUpper, double atLower)
{
    // Equal positions would make the divisor below zero.
    if (place.exact())
        return atUpper;
    const double xUp = TableAxisValue(place.upper);
    const double xLow = TableAxisValue(place.lower);
    // For 20 between 15 and 30 this is the upper value less two thirds of the difference.
    return atUpper - (xUp - value) * (atUpper - atLower) / (xUp - xLow);
}

// The table at (p, q), a cell below the diagonal read from its mirror.
double cell(const CriticalValueTable& table, int p, int q)
{
    // With half-df 16 and 20, both between positions 16 and 17, cell (17, 16) is read from (16,
    // 17).
    return table[static_cast<std::size_t>(std::min(p, q))][static_cast<std::size_t>(std::max(p, q))];
}

// Interpolates along a in each column next to b, then along b between the two results; an exact b
// needs one column only.
double lookUp(const CriticalValueTable& table, double a, const AxisPlace& atA, double b, const AxisPlace& atB)
{
    auto alongA = [&](int q) {
        return interpolate(a, atA, cell(table, atA.upper, q), cell(table, atA.lower, q));
    };
    const double atBUpper = alongA(atB.upper);
    return atB.exact() ? atBUpper : interpolate(b, atB, atBUpper, alongA(atB.lower));
}

}  // namespace

std::optional<TestMessage> RefusalOfInputs(const TestInputs& inputs)
{
    // Only the fields of the chosen pair type are checked; the other pair's may hold anything.
    return inputs.pairType == PairType::FRatios ? refusalOfFRatios(inputs) : refusalOfRSquaredPair(inputs);
}

QString ParameterALabel(const TestResult& result)
{
    return result.adjustedA ? QStringLiteral("  A' = ") : QStringLiteral("  A = ");
}

TestMessage BeyondTableMessage()
{
    return {"  df'S exceed the limits of the table.    The extreme tabled values may be used as "
            "conservative critical values.",
            "Informational message", MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation};
}

CriticalWPair CriticalWLookup(double a, double b, const CriticalValueTables& tables)
{
    if (a > b)
        std::swap(a, b);
    const AxisPlace atA = placeOnAxis(a);
    const AxisPlace atB = placeOnAxis(b);
    return {lookUp(tables.oneTailed, a, atA, b, atB), lookUp(tables.twoTailed, a, atA, b, atB)};
}

TestResult SchumannBradleyTest(const TestInputs& in, const CriticalValueTables& tables)
{
    // Q_ASSERT does nothing in a release build, so the caller has to make this check itself.
    Q_ASSERT(!RefusalOfInputs(in));
    TestResult result;
    if (in.pairType == PairType::RSquared) {
        // The mean of the two half-df: numerator df of 3 and 4 give 1.75, which is then
        // interpolated.
        result.parameterA = (in.largerRNumeratorDF / 2.0 + in.smallerRNumeratorDF / 2.0) / 2.0;
        result.parameterB = (in.largerRDenominatorDF / 2.0 + in.smallerRDenominatorDF / 2.0) / 2.0;
        const double rl = in.largerRSquared;
        const double rs = in.smallerRSquared;
        // R-squared values of .5 and .2 give 1 / .25, a W of 4.
        result.observedW = (rl / (1.0 - rl)) / (rs / (1.0 - rs));
    } else {
        result.observedW = in.largerF / in.smallerF;
        result.parameterA = in.numeratorDF / 2.0;
        result.parameterB = in.denominatorDF / 2.0;
        if (in.designType == DesignType::Independent) {
            // c estimates a noncentrality, which cannot be negative: F ratios
            // summing to less than 2 leave A' at a, where a negative c would
            // inflate it without bound as the sum nears 1.
            const double a = result.parameterA;
            const double c = std::max(0.0, (a / 2.0) * (in.largerF + in.smallerF - 2.0));
            // With a = 2 and F ratios 3 and 1, c is 2 and A' is 16 / 6, about 2.67. A' is never
            // below a, so it stays on the axis.
            result.parameterA = (a + c) * (a + c) / (a + 2.0 * c);
            result.adjustedA = true;
        }
    }
    // Both parameters must exceed 600. With only one beyond it, as in 2 and 700, the lookup still
    // runs and reads the large one at the last position, 300.
    if (result.parameterA > kBeyondTableHalfDf && result.parameterB > kBeyondTableHalfDf) {
        result.beyondTable = true;
        result.criticalWOneTailed = kBeyondTableOneTailed;
        result.criticalWTwoTailed = kBeyondTableTwoTailed;
    } else {
        const CriticalWPair critical = CriticalWLookup(result.parameterA, result.parameterB, tables);
        result.criticalWOneTailed = critical.oneTailed;
        result.criticalWTwoTailed = critical.twoTailed;
    }
    return result;
}

}  // namespace hollendt
