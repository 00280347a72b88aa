// Tukey's HSD table: pair order, labels, the statistic sqrt(2F) worked by
// hand, marks and footnotes, and the largest design.

#include "programs/darrowin/engine/tukeytable.h"

#include "onewaydata.h"

#include "platform/basicerror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace darrowin;

TukeyInput inputOf(std::vector<double> means, std::vector<int> sizes, double msWithin, int dfWithin)
{
    TukeyInput input;
    input.means = std::move(means);
    input.sizes = std::move(sizes);
    input.msWithin = msWithin;
    input.dfWithin = dfWithin;
    return input;
}

TEST(TukeyTable, ListsThePairsOfFiveGroupsInOrder)
{
    const TukeyTable t = ComputeTukeyTable(inputOf({1, 2, 3, 4, 5}, {4, 4, 4, 4, 4}, 1.0, 15));
    const std::pair<int, int> order[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                                         {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
    ASSERT_EQ(t.rows.size(), 10u);
    for (size_t r = 0; r < 10; ++r) {
        EXPECT_EQ(t.rows[r].first, order[r].first);
        EXPECT_EQ(t.rows[r].second, order[r].second);
    }
    EXPECT_EQ(t.pairLabel(0), " 1 vs 2");
    EXPECT_EQ(TukeyHeader(0), "Comparison");
    EXPECT_EQ(TukeyHeader(1), "Sqrt(2F)");
}

// Equal n: sqrt(2F) = |M_i - M_j| / sqrt(MSW / n), the studentized range
// of the pair. Unequal n (Tukey-Kramer): |M_i - M_j| / sqrt(MSW (1/n_i +
// 1/n_j) / 2).
TEST(TukeyTable, StatisticIsTheStudentizedDifferenceOfThePair)
{
    const TukeyTable t = ComputeTukeyTable(inputOf({10, 12, 15}, {4, 4, 9}, 4.0, 14));
    EXPECT_NEAR(t.rows[0].value, 2.0 / std::sqrt(4.0 / 4), 1e-12);                        // 2
    EXPECT_NEAR(t.rows[1].value, 5.0 / std::sqrt(4.0 * (1.0 / 4 + 1.0 / 9) / 2), 1e-12);  // 5.883
    EXPECT_NEAR(t.rows[2].value, 3.0 / std::sqrt(4.0 * (1.0 / 4 + 1.0 / 9) / 2), 1e-12);  // 3.530
    EXPECT_NEAR(t.rows[0].f, 2.0, 1e-12) << "F = 4 x 16 / (8 x 4)";
}

// q(.95; 3, 10) = 3.87677675 and q(.99; 3, 10) = 5.27016154 (R's qtukey,
// tests/fixtures/distributions/studentized_range_quantile.tsv; mpmath's
// double integration gives the same). A search that stops within .005 of
// the probability finds 3.8793 and 5.2012 instead. The pair at 5.24 lies
// between the two .99 points and 3.878 between the two .95 points: both
// are marked at .05, and no pair at .01.
TEST(TukeyTable, MarksFollowTheExactPoints)
{
    // Groups of 4 with MSW 1 on 10 df: sqrt(2F) = 2 |d|.
    const TukeyTable t = ComputeTukeyTable(inputOf({0.0, 2.62, 2.62 - 1.939}, {4, 4, 4}, 1.0, 10));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_NEAR(t.q01, 5.270161537, 1e-8);
    EXPECT_NEAR(t.q05, 3.876776746, 1e-8);
    EXPECT_NEAR(t.rows[0].value, 5.24, 1e-12);
    EXPECT_EQ(t.rows[0].mark, TukeyMark::At05);
    EXPECT_NEAR(t.rows[2].value, 3.878, 1e-12);
    EXPECT_EQ(t.rows[2].mark, TukeyMark::At05);
    EXPECT_EQ(t.valueText(0), "5.24 *");
    EXPECT_EQ(t.valueText(2), "3.88 *");
    EXPECT_EQ(t.footnotes, (std::vector<QString>{" * Significant at .05 level"}));
}

TEST(TukeyTable, MarksAndFootnotesOfBothLevels)
{
    // Groups of 5 with MSW 1 on 12 df: sqrt(2F) = |d| sqrt(5); printed
    // tables give q(.95; 3, 12) = 3.77 and q(.99; 3, 12) = 5.05.
    const TukeyTable t = ComputeTukeyTable(inputOf({0.0, 1.0, 4.0}, {5, 5, 5}, 1.0, 12));
    // sqrt(2F) = |d| sqrt(5): 2.24, 8.94, 6.71.
    EXPECT_EQ(t.valueText(0), "2.24   ");
    EXPECT_EQ(t.valueText(1), "8.94 **");
    EXPECT_EQ(t.valueText(2), "6.71 **");
    EXPECT_EQ(t.footnotes, (std::vector<QString>{"** Significant at .01 level"}));

    const TukeyTable both = ComputeTukeyTable(inputOf({0.0, 1.9, 4.0}, {5, 5, 5}, 1.0, 12));
    // 4.25 (at .05 only), 8.94, 4.70 (at .05 only).
    EXPECT_EQ(both.valueText(0), "4.25 * ");
    EXPECT_EQ(both.valueText(1), "8.94 **");
    EXPECT_EQ(both.footnotes,
              (std::vector<QString>{" * Significant at .05 level", "** Significant at .01 level"}));

    const TukeyTable only05 = ComputeTukeyTable(inputOf({0.0, 0.5, 1.9}, {5, 5, 5}, 1.0, 12));
    // 1.12, 4.25, 3.13.
    EXPECT_EQ(only05.valueText(0), "1.12  ");
    EXPECT_EQ(only05.valueText(1), "4.25 *");
    EXPECT_EQ(only05.footnotes, (std::vector<QString>{" * Significant at .05 level"}));

    const TukeyTable none = ComputeTukeyTable(inputOf({0.0, 0.5, 1.0}, {5, 5, 5}, 1.0, 12));
    EXPECT_EQ(none.valueText(0), "1.12");
    EXPECT_TRUE(none.footnotes.empty());
}

TEST(TukeyTable, BoundIsStrict)
{
    // A pair exactly at q.95 is not significant: sqrt(2F) = 2 |d| with
    // n = 4 and MSW 1, and F = q^2 / 2 to the last bit.
    const TukeyInput probe = inputOf({0, 1, 2}, {4, 4, 4}, 1.0, 9);
    const double q05 = ComputeTukeyTable(probe).q05;
    const TukeyTable t = ComputeTukeyTable(inputOf({0, q05 / 2, 100}, {4, 4, 4}, 1.0, 9));
    EXPECT_DOUBLE_EQ(t.rows[0].value, q05);
    EXPECT_EQ(t.rows[0].mark, TukeyMark::None);
}

TEST(TukeyTable, ValueBelowOneHundredthSwitchesToThreeDecimalsFromItsRowOn)
{
    // Four groups of 4, MSW 1: sqrt(2F) = 2 |d|. Row 3 (1-4) is .005.
    const TukeyTable t = ComputeTukeyTable(inputOf({0.0, 0.25, 0.75, 0.0025}, {4, 4, 4, 4}, 1.0, 4));
    EXPECT_EQ(t.valueText(0), ".50");
    EXPECT_EQ(t.valueText(1), "1.50");
    EXPECT_EQ(t.valueText(2), ".005");
    EXPECT_EQ(t.valueText(3), "1.000");  // 2-3
    EXPECT_EQ(t.valueText(4), ".495");   // 2-4
    EXPECT_EQ(t.valueText(5), "1.495");  // 3-4
    EXPECT_EQ(t.tableDecimals, 3);
}

TEST(TukeyTable, EqualMeansShowZeroWithThreeDecimals)
{
    const TukeyTable t = ComputeTukeyTable(inputOf({3, 3, 8}, {3, 3, 3}, 2.0, 6));
    EXPECT_EQ(t.valueText(0).left(5), "0.000") << "a one-character text takes .000";
}

// Groups of 4 with MSW 1, so sqrt(2F) = 2 |d| for means d apart; the
// bounds worked from the longest texts by hand.
struct BoundCase {
    std::vector<double> means;
    const char* bound;
    const char* longest;
};
const BoundCase kBoundCases[] = {
    // 29.39 for 1-3 and 26.39 for 2-3 beyond the .99 point of three means.
    {{0, 1.5, 14.695}, "00.00 **", "29.39 **"},
    // .50, 1.50 at two decimals, then .005, 1.000, .495 and 1.495 at three,
    // none marked: the zero before the point counted.
    {{0.0, 0.25, 0.75, 0.0025}, "0.000", "1.495"},
    // .50 at two decimals, then .005 and 2000 at three, written "2000".
    {{0.0, 0.25, 0.0025, 1000}, "0000.000 **", "1999.995 **"},
    // 2E+07 in the exponent form.
    {{0.0, 1e7, 1e7 + 1}, "0.000000E+000 **", "2E+07 **"},
};

// The bound on a table's value texts holds each of them character for
// character: no text has more digits, more of any other character, or more
// marks and blanks, a star standing for a blank; the longest text has as
// many digits as the bound, where the bound is not the exponent form's.
TEST(TukeyTable, ValueTextBoundHoldsEveryValueText)
{
    for (const BoundCase& c : kBoundCases) {
        SCOPED_TRACE(c.bound);
        const TukeyTable t = ComputeTukeyTable(inputOf(c.means, std::vector<int>(c.means.size(), 4), 1.0, 12));
        const QString bound = t.valueTextBound();
        EXPECT_EQ(bound, c.bound);
        const auto count = [](const QString& text, auto which) {
            return std::count_if(text.begin(), text.end(), which);
        };
        const auto isDigit = [](QChar ch) { return ch.isDigit(); };
        bool longestSeen = false;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const QString text = t.valueText(r);
            SCOPED_TRACE(text.toStdString());
            longestSeen = longestSeen || text == QLatin1String(c.longest);
            EXPECT_LE(count(text, isDigit), count(bound, isDigit));
            EXPECT_LE(text.count(QLatin1Char('*')), bound.count(QLatin1Char('*')));
            EXPECT_LE(text.count(QLatin1Char('*')) + text.count(QLatin1Char(' ')),
                      bound.count(QLatin1Char('*')) + bound.count(QLatin1Char(' ')));
            for (const QChar ch : text) {
                if (!ch.isDigit() && ch != QLatin1Char(' ') && ch != QLatin1Char('*')) {
                    EXPECT_LE(text.count(ch), bound.count(ch)) << "'" << ch.toLatin1() << "'";
                }
            }
        }
        EXPECT_TRUE(longestSeen) << c.longest;
        if (!bound.contains(QLatin1Char('E'))) {
            EXPECT_EQ(count(QString::fromLatin1(c.longest), isDigit), count(bound, isDigit));
        }
    }
}

TEST(TukeyTable, LabelsWithNamesAndNumbers)
{
    TukeyInput named = inputOf({1, 2, 3}, {3, 3, 3}, 1.0, 6);
    named.useGroupLabels = true;
    named.names = {"A", "Control", "B"};
    const TukeyTable t = ComputeTukeyTable(named);
    EXPECT_EQ(t.pairLabel(0), " A vs Control");
    EXPECT_EQ(t.pairLabelWidth, 14);
    EXPECT_EQ(t.pairLabel(1), " A vs B");

    named.names = {"A", "B", "C"};
    EXPECT_EQ(ComputeTukeyTable(named).pairLabelWidth, 10) << "7-character labels leave it at 10";

    std::vector<double> means(12, 0.0);
    const TukeyTable numbered = ComputeTukeyTable(inputOf(means, std::vector<int>(12, 2), 1.0, 12));
    EXPECT_EQ(numbered.pairLabel(numbered.rows.size() - 1), " 11 vs 12");
    EXPECT_EQ(numbered.pairLabelWidth, 10);
}

// 300 groups give 44850 pairs, beyond the 32767 a 16-bit counter holds.
TEST(TukeyTable, ThreeHundredGroupsGive44850Pairs)
{
    std::vector<double> means(300);
    for (size_t j = 0; j < means.size(); ++j)
        means[j] = 0.01 * double(j);
    const TukeyTable t = ComputeTukeyTable(inputOf(means, std::vector<int>(300, 50), 1.0, 14700));
    ASSERT_EQ(t.rows.size(), 44850u);
    // Row 32768, the first a 16-bit counter cannot number, is the pair 145-153.
    EXPECT_EQ(t.rows[32767].first, 145);
    EXPECT_EQ(t.rows[32767].second, 153);
    EXPECT_EQ(t.pairLabel(t.rows.size() - 1), " 299 vs 300");
    EXPECT_NEAR(t.rows.back().value, 0.01 * std::sqrt(50.0), 1e-12) << "|d| sqrt(n)";
    EXPECT_NEAR(t.rows[298].value, 2.99 * std::sqrt(50.0), 1e-12) << "pair 1-300";
}

// From the scores: 4, 5 and 6 decimal scores, MSW .919 on 12 df.
// sqrt(2F) from exact fractions of the scores (Python): 6.8172, 4.0756 and
// 11.8968; published tables give q(.95; 3, 12) = 3.77 and q(.99) = 5.05.
TEST(TukeyTable, FromTheScoresOfAOneWayAnalysis)
{
    const GroupStatistics s = ComputeGroupStatistics(testdata::threeUnequalGroups());
    const TukeyTable t = ComputeTukeyTable(TukeyInputOf(s, ComputeOneWayAnova(s, OneWayOptions{})));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_NEAR(t.rows[0].value, 6.817201261230, 1e-9);
    EXPECT_NEAR(t.rows[1].value, 4.075574411730, 1e-9);
    EXPECT_NEAR(t.rows[2].value, 11.896832128667, 1e-9);
    EXPECT_EQ(t.valueText(0), "6.82 **");
    EXPECT_EQ(t.valueText(1), "4.08 * ");
    EXPECT_EQ(t.valueText(2), "11.90 **");
    // Within the quantile routine's accuracy (1.5% at .99 for 10 df and more).
    EXPECT_NEAR(t.q05 / 3.77, 1.0, 0.015);
    EXPECT_NEAR(t.q01 / 5.05, 1.0, 0.015);
}

TEST(TukeyTable, RefusesInputTheCallerMustRuleOut)
{
    EXPECT_THROW(ComputeTukeyTable(inputOf({1}, {3}, 1.0, 2)), BasicError);
    EXPECT_THROW(ComputeTukeyTable(inputOf({1, 2, 3}, {3, 3}, 1.0, 6)), BasicError);
    EXPECT_THROW(ComputeTukeyTable(inputOf({1, 2, 3}, {3, 3, 3}, 0.0, 6)), BasicError);
    TukeyInput unnamed = inputOf({1, 2, 3}, {3, 3, 3}, 1.0, 6);
    unnamed.useGroupLabels = true;
    unnamed.names = {"A", "B"};
    EXPECT_THROW(ComputeTukeyTable(unnamed), BasicError);
}

}  // namespace
