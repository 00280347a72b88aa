#pragma once
// Tesselin's result windows without the rest of the program: a shell with
// the helper window, Tesselin's engine state and analysis, the windows'
// shared state, settings in a sandbox and the scripted prompter.

#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/engine/workingcells.h"
#include "programs/tesselin/tesselinanalysis.h"
#include "programs/tesselin/tesselinwindows.h"
#include "tests/common/results/gridtexts.h"
#include "tests/common/results/resultswindowparts.h"
#include "tests/common/results/qstringprint.h"
#include "tests/support/recordingnavigator.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace tesselin {

// `Windows` is the shared windows' state, or a program's extension of it,
// with a `Navigator` that records the ways the windows take.
template <class Windows, class Navigator = RecordingNavigator>
class ResultsWindowTestOf : public ::testing::Test {
protected:
    ResultsWindowTestOf()
    {
        shell.loadHelperWindow();
    }
    ~ResultsWindowTestOf() override
    {
        for (QWidget* window : shell.windows.windows())
            shell.windows.unload(window);
        settle();
    }

    static ProgramProfile profile() { return resultswindows::Profile(); }

    static void settle() { resultswindows::Settle(); }

    // A design as the data grid accepts it: levels, full names (cut to
    // their first letter, as an analysis uses them) and scores in grid
    // order, factor 1 cycling fastest.
    void setProblem(const std::vector<int>& levels, const QStringList& names, const std::vector<double>& scores)
    {
        resultswindows::SetDesign(engine.design, levels, names);
        for (int f = 1; f <= int(levels.size()); ++f)
            engine.analysis.SavedFullFactorNames[size_t(f)] = names[f - 1];
        engine.scores.Scores = scores;
        FillCellsFromScores(engine);
    }

    // Dose x Time x Reps (2 x 2 x 2) without a Subjects factor, the
    // replicates supplying the error term, analysed for individual subjects
    // only (1) or for the group (3).
    void replicatesDesign(const std::vector<double>& scores, int analysisChoice)
    {
        setProblem({2, 2, 2}, {"Dose", "Time", "Reps"}, scores);
        AnalysisSpec& a = engine.analysis;
        a.SubjectsFactor = kNoFactor;
        a.ReplicatesFactor = 3;
        a.ErrorFactor = 3;
        a.AnalysisMode = ErrorTerm::Replicates;
        a.AnalysisChoice = AnalysisChoice(analysisChoice);
        a.IndividualAnalysis = analysisChoice != 3;
        a.GroupAnalysis = analysisChoice != 1;
    }

    // The pair list, by factor numbers; the first pair on show.
    void pairs(const QList<std::pair<int, int>>& list) { resultswindows::ListPairs(windows, shell, list); }

    // Dose x Time x Reps of groupScores(), the group analysed under the
    // label "Exp", its Dose x Time pair listed.
    void groupDesign()
    {
        setProblem({2, 3, 2}, {"Dose", "Time", "Reps"}, groupScores());
        engine.analysis.SubjectsFactor = kNoFactor;
        engine.analysis.ReplicatesFactor = 3;
        engine.analysis.AnalysisChoice = AnalysisChoice(3);
        engine.design.ProblemLabel = QStringLiteral("Exp");
        pairs({{1, 2}});
    }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    bool ended = false;
    TestShellProgram program{&ended};
    Shell shell{profile(), program};
    // The step the windows show; Tesselin's windows hold `problem` as the
    // whole problem beside it.
    EngineState engine;
    EngineState problem;
    TesselinAnalysis analysis{engine};
    Navigator navigator;
    Windows windows{windowsOn(shell, problem, engine, analysis, navigator)};

private:
    static Windows windowsOn(Shell& shell, EngineState& problem, EngineState& engine, TesselinAnalysis& analysis,
                             Navigator& navigator)
    {
        if constexpr (std::is_same_v<Windows, TesselinWindows>)
            return Windows{shell, problem, engine, analysis, navigator};
        else
            return Windows{shell, engine, analysis, navigator};
    }
};

using ResultsWindowTest = ResultsWindowTestOf<AnalysisWindows>;

}  // namespace tesselin
