#pragma once
// One plain entry point into the analysis: a design description and the
// scores in, the table out, every row with its texts and the numbers they
// show. The description is checked against the scores before anything is
// computed, and the problem state is then filled as the windows fill it,
// every paired field from the same value.
//
// From a request it runs the analysis of the whole design (the group table
// when there is a Subjects factor); from the state the design window fills
// it runs the analysis chosen there, the first subject's for individual
// analyses.

#include "programs/tesselin/engine/state.h"

#include <QStringList>

#include <vector>

namespace tesselin {

// Factor `nested` (the Subjects factor) is nested under factor `nesting`;
// factors are numbered from 1 in the order of `levels`.
struct NestingDeclaration {
    int nested = 0;
    int nesting = 0;
};

struct AnalysisRequest {
    std::vector<int> levels{};  // per factor, factor 1 first; 2..6 factors of 2 levels or more
    // One name per factor, as the source labels show them ("AxB"); empty
    // gives "A", "B", "C" ...
    QStringList names{};
    int subjectsFactor = 0;    // factor number, 0 for none
    int replicatesFactor = 0;  // factor number, 0 for none
    ErrorTerm errorTerm = ErrorTerm::None;
    std::vector<NestingDeclaration> nesting{};
    ModelKind model = ModelKind::Additive;
    // Under the multiplicative model: test every component (true) instead of
    // the residual left by the bilinear component (false).
    bool componentsTest = false;
};

// The table as a caller reads it.
struct AnalysisTable {
    // Rows 1 .. AnovaRowCount of the table: the header first, "Total" last
    // unless the user stopped the analysis.
    std::vector<AnovaRow> rows;
    int decimals = 2;        // decimals the windows show (AnovaDecimals)
    bool aborted = false;    // the user stopped at a question (AbortAnalysis)
    bool ran = true;         // false when the choices named no analysis to run
};

// Refuses a description that does not fit the scores, with BasicError
// SubscriptOutOfRange and a message that names the fault: fewer than two
// or more than six factors, a factor of fewer than two levels, a number of
// scores other than the product of the levels or above the limit, names
// that are missing, repeated or not one per factor, a Subjects or
// Replicates factor that does not exist or is the same factor for both, an
// error term without its factor, a nesting declaration whose inner factor is
// not the Subjects factor or whose outer factor is the Subjects or the
// Replicates factor or does not exist, a repeated declaration, the
// multiplicative model with fewer than two substantive factors, or the
// components test under the additive model. A score that is not finite is
// refused with BasicError::Overflow, naming its position from 1.
void CheckAnalysisRequest(const AnalysisRequest& request, const std::vector<double>& scores);

// Checks, then replaces `state` by the problem described: the design (both
// level and name arrays, both score counts), the scores and the working
// cell array, the analysis choices (mode and error factor, roles, the group
// analysis, subject and substantive factor counts), the nesting declarations
// and their lists, and under the multiplicative model the coefficient
// tables of equally spaced levels. Nothing is computed yet.
void LoadAnalysisRequest(EngineState& state, const AnalysisRequest& request, const std::vector<double>& scores);

// Loads the request into `state` and runs the analysis as the analysis
// window runs it (a nested design with the Subjects error term under the
// multiplicative model through the components runs, every other design
// through ComputeAnova); returns the table. The
// state keeps the whole problem for the means, plots and listings. Questions
// the engine asks go through the prompter; the pointer is the normal one
// again on return, also when an error is thrown.
AnalysisTable RunAnalysis(EngineState& state, const AnalysisRequest& request, const std::vector<double>& scores);
AnalysisTable RunAnalysis(const AnalysisRequest& request, const std::vector<double>& scores);

// Runs the analysis that the choices in `state` name, as the design window
// leaves them: prepares it (the first subject's slice, or the group's error
// terms; PrepareAnalysis) and runs its table (RunAnalysisTable), both on a
// copy. A completed run replaces `state` by that copy, which the table window
// shows and steps on from. A run the user stopped leaves the problem in
// `state` as it was and hands back only the run's results; a thrown error
// leaves `state` as it was. Choices that name no analysis give a table with
// `ran` false and change nothing.
AnalysisTable RunAnalysis(EngineState& state);

// Runs the table of `step`, a state computed from the one shown (the table
// window's SubjectStep, GroupStep, FirstSubjectStep; the monotone
// transformation's scores in the cells), as the table window's steps run it
// (ComputeAnova), on that value. A completed run replaces
// `state` by it; a run the user stopped leaves `state` as it was and hands
// back only the run's results; a thrown error leaves `state` as it was. The
// pointer is left as the window set it.
AnalysisTable RunAnalysisStep(EngineState& state, EngineState step);

// The table that `results` holds.
AnalysisTable TableOf(const AnovaResults& results);

}  // namespace tesselin
