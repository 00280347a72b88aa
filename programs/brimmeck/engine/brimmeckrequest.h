#pragma once
// One plain entry point into Brimmeck's factorial analysis: a design
// description and the cell values in, the table out, every row with its
// texts and the numbers they show.

#include "programs/brimmeck/engine/brimmeckstate.h"

#include <QStringList>

#include <vector>

namespace brimmeck {

struct BrimmeckRequest {
    std::vector<int> levels{};  // per factor, factor 1 first; 2..8 factors of 2 levels or more
    QStringList names{};        // one per factor, one letter each; empty gives A, B, C ...
    AnovaKind anovaType = AnovaKind::NoFRatios;
    int designatedFactor = 0;   // Replicates or Subjects factor; 0 for none
    std::vector<NestingStatement> nesting{};
    int imputedScoreCount = 0;
    // An unweighted-means or proportional analysis: the values are one per
    // cell of the design without the designated factor, on which the run
    // works.
    UnequalCellInputs unequal{};
    int plannedScoresPerCell = 0;
};

struct BrimmeckTable {
    std::vector<AnovaRow> rows;  // rows 1 .. AnovaTableRows, the header first
    int decimals = 2;
    RunEnd end = RunEnd::Completed;
    bool returnToEntryRequested = false;
    int imputedDfRow = 0;
    bool attritionSignificant = false;
};

// Refuses, with BasicError::SubscriptOutOfRange and a message naming the
// fault, a description that does not fit the values: fewer than two or
// more than eight factors, a factor of fewer than two levels, a count of
// values other than the cells of the design (of the reduced design for the
// unequal cell size analyses) or above the limit, names missing, repeated,
// not one letter or "x", a designated factor that does not exist or is
// missing where the analysis type needs it, a nesting statement naming a
// factor that does not exist, a factor nested in itself, a repeated
// statement or statements whose chain contradicts itself (A in B, B in C,
// C in A), a negative imputed-score count. A value that is not finite is
// refused with BasicError::Overflow, naming its position from 1.
void CheckBrimmeckRequest(const BrimmeckRequest& request, const std::vector<double>& values);

// The design state the request describes, with `values` as its cells. Its
// nesting statements are the request's closed under implication, as the
// design window closes the user's choices (CloseNestings): "C in B" and
// "B in A" give the same design as the three statements with "C in A".
BrimmeckDesign DesignOf(const BrimmeckRequest& request, const std::vector<double>& values);

// Checks, builds the design, builds the pool lists of a nested design and
// runs the analysis, the unequal cell size analyses on the design without
// its designated factor; `design` keeps the whole design (with the cells the
// run read) and `results` the run's results.
BrimmeckTable RunBrimmeckAnova(const BrimmeckRequest& request, const std::vector<double>& values,
                               BrimmeckDesign& design, BrimmeckResults& results);
BrimmeckTable RunBrimmeckAnova(const BrimmeckRequest& request, const std::vector<double>& values);

}  // namespace brimmeck
