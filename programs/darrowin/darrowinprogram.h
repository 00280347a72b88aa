#pragma once
// Darrowin's run: the shared shell with Darrowin's profile, the shared
// problem (one factor, the groups, as its levels, with each group's size),
// the scores in force, and the windows that hand the problem on to each
// other.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/scoresonly.h"
#include "common/plot/twowayplots.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/groupdesign.h"
#include "common/shell/shell.h"
#include "programs/darrowin/darrowinnavigator.h"
#include "programs/darrowin/engine/onewaytable.h"

#include <QPointer>
#include <QStringList>

#include <vector>

namespace darrowin {

class DarrowinStartWindow;
struct DarrowinProgram;

// The preference that includes the test of the grand mean ("True" or
// "False").
inline const QString kMeanResponseKey = QStringLiteral("Mean");

// The most groups and scores a Darrowin design may have.
constexpr int kMaxGroups = 300;
constexpr int kMaxScores = 16352;

// The last analysis the results window shows: the groups' statistics and
// the one-way table.
struct OneWayResults {
    GroupStatistics stats;
    OneWayAnova anova;
};

// Darrowin's ways between its windows. The grid's Calculate runs the
// analysis and shows its results; the results window's graph returns
// there. Darrowin has no design window, no two-way plots or tables and no
// transformation toward additivity: the ways to them do nothing.
class DarrowinWiring final : public DarrowinNavigator {
public:
    explicit DarrowinWiring(DarrowinProgram& program) : program_(program) {}

    void showStartWindow() override;
    void showDataEntry() override;
    void showAnalysisDesign() override;
    void resetAnalysisDesign() override {}
    void showPlots() override {}
    void showTables() override {}
    void scoresAccepted() override {}
    RecentFile currentDesignRecord() const override;
    void showDesignWindow() override {}
    void enableGridResults() override {}
    void rewriteGridScores(const QStringList&, const std::vector<double>&) override {}
    void showTwoWayPlot() override {}
    void showTableWindow() override;
    void showMonotoneWindow() override {}
    void showTukey() override;
    void showResults() override;

private:
    DarrowinProgram& program_;
};

// Everything that belongs to one Darrowin problem beyond what the shared
// windows keep for it: the design and scores, the groups' sizes and names,
// and the last analysis.
struct DarrowinProblem {
    Problem problem;
    GroupDesign groups;
    OneWayResults results;
};

struct DarrowinProgram : ShellProgram {
    DarrowinProgram();

    void PromptSaveChanges() override;
    void resetProgramState() override;
    void endProgram() override;

    Shell shell;
    // The problem in hand, replaced whole by the next one; the names below
    // are its parts.
    DarrowinProblem current;
    Problem& problem = current.problem;
    // The start window's answers, until it hands them to the design.
    GroupDesign& groups = current.groups;
    OneWayResults& results = current.results;
    ScoresOnlyAnalysis analysis{problem};
    DarrowinWiring navigator{*this};
    // The shared data entry grid in Darrowin's variant: the groups one
    // after the other.
    DataEntry dataEntry{shell, problem, analysis, navigator, GridVariant::Darrowin};
    // The plot of the group means, opened from the results window.
    AnalysisWindows analysisWindows{shell, problem, analysis, navigator};
    TwoWayPlots plots{analysisWindows, navigator, StandardPairRules(), PlotWindowVariant::OneWayMeans};

    // The groups of the problem's design.
    GroupDesign designedGroups() const { return DesignedGroups(problem.design); }

    // Shows the start window, loading a fresh one when none is loaded.
    DarrowinStartWindow* showStartWindow();
    QPointer<DarrowinStartWindow> startWindow;
};

ProgramProfile DarrowinProfile();

// The program's start-up: the shell's start-up steps, then the start window.
void Main(DarrowinProgram& program, const QString& programFolder);

}  // namespace darrowin
