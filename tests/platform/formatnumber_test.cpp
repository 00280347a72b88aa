// Fixed-decimal texts against hand-rounded values.
//
// Each expected text is the value rounded by hand at the N-th decimal on its
// written digits (an exact trailing 5 goes up, toward +infinity), written
// without trailing zeros and then padded to exactly N decimals. The p-value
// forms are checked on the value before rounding.

#include "platform/formatnumber.h"

#include "platform/basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The decimal separator is a setting shared by the whole process, so it is put to a point before a
// test and put back afterwards. Without TearDown, a test that sets a comma or a semicolon would
// change the texts that later tests in the same run expect.
class FormatNumberTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(QLatin1Char('.')); }
    void TearDown() override { setDecimalSeparator(QLatin1Char('.')); }
};

// One row of a table: the arguments of the call, the text it must give, and a note that goes into
// the failure message, since the rows share one EXPECT line and could not be told apart by line
// number.
struct FormatCase {
    double value;
    int decimals;
    bool isP;
    const char* text;
    const char* note;
};

// Converts to std::string so that EXPECT_EQ compares characters with the table's C strings and
// prints both sides readably on a failure. The result depends on the separator in force at the
// call.
std::string format(double value, int decimals, bool isP)
{
    return FormatNumber(value, decimals, isP).toStdString();
}

TEST_F(FormatNumberTest, WorkedExamplesWithPoint)
{
    // Rounding half up means adding a half and taking the floor: -2.346 at two decimals is -234.6
    // + 0.5 = -234.1, floor -235, so "-2.35". The p forms look at the unrounded value, so 0.9996
    // is neither below .001 nor equal to 1 and goes through ordinary rounding to "1.000", while 1
    // itself gives " 1. " with its two spaces.
    const FormatCase cases[] = {
        {12.3456, 2, false, "12.35", "third decimal 5 rounds up"},
        {3, 2, false, "3.00", "no decimals: separator and zeros appended"},
        {3.5, 2, false, "3.50", "padded to two decimals"},
        {1234.5678, 2, false, "1234.57", "third decimal 7 rounds up"},
        {-2.346, 2, false, "-2.35", "-2.346 lies below -2.345"},
        {0.04567, 3, true, "0.046", "leading zero kept"},
        {0.1, 3, true, "0.100", "padded to three decimals"},
        {0.0004, 3, true, "<.001", "p below .001"},
        {1, 3, true, " 1. ", "p of exactly 1"},
        {0.9996, 3, true, "1.000", "rounds to 1 but is not 1 before rounding"},
        {123.4, 3, false, "123.400", "padded to three decimals"},
        {1.23456, 4, false, "1.2346", "fifth decimal 5 rounds up"},
        {1.5, 4, false, "1.5000", "padded to four decimals"},
        {1e75, 2, false, "1E+75", "an exponent form is never padded"},
        {-2.5e20, 3, false, "-2.5E+20", "an exponent form is never padded"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(format(c.value, c.decimals, c.isP), c.text);
    }
}

TEST_F(FormatNumberTest, EdgeCases)
{
    // The rows sit on the borders between rules. -2.345 is -234.5 + 0.5 = -234, hence "-2.34",
    // where rounding away from zero would give "-2.35". The double nearest to 1.005 lies slightly
    // below it, so rounding the binary value would give "1.00"; "1.01" needs the decimal digits as
    // written. 0.0005 appears twice because only the p form stops it from rounding up to "0.001".
    const FormatCase cases[] = {
        {0, 3, true, "<.001", "p of exactly 0"},
        {-0.2, 3, true, "<.001", "negative p"},
        {0.0004, 2, true, "0.00", "isP with two decimals: no p forms"},
        {1, 2, true, "1.00", "isP with two decimals: no p forms"},
        {0.0005, 3, true, "<.001", "p form tested before rounding"},
        {0.0005, 3, false, "0.001", "not a p value: 0.0005 rounds up"},
        {0.001, 3, true, "0.001", "exactly .001 is not below it"},
        {99.999, 2, false, "100.00", "carry into a new digit"},
        {-2.345, 2, false, "-2.34", "exact half of a negative goes toward +infinity"},
        {1.005, 2, false, "1.01", "half up on the written digits"},
        {-0.004, 2, false, "0.00", "rounds to zero without a sign"},
        {1e-7, 4, false, "0.0000", "tiny value"},
        {2.25, 1, false, "2.3", "other N: rounded, not padded"},
        {3, 5, false, "3", "other N: rounded, not padded"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(format(c.value, c.decimals, c.isP), c.text);
    }
}

TEST_F(FormatNumberTest, NonFiniteValuesShowNothing)
{
    // Negative infinity is also below .001, so the test for a finite value has to come before the
    // p forms; otherwise the call with isP would give "<.001" instead of an empty text.
    for (double value : {std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(value);
        for (int decimals : {2, 3, 4})
            EXPECT_EQ(FormatNumber(value, decimals, false), QString());
        EXPECT_EQ(FormatNumber(value, 3, true), QString());
        EXPECT_EQ(FormatNumberNotZero(value, 2), QString());
    }
}

TEST_F(FormatNumberTest, CommaSeparator)
{
    // The separator has to reach the fixed p texts as well as the rounded digits: "<,001" and " 1,
    // " change along with "3,00".
    setDecimalSeparator(QLatin1Char(','));
    const FormatCase cases[] = {
        {3, 2, false, "3,00", "separator and zeros appended"},
        {0.0004, 3, true, "<,001", "p below .001"},
        {1, 3, true, " 1, ", "p of exactly 1"},
        {3.5, 2, false, "3,50", "padded"},
        {-2.346, 2, false, "-2,35", "rounded"},
        {0.04567, 3, true, "0,046", "leading zero kept"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(format(c.value, c.decimals, c.isP), c.text);
    }
}

TEST_F(FormatNumberTest, OtherSeparatorGivesNoPFormsAndNoPadding)
{
    setDecimalSeparator(QLatin1Char(';'));
    // With a separator that is neither point nor comma, the p branch gives an empty text and does
    // not fall back to the rounded number "0.000".
    EXPECT_EQ(format(0.0004, 3, true), "");
    EXPECT_EQ(format(0.0, 3, true), "");
    EXPECT_EQ(format(1, 3, true), "");
    // Padding works on the text. "3" holds no separator and stays as it is, while "3;5" already
    // has one and only lacks a digit, so it becomes "3;50".
    EXPECT_EQ(format(3, 2, false), "3");           // nothing appended
    EXPECT_EQ(format(3.5, 2, false), "3;50");      // digits padded after the separator
}

// The one-way programs' texts: rounded half up, held in single precision,
// seven significant digits without a zero before the point, and zeros
// added by the shape of the text. Expected texts are worked by hand from
// those rules; the rows include every example the rules were written with.
TEST_F(FormatNumberTest, ShortFormWorkedExamples)
{
    // Zeros depend on the length of the text and the place of its point, not on the value. At
    // three decimals ".5" is two characters long and becomes ".500", but "-.5" and "13.5" have
    // three or more and stay. 1234567.89 is held as a single, seven digits make it "1234568", and
    // with no point in it ".00" is added. 1.35e41 does not fit a single, whose largest value is
    // about 3.4E+38, so its digits come from the double.
    const FormatCase cases[] = {
        {13.5, 2, false, "13.50", "one decimal takes a zero"},
        {13.5, 3, false, "13.5", "one decimal, three characters or more: unchanged"},
        {12.25, 3, false, "12.250", "two decimals take a zero"},
        {6, 2, false, "6.00", "no point"},
        {6, 3, false, "6.000", "one character"},
        {123, 3, false, "123", "a whole number of three digits: unchanged"},
        {12, 3, false, "12.000", "two characters without a point"},
        {0.5, 3, false, ".500", "two characters from the point"},
        {2.25, 2, true, "2.25", "isP with two decimals: no p forms"},
        {0.5, 2, true, ".50", "no zero before the point"},
        {0.1, 3, true, ".100", "p padded"},
        {0.05, 3, true, ".050", "p padded"},
        {0.2513, 3, true, ".251", "rounded"},
        {0.9996, 3, true, "1.000", "rounds to 1 without being 1"},
        {1, 3, true, " 1. ", "p of exactly 1"},
        {0.0004, 3, true, "<.001", "p below .001"},
        {0.0004, 3, false, "0.000", "not a p value: 0 takes .000"},
        {1, 2, true, "1.00", "p forms only with three decimals"},
        {1234567.89, 2, false, "1234568.00", "single precision keeps seven digits"},
        {-0.5, 2, false, "-.50", "negative below 1"},
        {-0.5, 3, false, "-.5", "three characters with one decimal: unchanged"},
        {-2.345, 2, false, "-2.34", "an exact half goes toward +infinity"},
        {12345678, 2, false, "1.234568E+07", "exponent form from 1E+07; the point is not near the end"},
        {1e7, 2, false, "1E+07", "an exponent form is never padded: 1E+07.00 would read as part of the exponent"},
        {1e9, 3, false, "1E+09", "an exponent form is never padded"},
        {1.35e41, 2, false, "1.35E+41", "beyond the single range: the double in seven digits"},
        {-2.5e45, 3, false, "-2.5E+45", "beyond the single range, negative"},
        {0.00002, 5, false, "2E-05", "exponent form below 1E-04; five decimals take no zeros"},
        {0.0004, 4, false, ".0004", "other decimal counts: no zeros"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(FormatShortNumber(c.value, c.decimals, c.isP).toStdString(), c.text);
    }
}

TEST_F(FormatNumberTest, ShortFormAlwaysWritesAPoint)
{
    // A comma is set to show that the short form does not follow the setting: FormatNumber would
    // write "3,50" here.
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(FormatShortNumber(3.5, 2, false), "3.50");
    EXPECT_EQ(FormatShortNumber(0.0004, 3, true), "<.001");
    EXPECT_EQ(FormatShortNumberNotZero(0.0004, 2), ".0004");
}

TEST_F(FormatNumberTest, ShortFormNotZeroAddsDecimalsUntilTheValueShows)
{
    // A nonzero value that rounds to 0 is formatted again with two more decimals. 0.004 at 2 gives
    // 0, and at 4 it gives ".004", not ".0040", because four decimals take no zeros. 0.00004 at 5
    // survives rounding but lies below 1E-04, so it comes out in exponent form.
    EXPECT_EQ(FormatShortNumberNotZero(0.0004, 2), ".0004") << "0 at 2, retried at 4";
    EXPECT_EQ(FormatShortNumberNotZero(0.00004, 3), "4E-05") << "0 at 3, retried at 5";
    EXPECT_EQ(FormatShortNumberNotZero(0.004, 2), ".004") << "0 at 2, shows at 4 without zeros";
    EXPECT_EQ(FormatShortNumberNotZero(12.5, 2), "12.50");
    EXPECT_EQ(FormatShortNumberNotZero(0.0, 2), "0.00") << "zero itself is not retried";
    EXPECT_EQ(FormatShortNumberNotZero(std::nan(""), 2), "");
}

// The small programs' fixed-decimal texts, rounded half up by hand and
// padded by their rule: two decimals always; three only where the text has
// two, none or a single digit, so that 1.5, 12.5, 100, -.5 and the
// exponent form stay as they are.
TEST_F(FormatNumberTest, FormatDecimalsPadsOnlyTheShapesItsRuleNames)
{
    // Both counts are checked on the same value because their padding differs: 1.5 becomes "1.50"
    // at two decimals but stays "1.5" at three. The sign matters for exact halves: 0.125 is 12.5 +
    // 0.5 = 13, so ".13", while -0.125 is -12.5 + 0.5 = -12, so "-.12".
    const struct {
        double value;
        const char* two;
        const char* three;
    } cases[] = {
        {0, "0.00", "0.000"},          {0.0004, "0.00", "0.000"},     {0.0005, "0.00", ".001"},
        {0.05, ".05", ".050"},         {0.1, ".10", ".100"},          {0.125, ".13", ".125"},
        {-0.125, "-.12", "-.125"},     {0.25, ".25", ".250"},         {-0.25, "-.25", "-.250"},
        {0.5, ".50", ".500"},          {-0.5, "-.50", "-.5"},         {0.9994, "1.00", ".999"},
        {0.9996, "1.00", "1.000"},     {1, "1.00", "1.000"},          {-1, "-1.00", "-1.000"},
        {1.25, "1.25", "1.250"},       {1.5, "1.50", "1.5"},          {12, "12.00", "12.000"},
        {12.5, "12.50", "12.5"},       {100, "100.00", "100"},        {10000000, "1E+07", "1E+07"},
    };
    // The expected texts all have a point, so this comma would make the rows with a point fail if
    // FormatDecimals followed the setting.
    setDecimalSeparator(QLatin1Char(','));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatDecimals(c.value, 2).toStdString(), c.two);
        EXPECT_EQ(FormatDecimals(c.value, 3).toStdString(), c.three);
    }
    // Other counts round and are not padded.
    EXPECT_EQ(FormatDecimals(0.5, 1), ".5");
    EXPECT_EQ(FormatDecimals(7, 1), "7");
    // Half up gives 3; rounding halves to the even digit would give 2.
    EXPECT_EQ(FormatDecimals(2.5, 0), "3");
}

TEST_F(FormatNumberTest, SingleGeneralTextHasSevenDigitsAndNoLeadingZero)
{
    // Widened to double, 0.025f is about 0.0250000004. Seven significant digits cut that tail off,
    // which is why the text is short.
    EXPECT_EQ(SingleGeneralText(0.025f), ".025");
    EXPECT_EQ(SingleGeneralText(33.5), "33.5");
    EXPECT_EQ(SingleGeneralText(-0.25), "-.25");
    EXPECT_EQ(SingleGeneralText(1.0 / 3.0), ".3333333");
    // Zero keeps its only digit; the rule that drops a zero before the point must not leave an
    // empty text, which stands for a value that is not finite.
    EXPECT_EQ(SingleGeneralText(0), "0");
    EXPECT_EQ(SingleGeneralText(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
