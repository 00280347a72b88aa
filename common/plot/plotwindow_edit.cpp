// The plot window's Edit commands: the titles, the marker size and line
// width, black and white, the legend; and the grid of the Y-Axis Options.

#include "common/plot/plotwindow.h"

#include "common/plot/chartcommands.h"
#include "common/plot/markersizedialog.h"
#include "common/plot/seriesstyles.h"
#include "common/plot/titleeditordialog.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

#include <QAction>

#include <algorithm>

namespace {

const QColor kGrapherEditWhite(255, 255, 255);
const QColor kGrapherEditBlack(0, 0, 0);

// The graph control's property numbers used here.
constexpr int kResetData = 6;
constexpr int kLegendTextsEmptied = 5;
constexpr int kGrapherEditDrawMode = 7;
constexpr int kGrapherEditDrawAgain = 2;
constexpr int kBottomTitle = 3;
constexpr int kGraphTitle = 18;
constexpr int kLegendText = 28;
constexpr int kCurrentSet = 43;

}  // namespace

void PlotWindow::connectCommands()
{
    const std::pair<QAction*, void (PlotWindow::*)()> commands[] = {
        {PrintItem, &PlotWindow::onPrintTriggered},
        {DecolorizeItem, &PlotWindow::onDecolorizeTriggered},
        {Legenditem, &PlotWindow::onLegendTriggered},
        {Titleitem, &PlotWindow::onTitleTriggered},
        {Bottomtitleitem, &PlotWindow::onBottomTitleTriggered},
        {Ytitleitem, &PlotWindow::onYAxisTitleTriggered},
        {sidewaysitem, &PlotWindow::onSidewaysLetteringTriggered},
        {Verticalitem, &PlotWindow::onVerticalLetteringTriggered},
        {AdjustMarkerItem, &PlotWindow::onAdjustMarkerSizeTriggered},
        {AdjustLineItem, &PlotWindow::onAdjustLineWidthTriggered},
        {logitem, &PlotWindow::onLogarithmicScaleTriggered},
        {Griditem, &PlotWindow::onShowGridTriggered},
        {Presetitem, &PlotWindow::onDesignateRangeTriggered},
        {Tickitem, &PlotWindow::onTickCountTriggered},
        {Rightitem, &PlotWindow::onRightAxisTriggered},
    };
    for (auto [item, handler] : commands)
        connect(item, &QAction::triggered, this, handler);
}

// The chart's titles keep their text while hidden, so that the next edit
// offers it again. A title the editor hands back is lettered bold and
// italic as the user chose them, each on its own.
void PlotWindow::onTitleTriggered()
{
    if (DrawsOnGraph(plots_.PlotMode)) {
        editGraphTitle(kGraphTitle, Titleitem);
        return;
    }
    if (plots_.PlotMode == PlotMode::CellIndices)
        EditChartTitle(shell_, *plotChart, *Titleitem);
}

void PlotWindow::onBottomTitleTriggered()
{
    if (DrawsOnGraph(plots_.PlotMode))
        editGraphTitle(kBottomTitle, Bottomtitleitem);
    else if (plots_.PlotMode == PlotMode::CellIndices)
        editChartAxisTitle(ChartControl::XAxis, Bottomtitleitem, 11);
}

void PlotWindow::onYAxisTitleTriggered()
{
    editChartAxisTitle(ChartControl::YAxis, Ytitleitem, 9);
}

void PlotWindow::editChartAxisTitle(int axisNumber, QAction* item, double defaultSize)
{
    const auto axis = ChartControl::Axis(axisNumber);
    const bool shown = EditChartAxisTitle(shell_, *plotChart, axis, *item, defaultSize);
    if (axis == ChartControl::YAxis) {
        sidewaysitem->setEnabled(shown);
        Verticalitem->setEnabled(shown);
    }
}

// The graph's titles are plain strings: an empty one is stored empty.
void PlotWindow::editGraphTitle(int property, QAction* item)
{
    TitleHandOver title;
    title.TitleEditorTarget = property == kGraphTitle ? QStringLiteral("Graph Title") : QStringLiteral("Bottom Title");
    title.TitleText = plotGraph->get(property).toString();
    EditTitle(shell_, title, TitleEditing::TextOnly);
    plotGraph->set(property, title.TitleText);
    CaptionTitleItem(item, !title.TitleText.isEmpty());
    plotGraph->set(kGrapherEditDrawMode, kGrapherEditDrawAgain);
}

void PlotWindow::onSidewaysLetteringTriggered()
{
    Verticalitem->setChecked(false);
    sidewaysitem->setChecked(true);
    plotChart->setAxisTitleOrientation(ChartControl::YAxis, ChartControl::Up);
}

void PlotWindow::onVerticalLetteringTriggered()
{
    Verticalitem->setChecked(true);
    sidewaysitem->setChecked(false);
    plotChart->setAxisTitleOrientation(ChartControl::YAxis, ChartControl::Vertical);
}

void PlotWindow::onAdjustMarkerSizeTriggered()
{
    openMarkerDialog(kMarkerSizeMode);
}

void PlotWindow::onAdjustLineWidthTriggered()
{
    openMarkerDialog(kLineWidthMode);
}

// The dialog changes every curve of the chart; the sizes it leaves are
// those the later drawings use.
void PlotWindow::openMarkerDialog(const QString& mode)
{
    MarkerHandOver handOver{plotChart, seriesOnShow(), mode, plots_.MarkerSize, plots_.LineWidth};
    AdjustChartSeries(shell_, handOver);
    plots_.MarkerSize = handOver.MarkerSize;
    plots_.LineWidth = handOver.LineWidth;
}

// The chart's curves only: in the graph's modes the hidden chart changes
// and the caption tells the state. Curves the chart does not hold are
// passed over.
void PlotWindow::onDecolorizeTriggered()
{
    const bool black = DecolorizeItem->text() == QStringLiteral("Decolorize");
    if (!black && DecolorizeItem->text() != QStringLiteral("Recolorize"))
        return;
    if (comparisonMeans()) {
        comparisonDecolorize(black);
        return;
    }
    ChartControl::Updates updates(*plotChart);
    const int curves = std::min(seriesOnShow(), plotChart->columnCount());
    for (int j = 1; j <= curves; ++j) {
        const ChartControl::SeriesStyle current = plotChart->seriesStyle(j);
        ChartControl::SeriesStyle style = black ? BlackCurveStyle(current, j, plots_.MarkerSize)
                                                : RecolouredCurveStyle(current, j, plots_.MarkerSize);
        // The group means' markers stay unjoined: their line keeps its colour.
        if (groupMeansChart())
            style.line = current.line;
        plotChart->setSeriesStyle(j, style);
    }
    DecolorizeItem->setText(black ? QStringLiteral("Recolorize") : QStringLiteral("Decolorize"));
}

// The chart's legend is hidden and shown; the graph's is emptied and filled
// again.
void PlotWindow::onLegendTriggered()
{
    if (plots_.PlotMode == PlotMode::CellIndices) {
        ToggleChartLegend(*plotChart, *Legenditem);
        return;
    }
    const bool hide = Legenditem->text() == QStringLiteral("Hide &Legend");
    if (!hide && Legenditem->text() != QStringLiteral("Show &Legend"))
        return;
    // The graph's legend is hidden by emptying its texts. Shown again, it
    // names the curves on show by the legend rule, as the drawings do, so a
    // flip or another pair drawn meanwhile is named by its own curves.
    if (DrawsOnGraph(plots_.PlotMode)) {
        if (hide) {
            plotGraph->set(kResetData, kLegendTextsEmptied);
        } else {
            for (int i = 1; i <= levels(windows_.CurveFactor); ++i) {
                plotGraph->set(kCurrentSet, i);
                plotGraph->set(kLegendText, legendEntry(i));
            }
        }
        plotGraph->set(kGrapherEditDrawMode, kGrapherEditDrawAgain);
    }
    Legenditem->setText(hide ? QStringLiteral("Show &Legend") : QStringLiteral("Hide &Legend"));
}

// Choosing the item has already turned its check mark: set, the grid is
// to be shown; clear, hidden.
void PlotWindow::onShowGridTriggered()
{
    colourYGridFromCheck();
}

// Black grid lines show on the white plot area, white ones do not.
void PlotWindow::colourYGridFromCheck()
{
    plotChart->setGridColor(ChartControl::YAxis, Griditem->isChecked() ? kGrapherEditBlack : kGrapherEditWhite);
}
