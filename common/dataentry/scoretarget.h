#pragma once
// The scores the transformation and screening dialogs work on, and the
// window they go back to: the data grid's scores by default, or the scores
// of another entry window (a program's window for unequal cell sizes).

#include <vector>

class DataEntry;
class QWidget;

class ScoreTarget {
public:
    virtual ~ScoreTarget() = default;
    // The scores in force, which the checks of a transformation read.
    virtual std::vector<double> currentScores() const = 0;
    // The scores the next transformation or screening starts from.
    virtual std::vector<double> workingScores() const = 0;
    // Makes transformed or screened scores the scores in force.
    virtual void useAdjusted(const std::vector<double>& values) = 0;
    // Back to the window: with `revert` the accepted scores are in force
    // again; the window shows the scores in force, `dialog` is unloaded and
    // the window shown. `switching` marks the windows as switching.
    virtual void returnFrom(QWidget* dialog, bool revert, bool switching) = 0;
};

// The data grid's scores: the problem's scores in force, the program's
// working scores, and the grid window.
class DataGridScoreTarget final : public ScoreTarget {
public:
    explicit DataGridScoreTarget(DataEntry& dataEntry) : dataEntry_(dataEntry) {}
    std::vector<double> currentScores() const override;
    std::vector<double> workingScores() const override;
    void useAdjusted(const std::vector<double>& values) override;
    void returnFrom(QWidget* dialog, bool revert, bool switching) override;

private:
    DataEntry& dataEntry_;
};
