#pragma once
// The post hoc power of the one-way F test, as the results window's power
// box shows it.

#include "programs/darrowin/engine/groupstatistics.h"
#include "programs/darrowin/engine/onewaytable.h"

namespace darrowin {

// The power at alpha = .05 for the effect size
//   phi = sqrt(omega^2 / (1 - omega^2) x harmonic mean n),
// the noncentrality then being k phi^2 for k groups. 0 when omega squared
// is not above 0 (an F below 1 or an abandoned analysis); omega squared of
// 1 or more (no error variance left to speak of) gives 1.
double OneWayPostHocPower(const OneWayAnova& anova, const GroupStatistics& stats);

}  // namespace darrowin
