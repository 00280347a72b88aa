#pragma once
// What the two-way plots keep beyond the analysis windows' pair list: for
// the problem, how the y axes are ranged, the chosen pairs, the abscissa
// mode and the entered abscissa values; for the run, the marker size and
// line width of the chart and the program's navigator back to the windows
// that open the plot. The program owns one beside its analysis windows.

#include "common/plot/onewaymeans.h"
#include "common/plot/plotnavigator.h"
#include "common/problem/problem.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

struct AnalysisWindows;

// How the y axes of a set of plots are ranged; the values are the codes the
// y-axis mode dialog stores.
enum class YAxisRange {
    NotChosen = 0,    // no plot command of the run has chosen one: the axis
                      // keeps its automatic scale and no bounds are offered
    OwnRange = 1,     // each plot its own range
    AllScores = 2,    // every plot from the smallest to the largest score
    Designated = 3,   // every plot between the bounds the user entered
};

// Where the plots put the levels of the abscissa factor; the values are the
// designed codes.
enum class PlotMode {
    NotLoaded = 0,      // until the plot window first loads
    CellIndices = 1,    // equally spaced, on the chart
    ScaleValues = 2,    // at their functional scale values, on the graph
    EnteredValues = 3,  // at the abscissa values the user entered, on the graph
};

// Whether a mode draws on the graph rather than on the chart.
inline bool DrawsOnGraph(PlotMode mode)
{
    return mode == PlotMode::ScaleValues || mode == PlotMode::EnteredValues;
}

// Which form of the plot window a program shows. TwoWay: the cell means of
// pairs of substantive factors with the abscissa modes and the subject
// steps. BetweenMeans: the means of the between-subject factors only: a
// single factor's group means as unconnected markers, or a pair's cell
// means as curves, with no abscissa modes and no subject steps. OneWayMeans:
// a one-way design's group means joined by a line, with their confidence
// limits on request, opened from the table window and returning there.
// ComparisonMeans: a one-way design's group means as unjoined markers
// under the problem label, opened from a comparison table and returning
// there; over the groups in order, or against the groups' abscissa values
// on a numeric x axis after trend tests.
enum class PlotWindowVariant { TwoWay, BetweenMeans, OneWayMeans, ComparisonMeans };

// Pairs of factors by number (first < second), in list order.
using FactorPairs = std::vector<std::pair<int, int>>;

struct TwoWayPlots;

// The rules for the pairs the data grid's two-way commands show. These are
// the common rules; a program with rules of its own derives from them.
class PairRules {
public:
    virtual ~PairRules() = default;

    // The pairs the selection lists: the pairs of substantive factors.
    virtual FactorPairs listed(const TwoWayPlots& plots) const;
    // The pairs "All pairs" stands for, for plots (true) or for tables:
    // every pair listed.
    virtual FactorPairs all(const TwoWayPlots& plots, bool forPlots) const;
    // The pairs shown without asking, or nullopt when the selection is to
    // settle them; an empty list ends the command with nothing shown.
    // Common: asked, unless a single pair is listed.
    virtual std::optional<FactorPairs> withoutSelection(const TwoWayPlots& plots) const;
    // Whether the selection lists "All pairs" first. Common: always.
    virtual bool offersAllPairs(const TwoWayPlots&) const { return true; }
};

// The common rules, for programs without rules of their own.
const PairRules& StandardPairRules();

// What the plots keep for one problem: the y-axis mode and its bounds, the
// pair selection, the abscissa mode and entered values. A new problem
// starts from a new value (TwoWayPlots::startProblem).
struct PlotChoices {
    // The y-axis mode and the bounds entered for it.
    YAxisRange YAxisRangeMethod = YAxisRange::OwnRange;
    double YAxisLowerBound = 0;
    double YAxisUpperBound = 0;
    // The smallest and the largest accepted score, as the data check left
    // them when the plots were asked for.
    double SmallestScore = 0;
    double LargestScore = 0;

    // The pair selection: whether it serves plots or tables, whether it was
    // accepted, and the pairs chosen, by factor number, in list order.
    bool ShowingPlots = false;
    bool SelectionAccepted = false;
    std::vector<std::pair<int, int>> ChosenPairs;

    // The plot window was opened from the data grid.
    bool OpenedFromGrid = false;
    // The abscissa mode of the plot window.
    ::PlotMode PlotMode = ::PlotMode::NotLoaded;

    // The entered abscissa values, AbscissaValues[factor][level] (levels
    // from 1), and the factors for which cell indices were chosen.
    std::array<std::vector<double>, kFactorSlots> AbscissaValues;
    std::array<bool, kFactorSlots> AbscissaUseIndices{};

    // The group means and confidence limits of a one-way plot, or the group
    // means and abscissa values of a comparison plot.
    OneWayMeansContent OneWayMeans;
};

// The plots of one program run: the problem's plot choices, and what stays
// for the run (the pair rules, the window variant, the help topics, the
// chart's marker size and line width).
struct TwoWayPlots : PlotChoices {
    TwoWayPlots(AnalysisWindows& windows, PlotNavigator& navigator,
                const PairRules& pairRules = StandardPairRules(),
                PlotWindowVariant variant = PlotWindowVariant::TwoWay,
                YAxisRange startingYAxisRange = YAxisRange::OwnRange)
        : windows(windows),
          navigator(navigator),
          pairRules(pairRules),
          Variant(variant),
          StartingYAxisRange(startingYAxisRange)
    {
        startProblem();
    }

    // A new problem's plot choices, in place of the last problem's.
    void startProblem()
    {
        PlotChoices fresh;
        fresh.YAxisRangeMethod = StartingYAxisRange;
        static_cast<PlotChoices&>(*this) = std::move(fresh);
    }

    AnalysisWindows& windows;
    PlotNavigator& navigator;
    const PairRules& pairRules;
    const PlotWindowVariant Variant;
    // The y-axis mode of a problem before any plot command chose one.
    const YAxisRange StartingYAxisRange;
    // The What's This topic of the plot window's Revert in the program's
    // help file.
    int RevertHelpTopic = 250;
    // The What's This topic of the plot window's panels button (0: none).
    int PanelsHelpTopic = 0;

    // The chart's marker size and line width, in the chart's units; the
    // user's choice holds for every later plot of the run.
    int MarkerSize = 100;
    int LineWidth = 30;
};
