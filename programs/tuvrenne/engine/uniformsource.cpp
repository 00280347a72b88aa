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

void WyRandUniform::reseed()
{
    state_ = seed_;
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
    return nextWord() * 0x1.0p-32;
}

int WyRandUniform::drawSymbols(int size, std::uint8_t* out, int capacity)
{
    // floor(word / 2^32 * K) + 1 exactly: word K < 2^38 fits the 64 bits.
    const auto k = static_cast<std::uint64_t>(size);
    auto symbol = [k](std::uint64_t word) { return static_cast<std::uint8_t>(((word * k) >> 32) + 1); };
    int n = 0;
    if (hasSpare_ && n < capacity) {
        out[n++] = symbol(spare_);
        hasSpare_ = false;
    }
    for (; n + 1 < capacity; n += 2) {
        const std::uint64_t bits = nextBits();
        out[n] = symbol(bits >> 32);
        out[n + 1] = symbol(bits & 0xFFFFFFFFu);
    }
    if (n < capacity)
        out[n++] = symbol(nextWord());
    return n;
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
