#pragma once
// Least-squares monotone regression of the monotone transformation: the
// target values that follow the rank order of the data as closely as
// possible to the current model values, by pooling adjacent violators, with
// the two approaches to tied data (Kruskal 1964, "Nonmetric multidimensional
// scaling: a numerical method"): the primary approach lets tied data take
// different targets, the secondary approach gives them one common target.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stats {

// The user's approach to tied data; the values are the designed codes.
enum class TieApproach {
    Primary = 1,
    Secondary = 2,
};

// Fills `targets` (one per score position) with the monotone regression of
// `modelValues` on the order `scoreOrder` (score positions by rank, from
// 0, ascending in the data). On entry blockSize[p] is the size of the tie
// block of score p (1 for an untied score); the blocks are runs of ranks.
// Under the primary approach each tie block's ranks are first put in
// ascending order of model value, which persists in `scoreOrder`. Adjacent
// blocks whose means do not ascend strictly are pooled until they do, then
// every member of a block of two or more receives the block's mean. On exit
// blockSize describes the pooled blocks at their first and last ranks only.
void MonotoneRegression(std::vector<std::int32_t>& scoreOrder, std::vector<std::int32_t>& blockSize,
                        const std::vector<double>& modelValues, TieApproach ties, std::vector<double>& targets);

// Sorts order[first] .. order[first + count - 1] so that the values they
// point to ascend: an insertion sort over the gaps P/2, P/4, ..., 1, P the
// smallest power of two not below count. Equal values are never exchanged,
// but the sort is not stable over the whole range.
void ShellSortIndex(std::vector<std::int32_t>& order, std::size_t first, std::size_t count,
                    const std::vector<double>& values);

// The smaller of a and b; a when they are equal.
double MinValue(double a, double b);

}  // namespace stats
