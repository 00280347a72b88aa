// The test's W, A and B, and the lookup on tables whose cells are worked
// from their positions (synthetictables.h), each expected value worked by
// hand in its row's comment. Axis: positions 1 to 12 hold 0.5 to 6, then
// 13: 7.5, 14: 10, 15: 12, 16: 15, 17: 30, 18: 60, 19: 300.

#include "programs/hollendt/engine/schumannbradley.h"

#include "platform/prompter.h"

#include "synthetictables.h"

#include <gtest/gtest.h>

namespace {

using namespace hollendt;
using namespace hollendttest;

TestInputs fRatios(double larger, double smaller, int numerator, int denominator, DesignType design)
{
    TestInputs in;
    in.pairType = PairType::FRatios;
    in.designType = design;
    in.largerF = larger;
    in.smallerF = smaller;
    in.numeratorDF = numerator;
    in.denominatorDF = denominator;
    return in;
}

TestInputs rSquared(double larger, int largerNum, int largerDen, double smaller, int smallerNum, int smallerDen)
{
    TestInputs in;
    in.pairType = PairType::RSquared;
    in.designType = DesignType::Independent;  // not read for R-squared
    in.largerRSquared = larger;
    in.largerRNumeratorDF = largerNum;
    in.largerRDenominatorDF = largerDen;
    in.smallerRSquared = smaller;
    in.smallerRNumeratorDF = smallerNum;
    in.smallerRDenominatorDF = smallerDen;
    return in;
}

struct TestCase {
    const char* name;
    TestInputs inputs;
    double a, b, w;
    bool adjusted;
    double oneTailed;  // T(p, q) = 100 p + q; the two-tailed value is 10000 more
};

TEST(SchumannBradleyTest, ComputesWAAndBAndLooksUpTheCriticalValues)
{
    const TestCase cases[] = {
        // W = 4 / 2; A = 2 (position 4), B = 12 (position 15): T(4, 15).
        {"repeated measures, exact hits", fRatios(4, 2, 4, 24, DesignType::Repeated), 2, 12, 2, false, 415},
        // c = (2 / 2)(4 + 2 - 2) = 4, A' = (2 + 4)^2 / (2 + 8) = 3.6, between
        // 3.5 (7) and 4 (8): T(8, 15) - (4 - 3.6)(T(8, 15) - T(7, 15)) / 0.5
        // = 815 - 0.8 x 100.
        {"independent groups, A' interpolated", fRatios(4, 2, 4, 24, DesignType::Independent), 3.6, 12, 2, true,
         735},
        // A = 12 > B = 2: looked up as (2, 12); the result keeps A and B as given.
        {"A above B, exchanged for the lookup", fRatios(4, 2, 24, 4, DesignType::Repeated), 12, 2, 2, false, 415},
        // A = 2 exact; B = 12.5 between 12 (15) and 15 (16):
        // T(4, 16) - (15 - 12.5)(416 - 415) / 3 = 416 - 2.5 / 3.
        {"B interpolated", fRatios(3, 1, 4, 25, DesignType::Repeated), 2, 12.5, 3, false, 416 - 2.5 / 3},
        // A = 6.5 between 6 (12) and 7.5 (13), B = 12.5 between 15 and 16:
        // u_up = 1316 - (1 / 1.5) x 100, u_low = 1315 - (1 / 1.5) x 100,
        // value = u_up - (2.5 / 3) x 1 = 1316 - 66.667 - 0.8333.
        {"both interpolated", fRatios(3, 1, 13, 25, DesignType::Repeated), 6.5, 12.5, 3, false,
         1316 - 100 / 1.5 - 2.5 / 3},
        // A = 350, B = 700: both at position 19; only one side above 600.
        {"past the last axis value", fRatios(3, 1, 700, 1400, DesignType::Repeated), 350, 700, 3, false, 1919},
        // A = (1.5 + 2.5) / 2 = 2, B = (10 + 14) / 2 = 12: T(4, 15);
        // W = (.5 / .5) / (.25 / .75) = 3.
        {"R-squared, means of the halved df", rSquared(0.5, 3, 20, 0.25, 5, 28), 2, 12, 3, false, 415},
    };
    const CriticalValueTables tables = positionTables();
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(RefusalOfInputs(c.inputs));
        const TestResult r = SchumannBradleyTest(c.inputs, tables);
        EXPECT_NEAR(r.parameterA, c.a, 1e-12);
        EXPECT_DOUBLE_EQ(r.parameterB, c.b);
        EXPECT_NEAR(r.observedW, c.w, 1e-12);
        EXPECT_EQ(r.adjustedA, c.adjusted);
        EXPECT_EQ(ParameterALabel(r), c.adjusted ? "  A' = " : "  A = ");
        EXPECT_NEAR(r.criticalWOneTailed, c.oneTailed, 1e-9);
        EXPECT_NEAR(r.criticalWTwoTailed, c.oneTailed + 10000, 1e-9);
        EXPECT_FALSE(r.beyondTable);
    }
}

// df 13 and 14: A = 6.5 and B = 7 both lie between 6 (position 12) and 7.5
// (13). On a table that is the same either way round, T = p + q, the lookup
// is the sum of the two fractional positions: 12 + 0.5 / 1.5 and
// 12 + 1 / 1.5, which is 25. Reading the empty cell T(13, 12) as 0 would
// give about 12.7.
TEST(CriticalWLookup, ReadsTheMirrorCellWhenAAndBShareAnInterval)
{
    const CriticalWPair critical = CriticalWLookup(6.5, 7.0, symmetricTables());
    EXPECT_NEAR(critical.oneTailed, 25.0, 1e-12);
    EXPECT_NEAR(critical.twoTailed, 50.0, 1e-12);
    const CriticalWPair exchanged = CriticalWLookup(7.0, 6.5, symmetricTables());
    EXPECT_NEAR(exchanged.oneTailed, 25.0, 1e-12);
}

TEST(SchumannBradleyTest, UsesTheConstantsBeyondTheTableWithItsMessage)
{
    // A = 650, B = 700.
    const TestResult r = SchumannBradleyTest(fRatios(3, 1, 1300, 1400, DesignType::Repeated), positionTables());
    EXPECT_TRUE(r.beyondTable);
    EXPECT_DOUBLE_EQ(r.criticalWOneTailed, 1.35);
    EXPECT_DOUBLE_EQ(r.criticalWTwoTailed, 1.43);
    const TestMessage m = BeyondTableMessage();
    EXPECT_EQ(m.text, "  df'S exceed the limits of the table.    "
                      "The extreme tabled values may be used as conservative critical values.");
    EXPECT_EQ(m.title, "Informational message");
    EXPECT_EQ(m.style, MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation);
}

struct RefusalCase {
    const char* name;
    TestInputs inputs;
    const char* text;  // nullptr: accepted
    const char* title;
};

TEST(RefusalOfInputs, RefusesInputsThatLeaveWOrAUndefined)
{
    const RefusalCase cases[] = {
        {"zero F ratio", fRatios(3, 0, 4, 24, DesignType::Repeated), "The F-ratio cannot be zero.", "Input problem!"},
        {"zero df", fRatios(3, 1, 0, 24, DesignType::Repeated), "The degrees of freedom must be positive integers.",
         "Input error!"},
        // A + 2c = A (F_L + F_S - 1): zero for a sum of 1, negative below.
        {"independent, sum 1", fRatios(0.6, 0.4, 4, 24, DesignType::Independent),
         "For independent groups the two F-ratios must add up to more than 1.  Otherwise A' cannot be computed.",
         "Input problem!"},
        {"independent, sum below 1", fRatios(0.5, 0.3, 4, 24, DesignType::Independent),
         "For independent groups the two F-ratios must add up to more than 1.  Otherwise A' cannot be computed.",
         "Input problem!"},
        {"independent, sum above 1", fRatios(0.6, 0.5, 4, 24, DesignType::Independent), nullptr, nullptr},
        {"repeated, sum below 1", fRatios(0.5, 0.3, 4, 24, DesignType::Repeated), nullptr, nullptr},
        {"larger R-squared of 1", rSquared(1.0, 3, 20, 0.5, 3, 20),
         "A multiple R-squared of 1 leaves W undefined.  Please enter a value below 1.", "Input problem!"},
        {"smaller R-squared of 0", rSquared(0.5, 3, 20, 0.0, 3, 20),
         "Please enter a number between 0 and 1 for the Smaller Multiple R-squared.", "Error!"},
        {"R-squared df of 0", rSquared(0.5, 3, 20, 0.25, 3, 0),
         "The Associated df (degrees of freedom) must be positive integers.", "Input error!"},
        {"R-squared below 1", rSquared(0.99, 3, 20, 0.25, 3, 20), nullptr, nullptr},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = RefusalOfInputs(c.inputs);
        if (!c.text) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromLatin1(c.text));
        EXPECT_EQ(refusal->title, QString::fromLatin1(c.title));
        EXPECT_EQ(refusal->style, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
    }
}

// F ratios 0.6 and 0.5 of independent groups, df 4: a = 2, and c = 2 / 2
// x (1.1 - 2) = -0.9 is taken as 0, so A' = (2 + 0)^2 / (2 + 0) = 2 (a
// negative c would give 1.21 / 0.2 = 6.05, growing without bound as the sum
// nears 1). F ratios 3 and 2: c = 1 x 3 = 3, A' = 25 / 8.
TEST(SchumannBradleyTest, APrimeTakesNoNegativeNoncentrality)
{
    const struct {
        double larger, smaller, aPrime;
    } cases[] = {{0.6, 0.5, 2.0}, {1.05, 0.9, 2.0}, {1.2, 0.8, 2.0}, {3.0, 2.0, 25.0 / 8.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.larger + c.smaller);
        const TestResult r =
            SchumannBradleyTest(fRatios(c.larger, c.smaller, 4, 24, DesignType::Independent), positionTables());
        EXPECT_NEAR(r.parameterA, c.aPrime, 1e-12);
        EXPECT_TRUE(r.adjustedA);
    }
}

}  // namespace
