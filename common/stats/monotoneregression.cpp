/*
 * Fits ascending values to the model values in three passes over the ranks: ties are sorted or
 * totalled, blocks out of order are pooled, and totals become means. Until the last pass a block
 * is represented by its first score, whose entry in targets holds the block's total, not its mean.
 * Block sizes are kept current at the first and last ranks only, which is enough to step forward
 * from a block's start and back from its end.
 */
#include "common/stats/monotoneregression.h"

#include <utility>

namespace stats {

namespace {

// The first score of each tie block: under the primary approach the block
// is sorted by model value and split into single scores; under the
// secondary approach it stays whole and its first score holds its total.
void treatTies(std::vector<std::int32_t>& order, std::vector<std::int32_t>& blockSize,
               const std::vector<double>& model, TieApproach ties, std::vector<double>& targets)
{
    const std::size_t n = order.size();
    for (std::size_t a = 0; a < n;) {
        // Read before the sizes are reset below; a size of 0 would keep the loop from advancing.
        const std::size_t g = std::size_t(blockSize[size_t(order[a])]);
        if (ties == TieApproach::Primary) {
            if (g > 1)
                ShellSortIndex(order, a, g, model);
            for (std::size_t r = a; r < a + g; ++r) {
                targets[size_t(order[r])] = model[size_t(order[r])];
                blockSize[size_t(order[r])] = 1;
            }
        } else {
            double total = 0.0;
            for (std::size_t r = a; r < a + g; ++r)
                total += model[size_t(order[r])];
            targets[size_t(order[a])] = total;
        }
        a += g;
    }
}

// Pools the block starting at rank `a` with its neighbours, looking up and
// down in turn, until two looks in a row find the means ascending; gives
// back the first rank of the pooled block.
std::size_t poolBlock(std::size_t a, std::vector<std::int32_t>& order, std::vector<std::int32_t>& blockSize,
                      std::vector<double>& totals)
{
    const std::size_t n = order.size();
    int satisfied = 0;
    bool up = true;
    // Looks alternate, so two satisfied in a row mean one on each side; a merge changes the mean
    // and starts the count again. An end of the order counts as satisfied.
    while (satisfied < 2) {
        const std::size_t c = size_t(order[a]);
        const std::size_t g = size_t(blockSize[c]);
        const std::size_t e = a + g - 1;
        const double mean = totals[c] / double(g);
        if (up) {
            if (e + 1 == n) {
                ++satisfied;
            } else {
                const std::size_t next = size_t(order[e + 1]);
                const std::size_t g2 = size_t(blockSize[next]);
                // Equal means are pooled too, since only a strictly negative difference satisfies.
                if (mean - totals[next] / double(g2) < 0) {
                    ++satisfied;
                } else {
                    blockSize[c] = std::int32_t(g + g2);
                    // The merged block's last rank, where a later downward look from the following
                    // block reads the size.
                    blockSize[size_t(order[e + g2])] = std::int32_t(g + g2);
                    totals[c] += totals[next];
                    satisfied = 0;
                }
            }
        } else {
            if (a == 0) {
                ++satisfied;
            } else {
                const std::size_t g3 = size_t(blockSize[size_t(order[a - 1])]);
                const std::size_t previous = size_t(order[a - g3]);
                if (totals[previous] / double(g3) - mean < 0) {
                    ++satisfied;
                } else {
                    blockSize[previous] = std::int32_t(g + g3);
                    blockSize[size_t(order[e])] = std::int32_t(g + g3);
                    totals[previous] += totals[c];
                    // The earlier block's first score now carries the total, so the start moves
                    // back to it and the next turn rereads size and mean there.
                    a -= g3;
                    satisfied = 0;
                }
            }
        }
        up = !up;
    }
    return a;
}

}  // namespace

void MonotoneRegression(std::vector<std::int32_t>& scoreOrder, std::vector<std::int32_t>& blockSize,
                        const std::vector<double>& modelValues, TieApproach ties, std::vector<double>& targets)
{
    const std::size_t n = scoreOrder.size();
    targets.resize(n);
    treatTies(scoreOrder, blockSize, modelValues, ties, targets);
    for (std::size_t a = 0; a < n;) {
        // The start may come back lower than it went in, so the step below uses the pooled block's
        // size. Model values 1, 3, 2, 4 pool 3 and 2 into a total of 5 and end as 1, 2.5, 2.5, 4.
        a = poolBlock(a, scoreOrder, blockSize, targets);
        a += size_t(blockSize[size_t(scoreOrder[a])]);
    }
    for (std::size_t a = 0; a < n;) {
        const std::size_t c = size_t(scoreOrder[a]);
        const std::size_t g = size_t(blockSize[c]);
        // A block of one already holds its own value as its total.
        if (g > 1) {
            const double mean = targets[c] / double(g);
            for (std::size_t r = a; r < a + g; ++r)
                targets[size_t(scoreOrder[r])] = mean;
        }
        a += g;
    }
}

void ShellSortIndex(std::vector<std::int32_t>& order, std::size_t first, std::size_t count,
                    const std::vector<double>& values)
{
    if (count < 2)
        return;
    std::size_t p = 1;
    // A count of 5 gives p = 8 and so gaps of 4, 2 and 1.
    while (p < count)
        p *= 2;
    const auto value = [&](std::size_t rank) { return values[size_t(order[first + rank])]; };
    for (std::size_t h = p / 2; h >= 1; h /= 2) {
        for (std::size_t i = 0; i + h < count; ++i) {
            // j is one more than the lower rank compared, so the unsigned counter need not pass
            // below zero; the break at j <= h stops the subtraction from wrapping.
            for (std::size_t j = i + 1; j >= 1; j -= h) {
                if (value(j - 1) <= value(j - 1 + h))
                    break;
                std::swap(order[first + j - 1], order[first + j - 1 + h]);
                if (j <= h)
                    break;
            }
        }
    }
}

double MinValue(double a, double b)
{
    return a - b <= 0 ? a : b;
}

}  // namespace stats
