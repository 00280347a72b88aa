#pragma once
// The polynomial transformation toward additivity: the scores y are
// replaced by y + c2 y^2 + ... + cd y^d, rescaled to the range of the
// original scores, and the degree d rises one step at a time until the
// sources to reduce meet the stopping rule; after every degree the whole
// analysis of variance runs again on the transformed scores.
//
// The stopping rules (StoppingRule, with CriterionValue):
// - significance level: met when the sources' p exceeds the level;
// - proportion of variance: met when the variance they explain falls below
//   the criterion;
// - N-th order polynomial (Degree): met at the requested degree.
//
// These functions compute and say what to tell the user; the windows show
// the table and the message.

#include "programs/tesselin/engine/state.h"

#include <QString>

namespace tesselin {

// How a run or a step ended.
enum class KelvornEnd {
    NothingRun,       // no analysis was chosen
    StepByStep,       // the untransformed table is shown; the degrees follow one per step
    Reported,         // the table of the last degree is final; the message reports the outcome
    Continue,         // a step was taken; further steps may follow
    Unchanged,        // a step computed nothing; the table stays as it was
    Refused,          // the model or the fit cannot be used; the message says why
    Aborted,          // the user stopped the analysis at one of its questions
};

struct KelvornOutcome {
    KelvornEnd end = KelvornEnd::NothingRun;
    QString title{};    // of the message to show (information icon) when not empty
    QString text{};
    bool critical = false;       // the message is an error (critical icon)
    bool stepsOver = false;      // the step command is to be disabled
};

// The highest degree a run may fit: for the significance and proportion
// rules the df of the sources to reduce, at most 25; for the N-th order
// rule the requested degree rounded half to even.
int MaximumPolynomialDegree(const TransformationState& transform);

// Prepares the chosen analysis as the design window does (the first
// subject's slice or the group) at degree 1, then runs
// RunPolynomialTransformation. The caller has cut the names to one letter.
KelvornOutcome StartPolynomialTransformation(EngineState& state, bool showEachStep);

// From degree 1: the untransformed analysis; with `showEachStep` nothing
// more. Otherwise the vectors and the model are prepared and the degree
// rises until the rule is met or, for rules 1 and 2, degree 10 or the
// highest degree is reached without meeting it (a failure, which reports the
// best value and the first degree that reached it). A degree whose
// polynomial cannot be fitted ends the run at the degree before, with a
// message saying so. The cell array, TransformedScores, the coefficients and
// the table are those of the last degree when the run ends normally.
KelvornOutcome RunPolynomialTransformation(EngineState& state, bool showEachStep);

// One step of the step-by-step mode: the next degree fitted, applied and
// analysed, and the stopping rule tested. At the highest degree nothing is
// computed. A degree whose polynomial cannot be fitted leaves the scores,
// the coefficients and the table of the degree before.
KelvornOutcome NextKelvornStep(EngineState& state);

}  // namespace tesselin
