#pragma once
// The uniform random numbers behind the Latin squares: a source of numbers
// u with 0 <= u < 1 that can be started afresh.

#include <cstdint>

namespace tuvrenne {

class UniformSource {
public:
    virtual ~UniformSource() = default;
    // Starts a new sequence (the program's source seeds it from the time of
    // day).
    virtual void reseed() = 0;
    // The next u of the sequence, 0 <= u < 1.
    virtual double next() = 0;
    // The next u's, in their order, written to `out` (1 to `capacity` of
    // them); returns how many were written. The build takes its numbers
    // through this, so a fast source can make them in bulk; they are the
    // same as next() would give one by one.
    virtual int drawUniforms(double* out, int capacity);
};

// wyrand (Wang Yi's generator of the wyhash family, a 64-bit state stepped by
// a constant and mixed by one 64 x 64 -> 128-bit product), each 64-bit
// output giving two numbers u of 32 bits, u = word / 2^32, high half first,
// so that u K is exact in double for any K of the program. A reseed starts the
// sequence again from the seed it was given.
class WyRandUniform : public UniformSource {
public:
    explicit WyRandUniform(std::uint64_t seed = 0) : seed_(seed), state_(seed) {}
    void reseed() override;
    double next() override;
    int drawUniforms(double* out, int capacity) override;
    void setSeed(std::uint64_t seed);

private:
    std::uint64_t nextBits();
    std::uint32_t nextWord();
    std::uint64_t seed_;
    std::uint64_t state_;
    std::uint32_t spare_ = 0;  // the low half of the last output, not yet used
    bool hasSpare_ = false;
};

// The program's source: each reseed takes the time of day in nanoseconds
// since midnight as the seed.
class TimeOfDayUniform final : public WyRandUniform {
public:
    TimeOfDayUniform();
    void reseed() override;
};

}  // namespace tuvrenne
