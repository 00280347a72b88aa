// The transformations: each rule on a small table of scores whose results
// are known in closed form, the domain refusals, and overflow.

#include "common/dataentry/transformations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Checks the score transformations as plain functions on vectors. CheckTransformation decides
// whether the scores lie in a rule's domain, and ApplyTransformation then rewrites them in place
// or returns false when a result overflows. The tests cover results known in closed form, shared
// ranks, refusals, overflow and two rules in a row, with this helper comparing computed scores
// within a small tolerance.
void expectScores(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // A size mismatch leaves the helper at once, so the loop cannot read past the end of expected.
    // Only the helper returns; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "score " << i + 1;
}

}  // namespace

TEST(Transformations, EachRuleGivesItsClosedForm)
{
    using T = Transformation;
    const double e = std::numbers::e;
    const double pi = std::numbers::pi;
    struct Case {
        T kind;
        std::vector<double> scores;
        // Rules that take no constant have 0 here as a filler, but in the multiply and power rows
        // 0 is a real operand.
        double constant;
        std::vector<double> results;
        const char* source;
    };
    // The power rows mark the edge of the domain: -5 is allowed with exponent -1 because that is a
    // whole number, giving -0.2, and 0 is allowed with 0.5 because only negative powers divide by
    // it.
    const Case cases[] = {
        {T::Logarithm, {1, e, e * e}, 0, {0, 1, 2}, "ln e^k = k"},
        {T::Arcsin, {0, 0.5, 1}, 0, {0, pi / 3, pi}, "2 asin: asin(1/2) = pi/6, asin(1) = pi/2"},
        {T::AddConstant, {1, 2, -3}, -2.5, {-1.5, -0.5, -5.5}, "x - 2.5"},
        {T::MultiplyByConstant, {1, -2, 4}, 0, {0, 0, 0}, "times 0"},
        {T::MultiplyByConstant, {1, -2, 4}, 1.5, {1.5, -3, 6}, "times 1.5"},
        {T::RaiseToPower, {4, 9, 0}, 0.5, {2, 3, 0}, "square roots"},
        {T::RaiseToPower, {2, 4, -5}, -1, {0.5, 0.25, -0.2}, "reciprocals"},
        {T::RaiseToPower, {-3, 2, 0}, 2, {9, 4, 0}, "squares of a negative score"},
        {T::RaiseToPower, {-3, 2, 0}, 0, {1, 1, 1}, "power 0 makes every score 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<double> scores = c.scores;
        EXPECT_EQ(CheckTransformation(c.kind, scores, c.constant), TransformationRefusal::None);
        ASSERT_TRUE(ApplyTransformation(c.kind, scores, c.constant));
        // Values such as e * e and pi / 3 are themselves rounded doubles, so exact equality would
        // be too strict.
        expectScores(scores, c.results);
    }
}

TEST(Transformations, RanksShareTheMeanRankOfTheirTies)
{
    struct Case {
        std::vector<double> scores;
        std::vector<double> ranks;
        const char* why;
    };
    // Worked by hand: tied scores take the mean of the places they fill.
    const Case cases[] = {
        {{5, 3, 5, 1}, {3.5, 2, 3.5, 1}, "5 and 5 fill places 3 and 4"},
        {{1, 2, 3, 7, 7, 7}, {1, 2, 3, 5, 5, 5}, "three equal in places 4 to 6"},
        {{30, 10, 20}, {3, 1, 2}, "distinct scores"},
        {{4, 4, 4}, {2, 2, 2}, "all equal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The same table is run through RankScores and through ApplyTransformation, so the two
        // routes have to agree.
        EXPECT_EQ(RankScores(c.scores), c.ranks);
        std::vector<double> scores = c.scores;
        ASSERT_TRUE(ApplyTransformation(Transformation::RankOrder, scores, 0));
        // The expected ranks are whole numbers or halves, which doubles hold exactly, so no
        // tolerance is needed.
        EXPECT_EQ(scores, c.ranks);
    }
}

TEST(Transformations, ScoresOutsideTheDomainAreRefused)
{
    using T = Transformation;
    using R = TransformationRefusal;
    struct Case {
        T kind;
        std::vector<double> scores;
        double constant;
        R refusal;
        const char* why;
    };
    // The row with -1 and 0 to the power -0.5 breaks two rules at once, and NegativeBaseFraction
    // is the refusal reported. A fraction is what rules out negative scores: -2 to the power 3
    // passes, -1 to the power 1.5 does not.
    const Case cases[] = {
        {T::Logarithm, {1, 0, 2}, 0, R::NotPositive, "log of 0"},
        {T::Logarithm, {1, -1}, 0, R::NotPositive, "log of a negative score"},
        {T::Arcsin, {0.5, 1.2}, 0, R::OutsideZeroToOne, "arcsine above 1"},
        {T::Arcsin, {-0.1, 0.5}, 0, R::OutsideZeroToOne, "arcsine below 0"},
        {T::Arcsin, {0, 1}, 0, R::None, "arcsine of 0 and 1"},
        {T::RaiseToPower, {-1, 4}, 0.5, R::NegativeBaseFraction, "root of a negative score"},
        {T::RaiseToPower, {-1, 4}, 1.5, R::NegativeBaseFraction, "power 1.5 of a negative score"},
        {T::RaiseToPower, {0, 4}, -1, R::ZeroToNegativePower, "reciprocal of 0"},
        {T::RaiseToPower, {-1, 0}, -0.5, R::NegativeBaseFraction, "the negative score first"},
        {T::RaiseToPower, {-2, 4}, 3, R::None, "a whole power of a negative score"},
        {T::AddConstant, {-1, 0}, 5, R::None, "adding has no check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CheckTransformation(c.kind, c.scores, c.constant), c.refusal);
    }
}

TEST(Transformations, AResultTooLargeToHoldLeavesTheScoresAlone)
{
    std::vector<double> scores{10, 2};
    // 10 to the power 400 exceeds the largest double, about 1.8e308, while 2 to the power 400
    // would fit. Neither score may change, so a false return means the vector still holds its old
    // values throughout.
    EXPECT_FALSE(ApplyTransformation(Transformation::RaiseToPower, scores, 400));
    EXPECT_EQ(scores, (std::vector<double>{10, 2}));
    std::vector<double> big{1e300};
    // 1e300 times 1e10 would be 1e310, so multiplication can overflow as well as powers.
    EXPECT_FALSE(ApplyTransformation(Transformation::MultiplyByConstant, big, 1e10));
    EXPECT_EQ(big, std::vector<double>{1e300});
}

TEST(Transformations, TwoInARowComposes)
{
    // ln(x + 1): x = 0 gives 0, x = e - 1 gives 1.
    std::vector<double> scores{0, std::numbers::e - 1};
    ASSERT_TRUE(ApplyTransformation(Transformation::AddConstant, scores, 1));
    // The check has to follow the addition: with the starting score of 0 the logarithm would be
    // refused as NotPositive.
    ASSERT_EQ(CheckTransformation(Transformation::Logarithm, scores, 0),
              TransformationRefusal::None);
    ASSERT_TRUE(ApplyTransformation(Transformation::Logarithm, scores, 0));
    expectScores(scores, {0, 1});
}
