// Screening: which scores each rule replaces.

#include "common/dataentry/screening.h"

#include <gtest/gtest.h>

// Runs ApplyScreen directly on plain vectors, without a dialog, to pin down which scores each
// condition replaces. A table covers the conditions with their edge cases, and a second test
// applies two screens in turn to show that the later one works on the results of the earlier.
TEST(Screening, EachRuleReplacesExactlyTheScoresItNames)
{
    using C = ScreenCondition;
    struct Case {
        Screen screen;
        std::vector<double> scores;
        std::vector<double> after;
        const char* why;
    };
    // A Screen lists its condition, first limit, second limit and replacement. Equality has a
    // small tolerance: against 0.5, 0.500001 is off by 1e-6 and matches, while 0.50002 is off by
    // 2e-5 and stays.
    const Case cases[] = {
        {{C::Below, 0, 0, 0}, {-2, 0, 3, -0.5}, {0, 0, 3, 0}, "< 0: the limit itself stays"},
        {{C::Above, 10, 0, 99}, {10, 10.5, 3}, {10, 99, 3}, "> 10"},
        {{C::Between, 1, 5, 3}, {1, 2, 3, 4.5, 5}, {1, 3, 3, 3, 5}, "between 1 and 5"},
        {{C::Between, 5, 1, 0}, {1, 2, 3, 5}, {1, 2, 3, 5}, "reversed limits replace nothing"},
        {{C::Equal, -99, 0, 0}, {-99, 5, -99}, {0, 5, 0}, "= -99, a missing-score code"},
        {{C::Equal, 999, 0, 0}, {999, 998.99, 999.0000001}, {0, 998.99, 0},
         "= 999: large codes match too"},
        {{C::Equal, -99999, 0, 0}, {-99999, -99998}, {0, -99998}, "= -99999"},
        {{C::Equal, 0.5, 0, 1}, {0.500001, 0.50002, 0.5}, {1, 0.50002, 1},
         "= 0.5 within 1e-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // ApplyScreen writes into the vector it is given, so each case works on a copy.
        std::vector<double> scores = c.scores;
        ApplyScreen(c.screen, scores);
        EXPECT_EQ(scores, c.after);
    }
}

TEST(Screening, TwoScreensActOneAfterTheOther)
{
    std::vector<double> scores{-5, 2, 50};
    // The return value is the number of scores replaced; here only -5 is below 0.
    EXPECT_EQ(ApplyScreen({ScreenCondition::Below, 0, 0, 1}, scores), 1);
    EXPECT_EQ(ApplyScreen({ScreenCondition::Equal, 1, 0, 7}, scores), 1);  // sees the 1 written
    EXPECT_EQ(scores, (std::vector<double>{7, 2, 50}));
}
