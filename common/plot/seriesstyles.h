#pragma once
// The colours and markers of the curves of a line chart, by curve number
// (from 1): eleven fixed colours and marker styles, then the chart's
// automatic colours with the cross marker.

#include "platform/chartcontrol.h"

// The style of curve `curve` with markers of `markerSize` and lines of
// `lineWidth` (the chart's units).
ChartControl::SeriesStyle CurveStyle(int curve, int markerSize, int lineWidth);
