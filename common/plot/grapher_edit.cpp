// The plot window's Edit commands: the titles, the marker size and line
// width, black and white, the legend; and the grid of the Y-Axis Options.

#include "common/plot/grapher.h"

#include "common/plot/chartcommands.h"
#include "common/plot/marker.h"
#include "common/plot/seriesstyles.h"
#include "common/plot/texteditor.h"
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

void Grapher::connectCommands()
{
    const std::pair<QAction*, void (Grapher::*)()> commands[] = {
        {PrintItem, &Grapher::PrintItem_Click},
        {DecolorizeItem, &Grapher::DecolorizeItem_Click},
        {Legenditem, &Grapher::Legenditem_Click},
        {Titleitem, &Grapher::Titleitem_Click},
        {Bottomtitleitem, &Grapher::Bottomtitleitem_Click},
        {Ytitleitem, &Grapher::Ytitleitem_Click},
        {sidewaysitem, &Grapher::sidewaysitem_Click},
        {Verticalitem, &Grapher::Verticalitem_Click},
        {AdjustMarkerItem, &Grapher::AdjustMarkerItem_Click},
        {AdjustLineItem, &Grapher::AdjustLineItem_Click},
        {logitem, &Grapher::logitem_Click},
        {Griditem, &Grapher::Griditem_Click},
        {Presetitem, &Grapher::Presetitem_Click},
        {Tickitem, &Grapher::Tickitem_Click},
        {Rightitem, &Grapher::Rightitem_Click},
    };
    for (auto [item, handler] : commands)
        connect(item, &QAction::triggered, this, handler);
}

// The chart's titles keep their text while hidden, so that the next edit
// offers it again. A title the editor hands back is lettered bold and
// italic as the user chose them, each on its own.
void Grapher::Titleitem_Click()
{
    if (DrawsOnGraph(plots_.PlotMode)) {
        editGraphTitle(kGraphTitle, Titleitem);
        return;
    }
    if (plots_.PlotMode == PlotMode::CellIndices)
        EditChartTitle(shell_, *Chart1, *Titleitem);
}

void Grapher::Bottomtitleitem_Click()
{
    if (DrawsOnGraph(plots_.PlotMode))
        editGraphTitle(kBottomTitle, Bottomtitleitem);
    else if (plots_.PlotMode == PlotMode::CellIndices)
        editChartAxisTitle(ChartControl::XAxis, Bottomtitleitem, 11);
}

void Grapher::Ytitleitem_Click()
{
    editChartAxisTitle(ChartControl::YAxis, Ytitleitem, 9);
}

void Grapher::editChartAxisTitle(int axisNumber, QAction* item, double defaultSize)
{
    const auto axis = ChartControl::Axis(axisNumber);
    const bool shown = EditChartAxisTitle(shell_, *Chart1, axis, *item, defaultSize);
    if (axis == ChartControl::YAxis) {
        sidewaysitem->setEnabled(shown);
        Verticalitem->setEnabled(shown);
    }
}

// The graph's titles are plain strings: an empty one is stored empty.
void Grapher::editGraphTitle(int property, QAction* item)
{
    TitleHandOver title;
    title.TitleEditorTarget = property == kGraphTitle ? QStringLiteral("Graph Title") : QStringLiteral("Bottom Title");
    title.TitleText = Graph1->get(property).toString();
    EditTitle(shell_, title, TitleEditing::TextOnly);
    Graph1->set(property, title.TitleText);
    CaptionTitleItem(item, !title.TitleText.isEmpty());
    Graph1->set(kGrapherEditDrawMode, kGrapherEditDrawAgain);
}

void Grapher::sidewaysitem_Click()
{
    Verticalitem->setChecked(false);
    sidewaysitem->setChecked(true);
    Chart1->setAxisTitleOrientation(ChartControl::YAxis, ChartControl::Up);
}

void Grapher::Verticalitem_Click()
{
    Verticalitem->setChecked(true);
    sidewaysitem->setChecked(false);
    Chart1->setAxisTitleOrientation(ChartControl::YAxis, ChartControl::Vertical);
}

void Grapher::AdjustMarkerItem_Click()
{
    openMarkerDialog(kMarkerSizeMode);
}

void Grapher::AdjustLineItem_Click()
{
    openMarkerDialog(kLineWidthMode);
}

// The dialog changes every curve of the chart; the sizes it leaves are
// those the later drawings use.
void Grapher::openMarkerDialog(const QString& mode)
{
    MarkerHandOver handOver{Chart1, seriesOnShow(), mode, plots_.MarkerSize, plots_.LineWidth};
    AdjustChartSeries(shell_, handOver);
    plots_.MarkerSize = handOver.MarkerSize;
    plots_.LineWidth = handOver.LineWidth;
}

// The chart's curves only: in the graph's modes the hidden chart changes
// and the caption tells the state. Curves the chart does not hold are
// passed over.
void Grapher::DecolorizeItem_Click()
{
    const bool black = DecolorizeItem->text() == QStringLiteral("Decolorize");
    if (!black && DecolorizeItem->text() != QStringLiteral("Recolorize"))
        return;
    ChartControl::Updates updates(*Chart1);
    const int curves = std::min(seriesOnShow(), Chart1->columnCount());
    for (int j = 1; j <= curves; ++j) {
        const ChartControl::SeriesStyle current = Chart1->seriesStyle(j);
        ChartControl::SeriesStyle style = black ? BlackCurveStyle(current, j, plots_.MarkerSize)
                                                : RecolouredCurveStyle(current, j, plots_.MarkerSize);
        // The group means' markers stay unjoined: their line keeps its colour.
        if (groupMeansChart())
            style.line = current.line;
        Chart1->setSeriesStyle(j, style);
    }
    DecolorizeItem->setText(black ? QStringLiteral("Recolorize") : QStringLiteral("Decolorize"));
}

// The graph's legend is emptied and its texts kept; Show Legend gives them
// back, and a curve for which none was kept gets the legend text the
// drawings give it.
void Grapher::Legenditem_Click()
{
    if (plots_.PlotMode == PlotMode::CellIndices) {
        ToggleChartLegend(*Chart1, *Legenditem);
        return;
    }
    const bool hide = Legenditem->text() == QStringLiteral("Hide &Legend");
    if (!hide && Legenditem->text() != QStringLiteral("Show &Legend"))
        return;
    const int curves = levels(windows_.CurveFactor);
    if (DrawsOnGraph(plots_.PlotMode)) {
        if (hide)
            SavedLegendTexts = QStringList{QString()};
        for (int i = 1; i <= curves; ++i) {
            Graph1->set(kCurrentSet, i);
            if (hide)
                SavedLegendTexts << Graph1->get(kLegendText).toString();
            else
                Graph1->set(kLegendText, i < SavedLegendTexts.size() ? SavedLegendTexts[i] : legendEntry(i));
        }
        if (hide)
            Graph1->set(kResetData, kLegendTextsEmptied);
        Graph1->set(kGrapherEditDrawMode, kGrapherEditDrawAgain);
    }
    Legenditem->setText(hide ? QStringLiteral("Show &Legend") : QStringLiteral("Hide &Legend"));
}

// Choosing the item has already turned its check mark: set, the grid is
// to be shown; clear, hidden.
void Grapher::Griditem_Click()
{
    colourYGridFromCheck();
}

// Black grid lines show on the white plot area, white ones do not.
void Grapher::colourYGridFromCheck()
{
    Chart1->setGridColor(ChartControl::YAxis, Griditem->isChecked() ? kGrapherEditBlack : kGrapherEditWhite);
}
