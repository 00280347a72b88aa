#pragma once
// What Tesselin's analysis windows (the design window and its dialogs, the
// ANOVA table window) share beyond the shared analysis windows' state: the
// problem, the step the result windows show, the options of the
// transformation windows and Tesselin's navigator with the ways to the
// windows of the transformations and scale values.

#include "common/results/analysiswindows.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinanalysis.h"
#include "programs/tesselin/tesselinnavigator.h"

namespace tesselin {

// What Tesselin's analysis windows keep for one problem beyond the pair
// list.
struct TesselinWindowChoices {
    // The polynomial transformation steps one degree at a time from the
    // table window.
    bool ShowEachStep = false;
    // The transformation graph loads the table window only to save the
    // transformed values.
    bool SaveFromTransformationGraph = false;
    // False after the source selection was cancelled.
    bool SourceSelectionAccepted = true;
};

struct TesselinWindows : AnalysisWindows, TesselinWindowChoices {
    TesselinWindows(Shell& shell, EngineState& engine, EngineState& step, TesselinAnalysis& stepAnalysis,
                    TesselinNavigator& navigator)
        : AnalysisWindows(shell, step, stepAnalysis, navigator), engine(engine), step(step), navigator(navigator)
    {
    }

    // The program's whole problem, which the design window edits.
    EngineState& engine;
    // The step the result windows show; the shared windows see it as their
    // problem.
    EngineState& step;
    // The shared windows' navigator seen whole, with Tesselin's own ways.
    TesselinNavigator& navigator;

    void startProblem() override
    {
        AnalysisWindows::startProblem();
        static_cast<TesselinWindowChoices&>(*this) = TesselinWindowChoices{};
    }
};

// The state an analysis run works on, computed from `problem` and leaving
// it as it is: a copy whose factor names are cut to their first letter, by
// which the run labels its sources, with the full names kept in
// FullFactorNames; NamesShortened is set when some name was longer than its
// letter. A state whose names are cut already is copied as it is.
EngineState WithOneLetterNames(const EngineState& problem);

}  // namespace tesselin
