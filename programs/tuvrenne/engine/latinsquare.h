#pragma once
// Random Latin squares of size K: a random standard square (first row and
// first column 1..K) drawn cell by cell, and its randomization by random
// permutations of its columns, rows and symbols.

#include "programs/tuvrenne/engine/uniformsource.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace tuvrenne {

inline constexpr int kMinimumSize = 3;
inline constexpr int kMaximumSize = 50;

// K rows and K columns of symbols 1..K. Rows and columns are numbered 1..K;
// the grid shows the cell (r, c) in its row r - 1 and column c - 1. An empty
// square has size 0.
class Square {
public:
    Square() = default;
    explicit Square(int size);  // all cells 0

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int at(int row, int column) const { return cells_[index(row, column)]; }
    int& at(int row, int column) { return cells_[index(row, column)]; }

    bool operator==(const Square&) const = default;

private:
    std::size_t index(int row, int column) const
    {
        return static_cast<std::size_t>((row - 1) * size_ + (column - 1));
    }
    int size_ = 0;
    std::vector<int> cells_;
};

// Where a build stands, as it reports itself.
struct BuildProgress {
    int size = 0;
    int rowsDone = 1;              // complete rows, the first row included
    std::uint64_t draws = 0;       // symbols drawn so far
    std::uint64_t rowRestarts = 0; // rows begun again at a cell with no free symbol
};

enum class BuildOutcome {
    Built,
    Cancelled,         // the cancel flag was raised
    DrawLimitReached,  // the draws reached the limit before the square was done
};

// A build has no bound of its own (every attempt at a row may fail again):
// at K = 50 it takes about 10^6 to 10^7 draws. The limit stops a build that
// has run away, and the caller reports it.
inline constexpr std::uint64_t kDefaultDrawLimit = 1'000'000'000'000ull;

struct BuildControl {
    // Read between draws; raising it from another thread stops the build.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the building thread after every completed row and every
    // progressInterval draws.
    std::function<void(const BuildProgress&)> progress;
    std::uint64_t progressInterval = std::uint64_t{1} << 24;
    std::uint64_t drawLimit = kDefaultDrawLimit;
};

struct StandardSquareBuild {
    BuildOutcome outcome = BuildOutcome::Built;
    Square square;  // the standard square when built, else empty
    BuildProgress progress;
};

// A random standard square of `size` (3 to 50): the source is reseeded,
// row 1 and column 1 are set to 1..K, then rows 2..K are filled from left to
// right. The cell in row i, column j takes a symbol uniform over the free
// ones, those neither in column j above the row nor in row i left of the
// cell; when none is free, row i starts again at column 2 (rows above are
// kept). A cell with one free symbol takes it without a draw; otherwise each
// draw u picks the symbol of rank floor(u m) among the m symbols column j
// does not hold yet, in increasing order, until it picks one the row does
// not hold either. Drawing among all K symbols until one is free gives each
// cell the same uniform choice, but about K / F draws for F free symbols.
// Row K - 1 is drawn whole with the chances the cell-by-cell drawing gives
// it (see drawSecondToLastRow): at K = 50 one attempt at it in 10^6 to 10^8
// succeeds. The squares thus come with the same chances as by drawing
// every cell among all symbols, in milliseconds where that takes seconds
// to minutes. It may be run on a thread of its own; it touches nothing but
// its arguments.
StandardSquareBuild BuildStandardSquare(int size, UniformSource& source,
                                        const BuildControl& control = {});

// A uniform random permutation of 1..size, drawn element by element: each
// element is drawn again until it differs from all before it. Does not
// reseed.
std::vector<int> RandomPermutation(int size, UniformSource& source);

struct Randomization {
    // The square with its columns, then its rows permuted: it takes the
    // place of the square that was randomized, so that the next
    // randomization starts from it.
    Square columnsAndRowsPermuted;
    // That square with every symbol v replaced by symbolPermutation[v - 1].
    Square randomized;
    std::vector<int> columnPermutation;  // column c of the result is column P1(c)
    std::vector<int> rowPermutation;     // row r of the result is row P2(r)
    std::vector<int> symbolPermutation;
};

// Reseeds the source, then draws the column, row and symbol permutations in
// that order and applies them to `square`.
Randomization RandomizeSquare(const Square& square, UniformSource& source);

}  // namespace tuvrenne
