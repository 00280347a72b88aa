// The data check: missing and non-numeric scores, the range, and the band
// outside which typed scores are questioned.

#include "common/dataentry/datacheck.h"
#include "platform/basic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SeparatorGuard {
    QChar saved = decimalSeparator();
    ~SeparatorGuard() { setDecimalSeparator(saved); }
};

}  // namespace

TEST(DataCheck, FindsTheFirstMissingScore)
{
    EXPECT_EQ(FindMissingScore({QStringLiteral("1"), QString(), QString()}), 1);
    EXPECT_EQ(FindMissingScore({QString(), QStringLiteral("2")}), 0);
    EXPECT_EQ(FindMissingScore({QStringLiteral("1"), QStringLiteral(" ")}), std::nullopt);
}

TEST(DataCheck, NamesTheFirstRowThatIsNotANumber)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    struct Case {
        QStringList texts;
        std::optional<int> badRow;
        const char* why;
    };
    const Case cases[] = {
        {{"1", "2.5", "-3"}, std::nullopt, "all numbers"},
        {{"1", "-", "3"}, 1, "a lone sign"},
        {{"1", "2", "."}, 2, "a lone point"},
        {{"1,2,3", "2"}, 0, "a list of numbers"},
        {{"1", " "}, 1, "blanks"},
        {{"1", "+"}, 1, "a lone plus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ScoreConversion converted = ConvertScoreTexts(c.texts);
        EXPECT_EQ(converted.badRow, c.badRow);
        if (!c.badRow) {
            EXPECT_EQ(converted.values.size(), size_t(c.texts.size()));
        }
    }
    EXPECT_EQ(ConvertScoreTexts({QStringLiteral("1.5"), QStringLiteral("-2")}).values,
              (std::vector<double>{1.5, -2}));
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(ConvertScoreTexts({QStringLiteral("2,5")}).values, std::vector<double>{2.5});
    EXPECT_EQ(ConvertScoreTexts({QStringLiteral("2.5")}).badRow, 0);
    EXPECT_EQ(NotANumberMessage(1, QStringLiteral("-")),
              QStringLiteral("The score in row 2, \"-\", is not a number.  Please correct it "
                             "before the data are accepted."));
}

TEST(DataCheck, TheRangeSpansTheScores)
{
    const ScoreRange range = RangeOf({4, -2, 9.5, 0});
    EXPECT_EQ(range.smallest, -2);
    EXPECT_EQ(range.largest, 9.5);
}

TEST(DataCheck, TheOutlierBandIsTheTrimmedMeanPlusMinusFourTrimmedSDs)
{
    // Trimmed set 11, 12, 13, 14: mean 12.5, squared deviations
    // 2.25 + 0.25 + 0.25 + 2.25 = 5 over 3 degrees of freedom, SD sqrt(5/3).
    const auto band = OutlierBandOf({10, 11, 12, 13, 14, 100});
    ASSERT_TRUE(band.has_value());
    const double sd = std::sqrt(5.0 / 3.0);
    EXPECT_DOUBLE_EQ(band->lower, 12.5 - 4 * sd);
    EXPECT_DOUBLE_EQ(band->upper, 12.5 + 4 * sd);
    EXPECT_FALSE(band->contains(100));
    EXPECT_TRUE(band->contains(10));
    EXPECT_TRUE(band->contains(12.5 + 4 * sd));  // a bound itself is in range
}

TEST(DataCheck, ScoresNearAThousandKeepTheirDigits)
{
    // The same spacing as above shifted by 1000: the band shifts with it.
    const auto band = OutlierBandOf({1010, 1011, 1012, 1013, 1014, 1100});
    ASSERT_TRUE(band.has_value());
    EXPECT_NEAR(band->lower, 1012.5 - 4 * std::sqrt(5.0 / 3.0), 1e-9);
}

TEST(DataCheck, TiesAtTheExtremesDoNotDistortTheBand)
{
    // 101, 102, 103 four times each: the trimmed set is 102 four times,
    // mean 102 and SD 0, taken as 1: the band is 98 to 106 and holds all.
    std::vector<double> scores;
    for (int i = 0; i < 4; ++i)
        scores.insert(scores.end(), {101, 102, 103});
    const auto band = OutlierBandOf(scores);
    ASSERT_TRUE(band.has_value());
    EXPECT_DOUBLE_EQ(band->lower, 98);
    EXPECT_DOUBLE_EQ(band->upper, 106);
}

TEST(DataCheck, TooFewScoresBetweenTheExtremesGiveNoBand)
{
    EXPECT_FALSE(OutlierBandOf({50, 50, 50, 50}).has_value());   // all equal
    EXPECT_FALSE(OutlierBandOf({10, 20, 10, 20}).has_value());   // two values
    EXPECT_FALSE(OutlierBandOf({1, 2, 3, 4}).has_value());       // two between the extremes
}
