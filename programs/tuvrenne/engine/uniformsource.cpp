#include "programs/tuvrenne/engine/uniformsource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tuvrenne {

int UniformSource::drawSymbols(int size, std::uint8_t* out, int capacity)
{
    (void)capacity;
    // A u just below 1 may round u K + 1 up to K + 1.
    out[0] = static_cast<std::uint8_t>(std::min<double>(std::floor(next() * size + 1.0), size));
    return 1;
}

std::uint64_t SplitMixUniform::nextBits()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) >> 11;
}

double SplitMixUniform::next()
{
    return static_cast<double>(nextBits()) * 0x1.0p-53;
}

int SplitMixUniform::drawSymbols(int size, std::uint8_t* out, int capacity)
{
    // floor(m / 2^53 * K) + 1 exactly: m K < 2^59 fits the 64 bits.
    const auto k = static_cast<std::uint64_t>(size);
    for (int n = 0; n < capacity; ++n)
        out[n] = static_cast<std::uint8_t>(((nextBits() * k) >> 53) + 1);
    return capacity;
}

TimeOfDayUniform::TimeOfDayUniform()
{
    reseed();
}

void TimeOfDayUniform::reseed()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto sinceMidnight = duration_cast<nanoseconds>(now) % nanoseconds(hours(24));
    setSeed(static_cast<std::uint64_t>(sinceMidnight.count()));
}

}  // namespace tuvrenne
