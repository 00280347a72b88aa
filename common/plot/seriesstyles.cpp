/*
 * Derives a chart curve's colours and marker from its number. CurveStyle builds a style from the
 * colour table, BlackCurveStyle blackens an existing one, and RecolouredCurveStyle lays
 * CurveStyle's colours over an existing one. No state is kept, so the caller passes the current
 * style in and applies the one returned.
 */
#include "common/plot/seriesstyles.h"

namespace {

struct CurveLook {
    QColor line;
    QColor fill;
    int marker;
};

const CurveLook kCurves[] = {
    {QColor(255, 0, 0), QColor(255, 0, 0), 9},
    {QColor(0, 0, 255), QColor(0, 0, 255), 8},
    {QColor(139, 105, 20), QColor(139, 105, 20), 12},
    {QColor(0, 255, 0), QColor(0, 255, 0), 10},
    {QColor(154, 0, 238), QColor(154, 0, 238), 11},
    {QColor(113, 198, 113), QColor(113, 198, 113), 4},
    {QColor(0, 255, 255), QColor(0, 255, 255), 8},
    {QColor(255, 255, 0), QColor(255, 255, 0), 7},
    {QColor(12, 94, 139), QColor(12, 94, 139), 5},
    {QColor(113, 113, 198), QColor(113, 198, 198), 6},
    {QColor(20, 147, 255), QColor(20, 147, 255), 3},
};
constexpr int kFixedCurves = int(std::size(kCurves));
constexpr int kAutomaticMarker = 2;

// The marker shapes of the black-and-white curves 1 to 11.
constexpr int kBlackMarkers[] = {9, 13, 12, 10, 11, 4, 8, 7, 5, 6, 3};
// BlackCurveStyle checks its index against the colour table's size, so a row added to one table
// alone must not compile.
static_assert(std::size(kBlackMarkers) == std::size(kCurves));

}  // namespace

ChartControl::SeriesStyle CurveStyle(int curve, int markerSize, int lineWidth)
{
    ChartControl::SeriesStyle style;
    style.setLineWidth(lineWidth);
    style.lineStyle = Qt::SolidLine;
    style.markerVisible = true;
    style.setMarkerSize(markerSize);
    if (curve >= 1 && curve <= kFixedCurves) {
        const CurveLook& look = kCurves[curve - 1];
        style.line = look.line;
        style.outline = look.line;
        style.fill = look.fill;
        style.markerStyle = look.marker;
    } else {
        style.markerStyle = kAutomaticMarker;  // automatic colours: left invalid
    }
    return style;
}

ChartControl::SeriesStyle BlackCurveStyle(const ChartControl::SeriesStyle& current, int curve, int markerSize)
{
    ChartControl::SeriesStyle style = current;
    const QColor black(0, 0, 0);
    style.line = black;
    style.outline = black;
    style.fill = black;
    style.markerVisible = true;
    style.setMarkerSize(markerSize);
    // In black only the shape tells curves apart: curves 2 and 7 share marker 8 in colour, but get
    // 13 and 8 here.
    style.markerStyle = curve >= 1 && curve <= kFixedCurves ? kBlackMarkers[curve - 1] : kAutomaticMarker;
    return style;
}

ChartControl::SeriesStyle RecolouredCurveStyle(const ChartControl::SeriesStyle& current, int curve, int markerSize)
{
    // Only the three colours are used from this style. Its marker is dropped, so curve 2 blackened
    // with marker 13 keeps 13 and does not return to 8.
    const ChartControl::SeriesStyle coloured = CurveStyle(curve, markerSize, int(current.lineWidth));
    ChartControl::SeriesStyle style = current;
    style.line = coloured.line;
    style.outline = coloured.outline;
    style.fill = coloured.fill;
    style.markerVisible = true;
    style.setMarkerSize(markerSize);
    return style;
}
