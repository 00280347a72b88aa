// The null distribution of W and the table made from it, against values
// found in other ways:
//  - for A = B = 1 each F(2, 2) has P(F > y) = 1 / (1 + y), so
//    P(W > w) = integral of 1 / ((1 + y)^2 (1 + w y)) dy over y > 0
//             = (w ln w - w + 1) / (w - 1)^2 by partial fractions;
//  - upper .05 and .025 points of the ratio of two F(2A, 2B) variates by
//    numerical integration in another program (listed with each row);
//  - a simulation of W from gamma variates, within four standard errors.

#include "programs/hollendt/tools/criticalw.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace hollendt;
using namespace hollendt::tablemaker;

TEST(WExceedance, AgreesWithTheClosedFormForTwoAndTwoDf)
{
    for (double w : {1.5, 2.0, 10.0, 66.1, 1000.0}) {
        SCOPED_TRACE(w);
        const double closedForm = (w * std::log(w) - w + 1.0) / ((w - 1.0) * (w - 1.0));
        EXPECT_NEAR(WExceedance(w, 1.0, 1.0), closedForm, 1e-10);
    }
    EXPECT_NEAR(WExceedance(1.0, 3.5, 12.0), 0.5, 1e-10);  // W and 1 / W alike
}

struct PointCase {
    double a, b;          // half-df
    double upper05, upper025;
    double tolerance;     // a unit of the reference's last digit
};

// Upper points of the ratio of two independent F(2A, 2B) variates by
// numerical integration.
constexpr PointCase kPoints[] = {
    {2, 12, 7.225, 11.027, 0.001},
    {12, 2, 7.225, 11.027, 0.001},
    {3.5, 12, 4.474, 6.057, 0.001},
    {4, 12, 4.109, 5.453, 0.001},
    {1, 1, 66.1, 166.9, 0.1},
    {120, 120, 1.351, 1.431, 0.001},
    {300, 300, 1.209, 1.254, 0.001},
    {600, 600, 1.144, 1.174, 0.001},
    {0.5, 0.5, 1405, 7917, 1},
};

TEST(CriticalW, AgreesWithPointsFoundByAnotherIntegration)
{
    for (const PointCase& c : kPoints) {
        SCOPED_TRACE(testing::Message() << "A = " << c.a << ", B = " << c.b);
        EXPECT_NEAR(CriticalW(c.a, c.b, 0.05), c.upper05, c.tolerance);
        EXPECT_NEAR(CriticalW(c.a, c.b, 0.025), c.upper025, c.tolerance);
    }
}

TEST(CriticalW, LeavesTheNominalTailInASimulation)
{
    std::mt19937_64 random(20261215);
    constexpr int kDraws = 400000;
    for (const auto& [a, b] : {std::pair{0.5, 6.0}, std::pair{2.5, 30.0}, std::pair{7.5, 10.0}}) {
        SCOPED_TRACE(testing::Message() << "A = " << a << ", B = " << b);
        std::gamma_distribution<double> ga(a), gb(b);
        const double w05 = CriticalW(a, b, 0.05);
        const double w025 = CriticalW(a, b, 0.025);
        int beyond05 = 0, beyond025 = 0;
        for (int n = 0; n < kDraws; ++n) {
            // W = (G1 / H1) / (G2 / H2), the odds of two Beta(A, B) variates.
            const double w = (ga(random) / gb(random)) / (ga(random) / gb(random));
            beyond05 += w > w05;
            beyond025 += w > w025;
        }
        EXPECT_NEAR(beyond05 / double(kDraws), 0.05, 4 * std::sqrt(0.05 * 0.95 / kDraws));
        EXPECT_NEAR(beyond025 / double(kDraws), 0.025, 4 * std::sqrt(0.025 * 0.975 / kDraws));
    }
}

QByteArray shippedTableText()
{
    const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    QFile file(folder + "/Hollendt.tbl");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The cells of the reference points that lie on the axis: (2, 12) at
// positions (4, 15), (3.5, 12) at (7, 15), (4, 12) at (8, 15), (1, 1) at
// (2, 2), (300, 300) at (19, 19), (0.5, 0.5) at (1, 1).
TEST(ShippedTable, HoldsThePointsFoundByAnotherIntegration)
{
    const auto tables = ParseCriticalValueTables(shippedTableText());
    ASSERT_TRUE(tables);
    const struct {
        int row, column;
        double upper05, upper025, tolerance;
    } cells[] = {
        {4, 15, 7.225, 11.027, 0.001}, {7, 15, 4.474, 6.057, 0.001}, {8, 15, 4.109, 5.453, 0.001},
        {2, 2, 66.1, 166.9, 0.1},      {19, 19, 1.209, 1.254, 0.001}, {1, 1, 1405, 7917, 1},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
        EXPECT_NEAR(tables->oneTailed[c.row][c.column], c.upper05, c.tolerance);
        EXPECT_NEAR(tables->twoTailed[c.row][c.column], c.upper025, c.tolerance);
    }
}

// Every cell of the shipped file is what the generator makes, to the six
// significant digits the file keeps.
TEST(ShippedTable, IsWhatTheGeneratorMakes)
{
    const auto shipped = ParseCriticalValueTables(shippedTableText());
    ASSERT_TRUE(shipped);
    const CriticalValueTables made = ComputeCriticalValueTables();
    for (int p = 1; p <= kAxisPositions; ++p) {
        for (int q = p; q <= kAxisPositions; ++q) {
            SCOPED_TRACE(testing::Message() << p << ", " << q);
            EXPECT_NEAR(shipped->oneTailed[p][q], made.oneTailed[p][q], 5e-6 * made.oneTailed[p][q]);
            EXPECT_NEAR(shipped->twoTailed[p][q], made.twoTailed[p][q], 5e-6 * made.twoTailed[p][q]);
        }
    }
}

}  // namespace
