// The transformation graph window's titles, the y-axis title's lettering
// and the marker size.

#include "programs/tesselin/kelvorngraph.h"

#include "common/plot/marker.h"
#include "common/plot/texteditor.h"
#include "common/shell/shell.h"
#include "platform/graphcontrol.h"

#include <QAction>

#include <cmath>

namespace tesselin {

namespace {

constexpr int kKelvorngraphEditDraw = 2;

}  // namespace

// An empty title is hidden; a title with text is shown in the font the
// editor handed back, bold and italic each as chosen. Gives back whether
// the title shows.
bool KelvornGraph::applyTitle(GraphProperty property, const TitleHandOver& title)
{
    const bool shown = !title.TitleText.isEmpty();
    Chart1->setTitleVisible(property, shown);
    if (shown) {
        Chart1->set(property, title.TitleText);
        Chart1->setTitleFont(property, TitleFont(title));
    }
    Chart1->set(DrawMode, kKelvorngraphEditDraw);
    return shown;
}

// The title editor on one of the graph's titles, starting from its text
// and font. An emptied title is hidden; when it is `Gone` its text goes as
// well, and a title without text starts afresh in the window's font, 11
// point, bold. Gives back whether the title shows.
bool KelvornGraph::editTitle(GraphProperty property, const QString& target, EmptiedTitle emptied)
{
    TitleHandOver title;
    title.TitleEditorTarget = target;
    title.TitleText = Chart1->get(property).toString();
    if (title.TitleText.isEmpty() && emptied == EmptiedTitle::Gone)
        StartNewTitle(title, shell_.layout.UIFontName, 11);
    else
        ReadTitleFont(Chart1->titleFont(property), title);
    EditTitle(shell_, title, TitleEditing::TextAndFont);
    if (title.TitleText.isEmpty() && emptied == EmptiedTitle::Gone)
        Chart1->set(property, QString());
    return applyTitle(property, title);
}

// A hidden graph title keeps its text, so that the next edit offers it.
void KelvornGraph::Titleitem_Click()
{
    CaptionTitleItem(Titleitem, editTitle(GraphTitle, QStringLiteral("Graph Title"), EmptiedTitle::Hidden));
}

void KelvornGraph::BottomTitleItem_Click()
{
    CaptionTitleItem(BottomTitleItem, editTitle(BottomTitle, QStringLiteral("Bottom Title"), EmptiedTitle::Gone));
}

// The y-axis title's lettering can be chosen only while it shows.
void KelvornGraph::Ytitleitem_Click()
{
    const bool shown = editTitle(LeftTitle, QStringLiteral("Y-Axis Title"), EmptiedTitle::Hidden);
    CaptionTitleItem(Ytitleitem, shown);
    Sidewaysitem->setEnabled(shown);
    Verticalitem->setEnabled(shown);
}

void KelvornGraph::Sidewaysitem_Click()
{
    Sidewaysitem->setChecked(true);
    Verticalitem->setChecked(false);
    Chart1->setLeftTitleOrientation(GraphControl::Up);
    Chart1->set(DrawMode, kKelvorngraphEditDraw);
}

void KelvornGraph::Verticalitem_Click()
{
    Verticalitem->setChecked(true);
    Sidewaysitem->setChecked(false);
    Chart1->setLeftTitleOrientation(GraphControl::Stacked);
    Chart1->set(DrawMode, kKelvorngraphEditDraw);
}

// The dialog starts from the size the points are drawn at and changes them
// while its slider moves.
void KelvornGraph::adjustmarkeritem_Click()
{
    MarkerHandOver handOver;
    handOver.graph = Chart1;
    handOver.seriesCount = 1;
    handOver.MarkerDialogMode = kMarkerSizeMode;
    Chart1->set(CurrentSet, 1);
    handOver.MarkerSize = int(std::lround(Chart1->get(SymbolSize).toDouble()));
    AdjustChartSeries(shell_, handOver);
}

}  // namespace tesselin
