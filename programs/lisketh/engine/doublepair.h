#pragma once
// Two doubles side by side in one register (the vector extension of GCC and
// Clang), added, subtracted, multiplied, divided or compared as one
// instruction, each side rounded exactly as a double alone would be. The
// long sums over scores, groups and coefficients take two terms at a time
// with them.

#include <cmath>
#include <cstring>

namespace lisketh {

using DoublePair = double __attribute__((vector_size(16)));

// x[0] and x[1], from anywhere in memory.
inline DoublePair PairAt(const double* x)
{
    DoublePair pair;
    std::memcpy(&pair, x, sizeof pair);
    return pair;
}

inline void PutPair(double* to, DoublePair pair)
{
    std::memcpy(to, &pair, sizeof pair);
}

inline double Magnitude(double d)
{
    return std::fabs(d);
}

inline DoublePair Magnitude(DoublePair d)
{
    using Bits = long long __attribute__((vector_size(16)));
    const Bits sign = (Bits)(DoublePair{-0.0, -0.0});
    return (DoublePair)((Bits)d & ~sign);
}

}  // namespace lisketh
