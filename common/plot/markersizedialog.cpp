/*
 * Lets the user drag a slider to restyle the first seriesCount series of a chart, or the symbols
 * of a graph, and hands the chosen number back to the caller. onLoad turns the mode into a
 * caption, a range and a starting value; onSizeSliderChanged then passes movements to applyToChart
 * or applyToGraph; onReturnClicked writes the slider's value to the hand-over and unloads the
 * window. The hand-over is the caller's own object and has to outlive the dialog, which the modal
 * call in AdjustChartSeries sees to.
 */
#include "common/plot/markersizedialog.h"

#include "common/plot/modalwindow.h"
#include "common/shell/shell.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr ControlPlace kMarkerPlaces[] = {
    // name             left   top  width  height
    {"sizeSlider",         1320,  360,  2535,   510},
    {"ReturnButton",    1920, 1200,  1212,   492},
};

constexpr double kMarkerDesignWidth = 5190;
constexpr double kMarkerLoadHeight = 2328;

}  // namespace

MarkerSizeDialog::MarkerSizeDialog(Shell& shell, MarkerHandOver& handOver)
    : ProgramWindow(shell),
      shell_(shell),
      handOver_(handOver),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Marker"));
    setWindowTitle(QStringLiteral("Adjust Marker Size"));
    setWindowModality(Qt::ApplicationModal);
    createControls();
    finishLoading(&MarkerSizeDialog::connectEvents, &MarkerSizeDialog::onLoad, CloseBox::RunsCancel,
                  [this] { onReturnClicked(); });
}

void MarkerSizeDialog::createControls()
{
    QWidget* area = centralWidget();
    sizeSlider = Named(new QSlider(Qt::Horizontal, area), "sizeSlider");
    sizeSlider->setTickPosition(QSlider::TicksBelow);
    ReturnButton = Named(new QPushButton(QStringLiteral("&OK"), area), "ReturnButton");
}

void MarkerSizeDialog::connectEvents()
{
    connect(sizeSlider, &QSlider::valueChanged, this, &MarkerSizeDialog::onSizeSliderChanged);
    connect(ReturnButton, &QPushButton::clicked, this, &MarkerSizeDialog::onReturnClicked);
}

// A size of 0 is replaced by the mode's default, in the hand-over too.
void MarkerSizeDialog::onLoad()
{
    layout_.load(shell_.windowDesign(kMarkerDesignWidth, kMarkerLoadHeight, false, {QStringLiteral("sizeSlider")}), kMarkerPlaces);
    if (handOver_.MarkerDialogMode == kMarkerSizeMode) {
        setWindowTitle(QStringLiteral("Adjust Marker Size"));
        // A fresh hand-over holds 100 and 30, so the defaults of 100 and 25 apply just where a
        // caller has set 0.
        if (handOver_.MarkerSize == 0)
            handOver_.MarkerSize = 100;
        setUpSlider(50, 300, 50, 10, 25, handOver_.MarkerSize);
    } else if (handOver_.MarkerDialogMode == kLineWidthMode) {
        setWindowTitle(QStringLiteral("Adjust Line Width"));
        if (handOver_.LineWidth == 0)
            handOver_.LineWidth = 25;
        setUpSlider(10, 100, 20, 5, 10, handOver_.LineWidth);
    }
    // Cleared last, so that the values set above do not count as movements by the user.
    loading_ = false;
}

void MarkerSizeDialog::setUpSlider(int minimum, int maximum, int largeStep, int smallStep, int tickFrequency, int value)
{
    sizeSlider->setRange(minimum, maximum);
    sizeSlider->setPageStep(largeStep);
    sizeSlider->setSingleStep(smallStep);
    sizeSlider->setTickInterval(tickFrequency);
    // A value outside the range is cut to the nearer end: a line width of 5 shows as 10, and OK
    // then hands back 10.
    sizeSlider->setValue(value);
}

// Every movement of the slider by the user changes the chart at once.
void MarkerSizeDialog::onSizeSliderChanged()
{
    if (loading_)
        return;
    const bool markers = handOver_.MarkerDialogMode == kMarkerSizeMode;
    if (!markers && handOver_.MarkerDialogMode != kLineWidthMode)
        return;
    // The chart goes first when both are given; with a graph alone, line width mode changes
    // nothing.
    if (handOver_.chart)
        applyToChart(markers, sizeSlider->value());
    else if (handOver_.graph && markers)
        applyToGraph(sizeSlider->value());
}

void MarkerSizeDialog::applyToChart(bool markers, int size)
{
    ChartControl& chart = *handOver_.chart;
    ChartControl::Updates updates(chart);
    for (int j = 1; j <= handOver_.seriesCount; ++j) {
        // The style is read, changed in one setting and written back, so the series keeps the rest
        // of its look.
        ChartControl::SeriesStyle style = chart.seriesStyle(j);
        if (markers)
            style.setMarkerSize(size);
        else
            style.setLineWidth(size);
        chart.setSeriesStyle(j, style);
    }
}

// The graph's property numbers: current set, symbol size, draw mode.
void MarkerSizeDialog::applyToGraph(int markerSize)
{
    constexpr int kCurrentSet = 43, kSymbolSize = 52, kDrawMode = 7, kDrawAgain = 2;
    GraphControl& graph = *handOver_.graph;
    for (int j = 1; j <= handOver_.seriesCount; ++j) {
        graph.set(kCurrentSet, j);
        graph.set(kSymbolSize, markerSize);
    }
    // Asked for once, after the sizes of all the sets are in place.
    graph.set(kDrawMode, kDrawAgain);
}

void MarkerSizeDialog::onReturnClicked()
{
    if (handOver_.MarkerDialogMode == kMarkerSizeMode)
        handOver_.MarkerSize = sizeSlider->value();
    else if (handOver_.MarkerDialogMode == kLineWidthMode)
        handOver_.LineWidth = sizeSlider->value();
    // Unloading comes last, after the slider has been read, because the slider belongs to the
    // window.
    shell_.windows.unload(this);
}

void MarkerSizeDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

bool MarkerSizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The central widget is watched rather than the window, since it is the area that holds the
    // controls. The event goes on to the base class in either case.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}

void AdjustChartSeries(Shell& shell, MarkerHandOver& handOver)
{
    ShowModally(new MarkerSizeDialog(shell, handOver));  // unloads itself when it closes
}
