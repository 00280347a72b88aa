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

}  // namespace

ChartControl::SeriesStyle CurveStyle(int curve, int markerSize, int lineWidth)
{
    ChartControl::SeriesStyle style;
    style.lineWidth = lineWidth;
    style.lineStyle = Qt::SolidLine;
    style.markerVisible = true;
    style.markerSize = markerSize;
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
