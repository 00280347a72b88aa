#pragma once
// Brimmeck's cell means window: titled by the unequal cell size mode or as
// the simple effects window, whose Show Simple Table shows the simple
// effects of the pair on show,
// means of the cell sizes or of the cell means where those modes ask for
// them (the program's analysis works them out, as for the plot), level
// numbers headed with the blank of a non-negative number, factors named by full names of up to six characters, panels of a third
// factor, and Return to the window the data were entered in.

#include "common/results/cellmeansvariant.h"

namespace brimmeck {

struct BrimmeckProgram;

class BrimmeckCellMeans final : public CellMeansVariant {
public:
    explicit BrimmeckCellMeans(BrimmeckProgram& program) : program_(program) {}

    QString caption(const Analysis& analysis) const override;
    std::optional<CellMarginals> marginals(int columns, int rows) const override;
    bool keepsPairOrder() const override;
    QString levelNumber(int level) const override;
    QString labelName(const Design& d, int factor, int decidingFactor) const override;
    std::span<const ControlPlace> places() const override;
    double loadHeight() const override { return 6600; }
    bool offersPanels() const override;
    std::optional<int> choosePanelFactor(int columns, int rows) override;
    CellArray panelMeans(int columns, int rows, int panelFactor, int level) const override;
    int panelsHelpTopic() const override { return 280; }
    bool offersSimpleTable() const override;
    SimpleTable showSimpleTable(int columns, int rows, QWidget* window) override;
    QString endOfSetTitle() const override;
    QString endOfSetText() const override;
    bool repeatsPrintedHeading() const override { return false; }
    bool focusesReturnAfterTheSet() const override { return true; }
    void returnToGrid(ResultsNavigator& navigator) override;

private:
    BrimmeckProgram& program_;
};

// The cells the unequal cell size modes show means of, over every factor
// but the designated one (in factor order, the lowest cycling fastest): the
// number of scores of each cell in the test for random attrition, else the
// mean of its scores. `sizes` and `scores` as the unequal cell sizes window
// accepted them, the scores grouped by cell.
CellArray UnequalMeansCells(const Design& design, int designated, bool cellSizes, const std::vector<int>& sizes,
                            const std::vector<double>& scores);

// The unequal group sizes design's means: subjects nested in the groups,
// crossed with `crossedLevels` levels, `scores` by group, then crossed
// level, then subject. .at({crossed level, group}) is the mean of the
// group's subjects there.
CellArray GroupSizeMeans(const std::vector<int>& groupSizes, int crossedLevels, const std::vector<double>& scores);

// Their marginals: each group's mean over all its scores, and each crossed
// level's mean over all subjects, so that a larger group weighs more.
CellMarginals GroupSizeMarginals(const std::vector<int>& groupSizes, int crossedLevels,
                                 const std::vector<double>& scores);

}  // namespace brimmeck
