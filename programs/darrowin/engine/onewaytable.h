#pragma once
// The one-way analysis of variance of independent groups: the table of
// between groups, the optional test of the grand mean, within groups and
// total, with omega squared, and the texts the table shows.

#include "programs/darrowin/engine/groupstatistics.h"

#include "common/problem/anovagrid.h"
#include "common/problem/tablelines.h"

#include <QString>

#include <optional>
#include <vector>

namespace darrowin {

struct OneWayOptions {
    bool testGrandMean = false;
    double testConstant = 0.0;  // the grand mean under the null hypothesis
};

// The test of the grand mean against the constant: SS = N (grand mean - c)^2
// on 1 df, tested against the within-groups mean square.
struct GrandMeanTest {
    double ss = 0.0;
    double f = 0.0;
    double p = 0.0;
};

struct OneWayAnova {
    // The analysis stops: a zero within-groups mean square (after its
    // message) or No at the zero-F question. Nothing below it is then
    // computed for the zero error term.
    bool abandoned = false;
    int dfBetween = 0;
    int dfWithin = 0;
    double ssBetween = 0.0;
    double msBetween = 0.0;
    double ssWithin = 0.0;
    double msWithin = 0.0;
    double ssTotal = 0.0;
    double f = 0.0;
    double p = 0.0;
    double omegaSquared = 0.0;  // (SSB - dfB MSW) / (SST + MSW); negative when F < 1
    std::optional<GrandMeanTest> grandMean;
    int tableDecimals = 2;      // 2 when MSW >= 1, else 3
    // The table as stored: columns source, df, SS, MS, F, p; row 1 the
    // header; every number beside its text (no leading blank, up to 15
    // significant digits, ".25").
    AnovaGrid table;
    int tableRows = 0;          // the last row used: 4, or 5 with the grand mean
};

// The analysis of the groups described by `stats`. A within-groups sum of
// squares that is zero within rounding of the total (stats::IsZeroShare)
// shows "Undefined F-ratio!" and abandons the analysis; an F of exactly 0
// asks the zero-F question. Sums of squares that are zero within rounding
// are taken as 0.
OneWayAnova ComputeOneWayAnova(const GroupStatistics& stats, const OneWayOptions& options);

// The texts the table shows, header first: source, df, SS, MS, F, p, in
// the seven-digit table form (ListedAnovaRow). SS and MS at tableDecimals
// (more where a non-zero value would read 0; a zero SS shows "0" and its
// MS the same), F with 2 decimals or "<1" below 1 unless showSmallFs, p
// with 3 decimals followed by two blanks.
using TableLine = ListedLine;
std::vector<TableLine> OneWayTableTexts(const OneWayAnova& anova, bool showSmallFs);

}  // namespace darrowin
