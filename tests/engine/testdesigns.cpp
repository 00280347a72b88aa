/*
 * Builds an engine state from factor levels, names and scores, and copies the rows of its ANOVA
 * table out as text. MakeProblem leaves the results untouched, so an analysis must run on the
 * state before TableRows has rows to read.
 */
#include "testdesigns.h"

#include "platform/basic.h"

EngineState MakeProblem(const std::vector<int>& levels, const QString& names,
                        const std::vector<double>& scores)
{
    EngineState state;
    Design& d = state.design;
    d.NumFactors = int(levels.size());
    std::int32_t count = 1;
    for (int f = 1; f <= d.NumFactors; ++f) {
        // The design counts factors from 1, the vector from 0, hence f - 1.
        d.FactorLevels[size_t(f)] = levels[size_t(f - 1)];
        d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = names.mid(f - 1, 1);
        d.FullFactorNames[size_t(f)] = names.mid(f - 1, 1);
        // Levels {2, 3} give 1 * 2 * 3 = 6 cells, one score for each.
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

std::vector<TableRow> TableRows(const EngineState& state)
{
    std::vector<TableRow> rows;
    const AnovaGrid& t = state.results.AnovaTable;
    for (int r = 1; r <= state.results.AnovaRowCount; ++r)
        rows.push_back({t.text(AnovaGrid::Source, r), t.text(AnovaGrid::Df, r), t.text(AnovaGrid::SS, r),
                        t.text(AnovaGrid::MS, r), t.text(AnovaGrid::F, r), t.text(AnovaGrid::P, r)});
    return rows;
}

double Number(const QString& text)
{
    return CDbl(text);
}
