#pragma once
// The ranks of a list of data values and its tie blocks, as the monotone
// regression and the monotone transformation's tests need them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace tiedranks {

// Data values closer than this are tied.
inline constexpr double kTie = 0.0001;

// Score positions in ascending data order and the tie blocks of the data:
// neighbours closer than 0.0001 share a block.
struct Ranked {
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> blockSize;
    std::vector<std::vector<std::int32_t>> blocks;
};

inline Ranked rank(const std::vector<double>& data)
{
    Ranked r;
    r.order.resize(data.size());
    std::iota(r.order.begin(), r.order.end(), 0);
    std::stable_sort(r.order.begin(), r.order.end(), [&](int a, int b) { return data[size_t(a)] < data[size_t(b)]; });
    for (size_t i = 0; i < r.order.size(); ++i) {
        if (i == 0 || std::fabs(data[size_t(r.order[i])] - data[size_t(r.order[i - 1])]) >= kTie)
            r.blocks.emplace_back();
        r.blocks.back().push_back(r.order[i]);
    }
    r.blockSize.assign(data.size(), 1);
    for (const auto& block : r.blocks)
        for (std::int32_t p : block)
            r.blockSize[size_t(p)] = std::int32_t(block.size());
    return r;
}

}  // namespace tiedranks
