#pragma once
// The abscissa entry window "Enter Abscissa Values": a value for every
// level of every factor that occurs in the chosen pairs, one factor at a
// time, for the plot's entered-values mode. Next Factor checks and stores
// the values of the factor shown and moves on; Return stores them too,
// normalised, and closes the window; Cancel closes it and the plot falls
// back to cell indices. Values out of order bring a question; a missing or
// non-numeric value is refused with a message naming its level.
//
// Normalised values keep their proportional places with the first level at
// 1 and the last level k at k: x_i -> (x_i - x_1)(k - 1)/(x_k - x_1) + 1.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <array>
#include <vector>

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;
struct Design;
struct TwoWayPlots;

class AbscissaEntryWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit AbscissaEntryWindow(TwoWayPlots& plots);

    QLabel* Instructions;
    QLabel* factorLabel;
    FlexGrid* valuesGrid;
    QPushButton* NextFactorButton;
    QPushButton* CancelButton;
    QPushButton* ReturnButton;
    QPushButton* IndexButton;

    QMenu* Helpitem;
    QAction* contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    // The factor shown (past the last factor once every one is done) and
    // the level row the keys treat as the one being entered.
    int EntryFactor = 0;
    int EntryRow = 1;

    // Shows the window and returns once it has closed.
    void exec();

    void onLoad();
    void onResized();
    void onValuesGridKeyPressed(int& keyAscii);
    void onValuesGridKeyDown(int& keyCode, int shift);
    void onValuesGridClicked();
    void onIndexClicked();
    void onNextFactorClicked();
    void onReturnClicked();
    void onCancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    int levels() const;
    void showFactor();
    // Reads the value cells of the factor shown into its abscissa values;
    // false (after the message) when one is empty or not a number.
    bool readValues();
    // The order check; false when the user chose to change the values.
    // `normaliseOnce`: a No normalises and ends the check (Return).
    bool checkOrder(bool normaliseOnce);
    // False (after a message) when the first and the last value are equal.
    bool NormalizeAbscissaValues();
    void advance();

    TwoWayPlots& plots_;
    Shell& shell_;
    const Design& design_;
    ProportionalLayout layout_;
    std::array<bool, 9> PlottedFactors{};
    // Enter past the last level, or Home, puts the entry on the heading
    // row while the grid's current cell stays on a level row.
    bool cursorOnHeading_ = false;
    // Each column's share of the grid's width, kept through resizing.
    std::vector<double> columnShares_;
};
