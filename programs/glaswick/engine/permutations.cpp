/*
 * Fills a K by n table with shuffled rows: the constructor allocates the cells, each drawRows call
 * continues at drawn_, and take moves the table out, so it belongs after the last drawRows.
 */
#include "programs/glaswick/engine/permutations.h"

#include <algorithm>
#include <numeric>

namespace glaswick {

std::uint64_t SystemSeed()
{
    std::random_device source;
    // Two 32-bit draws fill the upper and lower halves of the seed.
    return (std::uint64_t(source()) << 32) ^ std::uint64_t(source());
}

PermutationDraw::PermutationDraw(int K, int n, std::uint64_t seed) : generator_(seed)
{
    table_.K = K;
    table_.n = n;
    table_.values.resize(std::size_t(K) * std::size_t(n));
}

bool PermutationDraw::drawRows(int rows)
{
    const int K = table_.K;
    // With n = 250, slices of 100 end at 100, 200 and 250; a negative count draws nothing.
    const int last = std::min(table_.n, drawn_ + std::max(0, rows));
    for (; drawn_ < last; ++drawn_) {
        const auto row = table_.values.begin() + std::ptrdiff_t(drawn_) * K;
        std::iota(row, row + K, 1);
        // Position i (from the end) takes one of the i + 1 numbers not yet
        // placed, each with the same chance.
        for (int i = K - 1; i > 0; --i) {
            std::uniform_int_distribution<int> pick(0, i);
            std::swap(row[i], row[pick(generator_)]);
        }
    }
    return finished();
}

PermutationTable DrawPermutations(int K, int n, std::uint64_t seed)
{
    PermutationDraw draw(K, n, seed);
    draw.drawRows(n);
    return draw.take();
}

}  // namespace glaswick
