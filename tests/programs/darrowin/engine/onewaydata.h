#pragma once
// Data sets of the one-way tests, with their statistics worked out
// elsewhere: by hand, or exactly in rational arithmetic (Python's
// fractions.Fraction on the decimal scores, with mpmath for square roots
// and the exact F tail), never by the code under test.

#include "programs/darrowin/engine/groupstatistics.h"

#include <cstddef>

namespace darrowin::testdata {

// Two groups of three: worked by hand.
inline GroupScores twoSmallGroups()
{
    return {{1, 2, 3}, {4, 5, 6}};
}

// Three groups of 4, 5 and 6 decimal scores.
inline GroupScores threeUnequalGroups()
{
    return {{12.3, 14.1, 11.8, 13.0}, {15.2, 16.8, 14.9, 15.5, 17.1}, {10.4, 11.9, 12.2, 9.8, 10.7, 11.1}};
}

// Three groups of 5000 scores with two decimals between 1000 and 1100:
// score i of group j (both from 0) is 1000 + m / 100 with
// m = 2j + (7919 i + 104729 j) mod 10007. The group means differ by a few
// hundredths, so the between-groups sum of squares (1.40) is a tiny
// remainder of sums near 5e10: totals kept in single precision give -1427
// for it.
inline GroupScores threeLargeGroupsNear1000()
{
    GroupScores groups(3, std::vector<double>(5000));
    for (long long j = 0; j < 3; ++j) {
        for (long long i = 0; i < 5000; ++i)
            groups[std::size_t(j)][std::size_t(i)] = 1000.0 + double(2 * j + (7919 * i + 104729 * j) % 10007) / 100.0;
    }
    return groups;
}

}  // namespace darrowin::testdata
