#pragma once
// The coefficient entry window: the user types, factor by factor and degree
// by degree, the orthogonal coefficients the multiplicative model's
// components use. Each degree's set must sum to zero and not be all zero,
// the degrees of a factor must be orthogonal, and Return stores every set at
// unit length for every subject and the group. Modal; it closes itself in
// every outcome, and CoefficientEntryCancelled tells the design window how.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "programs/tesselin/engine/coefficiententry.h"

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;

namespace tesselin {

struct EngineState;
struct TesselinWindows;

class CoefficientEntryWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit CoefficientEntryWindow(TesselinWindows& windows);

    // Controls, in the order of the designed positions.
    QLabel* headingLabel;  // "Factor: A,  Linear"
    FlexGrid* coefficientGrid;
    QLabel* Instructions;
    QPushButton* Nextdegreebutton;
    QPushButton* NextFactorButton;
    QPushButton* ReturnButton;
    QPushButton* CancelButton;

    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* SearchItem;
    QAction* Howtoitem;

    // The window's state, created at its load.
    int EntryFactor = 0;
    int EntryDegree = 1;
    int EntryRow = 1;  // 0: the heading row
    bool RefillEntryGrid = false;
    EnteredCoefficientSets EnteredCoefficients;

    const ProportionalLayout& layout() const { return layout_; }

    void loadWindow();
    void onResized();
    void onNextDegreeClicked();
    void onNextFactorClicked();
    void onReturnClicked();
    void onCancelClicked();
    void onCoefficientGridKeyPressed(int& keyAscii);
    void onCoefficientGridKeyDown(int& keyCode, int shift);
    void onCoefficientGridClicked();

signals:
    // The window has closed, by any of its ways out.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    int levels() const;
    QString componentName(int degree) const;
    void showHeading();
    void fillLevelColumn();
    void showDegree(int degree, bool stored);
    void sizeGrid();
    void toFirstRow();
    bool readSet();
    void leave(bool cancelled);

    TesselinWindows& windows_;
    Shell& shell_;
    EngineState& engine_;
    ProportionalLayout layout_;
    // The grid's cursor stands on the heading row (after Enter on the last
    // level, or Home), where the grid itself never puts it.
    bool cursorOnHeading_ = false;
    std::vector<double> columnFractions_;
};

// Opens the coefficient entry window and returns when it has closed.
void EnterCoefficients(TesselinWindows& windows);

}  // namespace tesselin
