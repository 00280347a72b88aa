#pragma once
// The comparison table: a one-way analysis of variance whose between-groups
// (between-treatments) sum of squares is broken into one row of 1 df per
// comparison or trend component, each with its F ratio and p value, and the
// texts the table window shows.

#include "programs/lisketh/engine/groupsums.h"
#include "programs/lisketh/engine/trendcoefficients.h"

#include "common/problem/anovagrid.h"
#include "common/problem/tablelines.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lisketh {

// How the between-groups sum of squares is broken up.
enum class Partition {
    Comparisons,      // typed coefficient sets, one row each
    AllComponents,    // every trend component, one row each
    SingleComponent,  // one trend component and the remainder
};

struct ComparisonRequest {
    Partition partition = Partition::Comparisons;
    // The sets, sets[j][i] for set j and group i: typed sets, or the trend
    // sets of WeightedOrthogonalCoefficients, all k - 1 of them for every
    // component. A single component needs only the sets up to its degree
    // (the remainder is taken from the between-groups sum of squares), so
    // that thousands of groups need not have every polynomial computed.
    CoefficientSets sets;
    QStringList names;  // one row name per set (ComparisonNames)
    int degree = 0;     // SingleComponent: the degree tested alone, from 1
};

struct ComparisonTable {
    // The build stopped: a zero error term (after its message), or No at
    // the zero-F question (the table is complete but is not shown).
    bool abandoned = false;
    std::vector<double> ss;       // the sum of squares of each set
    std::vector<double> errorSS;  // repeated measures: each set's comparison x subjects sum of squares
    // The table: columns source, df, SS, MS, F, p; row 1 the header, the
    // sources from row 2 to lastRow ("Total"); each number beside its text
    // (Str: up to 15 significant digits, a leading blank when not negative).
    AnovaGrid table;
    int comparisonRows = 0;  // the rows between the leading sources and the closing ones: m, 2, 2m or 4
    int lastRow = 0;         // comparisonRows + 4
    int setCount = 0;        // m, the number of sets the table was built from
    int tableDecimals = 2;   // 3 when an error mean square of the table is below 1
};

// The table of the sets in `request` over the groups summed in `sums`.
//
// Independent groups: each set's SS is tested against the within-groups
// mean square. A typed set's SS is (sum c_i M_i)^2 / sum (c_i^2 / n_i), the
// contrast of the group means, which is (sum c_i T_i)^2 / (n sum c_i^2)
// when the sizes are equal; a trend component's is (sum c_i T_i)^2, its
// coefficients having unit weighted length. The remainder of a single
// component is SSB - SS_d on k - 2 df.
//
// Repeated measures: each set is tested against its own error term, the
// set x subjects sum of squares sum_s (L_s - mean L)^2 / sum c_i^2 on n - 1
// df, where L_s = sum c_i x_si is subject s's contrast score; the remainder
// of a single component against the treatments x subjects sum of squares
// less that component's error term, on (k - 2)(n - 1) df.
//
// Zero tests are relative to the rounding of each quantity's own
// computation (stats::IsZeroShare), so that the scores in any unit give the
// same table and questions: the within-groups sum of squares against the
// total, a comparison's value and the spread of the subjects' comparison
// scores against the sums of magnitudes they are formed from, a remainder
// against the sum it is taken from. A zero error term shows "Undefined
// F-ratio!" and abandons the build, the remainder's error term of a single
// component in repeated measures included. An F of exactly 0 asks the
// zero-F question (for independent groups first for the overall
// between-groups F, which is not shown), Yes giving p = 1 and No abandoning
// the table once it is complete. Sums of squares zero within rounding are
// 0, and none is negative.
//
// Sets of the wrong length, a trend partition with fewer than three groups
// or a degree outside the sets give BasicError 5.
ComparisonTable BuildComparisonTable(const GroupSums& sums, const ComparisonRequest& request);

// The texts the table window shows, header first: source, df, SS, MS, F,
// p, the SS, MS, F and p headings followed by two blanks. The df as
// stored; SS and MS at tableDecimals in the seven-digit table form, with
// more decimals where a non-zero value would read 0 (a zero SS shows "0"
// and its MS the same); F with 2 decimals, or "<1" below 1 unless
// showSmallFs; p with 3 decimals ("<.001", " 1. ").
using TableLine = ListedLine;
std::vector<TableLine> ComparisonTableTexts(const ComparisonTable& table, bool showSmallFs);

}  // namespace lisketh
