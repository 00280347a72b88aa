#pragma once
// Brimmeck's two-way plots: the shared plot window in Brimmeck's variant,
// opened from the data grid or from the unequal cell sizes window, with
// Brimmeck's third-factor panels.
//
// The panels button shows the pair on show once for each level of a third
// factor: "Show &Panels for third factor" chooses the factor and shows its
// first level, "Next &Level" each later one; after the last level the
// button is disabled until Flip or Next set. Each panel's means are worked
// out from the cells as values; the design is never changed.

#include <QObject>

class PlotWindow;
class QWidget;

namespace brimmeck {

struct BrimmeckProgram;

// The pair selection and the plot window on its first pair; `opener` is
// hidden and shown again by the plot's Return (the data grid when
// `fromGrid`, else the unequal cell sizes window).
void ShowBrimmeckPlots(BrimmeckProgram& program, QWidget* opener, double smallestScore, double largestScore,
                       bool fromGrid);

class PlotPanels : public QObject {
    Q_OBJECT
public:
    PlotPanels(BrimmeckProgram& program, PlotWindow& plot);

    // The panel state: the factor whose levels give the panels, whether
    // one was chosen for the pair on show, and the level shown (from 1).
    int PanelFactor = 0;
    bool PanelsShown = false;
    int PanelLevel = 1;

    void onPanelsClicked();

private:
    void onFlipClicked();
    void onNextPairClicked();
    bool chooseFactor();
    bool drawPanel();
    QString panelTitle() const;

    BrimmeckProgram& program_;
    PlotWindow& plot_;
};

}  // namespace brimmeck
