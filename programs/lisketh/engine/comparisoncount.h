#pragma once
// The number of comparisons, or the degree of a single trend component,
// typed in the set-up: how it is read, and the message or question a count
// outside 1 .. k - 1 brings.

#include "programs/lisketh/engine/comparisonchecks.h"

#include <QString>

#include <optional>

namespace lisketh {

// The count in `text`, read leniently (blanks ignored, the longest leading
// number, "." as the point, no number reading as 0) and rounded half to
// even (2.5 gives 2, 3.5 gives 4). A count beyond the 16-bit range is held
// at its end, so that it meets the too-many question rather than an
// overflow.
int ReadComparisonCount(const QString& text);

// "Error!": a trend test needs at least three groups (treatments).
EntryMessage TrendNeedsThreeGroupsMessage(Design design);

// The question for a count below 1 or above k - 1 (OK and Cancel; the
// caller acts on the answer), or nothing for a count within 1 .. k - 1.
// Below 1: "Improper number of tests requested!", asking for trends whether
// only the coefficients are wanted. Above k - 1: for typed comparisons the
// warning that they cannot all be orthogonal ("Too many comparions?"), for
// trends the offer to use every component ("Too many comparisons!", Cancel
// the default).
std::optional<EntryMessage> ComparisonCountQuestion(int count, bool trends, int groups, Design design);

}  // namespace lisketh
