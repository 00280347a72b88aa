// The data check: missing and non-numeric scores, the range, and the band
// outside which typed scores are questioned.

#include "common/dataentry/datacheck.h"
#include "platform/basic.h"
#include "tests/support/separatorguard.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DataCheck, NamesTheFirstRowBeyondTheRangeOfScores)
{
    SeparatorGuard guard;
    // The texts below are written with points, so the separator is fixed first and the result does
    // not depend on the machine's regional settings.
    setDecimalSeparator(QLatin1Char('.'));
    // Scores are held to the single-precision range, up to
    // (2 - 2^-23) x 2^127 = 3.4028234663852886E+38 in magnitude.
    struct Case {
        QStringList texts;
        // Counted from 0, with no value when the whole list is accepted.
        std::optional<int> badRow;
        const char* why;
    };
    const Case cases[] = {
        {{"1", "1e200", "3"}, 1, "typed far beyond the range"},
        {{"-3.5E38", "2"}, 0, "just beyond, negative"},
        {{"3.4028234E38", "-3.4028234E38"}, std::nullopt, "the largest magnitudes"},
        {{"1e-300"}, 0, "nearer 0 than the smallest normal single, 2^-126 = 1.17549435E-38"},
        {{"0", "1.2e-38"}, std::nullopt, "0 itself and the smallest magnitudes"},
        {{"1", "1e-400"}, 1, "not 0, though beyond the range of doubles toward 0"},
        {{"1e400"}, 0, "beyond the range of doubles"},
        {{"-1D400"}, 0, "beyond the range of doubles, negative, with D"},
        {{"-0." + QString(400, u'0') + "1"}, 0, "not 0, written out with 400 zeros"},
        {{"0e400", "-0." + QString(400, u'0')}, std::nullopt, "zeros written at length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ScoreConversion converted = ConvertScoreTexts(c.texts);
        EXPECT_EQ(converted.badRow, c.badRow);
        // Every bad row in this table is a number outside the range, so the flag has to be set
        // exactly when a row is named.
        EXPECT_EQ(converted.outOfRange, c.badRow.has_value());
    }
    // The row goes in counted from 0 and is shown counted from 1, so 1 becomes "row 2".
    EXPECT_EQ(OutOfRangeMessage(1, QStringLiteral("1e200")),
              QStringLiteral("The score in row 2, \"1e200\", is beyond the range of scores "
                             "(-3.402823E+38 to 3.402823E+38, none nearer 0 than 1.175494E-38 "
                             "but 0 itself).  Please correct it before the data are accepted."));
}

TEST(DataCheck, FindsTheFirstMissingScore)
{
    // Rows 1 and 2 are both empty, and the first of them is reported.
    EXPECT_EQ(FindMissingScore({QStringLiteral("1"), QString(), QString()}), 1);
    EXPECT_EQ(FindMissingScore({QString(), QStringLiteral("2")}), 0);
    // A blank is not missing, since the text is not empty; ConvertScoreTexts is what refuses it,
    // as the " " case in the next test shows.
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
        // The number of values is checked only for accepted lists; what a refused list leaves in
        // values is not laid down here.
        if (!c.badRow) {
            EXPECT_EQ(converted.values.size(), size_t(c.texts.size()));
        }
    }
    EXPECT_EQ(ConvertScoreTexts({QStringLiteral("1.5"), QStringLiteral("-2")}).values,
              (std::vector<double>{1.5, -2}));
    // The same kind of text changes its meaning with the separator: under a comma "2,5" is 2.5,
    // while "2.5", accepted above, is refused in row 0.
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(ConvertScoreTexts({QStringLiteral("2,5")}).values, std::vector<double>{2.5});
    EXPECT_EQ(ConvertScoreTexts({QStringLiteral("2.5")}).badRow, 0);
    EXPECT_EQ(NotANumberMessage(1, QStringLiteral("-")),
              QStringLiteral("The score in row 2, \"-\", is not a number.  Please correct it "
                             "before the data are accepted."));
}

// A refusal quotes 64 characters of a score at most, "..." marking a text
// cut short.
TEST(DataCheck, TheMessagesQuoteTheFirstSixtyFourCharactersOfALongScore)
{
    // Eight times eight characters make exactly 64. With ",5" added the text has 66 and is cut,
    // while the 64 alone are quoted whole without the dots, which pins the limit from both sides.
    const QString longest = QStringLiteral("12345678").repeated(8);
    EXPECT_EQ(NotANumberMessage(0, longest + QStringLiteral(",5")),
              QStringLiteral("The score in row 1, \"") + longest
                  + QStringLiteral("...\", is not a number.  Please correct it before the data are accepted."));
    EXPECT_EQ(NotANumberMessage(0, longest),
              QStringLiteral("The score in row 1, \"") + longest
                  + QStringLiteral("\", is not a number.  Please correct it before the data are accepted."));
    // The score has 81 characters, of which the 1 and 63 zeros are quoted. Only the start of the
    // message is compared, as its full wording is checked in the range test above.
    EXPECT_TRUE(OutOfRangeMessage(0, QStringLiteral("1") + QString(80, u'0'))
                    .startsWith(QStringLiteral("The score in row 1, \"1") + QString(63, u'0')
                                + QStringLiteral("...\", is beyond the range of scores (")));
}

TEST(DataCheck, TheRangeSpansTheScores)
{
    // Both extremes lie inside the list, so taking the first and last scores would not pass.
    const ScoreRange range = RangeOf({4, -2, 9.5, 0});
    EXPECT_EQ(range.smallest, -2);
    EXPECT_EQ(range.largest, 9.5);
}

TEST(DataCheck, TheOutlierBandUsesTheScreeningsOwnCounts)
{
    // N = 6, m = 4; between the extremes 11, 12, 13, 14: sum 50, squares 630.
    // Mean 50 / 4 = 12.5; variance (4 x 630 - 2500) / (16 - 1) = 4/3.
    const auto band = OutlierBandOf({10, 11, 12, 13, 14, 100});
    ASSERT_TRUE(band.has_value());
    // The SD is about 1.1547, so the band runs from about 7.88 to 17.12.
    const double sd = std::sqrt(4.0 / 3.0);
    EXPECT_NEAR(band->lower, 12.5 - 4 * sd, 1e-5);  // bounds in single precision
    EXPECT_NEAR(band->upper, 12.5 + 4 * sd, 1e-5);
    EXPECT_FALSE(band->contains(100));
    // The smallest score was left out of the mean and variance, yet it is still judged against the
    // band and lies within it.
    EXPECT_TRUE(band->contains(10));
}

TEST(DataCheck, AllEqualScoresAreScreenedAgainstAUnitSpreadAboutZero)
{
    // Nothing lies between the extremes: sum 0, variance 0 taken as SD 1,
    // so the band is -4 to 4 and a score of 50 is questioned.
    const auto band = OutlierBandOf({50, 50, 50, 50});
    ASSERT_TRUE(band.has_value());
    // Compared exactly, since a mean of 0 and an SD of 1 give whole bounds without rounding.
    EXPECT_EQ(band->lower, -4.0);
    EXPECT_EQ(band->upper, 4.0);
    EXPECT_FALSE(band->contains(50));
}

TEST(DataCheck, TooFewScoresGiveNoBand)
{
    EXPECT_FALSE(OutlierBandOf({1, 2, 3}).has_value());  // m = 1: m^2 - 1 = 0
    // With a single score m = 1 - 2 = -1, and m^2 - 1 is again 0.
    EXPECT_FALSE(OutlierBandOf({7}).has_value());
}

TEST(DataCheck, TheOutlierBandCanDivideByMTimesMLessOne)
{
    // The data above: m = 4, sum 50, squares 630; variance
    // (4 x 630 - 2500) / (4 x 3) = 5/3.
    const auto band = OutlierBandOf({10, 11, 12, 13, 14, 100}, OutlierDivisor::ProductWithOneLess);
    ASSERT_TRUE(band.has_value());
    // The smaller divisor, 12 in place of 15, gives an SD of about 1.291 and a wider band, from
    // about 7.34 to 17.66. The difference is far above the tolerance of 1e-5, so the two divisors
    // cannot be mistaken for each other.
    const double sd = std::sqrt(5.0 / 3.0);
    EXPECT_NEAR(band->lower, 12.5 - 4 * sd, 1e-5);
    EXPECT_NEAR(band->upper, 12.5 + 4 * sd, 1e-5);
}
