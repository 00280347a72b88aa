#pragma once
// Building problems for engine tests and reading the table back.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/state.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tesselin {

// A design with the given levels and one-letter names whose working cell
// array holds `scores` in grid order (factor 1 fastest), for tests that set
// the analysis choices of a special run themselves.
EngineState MakeProblem(const std::vector<int>& levels, const QString& names,
                        const std::vector<double>& scores);

// One factor name per letter: "ABR" gives A, B, R.
QStringList Letters(const QString& names);

// A row as the table holds it: each text with the number beside it.
using TableRow = AnovaRow;

// Rows 1..AnovaRowCount of the table.
std::vector<TableRow> RowsOfTable(const EngineState& state);

// A (2) x B (3) between groups, four replicates per cell, in grid order.
inline const std::vector<double> kBetweenScores = {15, 18, 15, 15, 17, 19, 7, 6, 17, 16, 20, 6,
                                                   4, 15, 10, 5, 3, 18, 2, 20, 13, 15, 20, 6};

// The exact upper tail of F with 2 and df2 degrees of freedom:
// (1 + 2f/df2)^(-df2/2).
double ExactTailTwoDf(double f, double df2);

// The number a cell shows; a test failure where the cell has none.
double Number(const GridEntry& entry);

}  // namespace tesselin
