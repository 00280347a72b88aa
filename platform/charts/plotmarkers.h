#pragma once
// The point markers of the chart and the graph, painted as small images that
// the plotting library draws at every point of a series.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

class QChart;
class QChartView;

// The chart's marker styles: 2 cross, 3 star, 4 circle, 5 square, 6 diamond,
// 7 upward triangle, 8 downward triangle, and the filled 9 circle, 10
// square, 11 diamond, 12 upward and 13 downward triangle. Any other style
// draws a filled circle. `sizePixels` is the marker's width and height.
QImage PaintMarker(int style, int sizePixels, const QColor& outline, const QColor& fill);

// Sizes kept in twips (marker sizes, pen widths) in whole pixels, 15 twips
// to the pixel, never below `least`.
int TwipsToPixels(double twips, int least);

// The chart marker style that draws the graph's symbol code: 7 solid square,
// 9 solid diamond, 3 solid upward and 5 solid downward triangle, 2 upward
// triangle, 6 square, 4 downward triangle, 8 diamond, any other a cross.
int MarkerStyleOfGraphSymbol(int symbol);

// Removes every series and axis from the chart and deletes them, before it
// is drawn again.
void ClearChart(QChart* chart);

// A chart view laid out (its legend too) and painted at `size` on white
// into an image of that size.
QImage PaintChartView(QChartView* view, const QSize& size);

// `font` at `scale` times its size, never below one point (or pixel).
QFont ScaledFont(QFont font, double scale);
