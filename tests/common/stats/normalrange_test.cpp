// The range of r standard normal values, W(w) = P(range <= w), against
// mpmath: quad on r * integral of npdf(z) (ncdf(z + w) - ncdf(z))^(r - 1)
// dz at 30 digits (for r = 2 it gives erf(w / 2) to the last digit).

#include "common/stats/normalrange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct RangeCase {
    int means;
    double w;
    double exact;
};

// 11 to 49 means are where panels too wide for the integrand strayed, by
// 2e-13 at 20 means and 1e-10 at 49.
constexpr RangeCase kRanges[] = {
    {3, 2.5, 0.81949106279330639448},
    {3, 3.5, 0.96444295813683962456},
    {3, 4.5, 0.99582388719824442924},
    {3, 5.5, 0.99970362051752713607},
    {12, 2.5, 0.16433851117191519434},
    {12, 3.5, 0.64419903758736782651},
    {12, 4.5, 0.93516570879212483892},
    {12, 5.5, 0.9943153482447724501},
    {15, 2.5, 0.088953393407484244041},
    {15, 3.5, 0.54132676818777623885},
    {15, 4.5, 0.90623450782962080597},
    {15, 5.5, 0.99130018110768626341},
    {20, 2.5, 0.030920639284019564421},
    {20, 3.5, 0.3963950547965263164},
    {20, 4.5, 0.85339139415535940736},
    {20, 5.5, 0.98517168330946649444},
    {25, 2.5, 0.010461840787556802658},
    {25, 3.5, 0.28488424828693052272},
    {25, 4.5, 0.79758626703047821943},
    {25, 5.5, 0.97784430589162589194},
    {30, 2.5, 0.0034776261424946363417},
    {30, 3.5, 0.20208715477473813195},
    {30, 4.5, 0.74105200490315567304},
    {30, 5.5, 0.96949044411350951342},
    {40, 2.5, 0.00037130620627512337112},
    {40, 3.5, 0.099012508860755236296},
    {40, 4.5, 0.63121936564961531363},
    {40, 5.5, 0.95025486648627169566},
    {45, 2.5, 0.00011989756877858939727},
    {45, 3.5, 0.068644143577047463641},
    {45, 4.5, 0.57953258882097404583},
    {45, 5.5, 0.939599234015956051},
    {49, 2.5, 0.000048334368144276202738},
    {49, 3.5, 0.051029546493127438128},
    {49, 4.5, 0.54015225031774951714},
    {49, 5.5, 0.9306631240043298406},
    {300, 2.5, 1.5690911875665233193e-30},
    {300, 3.5, 9.4607512601182669188e-11},
    {300, 4.5, 0.0022862078222250916812},
    {300, 5.5, 0.34226435066034812492},
};

TEST(NormalRange, AgreesWithMpmathToTheStatedDigits)
{
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(testing::Message() << c.means << " means, w = " << c.w);
        const stats::NormalRange range(c.means);
        EXPECT_NEAR(range(c.w), c.exact, 1e-13);
    }
}

// Below lower() W is under 1e-15, above upper() within 1e-14 of 1: the
// values just inside either end, where the quadrature above holds.
TEST(NormalRange, EndsHoldWhatTheyPromise)
{
    for (const int means : {3, 30, 49, 300}) {
        SCOPED_TRACE(means);
        const stats::NormalRange range(means);
        EXPECT_LT(range(std::nextafter(range.lower(), INFINITY)), 1e-15);
        EXPECT_GT(range(std::nextafter(range.upper(), 0.0)), 1.0 - 1e-14);
    }
}

}  // namespace
