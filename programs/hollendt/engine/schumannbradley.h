#pragma once
// The Schumann and Bradley test of two F ratios, or of two multiple
// R-squared values, for the larger one's being significantly larger: the
// observed W, the test parameters A and B (half-df), and the critical W of
// the one-tailed and the two-tailed test at the .05 level, looked up in
// the critical-value tables and interpolated linearly in half-df.

#include "programs/hollendt/engine/criticalvaluetables.h"

#include <QString>

#include <optional>

namespace hollendt {

enum class PairType {
    RSquared,  // two multiple R-squared values, each with its own df
    FRatios,   // two F ratios sharing their treatment and error df
};

enum class DesignType {
    Independent,  // independent groups (or a single subject)
    Repeated,     // repeated measures
};

struct TestInputs {
    PairType pairType = PairType::FRatios;
    DesignType designType = DesignType::Repeated;  // read for F ratios only
    double largerF = 0.0;
    double smallerF = 0.0;
    int numeratorDF = 0;
    int denominatorDF = 0;
    double largerRSquared = 0.0;
    double smallerRSquared = 0.0;
    int largerRNumeratorDF = 0;
    int largerRDenominatorDF = 0;
    int smallerRNumeratorDF = 0;
    int smallerRDenominatorDF = 0;
};

struct TestMessage {
    QString text;
    QString title;
    int style = 0;  // buttons and icon, MsgBoxStyle
};

// The reason the inputs cannot be tested, or nothing. The test needs
// positive F ratios within the single-precision range and positive df, and
// R-squared values above 0 and below 1 (an R-squared of 1 makes W
// undefined); for F ratios of independent groups their sum must exceed 1,
// or A' = A (F_L + F_S)^2 / (4 (F_L + F_S - 1)) is undefined or not
// positive.
std::optional<TestMessage> RefusalOfInputs(const TestInputs& inputs);

struct TestResult {
    double parameterA = 0.0;  // A, or A' for F ratios of independent groups
    double parameterB = 0.0;
    bool adjustedA = false;   // A is A'
    double observedW = 0.0;
    double criticalWOneTailed = 0.0;
    double criticalWTwoTailed = 0.0;
    // Both A and B exceed 600: the critical values are the constants 1.35
    // and 1.43, after BeyondTableMessage.
    bool beyondTable = false;
};

// The label before A in the result text: "  A = ", or "  A' = " for A'.
QString ParameterALabel(const TestResult& result);

// "Informational message": the df are beyond the table and the constants
// are used as conservative critical values.
TestMessage BeyondTableMessage();

// W, A and B from the inputs:
//   F ratios:   W = F_L / F_S, A = numerator df / 2, B = denominator df / 2;
//               for independent groups c = (A / 2)(F_L + F_S - 2) and
//               A' = (A + c)^2 / (A + 2c) (Patnaik's two-moment fit of the
//               noncentral chi-square with the estimated noncentrality).
//   R-squared:  W = [R_L / (1 - R_L)] / [R_S / (1 - R_S)], A and B the means
//               of the two studies' halved numerator and denominator df.
// Then the critical values: the constants when both A and B exceed 600,
// else CriticalWLookup. The inputs must pass RefusalOfInputs.
TestResult SchumannBradleyTest(const TestInputs& inputs, const CriticalValueTables& tables);

// The critical values for the half-df A and B (both 0.5 or more) from the
// tables: the pair is ordered so that A <= B; each is placed on the axis
// (300 or more at position 19, else an exact hit on an axis value or
// between the two positions around it) and the table is interpolated
// linearly in A, then in B. Where A and B lie between the same two
// positions the corner below the diagonal is read from its mirror cell
// above it, as the critical W does not depend on the order of A and B.
struct CriticalWPair {
    double oneTailed = 0.0;
    double twoTailed = 0.0;
};
CriticalWPair CriticalWLookup(double a, double b, const CriticalValueTables& tables);

}  // namespace hollendt
