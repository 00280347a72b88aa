// Tukey's HSD table: pair order, labels, the statistic sqrt(2F) worked by
// hand, marks and footnotes, and the largest design.

#include "programs/darrowin/engine/tukeytable.h"

#include "onewaydata.h"

#include "platform/basicerror.h"
#include "tests/support/qstringprint.h"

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

// Groups of 4 with MSW 1 on 12 df, so sqrt(2F) = 2 |d| for means d apart,
// marked beyond q(.95) = 3.77 and q(.99) = 5.05 for three means and 4.20
// and 5.50 for four (published tables). Each pair's text worked by hand:
// rounded half up to the table's decimals, kept to the seven significant
// digits of single precision with the zeros they end in dropped (a leading
// "0." as "."), then padded: at two decimals to two; at three, a text of
// two decimals gains a zero, one of one or two characters ".000" (".5"
// gains "00"), and any other stands as it is ("13.5", "2000"). The forms
// are the texts with every digit written "0".
struct FormCase {
    std::vector<double> means;
    std::vector<const char*> texts;  // the pairs' in order: 1-2, 1-3 ... 1-k, 2-3 ...
    std::vector<const char*> forms;
};
const FormCase kFormCases[] = {
    // 3.00, 29.39 and 26.39 at two decimals.
    {{0, 1.5, 14.695}, {"3.00   ", "29.39 **", "26.39 **"}, {"0.00   ", "00.00 **"}},
    // .50 and 1.50 at two decimals, then .005 at three and the rest with it;
    // none marked.
    {{0.0, 0.25, 0.75, 0.0025},
     {".50", "1.50", ".005", "1.000", ".495", "1.495"},
     {".00", "0.00", ".000", "0.000"}},
    // .50 at two decimals, then .005 at three: 2000 whole, 1999.5 with its
    // one decimal, 1999.995 with three.
    {{0.0, 0.25, 0.0025, 1000},
     {".50   ", ".005   ", "2000 **", ".495   ", "1999.5 **", "1999.995 **"},
     {".00   ", ".000   ", "0000 **", "0000.0 **", "0000.000 **"}},
    // 2E+07 in the exponent form, twice (20,000,002 in single precision is
    // 2.000000E+07).
    {{0.0, 1e7, 1e7 + 1}, {"2E+07 **", "2E+07 **", "2.00   "}, {"0E+00 **", "0.00   "}},
    // Past 100 at three decimals. .005 first; 43301 has no decimals, and
    // 43300.995 in single precision is 43300.996, seven digits 43301.00.
    {{0, 0.0025, 21650.5}, {".005   ", "43301 **", "43301 **"}, {".000   ", "00000 **"}},
    // 123456.8 and 123456.795 keep one decimal, 123456.8, of seven digits.
    {{0, 0.0025, 61728.4}, {".005   ", "123456.8 **", "123456.8 **"}, {".000   ", "000000.0 **"}},
    // 1234.5679 to 1234.568; 1235801.5679 and 1235801.5629 in single
    // precision 1235801.5625, seven digits 1235802; 1234567 whole: the
    // widest text is a thousand's, not the largest value's.
    {{0, 0.0025, 617.28395, 617900.78395},
     {".005   ", "1234.568 **", "1235802 **", "1234.563 **", "1235802 **", "1234567 **"},
     {".000   ", "0000.000 **", "0000000 **"}},
};

// The forms of a table's value texts are those of its pairs' texts, each
// once: no more digits, points or marks than some pair's text holds, so
// that the longest of them is as long as the longest text.
TEST(TukeyTable, ValueTextFormsAreThoseOfThePairsTexts)
{
    const auto longest = [](const QStringList& texts) {
        qsizetype most = 0;
        for (const QString& text : texts)
            most = std::max(most, text.size());
        return most;
    };
    for (const FormCase& c : kFormCases) {
        SCOPED_TRACE(c.texts[1]);
        const TukeyTable t = ComputeTukeyTable(inputOf(c.means, std::vector<int>(c.means.size(), 4), 1.0, 12));
        ASSERT_EQ(t.rows.size(), c.texts.size());
        QStringList texts;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            texts << c.texts[r];
            EXPECT_EQ(t.valueText(r), c.texts[r]) << "pair " << r + 1;
        }
        const std::vector<QString> made = t.valueTextForms();
        QStringList forms(made.begin(), made.end());
        QStringList expected(c.forms.begin(), c.forms.end());
        EXPECT_EQ(longest(forms), longest(texts)) << forms.join(" | ").toStdString();
        forms.sort();
        expected.sort();
        EXPECT_EQ(forms, expected);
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
