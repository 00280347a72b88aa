#pragma once
// The pair selection dialog: "All pairs" and every pair of substantive
// factors (neither the Subjects nor the Replicates factor), or the pairs of
// the program's own rule, one list entry each. OK stores the entries chosen
// as the selected items and the pairs they stand for, by factor number; for
// plots of more than one pair it first asks for the y-axis mode. Cancel
// leaves the selection unaccepted. Shown modally and unloaded when it
// closes, so callers make it with new.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"


#include <utility>
#include <vector>

class QListWidget;
class QPushButton;
class Shell;
struct TwoWayPlots;

class PairsSel : public ProgramWindow {
    Q_OBJECT
public:
    explicit PairsSel(TwoWayPlots& plots);
    // Shows the dialog modally to the whole program; returns once it has
    // closed.
    void exec();

    QListWidget* List1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    const ProportionalLayout& layout() const { return layout_; }

    void Form_Load();
    void Form_Resize();
    void OKButton_Click();
    void CancelButton_Click();
    void List1_DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectEvents();

    TwoWayPlots& plots_;
    Shell& shell_;
    ProportionalLayout layout_;
    std::vector<std::pair<int, int>> pairs_;  // the pairs of the entries after the first
};

// The pairs of substantive factors of the design in list order: i < k,
// neither of them the Subjects or the Replicates factor.
std::vector<std::pair<int, int>> SubstantivePairs(const TwoWayPlots& plots);
// The pairs the selection lists: the program's rule, else the substantive
// pairs.
std::vector<std::pair<int, int>> ListedPairs(const TwoWayPlots& plots);
