#pragma once
// The colours and markers of the curves of a line chart, by curve number
// (from 1): eleven fixed colours and marker styles, then the chart's
// automatic colours with the cross marker.

#include "platform/chartcontrol.h"

// The style of curve `curve` with markers of `markerSize` and lines of
// `lineWidth` (the chart's units).
ChartControl::SeriesStyle CurveStyle(int curve, int markerSize, int lineWidth);

// Decolorize: curve `curve` drawn in black, its line and markers of
// `markerSize`, each of the first eleven curves with a marker shape of its
// own (filled circle, filled down and up triangles, filled square and
// diamond, then the hollow shapes and the star), later curves with the
// cross. The line's width and style stay as in `current`.
ChartControl::SeriesStyle BlackCurveStyle(const ChartControl::SeriesStyle& current, int curve, int markerSize);

// Recolorize: the curve's colours of CurveStyle back, markers of
// `markerSize`, the marker shape of `current` kept.
ChartControl::SeriesStyle RecolouredCurveStyle(const ChartControl::SeriesStyle& current, int curve, int markerSize);
