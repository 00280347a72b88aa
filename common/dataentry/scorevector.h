#pragma once
// The scores the transformation and screening dialogs change, seen through
// one small interface: the scores in force, the adjusted scores that take
// their place, and the way back to the window that shows them. The data
// grid's scores come through GridScoreVector; a program whose scores stand
// in another window (its groups, say) gives the dialogs its own adaptor.

#include <vector>

class DataEntry;
class QWidget;

class ScoreVector {
public:
    virtual ~ScoreVector() = default;

    // The scores in force, in the order of the data file: those the
    // dialogs' checks look at and their changes act on.
    virtual std::vector<double> scoresInForce() const = 0;
    // Transformed or screened values become the scores in force.
    virtual void useAdjustedScores(const std::vector<double>& values) = 0;
    // `dialog` is left: after `revert` the accepted scores are in force
    // again. The scores in force are written where the user sees them, the
    // dialog unloads and that window shows again; `switching` marks the
    // windows as switching meanwhile.
    virtual void returnFrom(QWidget* dialog, bool revert, bool switching) = 0;
};

// The scores of the data grid: the problem's accepted and adjusted scores,
// as the program's analysis holds them, and the grid window.
class GridScoreVector final : public ScoreVector {
public:
    explicit GridScoreVector(DataEntry& dataEntry) : dataEntry_(dataEntry) {}

    std::vector<double> scoresInForce() const override;
    void useAdjustedScores(const std::vector<double>& values) override;
    void returnFrom(QWidget* dialog, bool revert, bool switching) override;

private:
    DataEntry& dataEntry_;
};
