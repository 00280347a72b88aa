#pragma once
// Quendle's run: the shared shell with Quendle's profile, the shared problem
// (between factors, then Time and Subj, with each subject's number of
// scores), the scores the analysis will work on, and the windows that hand
// the problem on to each other.

#include "common/dataentry/dataentry.h"
#include "common/plot/twowayplots.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "programs/quendle/engine/unequalscores.h"
#include "programs/quendle/quendlemeans.h"
#include "programs/quendle/quendlenavigator.h"

#include <QPointer>

namespace quendle {

class QuendleStartWindow;
struct QuendleProgram;

// The most between factors and scores a Quendle design may have.
constexpr int kMaxBetweenFactors = 3;
constexpr int kMaxScores = 16352;

// Quendle's ways between its windows. The grid's Anova Table command runs
// the analysis and shows its table, its two-way tables command the cell
// means of the pairs of between factors, or the group means of a single
// between factor, its graphs command the plot of the group means of a
// single between factor or of the cell means of the pairs. Quendle has no
// design window and no transformation toward additivity: the ways to them
// do nothing.
class QuendleWiring final : public QuendleNavigator {
public:
    explicit QuendleWiring(QuendleProgram& program) : program_(program) {}

    void showStartWindow() override;
    void showDataEntry() override;
    void showAnalysisDesign() override;
    void resetAnalysisDesign() override;
    void showPlots() override;
    void showTables() override;
    void scoresAccepted() override;
    RecentFile currentDesignRecord() const override;
    void showDesignWindow() override {}
    void enableGridResults() override {}
    void rewriteGridScores(const QStringList&, const std::vector<double>&) override {}
    void showTwoWayPlot() override {}
    void showTableWindow() override {}
    void showMonotoneWindow() override {}

private:
    QuendleProgram& program_;
};

// Everything that belongs to one Quendle problem beyond what the shared
// windows keep for it.
struct QuendleProblem {
    // The design, with each subject's number of scores, and the scores.
    Problem problem;
    // The last analysis and the design it was run on (the between factors'
    // names cut to their first letter, the full names kept).
    QuendleTable results;
    Design tableDesign;
};

// A new problem: nothing entered yet, level labels as the preference has
// them.
QuendleProblem NewQuendleProblem(const Preferences& preferences);

struct QuendleProgram : ShellProgram {
    QuendleProgram();

    void PromptSaveChanges() override;
    void resetProgramState() override;
    void endProgram() override;

    Shell shell;
    // The problem in hand, replaced whole by the next one; the names below
    // are its parts.
    QuendleProblem current = NewQuendleProblem(shell.preferences);
    Problem& problem = current.problem;
    QuendleTable& results = current.results;
    Design& tableDesign = current.tableDesign;
    // What the shared windows ask of Quendle's engine.
    QuendleAnalysis analysis{problem};
    QuendleWiring navigator{*this};
    // The shared data entry grid in Quendle's variant and the common data
    // file: one score per line in grid order.
    DataEntry dataEntry{shell, problem, analysis, navigator, GridVariant::Quendle};
    // The pair list of the cell means window, and the pairs it offers.
    QuendleCellMeans meansVariant;
    AnalysisWindows analysisWindows{shell, problem, analysis, navigator, meansVariant};
    QuendlePairRules pairRules{problem.design};
    TwoWayPlots plots{analysisWindows, navigator, pairRules, PlotWindowVariant::BetweenMeans};

    // Shows the start window, loading a fresh one when none is loaded.
    QuendleStartWindow* showStartWindow();
    QPointer<QuendleStartWindow> startWindow;
};

// The grid's Anova Table command: the analysis of the scores in force, its
// table window, and the grid again where the analysis stops (a zero error
// mean square) or the user answered No to the zero-F question.
void RunAnovaFromGrid(QuendleProgram& program);

ProgramProfile QuendleProfile();

// The program's start-up: the shell's start-up steps, then the start window.
void Main(QuendleProgram& program, const QString& programFolder);

}  // namespace quendle
