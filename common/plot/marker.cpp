/*
 * Runs a modal slider window that changes the marker size or line width of a chart's series while
 * the slider moves. The caller's hand-over is held by reference and carries the whole exchange:
 * its mode picks the slider's range and the field used, its chart or graph takes the new values,
 * and the field receives the final one on OK. The slider is set up while loading_ is still on, so
 * that just the later movements reach the chart. AdjustChartSeries is the way in and returns after
 * the window has closed.
 */
#include "common/plot/marker.h"

#include "common/plot/modalwindow.h"
#include "common/shell/shell.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

namespace {

// The names repeat those given to Named in createControls; a control renamed in one place needs
// the same name in the other.
constexpr ControlPlace kMarkerPlaces[] = {
    // name             left   top  width  height
    {"Slider1",         1320,  360,  2535,   510},
    {"ReturnButton",    1920, 1200,  1212,   492},
};

constexpr double kMarkerDesignWidth = 5190;
constexpr double kMarkerLoadHeight = 2328;

}  // namespace

Marker::Marker(Shell& shell, MarkerHandOver& handOver)
    : ProgramWindow(shell),
      shell_(shell),
      handOver_(handOver),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Marker"));
    setWindowTitle(QStringLiteral("Adjust Marker Size"));
    setWindowModality(Qt::ApplicationModal);
    createControls();
    // The close box gets the OK handler as its action, so closing the window stores the slider's
    // value just as OK does.
    finishLoading(&Marker::connectEvents, &Marker::Form_Load, CloseBox::RunsCancel,
                  [this] { ReturnButton_Click(); });
}

void Marker::createControls()
{
    QWidget* area = centralWidget();
    Slider1 = Named(new QSlider(Qt::Horizontal, area), "Slider1");
    Slider1->setTickPosition(QSlider::TicksBelow);
    ReturnButton = Named(new QPushButton(QStringLiteral("&OK"), area), "ReturnButton");
}

void Marker::connectEvents()
{
    connect(Slider1, &QSlider::valueChanged, this, &Marker::Slider1_Scroll);
    connect(ReturnButton, &QPushButton::clicked, this, &Marker::ReturnButton_Click);
}

// A size of 0 is replaced by the mode's default, in the hand-over too.
void Marker::Form_Load()
{
    layout_.load(shell_.windowDesign(kMarkerDesignWidth, kMarkerLoadHeight, false, {QStringLiteral("Slider1")}), kMarkerPlaces);
    // A mode that matches neither constant leaves the slider at Qt's own range, and then neither a
    // movement nor OK changes anything in the hand-over.
    if (handOver_.MarkerDialogMode == kMarkerSizeMode) {
        setWindowTitle(QStringLiteral("Adjust Marker Size"));
        if (handOver_.MarkerSize == 0)
            handOver_.MarkerSize = 100;
        setUpSlider(50, 300, 50, 10, 25, handOver_.MarkerSize);
    } else if (handOver_.MarkerDialogMode == kLineWidthMode) {
        setWindowTitle(QStringLiteral("Adjust Line Width"));
        if (handOver_.LineWidth == 0)
            handOver_.LineWidth = 25;
        setUpSlider(10, 100, 20, 5, 10, handOver_.LineWidth);
    }
    loading_ = false;
}

void Marker::setUpSlider(int minimum, int maximum, int largeStep, int smallStep, int tickFrequency, int value)
{
    // The range comes first because QSlider cuts a value to the range in force: 200 set under Qt's
    // initial 0 to 99 would become 99 and stay there once the range is 50 to 300.
    Slider1->setRange(minimum, maximum);
    Slider1->setPageStep(largeStep);
    Slider1->setSingleStep(smallStep);
    Slider1->setTickInterval(tickFrequency);
    Slider1->setValue(value);
}

// Every movement of the slider by the user changes the chart at once.
void Marker::Slider1_Scroll()
{
    // Setting the range or the value in code emits valueChanged as well, so without this test
    // opening the window could restyle the chart.
    if (loading_)
        return;
    const bool markers = handOver_.MarkerDialogMode == kMarkerSizeMode;
    if (!markers && handOver_.MarkerDialogMode != kLineWidthMode)
        return;
    if (handOver_.chart)
        applyToChart(markers, Slider1->value());
    else if (handOver_.graph && markers)
        applyToGraph(Slider1->value());
}

void Marker::applyToChart(bool markers, int size)
{
    ChartControl& chart = *handOver_.chart;
    ChartControl::Updates updates(chart);
    for (int j = 1; j <= handOver_.seriesCount; ++j) {
        ChartControl::SeriesStyle style = chart.seriesStyle(j);
        if (markers)
            style.markerSize = size;
        else
            style.lineWidth = size;
        chart.setSeriesStyle(j, style);
    }
}

// The graph's property numbers: current set, symbol size, draw mode.
void Marker::applyToGraph(int markerSize)
{
    constexpr int kCurrentSet = 43, kSymbolSize = 52, kDrawMode = 7, kDrawAgain = 2;
    GraphControl& graph = *handOver_.graph;
    for (int j = 1; j <= handOver_.seriesCount; ++j) {
        // The set is chosen before the size is written, since the size goes to the set that is
        // current.
        graph.set(kCurrentSet, j);
        graph.set(kSymbolSize, markerSize);
    }
    graph.set(kDrawMode, kDrawAgain);
}

void Marker::ReturnButton_Click()
{
    if (handOver_.MarkerDialogMode == kMarkerSizeMode)
        handOver_.MarkerSize = Slider1->value();
    else if (handOver_.MarkerDialogMode == kLineWidthMode)
        handOver_.LineWidth = Slider1->value();
    shell_.windows.unload(this);
}

void Marker::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

bool Marker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void AdjustChartSeries(Shell& shell, MarkerHandOver& handOver)
{
    ShowModally(new Marker(shell, handOver));  // unloads itself when it closes
}
