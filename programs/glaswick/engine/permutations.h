#pragma once
// Random orderings of the integers 1 to K, for example the orders in which
// n subjects pass through K conditions. Each ordering is drawn uniformly
// over all K! orderings and independently of the others, by the
// Fisher-Yates shuffle on a 64-bit Mersenne twister: position i takes a
// uniformly chosen one of the numbers not yet placed. This gives every
// ordering the probability 1/K!, as drawing a number for each position and
// drawing again whenever it was already placed does, in K steps a row
// instead of about K^2 log K comparisons.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace glaswick {

// The most numbers to permute and the most orderings the boxes accept.
constexpr int kMaxCount = 32766;
// The most cells (K times n) a table may have: a table of more would fill
// the window's memory and keep it from answering long before it is drawn.
constexpr std::int64_t kMaxCells = 1000000;

// n orderings of 1 to K, row by row.
struct PermutationTable {
    int K = 0;
    int n = 0;
    std::vector<std::int32_t> values;  // row r's position p at r * K + p, both from 0

    // The number at `position` (1 to K) of ordering `row` (1 to n).
    int at(int row, int position) const { return values[std::size_t(row - 1) * std::size_t(K) + std::size_t(position - 1)]; }
};

// A seed from the system's random source.
std::uint64_t SystemSeed();

// Draws a table a slice of rows at a time, so that a long draw can show its
// progress and be given up between slices.
class PermutationDraw {
public:
    // K >= 1 numbers, n >= 0 orderings, the generator seeded with `seed`.
    PermutationDraw(int K, int n, std::uint64_t seed);

    // Draws up to `rows` more orderings. True once all n are drawn.
    bool drawRows(int rows);
    int rowsDrawn() const { return drawn_; }
    bool finished() const { return drawn_ == table_.n; }

    // The finished table.
    PermutationTable take() { return std::move(table_); }

private:
    PermutationTable table_;
    std::mt19937_64 generator_;
    int drawn_ = 0;
};

// The whole table at once.
PermutationTable DrawPermutations(int K, int n, std::uint64_t seed);

}  // namespace glaswick
