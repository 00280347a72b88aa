#pragma once
// The marker size and line width dialog: one slider over a window's line
// chart. Every movement of the slider is applied to the chart at once (the
// marker size of every point, or the pen width of every line, of the series
// handed over); OK and the close box keep what the chart shows and leave
// the slider's value in the hand-over. There is no Cancel.
//
// A window fills a MarkerHandOver with its chart (or its x-y graph), how
// many of its series change (from series 1) and the sizes it draws with,
// sets the mode, and calls AdjustChartSeries; afterwards MarkerSize or
// LineWidth holds the size chosen. The graph takes marker sizes only.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

class ChartControl;
class GraphControl;
class QPushButton;
class QSlider;
class Shell;

struct MarkerHandOver {
    ChartControl* chart = nullptr;
    int seriesCount = 0;        // series 1 to seriesCount change
    QString MarkerDialogMode;   // kMarkerSizeMode or kLineWidthMode
    int MarkerSize = 100;
    int LineWidth = 30;
    GraphControl* graph = nullptr;  // used when there is no chart
};

// The two modes, named by the captions of the commands that open them.
inline const QString kMarkerSizeMode = QStringLiteral("Adjust &Marker Size");
inline const QString kLineWidthMode = QStringLiteral("Adjust Line &Width");

class MarkerSizeDialog : public ProgramWindow {
    Q_OBJECT
public:
    MarkerSizeDialog(Shell& shell, MarkerHandOver& handOver);

    // Controls, in the order of the designed positions.
    QSlider* sizeSlider;
    QPushButton* ReturnButton;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized();
    void onSizeSliderChanged();
    void onReturnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void setUpSlider(int minimum, int maximum, int largeStep, int smallStep, int tickFrequency, int value);
    void applyToChart(bool markers, int size);
    void applyToGraph(int markerSize);

    Shell& shell_;
    MarkerHandOver& handOver_;
    ProportionalLayout layout_;
    bool loading_ = true;
};

// Shows the dialog modally and returns once it has closed.
void AdjustChartSeries(Shell& shell, MarkerHandOver& handOver);
