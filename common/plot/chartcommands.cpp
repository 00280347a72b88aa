/*
 * Carries out the menu commands that chart windows share: titles, legend, axis side, value range
 * and copying. For the legend, the axis side and the designated range, the menu item's caption is
 * the only record of the state kept here. Each toggle reads the caption, changes the chart and
 * writes the opposite caption. Title commands pass text and font through a TitleHandOver to the
 * editor and apply what comes back.
 */
#include "common/plot/chartcommands.h"

#include "common/output/windowpicture.h"
#include "common/plot/boundsinput.h"
#include "common/plot/titleeditordialog.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QAction>

#include <algorithm>
#include <iterator>

namespace {

using namespace MsgBoxStyle;

const QColor kChartcommandsWhite(255, 255, 255);
const QColor kChartcommandsBlack(0, 0, 0);

// These texts are compared as well as shown, so the menus must start with exactly the same
// strings, ampersands included.
const QString kHideLegend = QStringLiteral("Hide &Legend");
const QString kShowLegend = QStringLiteral("Show &Legend");
const QString kOnRight = QStringLiteral("Axis Position on &Right");
const QString kOnLeft = QStringLiteral("Axis Position on &Left");
const QString kDesignate = QStringLiteral("&Designate Min and Max");
const QString kCancelDesignation = QStringLiteral("&Cancel Designation");

// The errors of a clipboard that another program holds.
constexpr int kClipboardErrors[] = {520, 521, 31003};

void designate(ChartControl& chart, QAction& presetItem, QAction& tickItem, double& lower, double& upper,
               const PlottedRange& plotted)
{
    // The bounds go straight into the caller's variables, which keep them even if the default
    // method is chosen below.
    if (!AskBounds(QStringLiteral("Please enter the bounds to be used for the plot.  "),
                   QStringLiteral("Please enter the bounds to be used for the plot:  "), lower, upper))
        return;
    // Asks only when data would fall outside the range: with bounds 0 and 10, a largest value of
    // 12 does. Yes leaves the caption and the scale as they were.
    if (plotted.smallest < lower || plotted.largest > upper) {
        const int answer = prompter().MsgBox(
            plotted.outsideParagraph
                + QStringLiteral("\r   The program's default method avoids that problem.  Do you want to use the "
                                 "default method?"),
            YesNo | Exclamation, QStringLiteral("Possible Problem!"));
        if (answer == MsgBoxAnswer::Yes)
            return;
    }
    presetItem.setText(kCancelDesignation);
    tickItem.setEnabled(true);
    // The current scale is read first so that its other settings survive the change.
    ChartControl::ValueScale scale = chart.valueScale();
    scale.automatic = false;
    scale.minimum = lower;
    scale.maximum = upper;
    chart.setValueScale(scale);
}

}  // namespace

void EditChartTitle(Shell& shell, ChartControl& chart, QAction& item)
{
    TitleHandOver title;
    title.TitleEditorTarget = QStringLiteral("Graph Title");
    title.TitleText = chart.title();
    ReadTitleFont(chart.titleFont(), title);
    EditTitle(shell, title, TitleEditing::TextAndFont);
    // An empty text hides the title, and the chart's earlier text and font are then left
    // untouched.
    const bool shown = !title.TitleText.isEmpty();
    // Created after the editor has returned, so it spans only the changes to the chart and ends
    // with the function.
    ChartControl::Updates updates(chart);
    chart.setTitleVisible(shown);
    if (shown) {
        chart.setTitle(title.TitleText);
        chart.setTitleFont(title.TitleFontName, title.TitleFontSize, title.TitleFontBold, title.TitleFontItalic);
    }
    CaptionTitleItem(&item, shown);
}

bool EditChartAxisTitle(Shell& shell, ChartControl& chart, ChartControl::Axis axis, QAction& item,
                        double newTitleSize)
{
    TitleHandOver title;
    title.TitleEditorTarget =
        axis == ChartControl::XAxis ? QStringLiteral("Bottom Title") : QStringLiteral("Y-Axis Title");
    title.TitleText = chart.axisTitle(axis);
    // An axis without a title has no font worth reading, so the editor starts from the interface
    // font at the size the caller gives.
    if (title.TitleText.isEmpty())
        StartNewTitle(title, shell.layout.UIFontName, newTitleSize);
    else
        ReadTitleFont(chart.axisTitleFont(axis), title);
    EditTitle(shell, title, TitleEditing::TextAndFont);
    const bool shown = !title.TitleText.isEmpty();
    ChartControl::Updates updates(chart);
    chart.setAxisTitleVisible(axis, shown);
    if (shown) {
        chart.setAxisTitle(axis, title.TitleText);
        chart.setAxisTitleFont(axis, title.TitleFontName, title.TitleFontSize, title.TitleFontBold,
                               title.TitleFontItalic);
    }
    CaptionTitleItem(&item, shown);
    return shown;
}

void ToggleChartLegend(ChartControl& chart, QAction& item)
{
    const bool hide = item.text() == kHideLegend;
    // A caption that is neither of the two changes nothing.
    if (!hide && item.text() != kShowLegend)
        return;
    chart.setLegendVisible(!hide);
    item.setText(hide ? kShowLegend : kHideLegend);
}

void PlainChartAxes(ChartControl& chart, int yTickStyle)
{
    // The grid lines take the same white as the wall, which makes them invisible without being
    // removed.
    chart.setGridColor(ChartControl::YAxis, kChartcommandsWhite);
    chart.setGridColor(ChartControl::XAxis, kChartcommandsWhite);
    chart.setTickStyle(ChartControl::YAxis, yTickStyle);
    chart.setTickStyle(ChartControl::XAxis, ChartControl::NoTicks);
    chart.setAxisColor(ChartControl::SecondYAxis, kChartcommandsWhite);
    chart.setAxisHidden(ChartControl::SecondYAxis, true);
    chart.setWallColor(kChartcommandsWhite);
}

// Changes only the caption and returns true for right, false for left and no value for an unknown
// caption. Moving the axis is left to PlaceChartValueAxis.
std::optional<bool> ToggleAxisPositionCaption(QAction& item)
{
    const bool toRight = item.text() == kOnRight;
    if (!toRight && item.text() != kOnLeft)
        return std::nullopt;
    item.setText(toRight ? kOnLeft : kOnRight);
    return toRight;
}

bool ValueAxisOnRight(const QAction& item)
{
    // The caption offers the opposite side, so offering left means that the axis now stands on the
    // right.
    return item.text() == kOnLeft;
}

void PlaceChartValueAxis(ChartControl& chart, bool toRight, std::optional<double> tickLength)
{
    // The two y axes swap roles: one is drawn in black with ticks, the other is whitened, hidden
    // and stripped of its ticks. The legend goes to the side opposite the visible axis.
    const ChartControl::Axis shown = toRight ? ChartControl::SecondYAxis : ChartControl::YAxis;
    const ChartControl::Axis hidden = toRight ? ChartControl::YAxis : ChartControl::SecondYAxis;
    ChartControl::Updates updates(chart);
    chart.setAxisColor(shown, kChartcommandsBlack);
    chart.setTickStyle(shown, ChartControl::TicksInside);
    if (tickLength)
        chart.setTickLength(shown, *tickLength);
    chart.setAxisHidden(shown, false);
    chart.setAxisColor(hidden, kChartcommandsWhite);
    chart.setAxisHidden(hidden, true);
    chart.setTickStyle(hidden, ChartControl::NoTicks);
    chart.setLegendLocation(toRight ? ChartControl::LegendLeft : ChartControl::LegendRight);
}

void ToggleChartDesignation(ChartControl& chart, QAction& presetItem, QAction& tickItem, double& lower,
                            double& upper, const PlottedRange& plotted)
{
    // Choosing the caption's text decides the direction. Cancelling restores automatic scaling but
    // keeps the old minimum and maximum in the scale, and leaves lower and upper alone.
    if (presetItem.text() == kDesignate) {
        designate(chart, presetItem, tickItem, lower, upper, plotted);
    } else if (presetItem.text() == kCancelDesignation) {
        presetItem.setText(kDesignate);
        ChartControl::ValueScale scale = chart.valueScale();
        scale.automatic = true;
        chart.setValueScale(scale);
        tickItem.setEnabled(false);
    }
}

// Other failures of the copy end the command without a word.
void CopyChartToClipboard(ChartControl& chart, QLabel* canvas)
{
    try {
        // Measuring the chart is inside the try as well, so a BasicError from either call ends
        // here; other exception types pass through.
        CopyWindowPicture(PictureSourceOf(&chart), canvas);
    } catch (const BasicError& error) {
        if (std::find(std::begin(kClipboardErrors), std::end(kClipboardErrors), error.number())
            != std::end(kClipboardErrors))
            prompter().MsgBox(QStringLiteral("The clipboard is currently being used by another application."
                                             "Please close the other application and retry."),
                              OKOnly, QStringLiteral("Clipboard Problem!"));
    }
}
