// The program's source hands out the same numbers in blocks as one by one,
// so the build's draws are those of next() in turn.

#include "programs/tuvrenne/engine/uniformsource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace tuvrenne;

TEST(WyRandUniform, DrawsTheSameNumbersInBlocksAsOneByOne)
{
    WyRandUniform byBlocks(99);
    WyRandUniform oneByOne(99);
    std::vector<double> blocks;
    double buffer[7];
    // Odd block sizes start some blocks on the second half of an output.
    (void)byBlocks.next();
    (void)oneByOne.next();
    while (blocks.size() < 200) {
        const int n = byBlocks.drawUniforms(buffer, blocks.size() % 2 ? 7 : 4);
        blocks.insert(blocks.end(), buffer, buffer + n);
    }
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const double u = oneByOne.next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        EXPECT_EQ(blocks[n], u) << n;
    }
}

TEST(WyRandUniform, StartsItsSequenceAgainWhenReseeded)
{
    WyRandUniform source(5);
    const double first = source.next();
    source.next();
    source.next();
    source.reseed();
    EXPECT_EQ(source.next(), first);
}

// The program's source takes a new seed from the clock at each reseed and
// gives numbers in [0, 1) from it.
TEST(TimeOfDayUniform, ReseedsFromTheClockAndDrawsInTheUnitInterval)
{
    TimeOfDayUniform source;
    for (int i = 0; i < 3; ++i) {
        source.reseed();
        for (int n = 0; n < 100; ++n) {
            const double u = source.next();
            ASSERT_GE(u, 0.0);
            ASSERT_LT(u, 1.0);
        }
    }
}

}  // namespace
