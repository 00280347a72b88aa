#pragma once
// The polynomial transformation as the windows run it: the engine's run
// from degree 1, then the table window built afresh from its final table
// with the message that reports the outcome, or, in the step-by-step mode,
// the untransformed table with the step command.

#include "programs/tesselin/transformationgraphwindow.h"

namespace tesselin {

struct EngineState;
struct TesselinWindows;

// From the Kelvorn window's Calculate: the analysis prepared as for the
// design window's table (first subject or group), then the run.
void StartPolynomialRun(TesselinWindows& windows);

// From the table window's steps to another subject or the group: the run
// again from degree 1 on the analysis they prepared.
void RunPolynomialRun(TesselinWindows& windows);

// After a transformation that cannot go on: the step left, the sources to
// reduce forgotten, the table window closed and the design window shown on
// the problem as it was.
void ReturnToDesignAfterKelvorn(TesselinWindows& windows);

// What the transformation graph shows after the polynomial transformation:
// the scores of the analysis on show before and after it, the degree in the
// title and the values' extension, the problem label with its subject or
// group suffix. Its Return shows the table window again.
TransformationGraphContent PolynomialGraphContent(const EngineState& engine);
// The same after the monotone transformation: its stress in the title, the
// run's subject or group label, tied scores averaged under the primary
// approach. Its Return shows the MONANOVA window again.
TransformationGraphContent MonotoneGraphContent(const EngineState& engine);

// After the user stopped an analysis of transformed scores at one of its
// questions: the step left, the table window closed and the data grid
// shown on the problem as it was.
void ReturnToGridAfterAbort(TesselinWindows& windows);

}  // namespace tesselin
