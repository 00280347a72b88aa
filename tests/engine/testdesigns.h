#pragma once
// Building problems for engine tests and reading the table back.

#include "engine/state.h"

#include <QString>

#include <vector>

// A design with the given levels and one-letter names whose working cell
// array holds `scores` in grid order (factor 1 fastest).
EngineState MakeProblem(const std::vector<int>& levels, const QString& names,
                        const std::vector<double>& scores);

struct TableRow {
    QString source, df, ss, ms, f, p;
};

// Rows 1..AnovaRowCount of the table.
std::vector<TableRow> TableRows(const EngineState& state);

// The number in a table text, read with the current separator.
double Number(const QString& text);
