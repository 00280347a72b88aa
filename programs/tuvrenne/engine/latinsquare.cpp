#include "programs/tuvrenne/engine/latinsquare.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace tuvrenne {

Square::Square(int size)
    : size_(size), cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0)
{
}

namespace {

std::uint64_t symbolBit(int symbol)
{
    return std::uint64_t{1} << symbol;
}

// The uniform numbers of one build, taken from the source in blocks.
class UniformStream {
public:
    explicit UniformStream(UniformSource& source) : source_(source) {}

    double draw()
    {
        if (next_ == count_) {
            count_ = source_.drawUniforms(buffer_.data(), static_cast<int>(buffer_.size()));
            next_ = 0;
        }
        ++draws_;
        return buffer_[static_cast<std::size_t>(next_++)];
    }
    std::uint64_t draws() const { return draws_; }

private:
    UniformSource& source_;
    std::array<double, 256> buffer_{};
    int next_ = 0;
    int count_ = 0;
    std::uint64_t draws_ = 0;
};

// floor(u n), 0 to n - 1; a u just below 1 may round u n up to n.
int uniformIndex(double u, int n)
{
    return std::min(static_cast<int>(u * n), n - 1);
}

int drawOne(UniformSource& source, int size)
{
    return uniformIndex(source.next(), size) + 1;
}

// For each column, the symbols its complete rows do not hold yet: as a bit
// set, and as a list in increasing order from which a draw picks.
class ColumnSymbols {
public:
    explicit ColumnSymbols(int size) : size_(size), columns_(static_cast<std::size_t>(size) + 1)
    {
        for (int j = 1; j <= size; ++j) {
            Column& column = columns_[static_cast<std::size_t>(j)];
            for (int v = 1; v <= size; ++v)
                if (v != j)
                    column.unused[column.count++] = static_cast<std::uint8_t>(v);
            column.used = symbolBit(j);
        }
    }
    // Every column holds the same number of symbols: one per complete row.
    int unusedCount() const { return columns_[2].count; }
    std::uint64_t used(int j) const { return columns_[static_cast<std::size_t>(j)].used; }
    int unused(int j, int rank) const { return columns_[static_cast<std::size_t>(j)].unused[rank]; }

    // Takes a complete row's symbols into the columns 2..K.
    void addRow(const Square& square, int row)
    {
        for (int j = 2; j <= size_; ++j) {
            Column& column = columns_[static_cast<std::size_t>(j)];
            const auto symbol = static_cast<std::uint8_t>(square.at(row, j));
            column.used |= symbolBit(symbol);
            std::uint8_t* end = column.unused.data() + column.count;
            std::uint8_t* place = std::find(column.unused.data(), end, symbol);
            std::copy(place + 1, end, place);
            --column.count;
        }
    }

private:
    struct Column {
        std::uint64_t used = 0;
        std::array<std::uint8_t, kMaximumSize> unused{};
        int count = 0;
    };
    int size_;
    std::vector<Column> columns_;
};

// The first row and column of a standard square: 1..K.
Square squareFrame(int size)
{
    Square square(size);
    for (int i = 1; i <= size; ++i) {
        square.at(i, 1) = i;
        square.at(1, i) = i;
    }
    return square;
}

// Tells whether the build goes on: the cancel flag and the draw limit are
// read, and the progress is reported.
class BuildWatch {
public:
    explicit BuildWatch(const BuildControl& control) : control_(control) { plan(0); }

    bool atCheckpoint(std::uint64_t draws) const { return draws >= nextCheck_; }

    std::optional<BuildOutcome> check(const BuildProgress& progress)
    {
        if (control_.cancel && control_.cancel->load(std::memory_order_relaxed))
            return BuildOutcome::Cancelled;
        if (progress.draws >= control_.drawLimit)
            return BuildOutcome::DrawLimitReached;
        if (control_.progress)
            control_.progress(progress);
        plan(progress.draws);
        return std::nullopt;
    }

private:
    void plan(std::uint64_t draws)
    {
        const std::uint64_t interval = std::max<std::uint64_t>(control_.progressInterval, 1);
        nextCheck_ = std::min(draws + interval, control_.drawLimit);
    }
    const BuildControl& control_;
    std::uint64_t nextCheck_ = 0;
};

// Draws row i cell by cell: each cell uniform over its free symbols, the
// row begun again at a cell with none. Gives the outcome that stopped it, if
// any.
std::optional<BuildOutcome> drawRowByCells(int i, Square& square, const ColumnSymbols& columns,
                                           UniformStream& stream, BuildWatch& watch, BuildProgress& progress)
{
    const int size = square.size();
    const std::uint64_t allSymbols = (symbolBit(size + 1) - 1) & ~std::uint64_t{1};
    const int unusedCount = columns.unusedCount();
    std::uint64_t rowUsed = symbolBit(i);
    int j = 2;
    while (j <= size) {
        const std::uint64_t free = allSymbols & ~(columns.used(j) | rowUsed);
        if (free == 0) {
            // No symbol is free for this cell: the row starts again.
            ++progress.rowRestarts;
            rowUsed = symbolBit(i);
            j = 2;
        } else {
            int symbol = 0;
            if ((free & (free - 1)) == 0) {
                symbol = std::countr_zero(free);
            } else {
                do
                    symbol = columns.unused(j, uniformIndex(stream.draw(), unusedCount));
                while (rowUsed & symbolBit(symbol));
            }
            square.at(i, j) = symbol;
            rowUsed |= symbolBit(symbol);
            ++j;
        }
        if (watch.atCheckpoint(stream.draws())) {
            progress.draws = stream.draws();
            if (auto outcome = watch.check(progress))
                return outcome;
        }
    }
    return std::nullopt;
}

// Draws row K - 1 whole, with the chances the cell-by-cell draw gives it.
//
// Every column j from 2 to K then lacks two symbols, U(j); the row needs one
// of U(j) in each such column, all different, and K - 1 stands in column 1.
// Every symbol but K - 1 and K is lacked by two columns, those two by one, so
// the columns and symbols link into one path, from K - 1 to K, and cycles.
// Along the path each column's symbol is forced. Each cycle has two ways,
// one of the two symbols of its first column and the rest in turn. A cell
// drawn cell by cell has two free symbols or one, and which depends only on
// the columns before it in its own cycle; a row's chance in one attempt is
// the product over its cells of 1 / (free symbols), and its chance given
// success is that in proportion. The cycles are thus independent, and a
// cycle takes a way with chance proportional to 2^-d, d the cells of the
// cycle that find both their symbols free. The attempt at cells needs
// 10^6 to 10^8 tries here at K = 50, since most attempts fail.
void drawSecondToLastRow(int i, Square& square, const ColumnSymbols& columns, UniformStream& stream)
{
    const int size = square.size();
    Q_ASSERT(i == size - 1 && columns.unusedCount() == 2);
    // The columns lacking each symbol, in increasing order.
    std::array<std::array<int, 2>, kMaximumSize + 1> lackedBy{};
    std::array<int, kMaximumSize + 1> lackCount{};
    for (int j = 2; j <= size; ++j)
        for (int n = 0; n < 2; ++n) {
            const int v = columns.unused(j, n);
            lackedBy[static_cast<std::size_t>(v)][static_cast<std::size_t>(lackCount[static_cast<std::size_t>(v)]++)] = j;
        }
    auto otherColumn = [&](int symbol, int column) {
        const auto& by = lackedBy[static_cast<std::size_t>(symbol)];
        if (lackCount[static_cast<std::size_t>(symbol)] < 2)
            return 0;
        return by[0] == column ? by[1] : by[0];
    };
    auto otherSymbol = [&](int column, int symbol) {
        const int first = columns.unused(column, 0);
        return first == symbol ? columns.unused(column, 1) : first;
    };
    std::array<int, kMaximumSize + 1> taken{};  // the symbol each column takes, 0 while open

    // The path from the row's own symbol.
    for (int symbol = i, column = lackedBy[static_cast<std::size_t>(i)][0]; column != 0;) {
        symbol = otherSymbol(column, symbol);
        taken[static_cast<std::size_t>(column)] = symbol;
        column = otherColumn(symbol, column);
    }

    // The cycles, each from its smallest open column.
    for (int first = 2; first <= size; ++first) {
        if (taken[static_cast<std::size_t>(first)] != 0)
            continue;
        std::array<std::array<int, kMaximumSize + 1>, 2> ways{};
        std::vector<int> cycle;
        for (int way = 0; way < 2; ++way) {
            int column = first;
            int symbol = columns.unused(first, way);
            for (;;) {
                ways[static_cast<std::size_t>(way)][static_cast<std::size_t>(column)] = symbol;
                if (way == 0)
                    cycle.push_back(column);
                // The column's other symbol goes to the other column lacking it.
                const int passed = otherSymbol(column, symbol);
                const int next = otherColumn(passed, column);
                Q_ASSERT(next != 0);
                if (next == first)
                    break;
                column = next;
                symbol = passed;
            }
        }
        std::sort(cycle.begin(), cycle.end());
        // The cells that find both their symbols free, in column order.
        auto bothFree = [&](int way) {
            const auto& takes = ways[static_cast<std::size_t>(way)];
            int count = 0;
            for (int column : cycle) {
                int free = 0;
                for (int n = 0; n < 2; ++n) {
                    const int v = columns.unused(column, n);
                    const int other = otherColumn(v, column);
                    if (!(other < column && takes[static_cast<std::size_t>(other)] == v))
                        ++free;
                }
                count += free == 2;
            }
            return count;
        };
        const double firstWayChance = 1.0 / (1.0 + std::ldexp(1.0, bothFree(0) - bothFree(1)));
        const int way = stream.draw() < firstWayChance ? 0 : 1;
        for (int column : cycle)
            taken[static_cast<std::size_t>(column)] = ways[static_cast<std::size_t>(way)][static_cast<std::size_t>(column)];
    }
    for (int j = 2; j <= size; ++j)
        square.at(i, j) = taken[static_cast<std::size_t>(j)];
}

}  // namespace

StandardSquareBuild BuildStandardSquare(int size, UniformSource& source, const BuildControl& control)
{
    Q_ASSERT(size >= kMinimumSize && size <= kMaximumSize);
    source.reseed();
    StandardSquareBuild build;
    build.progress.size = size;
    Square square = squareFrame(size);
    ColumnSymbols columns(size);
    UniformStream stream(source);
    BuildWatch watch(control);
    auto stop = [&](BuildOutcome outcome) {
        build.outcome = outcome;
        build.progress.draws = stream.draws();
        return build;
    };
    if (auto outcome = watch.check(build.progress))
        return stop(*outcome);

    for (int i = 2; i <= size; ++i) {
        if (i == size - 1) {
            drawSecondToLastRow(i, square, columns, stream);
        } else if (auto outcome = drawRowByCells(i, square, columns, stream, watch, build.progress)) {
            return stop(*outcome);
        }
        columns.addRow(square, i);
        build.progress.rowsDone = i;
        build.progress.draws = stream.draws();
        if (auto outcome = watch.check(build.progress); outcome && i < size)
            return stop(*outcome);
    }
    build.square = std::move(square);
    return build;
}

std::vector<int> RandomPermutation(int size, UniformSource& source)
{
    std::vector<int> permutation(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        bool repeated = true;
        while (repeated) {
            permutation[i] = drawOne(source, size);
            repeated = std::find(permutation.begin(), permutation.begin() + static_cast<std::ptrdiff_t>(i),
                                 permutation[i]) != permutation.begin() + static_cast<std::ptrdiff_t>(i);
        }
    }
    return permutation;
}

Randomization RandomizeSquare(const Square& square, UniformSource& source)
{
    const int k = square.size();
    Randomization r;
    source.reseed();
    auto p = [](const std::vector<int>& permutation, int n) {
        return permutation[static_cast<std::size_t>(n - 1)];
    };

    r.columnPermutation = RandomPermutation(k, source);
    Square columnsPermuted(k);
    for (int row = 1; row <= k; ++row)
        for (int column = 1; column <= k; ++column)
            columnsPermuted.at(row, column) = square.at(row, p(r.columnPermutation, column));

    r.rowPermutation = RandomPermutation(k, source);
    r.columnsAndRowsPermuted = Square(k);
    for (int row = 1; row <= k; ++row)
        for (int column = 1; column <= k; ++column)
            r.columnsAndRowsPermuted.at(row, column) = columnsPermuted.at(p(r.rowPermutation, row), column);

    r.symbolPermutation = RandomPermutation(k, source);
    r.randomized = Square(k);
    for (int row = 1; row <= k; ++row)
        for (int column = 1; column <= k; ++column)
            r.randomized.at(row, column) =
                p(r.symbolPermutation, r.columnsAndRowsPermuted.at(row, column));
    return r;
}

}  // namespace tuvrenne
