// The transformation graph window's titles, the y-axis title's lettering
// and the marker size.

#include "programs/tesselin/transformationgraphwindow.h"

#include "common/plot/markersizedialog.h"
#include "common/plot/titleeditordialog.h"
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
bool TransformationGraphWindow::applyTitle(GraphProperty property, const TitleHandOver& title)
{
    const bool shown = !title.TitleText.isEmpty();
    transformationChart->setTitleVisible(property, shown);
    if (shown) {
        transformationChart->set(property, title.TitleText);
        transformationChart->setTitleFont(property, TitleFont(title));
    }
    transformationChart->set(DrawMode, kKelvorngraphEditDraw);
    return shown;
}

// The title editor on one of the graph's titles, starting from its text
// and font. An emptied title is hidden; when it is `Gone` its text goes as
// well, and a title without text starts afresh in the window's font, 11
// point, bold. Gives back whether the title shows.
bool TransformationGraphWindow::editTitle(GraphProperty property, const QString& target, EmptiedTitle emptied)
{
    TitleHandOver title;
    title.TitleEditorTarget = target;
    title.TitleText = transformationChart->get(property).toString();
    if (title.TitleText.isEmpty() && emptied == EmptiedTitle::Gone)
        StartNewTitle(title, shell_.layout.UIFontName, 11);
    else
        ReadTitleFont(transformationChart->titleFont(property), title);
    EditTitle(shell_, title, TitleEditing::TextAndFont);
    if (title.TitleText.isEmpty() && emptied == EmptiedTitle::Gone)
        transformationChart->set(property, QString());
    return applyTitle(property, title);
}

// A hidden graph title keeps its text, so that the next edit offers it.
void TransformationGraphWindow::onTitleItemTriggered()
{
    CaptionTitleItem(Titleitem, editTitle(GraphTitle, QStringLiteral("Graph Title"), EmptiedTitle::Hidden));
}

void TransformationGraphWindow::onBottomTitleItemTriggered()
{
    CaptionTitleItem(BottomTitleItem, editTitle(BottomTitle, QStringLiteral("Bottom Title"), EmptiedTitle::Gone));
}

// The y-axis title's lettering can be chosen only while it shows.
void TransformationGraphWindow::onYTitleItemTriggered()
{
    const bool shown = editTitle(LeftTitle, QStringLiteral("Y-Axis Title"), EmptiedTitle::Hidden);
    CaptionTitleItem(Ytitleitem, shown);
    Sidewaysitem->setEnabled(shown);
    Verticalitem->setEnabled(shown);
}

void TransformationGraphWindow::onSidewaysItemTriggered()
{
    Sidewaysitem->setChecked(true);
    Verticalitem->setChecked(false);
    transformationChart->setLeftTitleOrientation(GraphControl::Up);
    transformationChart->set(DrawMode, kKelvorngraphEditDraw);
}

void TransformationGraphWindow::onVerticalItemTriggered()
{
    Verticalitem->setChecked(true);
    Sidewaysitem->setChecked(false);
    transformationChart->setLeftTitleOrientation(GraphControl::Stacked);
    transformationChart->set(DrawMode, kKelvorngraphEditDraw);
}

// The dialog starts from the size the points are drawn at and changes them
// while its slider moves.
void TransformationGraphWindow::onAdjustMarkerItemTriggered()
{
    MarkerHandOver handOver;
    handOver.graph = transformationChart;
    handOver.seriesCount = 1;
    handOver.MarkerDialogMode = kMarkerSizeMode;
    transformationChart->set(CurrentSet, 1);
    handOver.MarkerSize = int(std::lround(transformationChart->get(SymbolSize).toDouble()));
    AdjustChartSeries(shell_, handOver);
}

}  // namespace tesselin
