#pragma once
// A uniform source that hands out given numbers in order, so that a test
// can follow every draw by hand; it fails the test when the build draws
// more than it was given.

#include "programs/tuvrenne/engine/uniformsource.h"

#include <gtest/gtest.h>

#include <vector>

namespace tuvrennetest {

class ScriptedUniform final : public tuvrenne::UniformSource {
public:
    explicit ScriptedUniform(std::vector<double> numbers) : numbers_(std::move(numbers)) {}
    void reseed() override { ++reseeds; }
    double next() override
    {
        if (next_ == numbers_.size()) {
            ADD_FAILURE() << "more draws than the script holds";
            return 0.0;
        }
        return numbers_[next_++];
    }
    std::size_t unused() const { return numbers_.size() - next_; }
    int reseeds = 0;

private:
    std::vector<double> numbers_;
    std::size_t next_ = 0;
};

// u for each symbol of size 3: floor(u 3 + 1).
constexpr double kOne = 0.1;
constexpr double kTwo = 0.5;
constexpr double kThree = 0.9;

}  // namespace tuvrennetest
