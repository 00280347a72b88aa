#include "programs/tuvrenne/engine/latinsquare.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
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

// The symbol draws of one build, taken from the source in blocks.
class SymbolStream {
public:
    SymbolStream(UniformSource& source, int size) : source_(source), size_(size) {}

    int draw()
    {
        if (next_ == count_) {
            count_ = source_.drawSymbols(size_, buffer_.data(), static_cast<int>(buffer_.size()));
            next_ = 0;
        }
        ++draws_;
        return buffer_[static_cast<std::size_t>(next_++)];
    }
    std::uint64_t draws() const { return draws_; }

private:
    UniformSource& source_;
    int size_;
    std::array<std::uint8_t, 256> buffer_{};
    int next_ = 0;
    int count_ = 0;
    std::uint64_t draws_ = 0;
};

int drawOne(UniformSource& source, int size)
{
    std::uint8_t symbol = 0;
    source.drawSymbols(size, &symbol, 1);
    return symbol;
}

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

}  // namespace

StandardSquareBuild BuildStandardSquare(int size, UniformSource& source, const BuildControl& control)
{
    Q_ASSERT(size >= kMinimumSize && size <= kMaximumSize);
    source.reseed();
    StandardSquareBuild build;
    build.progress.size = size;
    Square square = squareFrame(size);
    const std::uint64_t allSymbols = (symbolBit(size + 1) - 1) & ~std::uint64_t{1};
    // Column j's symbols in the complete rows.
    std::vector<std::uint64_t> columnUsed(static_cast<std::size_t>(size) + 1);
    for (int j = 1; j <= size; ++j)
        columnUsed[static_cast<std::size_t>(j)] = symbolBit(j);
    SymbolStream stream(source, size);
    BuildWatch watch(control);
    auto stop = [&](BuildOutcome outcome) {
        build.outcome = outcome;
        build.progress.draws = stream.draws();
        return build;
    };
    if (auto outcome = watch.check(build.progress))
        return stop(*outcome);

    for (int i = 2; i <= size; ++i) {
        std::uint64_t rowUsed = symbolBit(i);
        int j = 2;
        while (j <= size) {
            const std::uint64_t used = columnUsed[static_cast<std::size_t>(j)] | rowUsed;
            int candidate = stream.draw();
            while (candidate == i || candidate == j)
                candidate = stream.draw();
            if (used == allSymbols) {
                // No symbol is free for this cell: the row starts again.
                ++build.progress.rowRestarts;
                rowUsed = symbolBit(i);
                j = 2;
            } else {
                while (used & symbolBit(candidate))
                    candidate = stream.draw();
                square.at(i, j) = candidate;
                rowUsed |= symbolBit(candidate);
                ++j;
            }
            if (watch.atCheckpoint(stream.draws())) {
                build.progress.draws = stream.draws();
                if (auto outcome = watch.check(build.progress))
                    return stop(*outcome);
            }
        }
        for (int c = 2; c <= size; ++c)
            columnUsed[static_cast<std::size_t>(c)] |= symbolBit(square.at(i, c));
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
