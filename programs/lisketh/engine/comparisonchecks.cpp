/*
 * Judges typed numbers, coefficient sets and abscissa values, and words the message for each
 * outcome without showing it. A box's text is stripped of blanks, matched against a number pattern
 * and only then converted, so a refusal arises either from its form or from its size. Sets are
 * tested one at a time for a zero sum and then in pairs for orthogonality; the pair test relies on
 * every set having a coefficient for each group size and does not test the sums again. No results
 * are kept between calls.
 */
#include "programs/lisketh/engine/comparisonchecks.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QRegularExpression>

#include <cmath>

namespace lisketh {

namespace {

// Both tolerances are relative to the coefficients' own size, so that a set
// scaled by any factor is judged the same: a set whose largest coefficient
// is 1 is allowed a sum of 0.000001, as typed thirds (0.333333) need.
constexpr double kSumTolerance = 0.000001;
constexpr double kOrthogonalityTolerance = 0.0001;

// The divisor that brings a set near 1. `fmax` passes over a NaN when its other argument is a
// number, so a NaN never shows up here and has to be caught by the caller's own test.
double largestMagnitude(const std::vector<double>& set)
{
    double largest = 0.0;
    for (double c : set)
        largest = std::fmax(largest, std::fabs(c));
    return largest;
}

// |a . b| against the product of the sets' lengths (weighted by 1/n_i when
// `weighted`): the cosine of the angle between the two contrasts.
bool orthogonalWithin(const std::vector<double>& a, const std::vector<double>& b, const std::vector<int>& sizes,
                      bool weighted)
{
    // Each set brought near 1 first, so that no square overflows.
    const double scaleA = largestMagnitude(a), scaleB = largestMagnitude(b);
    // A set of zeros has no length to divide by; it counts as orthogonal to everything, which also
    // keeps the divisions below from being 0 / 0.
    if (scaleA == 0.0 || scaleB == 0.0)
        return true;
    double product = 0.0, lengthA = 0.0, lengthB = 0.0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double weight = weighted ? 1.0 / sizes[i] : 1.0;
        const double x = a[i] / scaleA, y = b[i] / scaleB;
        product += x * y * weight;
        lengthA += x * x * weight;
        lengthB += y * y * weight;
    }
    // For (1, -1, 0) and (1, 1, -2) with sizes 5, 10 and 10, the second set becomes (0.5, 0.5,
    // -1). The weighted product is 0.1 - 0.05 = 0.05 and the squared lengths are 0.3 and 0.175, so
    // the limit is about 0.000023 and the pair fails. Unweighted, the product is 0 and the pair
    // passes.
    return std::fabs(product) <= kOrthogonalityTolerance * std::sqrt(lengthA) * std::sqrt(lengthB);
}

QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

EnteredValue refused(const QString& text, const char* what, EntryKind kind, int group, Design design)
{
    const QString box = (kind == EntryKind::Coefficient ? QStringLiteral("coefficient for ")
                                                        : QStringLiteral("abscissa value for "))
        + (design == Design::RepeatedMeasures ? QStringLiteral("Treatment") : QStringLiteral("Group")) + Str(group);
    EnteredValue entered;
    // Quotes the text as typed, blanks included, so that the user recognises it. `Str` supplies
    // the blank before the group number, as in "Group 3".
    entered.refusal = EntryMessage{QStringLiteral("\"") + text + QStringLiteral("\" ") + QString::fromLatin1(what)
                                       + QStringLiteral(".  Please re-enter the ") + box + QStringLiteral("."),
                                   MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Input Error!")};
    return entered;
}

bool sizesDiffer(const std::vector<int>& sizes)
{
    // An empty list never enters the loop, so `front()` is not called on it and the sizes count as
    // equal.
    for (int n : sizes) {
        if (n != sizes.front())
            return true;
    }
    return false;
}

EntryMessage coefficientError(const char* reason)
{
    return {QStringLiteral("The set of coefficients entered is not a proper comparison (") + QString::fromLatin1(reason)
                + QStringLiteral(").  Please re-enter the set."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Coefficient Error!")};
}

EntryMessage nonorthogonalQuestion(int a, int b, bool plainOrthogonal)
{
    QString text = QStringLiteral("    Comparisons") + Str(a) + QStringLiteral(" and") + Str(b)
        + QStringLiteral(" are not orthogonal.  ");
    if (plainOrthogonal)
        text += QStringLiteral("The nonorthogonality is associated with the unequal group sizes rather than "
                               "inherent in your choice of coefficients.  ");
    text += QStringLiteral("\n\r    The program permits nonorthogonal sets of comparisons, but the various tests "
                           "are not independent.  Do you want to re-define the coefficient sets?");
    return {text, MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation, QStringLiteral("Nonorthogonal comparisons!")};
}

}  // namespace

EnteredValue ReadEnteredValue(const QString& text, EntryKind kind, int group, Design design)
{
    // Accepts "2.", ".5" and "1D3", but not a lone "." or an exponent without digits. The anchors
    // make the whole text count, so "2a" fails here instead of being converted in part.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    // Blanks inside the number go too: "1 000" is read as 1000.
    const QString compact = withoutBlanks(text);
    if (compact.isEmpty())
        return {};
    if (!number.match(compact).hasMatch())
        return refused(text, "is not a number", kind, group, design);
    EnteredValue entered;
    try {
        entered.value = Val(compact);
    } catch (const BasicError&) {
        return refused(text, "is too large a number", kind, group, design);
    }
    // Too large a number may surface as an error from `Val` or as an infinite result; both end in
    // the same refusal.
    if (!std::isfinite(entered.value))
        return refused(text, "is too large a number", kind, group, design);
    return entered;
}

std::optional<EntryMessage> CheckCoefficientSet(const std::vector<double>& set)
{
    const double largest = largestMagnitude(set);
    if (largest == 0.0)
        return coefficientError("the coefficients cannot all be zero");
    // Summed on the coefficients brought near 1, so that neither the sum
    // nor the tolerance underflows or overflows at the ends of the range.
    double sum = 0.0;
    // For (1000, -500, -500.0005) the scaled sum is -0.0000005, which is within the tolerance
    // although the plain sum is -0.0005.
    for (double c : set)
        sum += c / largest;
    // Written as a negated `<=` so that a NaN sum is refused as well; `>` would let it through. An
    // infinite coefficient also ends here, since infinity divided by itself is NaN.
    if (!(std::fabs(sum) <= kSumTolerance))
        return coefficientError("the sum of the coefficients must be zero");
    return std::nullopt;
}

std::vector<NonorthogonalPair> NonorthogonalPairs(const CoefficientSets& sets, const std::vector<int>& sizes)
{
    const bool unequal = sizesDiffer(sizes);
    std::vector<NonorthogonalPair> pairs;
    // `a + 1 < size` rather than `a < size - 1`: the size is unsigned, and with no sets the
    // subtraction would wrap round to a huge bound.
    for (size_t a = 0; a + 1 < sets.size(); ++a) {
        for (size_t b = a + 1; b < sets.size(); ++b) {
            if (orthogonalWithin(sets[a], sets[b], sizes, unequal))
                continue;
            // With equal sizes the test above was already the unweighted one, so a second test
            // could only fail again and the extra sentence about group sizes is left out.
            const bool plainOrthogonal = unequal && orthogonalWithin(sets[a], sets[b], sizes, false);
            pairs.push_back({int(a) + 1, int(b) + 1, nonorthogonalQuestion(int(a) + 1, int(b) + 1, plainOrthogonal)});
        }
    }
    return pairs;
}

EntryMessage ValidCoefficientsMessage()
{
    return {QStringLiteral("The coefficients are valid.  Computation may proceed."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Information, QStringLiteral("Valid Coefficients!")};
}

std::optional<EntryMessage> CheckAbscissaValues(const std::vector<double>& x)
{
    // The first pair fixes the direction for the rest: (1, 3, 2) is increasing and fails at 3 > 2,
    // while (4, 2, 3) is decreasing and fails at 2 < 3. Fewer than two values leave nothing to
    // compare and pass.
    const bool increasing = x.size() >= 2 && x[0] < x[1];
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        // NaN needs its own tests, because each comparison with it is false and would otherwise
        // report no fault.
        const bool fault = x[i] == x[i + 1] || (increasing ? x[i] > x[i + 1] : x[i] < x[i + 1]) || std::isnan(x[i])
            || std::isnan(x[i + 1]);
        if (fault)
            return EntryMessage{QStringLiteral("The abscissa values are not ordered correctly.  They must be monotonic "
                                               "(consistently increasing or consistently decreasing) for a proper "
                                               "trend test.  Please re-enter."),
                                MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Improper Abscissa Values!")};
    }
    return std::nullopt;
}

EntryMessage ValidAbscissaValuesMessage()
{
    return {QStringLiteral("The abscissa values are valid.  Computation may proceed."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Information, QStringLiteral("Valid Abscissa Values!")};
}

}  // namespace lisketh
