/*
 * Fills a list with pairs of factors and turns the rows chosen into factor numbers for the two-way
 * plots. The pairs come from the program's rule through ListedPairs, and the rule defined here
 * falls back on SubstantivePairs. onLoad keeps them in pairs_ in the order of the rows, so that
 * onOkClicked can go from a row back to its pair. The outcome goes into shared state:
 * SelectedItems, NumSelectedItems, ChosenPairs and SelectionAccepted.
 */
#include "common/plot/pairselectiondialog.h"

#include "common/plot/yaxismodedialog.h"
#include "common/plot/modalwindow.h"
#include "common/plot/twowayplots.h"
#include "common/problem/analysis.h"
#include "common/problem/factornames.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"

#include <QListWidget>

namespace {

constexpr ControlPlace kPairsselPlaces[] = {
    // name            left   top  width  height
    {"choiceList",           360,  120,  5175,  3390},
    {"OKButton",       5580, 1320,   972,   375},
    {"CancelButton",   5580, 2040,   972,   375},
};

constexpr double kLoadWidth = 6720;
constexpr double kPairsselLoadHeight = 4464;
// A list of more pairs than this shows them in two columns.
constexpr int kOneColumnPairs = 14;

}  // namespace

std::vector<std::pair<int, int>> SubstantivePairs(const TwoWayPlots& plots)
{
    const PlotContext context = plots.windows.analysis.plotContext();
    const int factors = plots.windows.problem.design.NumFactors;
    const auto substantive = [&](int f) { return f != context.subjectsFactor && f != context.replicatesFactor; };
    std::vector<std::pair<int, int>> pairs;
    // With four factors, the fourth being the Subjects factor, this gives (1,2), (1,3) and (2,3).
    // Fewer than two substantive factors give an empty list.
    for (int i = 1; i < factors; ++i)
        for (int k = i + 1; k <= factors; ++k)
            if (substantive(i) && substantive(k))
                pairs.emplace_back(i, k);
    return pairs;
}

std::vector<std::pair<int, int>> ListedPairs(const TwoWayPlots& plots)
{
    return plots.pairRules.listed(plots);
}

FactorPairs PairRules::listed(const TwoWayPlots& plots) const
{
    return SubstantivePairs(plots);
}

// "All pairs" stands for just the listed pairs here; the flag has no effect.
FactorPairs PairRules::all(const TwoWayPlots& plots, bool) const
{
    return listed(plots);
}

std::optional<FactorPairs> PairRules::withoutSelection(const TwoWayPlots&) const
{
    // No value at all, which a caller can tell from an empty list of pairs.
    return std::nullopt;
}

const PairRules& StandardPairRules()
{
    static const PairRules rules;
    return rules;
}

PairSelectionDialog::PairSelectionDialog(TwoWayPlots& plots)
    : SelectionDialog(plots.windows.shell,
                      {.objectName = "PairSelectionDialog",
                       .caption = QStringLiteral("Select pairs of factors"),
                       .places = kPairsselPlaces,
                       .widthTwips = kLoadWidth,
                       .loadHeightTwips = kPairsselLoadHeight,
                       .helpMenu = false,
                       .centred = true,
                       .modal = true}),
      plots_(plots)
{
    onLoad();
}

void PairSelectionDialog::onLoad()
{
    loadLayout();
    // Accepted from the start: OK does not set it again, and Cancel clears it.
    plots_.SelectionAccepted = true;
    const Design& d = plots_.windows.problem.design;
    choiceList->setSelectionMode(QAbstractItemView::MultiSelection);
    // Kept for onOkClicked, because the extra entry moves the pairs down by one row.
    allPairsListed_ = plots_.pairRules.offersAllPairs(plots_);
    if (allPairsListed_)
        choiceList->addItem(QStringLiteral("All pairs"));
    pairs_ = ListedPairs(plots_);
    for (auto [i, k] : pairs_)
        choiceList->addItem(ListedFactorName(d, i) + QStringLiteral(" x ") + ListedFactorName(d, k));
    // The "All pairs" entry is not counted: six substantive factors give 6 * 5 / 2 = 15 pairs and
    // wrap, five give 10 and do not.
    if (int(pairs_.size()) > kOneColumnPairs) {
        choiceList->setFlow(QListView::TopToBottom);
        choiceList->setWrapping(true);
        choiceList->setResizeMode(QListView::Adjust);
    }
}

void PairSelectionDialog::exec()
{
    ShowModally(this);
}

void PairSelectionDialog::onOkClicked()
{
    AnalysisWindows& w = plots_.windows;
    // The empty first string makes the chosen entries count from 1.
    w.SelectedItems = QStringList{QString()};
    shell_.results.NumSelectedItems = 0;
    plots_.ChosenPairs.clear();
    const std::optional<QList<int>> rows = ChosenRows(
        choiceList, QStringLiteral("Select pairs of factors"),
        QStringLiteral("You have selected both 'All Pairs' and one or more specific pairs, which is a "
                       "contradiction.  Please click the unwanted choice(s) to de-select."),
        allPairsListed_);
    // Without a value the dialog stays open, with the earlier selection already cleared.
    if (!rows)
        return;
    const QList<int>& chosen = *rows;
    if (allPairsListed_ && chosen.contains(0)) {
        w.SelectedItems << QStringLiteral("All");
        plots_.ChosenPairs = plots_.pairRules.all(plots_, plots_.ShowingPlots);
    } else {
        for (int row : chosen) {
            w.SelectedItems << choiceList->item(row)->text();
            // Row 3 is pairs_[2] when "All pairs" takes row 0, and pairs_[3] when it does not.
            plots_.ChosenPairs.push_back(pairs_[size_t(row - (allPairsListed_ ? 1 : 0))]);
        }
        shell_.results.NumSelectedItems = int(chosen.size());
    }
    shell_.layout.FormSwitching = true;
    leave(true);
    // "All pairs" leaves the count at 0, so it leads to the mode dialog too. This handler runs
    // inside the loop of exec, which therefore does not return to its caller before the mode
    // dialog's exec has returned.
    if (plots_.ShowingPlots && shell_.results.NumSelectedItems != 1)
        (new YAxisModeDialog(plots_))->exec();  // unloads itself when it closes
}

void PairSelectionDialog::onCancelClicked()
{
    plots_.SelectionAccepted = false;
    leave(false);
}
