#pragma once
// Lisketh's run: the shared shell with Lisketh's profile, the shared
// problem (one factor, the groups or treatments, with each one's size), the
// design type, and the windows that hand the problem on to each other.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/scoresonly.h"
#include "common/plot/twowayplots.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/groupdesign.h"
#include "common/shell/shell.h"
#include "programs/lisketh/comparisons/comparisonsetup.h"
#include "programs/lisketh/liskethnavigator.h"

#include <QPointer>

namespace lisketh {

class LiskethStartWindow;
struct LiskethProgram;

// The most groups (or treatments) and scores a Lisketh design may have.
constexpr int kMaxGroups = 300;
constexpr int kMaxScores = 16352;

// The preference for orthogonal polynomial coefficients without data
// ("True" or "False").
inline const QString kCoefficientsOnlyKey = QStringLiteral("Coefficients_Only");

// Lisketh's ways between its windows. "Set up &Comparisons" leads to the
// comparisons set-up, the comparison table's "Show &Graph" to the
// group-means graph, whose Return shows the table again. Lisketh has no
// design window, no two-way plots or tables and no transformation toward
// additivity: the ways to them do nothing.
class LiskethWiring final : public LiskethNavigator {
public:
    explicit LiskethWiring(LiskethProgram& program) : program_(program) {}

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
    void showGroupMeansGraph() override;

private:
    LiskethProgram& program_;
};

// Everything that belongs to one Lisketh problem beyond what the shared
// windows keep for it: the design and scores, the groups' sizes and names
// as the start window asks them, and the design type.
struct LiskethProblem {
    Problem problem;
    GroupDesign groups;
    // Treatments given to the same subjects (each treatment's size is the
    // number of subjects), else independent groups.
    bool RepeatedMeasures = false;
    // Independent groups of different sizes.
    bool UnequalN = false;
    // The comparisons set up for the scores, and the last table.
    ComparisonSetup comparisons;
};

struct LiskethProgram : ShellProgram {
    LiskethProgram();

    void PromptSaveChanges() override;
    void resetProgramState() override;
    void endProgram() override;

    Shell shell;
    // The problem in hand, replaced whole by the next one; the names below
    // are its parts.
    LiskethProblem current;
    Problem& problem = current.problem;
    GroupDesign& groups = current.groups;
    ScoresOnlyAnalysis analysis{problem};
    LiskethWiring navigator{*this};
    // The shared data entry grid in Lisketh's variant of the problem's
    // design type.
    DataEntry dataEntry{shell, problem, analysis, navigator, GridVariant::LiskethGroups};
    // The group-means graph, opened from the comparison table.
    AnalysisWindows analysisWindows{shell, problem, analysis, navigator};
    TwoWayPlots plots{analysisWindows, navigator, StandardPairRules(), PlotWindowVariant::ComparisonMeans};

    // The grid variant of the problem's design type.
    GridVariant gridVariant() const;

    // Shows the start window, loading a fresh one when none is loaded.
    LiskethStartWindow* showStartWindow();
    QPointer<LiskethStartWindow> startWindow;
};

ProgramProfile LiskethProfile();

// The program's start-up: the shell's start-up steps, then the start window.
void Main(LiskethProgram& program, const QString& programFolder);

}  // namespace lisketh
