/*
 * Supplies uniform numbers either singly or in blocks from one generator state. Both routes take
 * 32-bit words from nextWord, so calls to them can be mixed without skipping or repeating a
 * number.
 */
#include "programs/tuvrenne/engine/uniformsource.h"

#include <chrono>

namespace tuvrenne {

// Writes one number whatever the capacity, so callers must go by the returned count.
int UniformSource::drawUniforms(double* out, int capacity)
{
    (void)capacity;
    out[0] = next();
    return 1;
}

void WyRandUniform::reseed()
{
    state_ = seed_;
    // A half left over from the old sequence would otherwise come out first.
    hasSpare_ = false;
}

void WyRandUniform::setSeed(std::uint64_t seed)
{
    seed_ = seed;
    // This class's own restart: a derived reseed takes a new seed and comes
    // back here.
    WyRandUniform::reseed();
}

std::uint64_t WyRandUniform::nextBits()
{
    state_ += 0xa0761d6478bd642full;
    const unsigned __int128 product = static_cast<unsigned __int128>(state_) * (state_ ^ 0xe7037ed1a0b428dbull);
    return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
}

std::uint32_t WyRandUniform::nextWord()
{
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    const std::uint64_t bits = nextBits();
    spare_ = static_cast<std::uint32_t>(bits);
    hasSpare_ = true;
    return static_cast<std::uint32_t>(bits >> 32);
}

double WyRandUniform::next()
{
    // The largest word gives 1 - 2^-32, which a double holds exactly, so the result stays below 1.
    return nextWord() * 0x1.0p-32;
}

int WyRandUniform::drawUniforms(double* out, int capacity)
{
    for (int n = 0; n < capacity; ++n)
        out[n] = nextWord() * 0x1.0p-32;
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
    // The remainder is below 8.64 x 10^13, so it fits the seed.
    const auto sinceMidnight = duration_cast<nanoseconds>(now) % nanoseconds(hours(24));
    setSeed(static_cast<std::uint64_t>(sinceMidnight.count()));
}

}  // namespace tuvrenne
