#pragma once
// Linear rescaling of a factor's scale values, and the steps through the
// degrees of its polynomial coefficients, as the scale values window shows
// them.
//
// The user types two values for two levels of a factor; every other level
// gets the value of the straight line through those two points, with the
// levels' scale values as abscissa. The pair typed for the first subject
// (or the single subject, or the group of a group-only analysis) is kept
// and applied to each later subject's own scale values; the group's
// rescaled values are then the means of the subjects' rescaled values.

#include <optional>
#include <vector>

namespace tesselin {

// A typed value and the level (from 1) that holds it.
struct RescaleEntry {
    int level = 0;
    double value = 0.0;
};

// The accepted pair of a factor: level1 < level2, both from 1; no pair
// while level1 is 0.
struct RescalePair {
    int level1 = 0;
    int level2 = 0;
    double value1 = 0.0;
    double value2 = 0.0;

    bool isSet() const { return level1 > 0; }
};

// Why a pair of typed values is refused.
enum class RescaleCheck {
    Accepted,
    MoreThanTwoEntries,  // a third level holds a value
    FewerThanTwoEntries,
    ValuesTooClose,      // the two values differ by less than 0.01
    EqualScaleValues,    // the two levels have the same scale value: no line
};

// Checks the entries, given in level order, against the factor's scale
// values (levels from 1, entry 0 unused) and on acceptance sets `pair`. The
// values must differ by 0.01 or more, compared in double precision; two
// levels with equal scale values leave the line undefined and are refused
// too. `pair` is left alone on a refusal.
RescaleCheck CheckRescalePair(const std::vector<RescaleEntry>& entries,
                              const std::vector<double>& scaleValues, RescalePair& pair);

// The rescaled value of `level`:
//   R(k) = y1 + (y1 - y2) (x(k) - x(L1)) / (x(L1) - x(L2))
// with x the scale values (levels from 1), (L1, y1) and (L2, y2) the pair.
// None when the two levels of the pair have equal scale values here (a later
// subject's values may), or when the result is not a finite number.
std::optional<double> RescaledValue(const RescalePair& pair, const std::vector<double>& scaleValues,
                                    int level);

// The degree of the coefficients shown after `degree` for a factor of
// `levels` levels: degree + 1 while the factor has that many components
// (levels - 1 of them), else 0.
int NextCoefficientDegree(int degree, int levels);

}  // namespace tesselin
