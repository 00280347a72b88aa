#pragma once
// The result windows without a program around them: a shell with the
// helper window, the shared problem with the fake analysis, the windows'
// shared state, settings in a sandbox and the scripted prompter.

#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "tests/common/results/gridtexts.h"
#include "tests/common/results/resultswindowparts.h"
#include "tests/common/results/qstringprint.h"
#include "tests/support/fakeanalysis.h"
#include "tests/support/recordingnavigator.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

class ResultsWindowTest : public ::testing::Test {
protected:
    ResultsWindowTest()
    {
        shell.loadHelperWindow();
    }
    ~ResultsWindowTest() override
    {
        for (QWidget* window : shell.windows.windows())
            shell.windows.unload(window);
        settle();
    }

    static ProgramProfile profile() { return resultswindows::Profile(); }

    static void settle() { resultswindows::Settle(); }

    // A design as the data grid accepts it: levels, full names (cut to
    // their first letter, as an analysis uses them) and scores in grid
    // order, factor 1 cycling fastest, loaded into the analysis.
    void setProblem(const std::vector<int>& levels, const QStringList& names, const std::vector<double>& scores)
    {
        resultswindows::SetDesign(problem.design, levels, names);
        problem.scores.Scores = scores;
        analysis.loadScores();
    }

    // The pair list, by factor numbers; the first pair on show.
    void pairs(const QList<std::pair<int, int>>& list) { resultswindows::ListPairs(windows, shell, list); }

    // Dose x Time x Reps of groupScores(), the group analysed under the
    // label "Exp", its Dose x Time pair listed.
    void groupDesign()
    {
        setProblem({2, 3, 2}, {"Dose", "Time", "Reps"}, groupScores());
        analysis.subjectsFactor = kNoFactor;
        analysis.replicatesFactor = 3;
        analysis.choice = AnalysisChoice::Group;
        problem.design.ProblemLabel = QStringLiteral("Exp");
        pairs({{1, 2}});
    }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    bool ended = false;
    TestShellProgram program{&ended};
    Shell shell{profile(), program};
    Problem problem;
    FakeAnalysis analysis{problem};
    RecordingNavigator navigator;
    AnalysisWindows windows{shell, problem, analysis, navigator};
};
