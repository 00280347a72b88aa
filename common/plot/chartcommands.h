#pragma once
// The chart commands every plot window with a line chart offers: the graph
// title, the bottom and y-axis titles, the legend, the side of the value
// axis, designated ends of the value axis and the chart's picture on the
// clipboard. Each toggling command keeps its state in the caption of its
// own menu item and does nothing when that caption is neither of its two.

#include "platform/chartcontrol.h"

#include <QString>

#include <optional>

class QAction;
class QLabel;
class Shell;

// Edit Graph Title: the editor opens on the chart title's text and font;
// an empty text hides the title and keeps its text for the next edit.
void EditChartTitle(Shell& shell, ChartControl& chart, QAction& item);

// Edit Bottom Title (the x axis) or Edit Y-Axis Title. A title with no text
// yet starts in the interface font, bold, at `newTitleSize` points. Returns
// whether the title is shown afterwards.
bool EditChartAxisTitle(Shell& shell, ChartControl& chart, ChartControl::Axis axis, QAction& item,
                        double newTitleSize);

// Hide Legend / Show Legend.
void ToggleChartLegend(ChartControl& chart, QAction& item);

// The plain chart every plot starts from: no grid lines (white on the white
// wall), ticks of `yTickStyle` on the value axis and none along the x
// axis, the second value axis white and hidden.
void PlainChartAxes(ChartControl& chart, int yTickStyle);

// Axis Position on Right / Left on `item`: whether the value axis goes to
// the right, with the caption switched to the other side; nothing when the
// caption is neither of the two.
std::optional<bool> ToggleAxisPositionCaption(QAction& item);

// The value axis's scale on the right (or the left): shown on that side
// with a black line and ticks inside the plot, the other side's white and
// hidden, the legend moved out of the way. `tickLength` (twips), when
// given, is set on the axis shown.
void PlaceChartValueAxis(ChartControl& chart, bool toRight, std::optional<double> tickLength = std::nullopt);
// Whether the caption of Axis Position on Right / Left says that the value
// axis stands on the right.
bool ValueAxisOnRight(const QAction& item);

// The range the plotted values take, for the question whether designated
// ends cut some of them off, and the first paragraph of that question.
struct PlottedRange {
    double smallest = 0;
    double largest = 0;
    QString outsideParagraph = QStringLiteral(
        "   At least one of the scores is outside of the bounds specified.  This can produce a peculiar graph, "
        "although it need not do so if the means are within bounds.");
};

// Designate Min and Max / Cancel Designation on `presetItem`. Designating
// asks for both ends (refusing a text that is not a number and an upper end
// not above the lower one), stores each in `lower` and `upper` as it is
// entered, asks whether to keep the automatic scale when values lie outside
// the ends, and then fixes the value axis at them and enables `tickItem`.
// Cancelling gives the axis its automatic scale back and disables
// `tickItem`; the stored ends stay.
void ToggleChartDesignation(ChartControl& chart, QAction& presetItem, QAction& tickItem, double& lower,
                            double& upper, const PlottedRange& plotted);

// Copy Graph to Clipboard: the chart's picture on the clipboard. A
// clipboard that does not take it is reported ("Clipboard Problem!"); the
// canvas, when given, keeps the picture.
void CopyChartToClipboard(ChartControl& chart, QLabel* canvas);
