#include "common/dataentry/workingscores.h"

#include "engine/state.h"
#include "engine/workingcells.h"

std::vector<double> CurrentScores(const EngineState& engine)
{
    const ScoreData& scores = engine.scores;
    return scores.DataTransformed ? scores.AdjustedScores : scores.Scores;
}

void AcceptScores(EngineState& engine, const QStringList& texts, std::vector<double> values)
{
    engine.scores.ScoreTexts = texts;
    engine.scores.Scores = std::move(values);
    engine.scores.DataTransformed = false;
    FillCellsFromScores(engine);
}

void UseAdjustedScores(EngineState& engine, const std::vector<double>& values)
{
    engine.scores.AdjustedScores = values;
    engine.scores.DataTransformed = true;
    CellArray& cells = WorkingCellArray(engine);
    cells.values() = values;
}

void RestoreAcceptedScores(EngineState& engine)
{
    engine.scores.DataTransformed = false;
    FillCellsFromScores(engine);
}

void ClearCellArray(EngineState& engine)
{
    const Design& design = engine.design;
    std::vector<int> levels;
    for (int f = 1; f <= design.NumFactors; ++f)
        levels.push_back(design.FactorLevels[size_t(f)]);
    WorkingCellArray(engine) = CellArray(levels);
}
