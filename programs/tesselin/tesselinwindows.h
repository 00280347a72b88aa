#pragma once
// What Tesselin's analysis windows (the design window and its dialogs, the
// ANOVA table window) share beyond the shared analysis windows' state: the
// engine's state, the options of the transformation windows and the ways to
// the windows of the transformations and scale values.

#include "common/results/analysiswindows.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinanalysis.h"

struct TesselinWindows : AnalysisWindows {
    TesselinWindows(Shell& shell, EngineState& engine, TesselinAnalysis& analysis)
        : AnalysisWindows(shell, engine, analysis), engine(engine)
    {
    }

    EngineState& engine;

    // The polynomial transformation steps one degree at a time from the
    // table window.
    bool ShowEachStep = false;
    // The transformation graph loads the table window only to save the
    // transformed values.
    bool SaveFromTransformationGraph = false;
    // False after the source selection was cancelled.
    bool SourceSelectionAccepted = true;

    // Windows of later stages; empty until the program has them.
    std::function<void(bool coefficients)> showScaleValues;
    // Shown modally; CoefficientEntryCancelled tells how it ended.
    std::function<void()> enterCoefficients;
    std::function<void()> showKelvorn;
    std::function<void()> showMonanova;
    std::function<void()> showKelvornGraph;
    // The polynomial transformation of the current data from degree 1; it
    // runs the engine itself.
    std::function<void()> runPolynomialTransformation;
};

// Puts the whole design back after an analysis that did not reach its
// table: the Subjects factor taken out for a subject's analysis, the full
// factor names in place of the one-letter ones, and the problem label
// without the analysis's suffix.
void RestoreDesignAfterAnalysis(EngineState& engine);

