#pragma once
// The checks of what the user types when setting up comparisons: each
// value as it is entered, each coefficient set, the orthogonality of the
// sets, and the abscissa values of a trend test. Each check gives back the
// message to show (text, buttons and icon, title) and changes nothing; the
// window shows it through the prompter.

#include "programs/lisketh/engine/groupsums.h"
#include "programs/lisketh/engine/trendcoefficients.h"

#include <QString>

#include <optional>
#include <vector>

namespace lisketh {

struct EntryMessage {
    QString text;
    int buttonsAndIcon = 0;  // MsgBoxStyle
    QString title;
};

// What a value box holds: a coefficient or an abscissa value.
enum class EntryKind { Coefficient, AbscissaValue };

// A typed value: the number, or the message that refuses the text.
struct EnteredValue {
    double value = 0.0;
    std::optional<EntryMessage> refusal;
};

// The number typed for `group` (from 1). Blanks, tabs and line ends are
// ignored and "." is the decimal point whatever the locale; an empty box
// reads as 0 (a set left empty is then refused as all zeros). A text that
// is not a number as a whole ("2a", "1,5", "abc") is refused with "Input
// Error!" naming the box, as is a number beyond the range of doubles,
// rather than being read as its leading digits or as 0.
EnteredValue ReadEnteredValue(const QString& text, EntryKind kind, int group, Design design);

// One typed set (a coefficient per group): "Coefficient Error!" when every
// coefficient is 0, or when they do not sum to 0 within 0.000001 of the
// largest coefficient's size; nothing when the set is a proper comparison.
std::optional<EntryMessage> CheckCoefficientSet(const std::vector<double>& set);

// Two sets (numbered from 1) that are not orthogonal, and the question that
// offers to define the sets again (Yes) or keep them (No).
struct NonorthogonalPair {
    int first = 0;
    int second = 0;
    EntryMessage question;
};

// Every pair of sets, in the order (1, 2), (1, 3) ... (1, m), (2, 3) ...,
// whose inner product exceeds 0.0001 of the product of the sets' lengths
// (the cosine of the angle between them), whatever their scale. With unequal group
// sizes the inner product is weighted by 1 / n_i, as the contrasts of the
// group means are then tested, and the question adds that the sets are
// orthogonal in the plain sense where they are. Whether the sizes are
// unequal is read from `sizes` itself, never from an earlier problem.
std::vector<NonorthogonalPair> NonorthogonalPairs(const CoefficientSets& sets, const std::vector<int>& sizes);

// "Valid Coefficients!": every pair orthogonal (or no pair at all).
EntryMessage ValidCoefficientsMessage();

// "Improper Abscissa Values!" unless the values are strictly increasing or
// strictly decreasing; the direction is taken from the first two.
std::optional<EntryMessage> CheckAbscissaValues(const std::vector<double>& abscissas);

// "Valid Abscissa Values!", shown when data were entered.
EntryMessage ValidAbscissaValuesMessage();

}  // namespace lisketh
