// The family-wise error probabilities and the per-test levels against
// values computed here from the closed forms, independently of the
// program's arithmetic:
//   - the table's cells, 1 - ((100 - p) / 100)^K rounded half up to three
//     decimals, in exact integer arithmetic wherever 100^K fits 128 bits
//     (K up to 17), so that an exact half is seen as one: at p = 5 and
//     K = 2 the value is exactly 975 / 10000 and rounds up to .098, the
//     table's one tie; beyond, in long double, where no tie can arise
//     ((100 - p)^K has 2K decimals, so the fourth decimal of the value
//     can only be a half for K <= 2);
//   - the rows and protection examples the program's users are shown,
//     worked by hand: 1 - .95^10 = .4013, 1 - .99^27 = .2379,
//     1 - .95^(1/10) = .00512, 1 - .5^(1/2) = .2929, 1 - .5^(1/3) = .2063,
//     1 - .01^(1/2) = .9, 1 - .99^(1/100) = .0001005.

#include "programs/orvandel/engine/familywiseerror.h"
#include "programs/orvandel/engine/probabilitytable.h"
#include "platform/formatnumber.h"

#include "tests/support/qstringprint.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvandel;

namespace {

using Exact = unsigned __int128;

Exact power(Exact base, int exponent)
{
    Exact result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// The thousandths of 1 - ((100 - p) / 100)^K, rounded half up.
int roundedThousandths(int p, int K)
{
    if (K <= 17) {
        const Exact D = power(100, K);
        const Exact N = power(Exact(100 - p), K);
        return int((2000 * (D - N) + D) / (2 * D));
    }
    const long double value = 1000.0L * (1.0L - std::pow((100.0L - p) / 100.0L, K));
    EXPECT_GT(std::fabs(value - std::floor(value) - 0.5L), 1e-9L) << "a tie at K = " << K;
    return int(std::floor(value + 0.5L));
}

// Thousandths as the table writes them: .098, .750, 0.000, 1.000.
QString thousandthsText(int thousandths)
{
    if (thousandths == 0)
        return QStringLiteral("0.000");
    if (thousandths == 1000)
        return QStringLiteral("1.000");
    return QStringLiteral(".%1").arg(thousandths, 3, 10, QLatin1Char('0'));
}

}  // namespace

TEST(ProbabilityTable, EveryFixedCellAgreesWithTheExactValue)
{
    const QList<QStringList> rows = ProbabilityTableTexts({});
    ASSERT_EQ(rows.size(), kTableRows);
    for (int K = 2; K <= 32; ++K) {
        SCOPED_TRACE(K);
        const QStringList& row = rows[K - 1];
        EXPECT_EQ(row[0], QStringLiteral(" %1").arg(K));
        EXPECT_EQ(row[1], QString());
        EXPECT_EQ(row[2], thousandthsText(roundedThousandths(5, K)));
        EXPECT_EQ(row[3], thousandthsText(roundedThousandths(1, K)));
        EXPECT_EQ(row[4], QString());
    }
}

TEST(ProbabilityTable, SampleRowsAsTheUsersAreShownThem)
{
    const QList<QStringList> rows = ProbabilityTableTexts({});
    const struct {
        int K;
        const char* at05;
        const char* at01;
    } samples[] = {{2, ".098", ".020"}, {3, ".143", ".030"}, {10, ".401", ".096"}, {27, ".750", ".238"},
                   {32, ".806", ".275"}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.K);
        EXPECT_EQ(rows[s.K - 1][2], s.at05);
        EXPECT_EQ(rows[s.K - 1][3], s.at01);
    }
}

// 1 - .95^2 = .0975 exactly; the computed value may lie a rounding either
// side of it, and must still show .098.
TEST(ProbabilityTable, TheExactHalfAtTwoTestsRoundsUp)
{
    EXPECT_NEAR(FamilywiseErrorProbability(0.05, 2), 0.0975, 1e-16);
    EXPECT_EQ(ProbabilityText(0.05, 2), ".098");
}

TEST(ProbabilityTable, HeaderEmptyRowAndOptions)
{
    TableOptions options;
    EXPECT_EQ(ProbabilityTableTexts(options)[0],
              (QStringList{"Number of tests", "Sig. Level", " .05", " .01", ""}));
    EXPECT_EQ(ProbabilityTableTexts(options)[32], QStringList(5));

    // A further level of .1: 1 - .9^2 = .19, 1 - .9^33.5 = .9706.
    options.ExtraAlphaSet = true;
    options.ExtraAlpha = 0.1f;
    options.SpecificKSet = true;
    options.SpecificK = 33.5f;
    const QList<QStringList> rows = ProbabilityTableTexts(options);
    ASSERT_EQ(rows.size(), kTableRows + 1);
    EXPECT_EQ(rows[0][4], " .1");
    EXPECT_EQ(rows[1][4], ".190");
    EXPECT_EQ(rows[32], QStringList(5));
    // 1 - .95^33.5 = .8214, 1 - .99^33.5 = .2859.
    EXPECT_EQ(rows[33], (QStringList{" 33.5", "", ".821", ".286", ".971"}));

    // A specific number of 32 or less has no row of its own.
    options.SpecificK = 32;
    EXPECT_EQ(ProbabilityTableTexts(options).size(), kTableRows);
}

TEST(ProbabilityTable, LevelsNearTheEndsShowZeroAndOne)
{
    // 1 - (1 - 1e-6)^2 = 2e-6 rounds to 0; 1 - .999^32 = .0315.
    EXPECT_EQ(ProbabilityText(double(1e-6f), 2), "0.000");
    EXPECT_EQ(ProbabilityText(double(0.999f), 2), "1.000");
    EXPECT_EQ(ProbabilityText(0.05, 1000), "1.000");
}

TEST(FamilywiseError, KeepsItsDigitsAtTinyLevels)
{
    // 1 - (1 - a)^2 = 2a - a^2: at a = 1e-10 the naive form keeps about six
    // digits.
    EXPECT_NEAR(FamilywiseErrorProbability(1e-10, 2) / (2e-10 - 1e-20), 1.0, 1e-14);
    // 1 - (1 - a)^(1/2) = a/2 + a^2/8 + ...
    EXPECT_NEAR(PerTestLevel(1e-12, 2) / (0.5e-12 + 1.25e-25), 1.0, 1e-14);
}

TEST(PerTestLevel, ProtectionExamples)
{
    const struct {
        double overall;
        double tests;
        const char* shown;
    } examples[] = {{0.05, 10, ".005"}, {0.5, 2, ".293"}, {0.5, 3, ".206"}, {0.99, 2, ".900"}, {0.01, 100, "0.000"}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.shown);
        const double overall = double(float(e.overall));  // typed values are held in single precision
        const double level = PerTestLevel(overall, e.tests);
        EXPECT_NEAR(level, 1.0 - std::pow(1.0L - overall, 1.0L / e.tests), 1e-15);
        EXPECT_EQ(FormatDecimals(level, 3), e.shown);
        // The level held by every test gives back the overall probability.
        EXPECT_NEAR(FamilywiseErrorProbability(level, e.tests), overall, 1e-12);
    }
}
