#pragma once
// The state of one Tesselin problem that the engine reads and writes: the
// shared problem (design and scores), the cell arrays, the analysis choices,
// the transformation state and the results. Windows fill the design and the
// analysis choices, the engine fills the results; the problem reset clears
// it all.

#include "common/problem/anovagrid.h"
#include "common/problem/analysis.h"
#include "common/stats/cellarray.h"
#include "common/stats/monotoneregression.h"
#include "common/problem/problem.h"
#include "programs/tesselin/engine/kelvornstate.h"
#include "programs/tesselin/engine/nestingstate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tesselin {

// The most factors a Tesselin design may have, and the most scores.
constexpr int kMaxFactors = 6;
constexpr int kMaxScores = 16352;

// One cell array per dimension count; the one with NumFactors dimensions
// is the working cell array.
struct CellArrays {
    CellArray CellArray2;
    CellArray CellArray3;
    CellArray CellArray4;
    CellArray CellArray5;
    CellArray CellArray6;
};

// Polynomial coefficients of one factor: coefficient(level, component), both
// from 1; column `component` is a unit-length orthogonal contrast.
using CoefficientTable = std::vector<std::vector<double>>;

// How the F ratios are formed; the values are the codes the design window
// stores in AnalysisMode.
enum class ErrorTerm {
    Replicates = 1,  // every source with the Replicates factor pools into "  Within"
    Subjects = 2,    // each source against its interaction with the Subjects factor
    None = 3,        // sums of squares only, no F ratios
};

// When the polynomial transformation toward additivity stops raising its
// degree; the values are the designed codes.
enum class StoppingRule {
    NotChosen = 0,
    SignificanceLevel = 1,   // the sources to reduce are no longer significant
    VarianceProportion = 2,  // the variance they explain falls below the criterion
    Degree = 3,              // the requested degree is reached
};

// Where the coefficients of the polynomial components come from; the
// values are the designed codes.
enum class CoefficientBasis {
    NotChosen = 0,
    MarginalMeans = 1,  // the functional scale values: the factors' marginal means
    LeastSquares = 2,   // offered, not available
    ManualEntry = 3,
    EqualSpacing = 4,
};

// The model of the analysis; the values are ModelType's codes.
enum class ModelKind {
    NotChosen = 0,
    Additive = 1,
    // Interactions also show their polynomial components.
    Multiplicative = 2,
};

struct AnalysisSpec {
    ErrorTerm AnalysisMode = ErrorTerm::Replicates;
    ::AnalysisChoice AnalysisChoice = ::AnalysisChoice::None;
    bool IndividualAnalysis = false;
    bool GroupAnalysis = false;
    int SubjectsFactor = kNoFactor;
    int ReplicatesFactor = kNoFactor;
    int ErrorFactor = kNoFactor;
    int NumSubjects = 0;
    int NumSubstantiveFactors = 0;
    bool IsNested = false;
    bool ComponentMode = false;  // the components driver is running
    ModelKind ModelType = ModelKind::Additive;
    bool DeviationTest = true;   // true: residual test, false: components test
    int MaxLevels = 0;
    tesselin::CoefficientBasis CoefficientBasis = tesselin::CoefficientBasis::NotChosen;
    bool UseGeometricMeans = false;
    std::array<QString, 10> ComponentNames{
        QString(), QStringLiteral("Linear"), QStringLiteral("Quad"), QStringLiteral("Cubic"),
        QStringLiteral("Quartic"), QStringLiteral("Quintic"), QStringLiteral("Sextic"),
        QStringLiteral("Septic"), QStringLiteral("Octic"), QStringLiteral("Nonic")};
    // SubjectCoefficients[subject][factor] and GroupCoefficients[factor].
    std::vector<std::array<CoefficientTable, kFactorSlots>> SubjectCoefficients;
    std::array<CoefficientTable, kFactorSlots> GroupCoefficients;

    // Orthogonal polynomial coefficients of one factor: the level values of
    // factor CoefficientFactor go in LevelValues[CoefficientFactor][level]
    // (levels from 1, entry 0 unused); OrthoCoefficients[level][column] holds
    // the result, column 1 the constant and column c the polynomial of
    // degree c - 1 (row and column 0 unused).
    int CoefficientFactor = 0;
    std::array<std::vector<double>, kFactorSlots> LevelValues;
    CoefficientTable OrthoCoefficients;

    // The problem label with the suffix of the step the table shows
    // ("Pilot  Subject 2", "Pilot  Group"); empty until a step sets it. The
    // design's own label stays as the user typed it.
    QString StepLabel;

    // Per-subject analysis.
    int CurrentSubject = 1;
    int SavedSubjectsFactor = kNoFactor;
    bool SubjectExtracted = false;
    bool ReplicatesShifted = false;
    // Design-order copies made when a subject is taken out, put back when the
    // Subjects factor is restored. SavedLevelLabels has LevelLabels' layout.
    std::array<int, kFactorSlots> SavedFactorLevels{};
    std::array<QString, kFactorSlots> SavedFactorNames;
    std::array<QString, kFactorSlots> SavedFullFactorNames;
    std::array<QStringList, kFactorSlots> SavedLevelLabels;
    // The subject whose coefficient blocks the take-out moved into the
    // reduced factor numbering (0 = none), so that the restore moves exactly
    // those back.
    int CoefficientsMovedSubject = 0;
};

struct TransformationState {
    bool KelvornActive = false;
    bool MonanovaActive = false;
    bool KelvornAborted = false;
    int PolynomialDegree = 0;
    tesselin::StoppingRule StoppingRule = tesselin::StoppingRule::NotChosen;
    double CriterionValue = 0.0;
    std::vector<double> PolynomialCoefficients;  // 1..d, entry 0 unused
    std::vector<std::int32_t> MonanovaPermutation;  // 0-based grid positions
    // The substantive factors the monotone transformation leaves out of its
    // run (CollapseMask[f] for factor f of the working design, from 1) and
    // their number.
    std::array<bool, kFactorSlots> CollapseMask{};
    int LeftOutFactorCount = 0;
    // What the monotone transformation's window leaves for the result
    // windows: the approach to ties, the stress of the latest run, the
    // subject or group it transformed ("Pilot  Subject 2", "Pilot  Group";
    // empty for the whole data), and whether its transformed scores are in
    // the cells yet.
    stats::TieApproach TieApproach = stats::TieApproach::Primary;
    double MonanovaStress = 1.0;
    QString MonanovaLabel;
    bool MonanovaScoresLoaded = false;
    // The scores of the polynomial or monotone transformation, grid order.
    std::vector<double> TransformedScores;

    // The interaction sources the transformation tries to reduce, entries
    // from 1 (entry 0 unused): their texts as the selection dialog lists them
    // (full names joined by " x "), their list codes, and their factors
    // (bit f-1 for factor f), by which table rows are matched.
    int SourcesToReduceCount = 0;
    QStringList SourcesToReduce{QString()};
    std::vector<int> SourcesToReduceCodes{0};
    std::vector<unsigned> SourcesToReduceFactors{0};
    int SourcesToReduceDf = 0;

    // The criteria the degree search tests after each step.
    double ReducedSourcesP = 0.0;
    double VarianceProportion = 0.0;

    // The polynomial transformation's run: the highest degree it may fit,
    // the range of the untransformed scores, its vectors and its model.
    int MaxPolynomialDegree = 0;
    double OriginalMax = 0.0;
    double OriginalMin = 0.0;
    KelvornVectors vectors;
    KelvornModel model;
};

struct AnovaResults {
    AnovaGrid AnovaTable;
    int AnovaRowCount = 0;
    int AnovaDecimals = 2;
    std::array<int, kFactorSlots> FactorDf{};
    double RawSS = 0.0;
    double CorrectionTerm = 0.0;
    double TotalSS = 0.0;  // sum of squared deviations from the grand mean
    int ErrorRow = 0;
    bool AbortAnalysis = false;
};

// The means tables that the cell means, plot and scale-value windows read.
struct MeansState {
    // PairMeans.at({a, b}) and PairTotals.at({a, b}): mean and total of the
    // cells with the first factor of the last TwoWayMeans call at level a and
    // the second at level b.
    CellArray PairMeans;
    CellArray PairTotals;
    // Indexed by level (from 1; entry 0 unused). FactorLevelMeans is cleared
    // by the caller before each TwoWayMeans call, which adds into it.
    std::vector<double> FactorLevelMeans;
    std::vector<double> OneFactorMeans;
};

struct EngineState : Problem {
    CellArrays cells;
    AnalysisSpec analysis;
    TransformationState transform;
    AnovaResults results;
    NestingState nesting;
    MeansState means;
};

// The heading of the table of the current step: its step label, or the
// problem label while no step has set one.
QString StepHeading(const EngineState& state);

// The cell array whose dimension count is the current NumFactors (2..6).
CellArray& WorkingCellArray(EngineState& state);
const CellArray& WorkingCellArray(const EngineState& state);

}  // namespace tesselin
