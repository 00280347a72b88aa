#pragma once
// The scores the analyses work on, as the data grid and its dialogs change
// them: the accepted scores, and the transformed or screened ones.

#include <QStringList>

#include <vector>

struct EngineState;

// The scores now in force: the adjusted scores after a transformation or a
// screening, else the accepted scores.
std::vector<double> CurrentScores(const EngineState& engine);

// Takes accepted scores: their texts as typed and their values become the
// problem's scores, the design's cell array is filled from them, and the
// working scores are the accepted ones again (no transformation in force).
void AcceptScores(EngineState& engine, const QStringList& texts, std::vector<double> values);

// Makes transformed or screened scores the working scores: the design's cell
// array and the adjusted scores take them, and they stay in force for the
// analyses until the accepted scores are restored.
void UseAdjustedScores(EngineState& engine, const std::vector<double>& values);

// Puts the accepted scores back into the cell array; no transformation is
// in force any more.
void RestoreAcceptedScores(EngineState& engine);

// Empties the design's cell array: every cell 0, the arrays sized by the
// design's levels.
void ClearCellArray(EngineState& engine);
