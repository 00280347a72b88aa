/*
 * Builds a ready-to-run engine state for tests, with design, score list and working cells filled
 * together, and gives back the table's rows and numbers for comparison.
 */
#include "testdesigns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tesselin {

EngineState MakeProblem(const std::vector<int>& levels, const QString& names,
                        const std::vector<double>& scores)
{
    EngineState state;
    Design& d = state.design;
    d.NumFactors = int(levels.size());
    std::int32_t count = 1;
    for (int f = 1; f <= d.NumFactors; ++f) {
        // Factor slots count from 1 and the vector from 0, so factor f reads entry f - 1.
        d.FactorLevels[size_t(f)] = levels[size_t(f - 1)];
        d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = names.mid(f - 1, 1);
        d.FullFactorNames[size_t(f)] = names.mid(f - 1, 1);
        count *= levels[size_t(f - 1)];
    }
    d.NumScores = count;
    d.DesignScoreCount = count;
    state.scores.Scores = scores;
    CellArray cells(levels);
    cells.values() = scores;
    WorkingCellArray(state) = cells;
    return state;
}

QStringList Letters(const QString& names)
{
    QStringList out;
    for (QChar c : names)
        out << QString(c);
    return out;
}

std::vector<TableRow> RowsOfTable(const EngineState& state)
{
    return TableOf(state.results).rows;
}

double Number(const GridEntry& entry)
{
    if (!entry.number) {
        ADD_FAILURE() << "no number beside \"" << entry.text.toStdString() << "\"";
        // NaN is within no tolerance of any number, so a comparison made with it fails too.
        return NAN;
    }
    return *entry.number;
}

double ExactTailTwoDf(double f, double df2)
{
    // With f = 3 and df2 = 6 this is (1 + 1)^-3 = 0.125.
    return std::pow(1.0 + 2.0 * f / df2, -df2 / 2.0);
}

}  // namespace tesselin
