#pragma once
// The comparison table window, on the shared table window, in one of two
// views chosen when it loads: "Analysis of Variance", the comparison table
// of the last Compute Comparisons, or "Show Coefficients", the coefficient
// sets (with the abscissa values of a trend test). The table and the
// coefficients go to the printer and the clipboard, the table to Word; the
// table opens the graph of the group means; the window returns to the
// set-up window as it was left.

#include "common/results/anovatablewindow.h"

#include <array>
#include <vector>

class QAction;
class QMenu;
class QPushButton;

namespace lisketh {

struct LiskethProgram;

enum class ComparisonView { Table, Coefficients };

class ComparisonTableWindow : public AnovaTableWindow {
    Q_OBJECT
public:
    ComparisonTableWindow(LiskethProgram& program, ComparisonView view);

    QPushButton* GraphButton;
    QPushButton* ReturnButton;
    FlexGrid* coefficientGrid;
    QPushButton* RestartButton;

    QMenu* FileItem;
    QAction* PrintItem;
    QAction* PrintCItem;
    QAction* Exititem;
    QMenu* EditItem;
    QAction* CopyItem;
    QAction* CopyCItem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* HowtoItem;

    ComparisonView view() const { return view_; }

    void onLoad();
    void onGraphClicked();
    void onReturnClicked();
    void onRestartClicked();
    void onPrintTableTriggered();
    void onPrintCoefficientsTriggered();
    void onCopyTableTriggered();
    void onCopyCoefficientsTriggered();

protected:
    const QWidget* buttonRow() const override;
    AnovaTableView tableView() const override;
    void placeLegendAndGrid() override;
    void placeOwnControls() override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void fillTable();
    void fillCoefficients();
    void recordDesign();
    void placeTable();
    void placeCoefficients();
    void placeAsLoaded();
    double widthRatio() const;
    int rowTwips(const FlexGrid& grid) const;
    double scaledTop(const QWidget* control) const;

    LiskethProgram& program_;
    ComparisonView view_;
    // The columns' widths as loaded, in pixels: the table grid's and its
    // own width, and the coefficient grid's.
    std::array<double, 6> designColumns_{};
    double designGridWidth_ = 0;
    std::vector<double> designCoefficientColumns_;
    // Both grids' rows as loaded, in the window's units, and how many of
    // them a pixel measures.
    double designRowHeight_ = 0;
    double unitsPerPixel_ = 15;
};

// Shows the comparison table window newly loaded in `view` (one loaded
// before is unloaded, so that each view is built afresh).
ComparisonTableWindow* ShowComparisonTableWindow(LiskethProgram& program, ComparisonView view);

}  // namespace lisketh
