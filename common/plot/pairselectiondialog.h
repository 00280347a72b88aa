#pragma once
// The pair selection dialog: "All pairs" and every pair of substantive
// factors (neither the Subjects nor the Replicates factor), or the pairs of
// the program's own rule, one list entry each ("All pairs" only where the
// rule offers it). OK stores the entries chosen
// as the selected items and the pairs they stand for, by factor number; for
// plots of more than one pair it first asks for the y-axis mode. Cancel
// leaves the selection unaccepted. Shown modally and unloaded when it
// closes, so callers make it with new.

#include "common/shell/selectiondialog.h"

#include <utility>
#include <vector>

struct TwoWayPlots;

class PairSelectionDialog : public SelectionDialog {
    Q_OBJECT
public:
    explicit PairSelectionDialog(TwoWayPlots& plots);
    // Shows the dialog modally to the whole program; returns once it has
    // closed.
    void exec();

    void onLoad();
    void onOkClicked() override;
    void onCancelClicked() override;

private:
    TwoWayPlots& plots_;
    std::vector<std::pair<int, int>> pairs_;  // the pairs of the entries after "All pairs"
    bool allPairsListed_ = false;
};

// The pairs of substantive factors of the design in list order: i < k,
// neither of them the Subjects or the Replicates factor.
std::vector<std::pair<int, int>> SubstantivePairs(const TwoWayPlots& plots);
// The pairs the selection lists: the program's rule, else the substantive
// pairs.
std::vector<std::pair<int, int>> ListedPairs(const TwoWayPlots& plots);
