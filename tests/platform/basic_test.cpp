// Text and number conversions against hand-written expectations.
//
// The expected texts follow the conversion rules written out by hand, not the
// code: a number is first written with 15 significant digits, trailing zeros
// dropped, in exponent form ("E", sign, at least two digits) when its power of
// ten is below -4 or 15 and up (the C rule for "%.15G"). Str then drops the
// zero before the point and puts a blank before non-negative numbers; CStr
// keeps the zero and uses the current separator. Rounding cases are worked on
// the written decimal digits, as a person rounds "2.345".

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Every test starts and ends with "." as the separator, whatever the locale.
class Conversions : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(QLatin1Char('.')); }
    void TearDown() override { setDecimalSeparator(QLatin1Char('.')); }
};

struct TextCase {
    double value;
    const char* text;
};

struct NumberCase {
    const char* text;
    double value;
};

struct ErrorCase {
    const char* text;
    int number;
};

std::string str(const QString& text)
{
    return text.toStdString();
}

// Expects `call` to throw BasicError with the given number.
template <typename Call>
void expectBasicError(Call call, int number)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected error " << number;
    } catch (const BasicError& error) {
        EXPECT_EQ(error.number(), number);
    }
}

TEST_F(Conversions, StrPutsBlankBeforeNonNegativeAndDropsLeadingZero)
{
    const TextCase cases[] = {
        {3, " 3"},
        {-3, "-3"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {0, " 0"},
        {-0.0, " 0"},                       // negative zero has no sign in text
        {123.456, " 123.456"},
        {1.0 / 3.0, " .333333333333333"},   // 15 significant digits
        {0.0001, " .0001"},                 // power -4: still plain
        {1e-5, " 1E-05"},                   // power -5: exponent form
        {-1.5e-7, "-1.5E-07"},
        {123456789012345.0, " 123456789012345"},  // power 14: plain
        {1e15, " 1E+15"},                   // power 15: exponent form
        {-2.5e20, "-2.5E+20"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str(Str(c.value)), c.text);
    }
    EXPECT_EQ(str(Str(7)), " 7");
    EXPECT_EQ(str(Str(-7)), "-7");
    EXPECT_EQ(str(Str(0)), " 0");
    EXPECT_EQ(str(Str(std::int64_t(40000))), " 40000");
}

TEST_F(Conversions, StrAlwaysWritesPoint)
{
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(str(Str(0.5)), " .5");
    EXPECT_EQ(str(Str(-2.75)), "-2.75");
}

TEST_F(Conversions, CStrGivesFifteenSignificantDigitsWithLeadingZero)
{
    const TextCase cases[] = {
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},      // 15th digit rounded
        {0.1 + 0.2, "0.3"},                    // binary noise lies past digit 15
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {123456789012345.0, "123456789012345"},
        {1.5e15, "1.5E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {-6.77777777777778, "-6.77777777777778"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str(CStr(c.value)), c.text);
    }
    EXPECT_EQ(str(CStr(42)), "42");
    EXPECT_EQ(str(CStr(-42)), "-42");
}

TEST_F(Conversions, CStrUsesCurrentSeparator)
{
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(str(CStr(0.5)), "0,5");
    EXPECT_EQ(str(CStr(1.5e-5)), "1,5E-05");
    EXPECT_EQ(str(CStr(12.0)), "12");
}

TEST_F(Conversions, ValReadsLeadingNumberWithPointOnly)
{
    const NumberCase cases[] = {
        {"12abc", 12},
        {"  12abc", 12},
        {" 1 2 3", 123},          // blanks ignored anywhere
        {"\t7\r\n", 7},
        {"  - 4", -4},
        {"-3.5", -3.5},
        {".5", 0.5},
        {".", 0},
        {"-", 0},
        {"1.2.3", 1.2},           // stops at the second point
        {"1,5", 1},               // a comma is never a decimal point here
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"1D2", 100},
        {"12e", 12},              // exponent without digits is not read
        {"&H1F", 31},
        {"&hff", 255},
        {"&O17", 15},
        {"&H1G", 1},              // stops at the first non-hex digit
        {"", 0},
        {"abc", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value);
    }
}

TEST_F(Conversions, ValOfALongHexOrOctalNumberStopsAtTheLargestInteger)
{
    // 2^63 - 1 = 9223372036854775807, the largest 64-bit integer: numbers
    // written beyond it stay there instead of wrapping round to negatives.
    const double largest = 9223372036854775807.0;
    const NumberCase cases[] = {
        {"&H7FFFFFFFFFFFFFFF", largest},
        {"&HFFFFFFFFFFFFFFFF", largest},
        {"&H10000000000000000000000000000", largest},
        {"&O777777777777777777777", largest},
        {"&O7777777777777777777777777777", largest},
        {"&H7FFFFFFFFFFFF", 2251799813685247.0},  // 2^51 - 1
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value);
    }
}

TEST_F(Conversions, NonFiniteValuesHaveNoNumberText)
{
    for (double value : {std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Str(value), QString());
        EXPECT_EQ(CStr(value), QString());
        EXPECT_EQ(FixedText(value, 2), QString());
        EXPECT_EQ(PlainText(value), QString());
        EXPECT_FALSE(std::isfinite(RoundHalfUp(value, 2)));
    }
}

TEST_F(Conversions, ValIgnoresSeparatorSetting)
{
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1,5")), 1.0);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1.5")), 1.5);
}

TEST_F(Conversions, CDblReadsWholeTextWithCurrentSeparator)
{
    const NumberCase cases[] = {
        {"3", 3},
        {" 2.5 ", 2.5},
        {"\t-.5", -0.5},
        {"+4", 4},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {"2D1", 20},
        {"1e-400", 0},            // underflow reads as zero, no error
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(CDbl(QString::fromLatin1(c.text)), c.value);
    }
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("-2,5E+1")), -25.0);
    expectBasicError([] { CDbl(QStringLiteral("1.5")); }, BasicError::TypeMismatch);
}

TEST_F(Conversions, CDblRefusesNonNumbersAndOverflow)
{
    const std::string longNumber(400, '9');  // 10^400 written out: beyond a double
    const ErrorCase cases[] = {
        {"abc", 13},
        {"", 13},
        {"   ", 13},
        {".", 13},
        {"-", 13},
        {"1.2.3", 13},
        {"1,5", 13},              // "," is not the separator in force
        {"12abc", 13},
        {"1e", 13},
        {"1 2", 13},
        {"1e999", 6},
        {"-1e999", 6},
        {"0.001e312", 6},       // 1e309
        {longNumber.c_str(), 6},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        expectBasicError([&] { CDbl(QString::fromLatin1(c.text)); }, c.number);
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(c.text)));
    }
    EXPECT_TRUE(IsNumeric(QStringLiteral(" 2.5")));
}

TEST_F(Conversions, ValOverflowIsError6)
{
    expectBasicError([] { Val(QStringLiteral("1e999")); }, BasicError::Overflow);
    expectBasicError([] { Val(QString(400, QLatin1Char('9'))); }, BasicError::Overflow);
}

// For number boxes with a range of their own: beyond the double range the
// infinity of the number's sign, anything else as Val reads it.
TEST_F(Conversions, ValOrInfinityReadsAnOverflowAsTheInfinityOfItsSign)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ValOrInfinity(QStringLiteral("1e999")), infinity);
    EXPECT_EQ(ValOrInfinity(QString(400, QLatin1Char('9'))), infinity);
    EXPECT_EQ(ValOrInfinity(QStringLiteral(" - 1e999")), -infinity);
    EXPECT_EQ(ValOrInfinity(QStringLiteral("1e-999")), 0.0);
    EXPECT_EQ(ValOrInfinity(QStringLiteral("2.5x")), 2.5);
    EXPECT_EQ(ValOrInfinity(QStringLiteral("&H10")), 16.0);
    EXPECT_EQ(ValOrInfinity(QStringLiteral("abc")), 0.0);
}

TEST_F(Conversions, CIntRoundsHalfToEvenInSixteenBits)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {1.4, 1}, {1.6, 2}, {-1.6, -2},
        {32767.4, 32767}, {-32768.5, -32768}, {-32768.4, -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CInt(c.value), c.expected);
    }
    for (double value : {32767.5, 32768.0, -32768.6, 40000.0, std::nan("")}) {
        SCOPED_TRACE(value);
        expectBasicError([=] { CInt(value); }, BasicError::Overflow);
    }
    EXPECT_EQ(CInt(QStringLiteral(" 2.5")), 2);
    expectBasicError([] { CInt(QStringLiteral("abc")); }, BasicError::TypeMismatch);
    expectBasicError([] { CInt(QStringLiteral("40000")); }, BasicError::Overflow);
}

TEST_F(Conversions, CLngRoundsHalfToEvenInThirtyTwoBits)
{
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(40000.5), 40000);
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    expectBasicError([] { CLng(2147483647.5); }, BasicError::Overflow);
    expectBasicError([] { CLng(-2147483649.0); }, BasicError::Overflow);
    EXPECT_EQ(CLng(QStringLiteral("70000")), 70000);
}

TEST_F(Conversions, IntFloorsAndFixTruncates)
{
    const struct {
        double value, floor, trunc;
    } cases[] = {
        {2.7, 2, 2}, {-2.5, -3, -2}, {-2.0, -2, -2}, {-0.5, -1, 0}, {0.0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Int(c.value), c.floor);
        EXPECT_EQ(Fix(c.value), c.trunc);
    }
}

TEST_F(Conversions, RoundToShownDigitsKeepsFifteenSignificantDigits)
{
    // Expected values are the 15-digit decimals written out by hand; the
    // first three differ from the unrounded double.
    const struct {
        double value;
        double expected;
    } cases[] = {
        {1.0 / 3.0, 0.333333333333333},
        {2.0 / 3.0, 0.666666666666667},
        {0.1 + 0.2, 0.3},
        {123456789.123456789, 123456789.123457},
        {-98765.4321, -98765.4321},
        {12.0, 12.0},
        {1e-300 / 3.0, 3.33333333333333e-301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToShownDigits(c.value), c.expected);
    }
    EXPECT_FALSE(std::signbit(RoundToShownDigits(-0.0)));
    EXPECT_TRUE(std::isinf(RoundToShownDigits(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(RoundToShownDigits(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundToShownDigits(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
}

TEST_F(Conversions, StrAndShownNumberGiveTheTextAndTheNumberItShows)
{
    // Texts and 15-digit decimals written out by hand.
    const struct {
        double value;
        const char* text;
        double number;
    } cases[] = {
        {1.0 / 3.0, " .333333333333333", 0.333333333333333},
        {-2.0 / 3.0, "-.666666666666667", -0.666666666666667},
        {123456789.123456789, " 123456789.123457", 123456789.123457},
        {12.0, " 12", 12.0},
        {1e-300 / 3.0, " 3.33333333333333E-301", 3.33333333333333e-301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const ShownText shown = StrAndShownNumber(c.value);
        EXPECT_EQ(shown.text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.number, c.number);
    }
    EXPECT_TRUE(StrAndShownNumber(std::numeric_limits<double>::quiet_NaN()).text.isEmpty());
}

TEST_F(Conversions, RoundHalfUpWorksOnWrittenDecimals)
{
    // Worked on the decimal text: a trailing exact 5 goes up toward +infinity.
    // Plain binary arithmetic would give 1.00, -2.35 and 2.67 for the first three.
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {1.005, 2, 1.01},
        {-2.345, 2, -2.34},
        {2.675, 2, 2.68},
        {-2.3451, 2, -2.35},      // beyond the half: away from zero
        {2.5, 0, 3},
        {-2.5, 0, -2},
        {0.0005, 3, 0.001},
        {99.999, 2, 100},
        {1.23456, 4, 1.2346},
        {-0.004, 2, 0},
        {-0.005, 2, 0},
        {-0.006, 2, -0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.value, c.decimals), c.expected);
    }
}

TEST_F(Conversions, FixedTextRoundsHalfAwayFromZero)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-2.345, 2, "-2.35"},
        {2.345, 2, "2.35"},
        {1.005, 2, "1.01"},
        {3, 2, "3.00"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {-0.004, 2, "0.00"},      // no "-0.00"
        {9.995, 2, "10.00"},
        {0.125, 1, "0.1"},
        {1234.5678, 3, "1234.568"},
        {0.00004, 4, "0.0000"},
        {0.00005, 4, "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str(FixedText(c.value, c.decimals)), c.text);
    }
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(str(FixedText(2.5, 2)), "2,50");
}

TEST_F(Conversions, PlainTextAvoidsExponentInOrdinaryRange)
{
    const TextCase cases[] = {
        {0.5, "0.5"},
        {1e-5, "0.00001"},
        {1.5e-10, "0.00000000015"},
        {123456.789, "123456.789"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {100, "100"},
        {0, "0"},
        {1e15, "1E+15"},           // outside 1e-15 .. 1e15: as CStr
        {1e-16, "1E-16"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str(PlainText(c.value)), c.text);
    }
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(str(PlainText(0.25)), "0,25");
}

TEST_F(Conversions, SeparatorIsKeptForTheProcess)
{
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(decimalSeparator(), QLatin1Char('.'));
}

// Error numbers and texts as the handlers expect them.
TEST(BasicErrorNumbers, CarryNumberAndStandardText)
{
    const BasicError overflow(BasicError::Overflow);
    EXPECT_EQ(overflow.number(), 6);
    EXPECT_EQ(str(overflow.description()), "Overflow");
    EXPECT_EQ(str(BasicError(13).description()), "Type mismatch");
    EXPECT_EQ(str(BasicError(53, QStringLiteral("No such file")).description()), "No such file");
    EXPECT_EQ(BasicError(BasicError::CancelError).number(), 32755);
}

TEST(BasicErrorNumbers, MapsErrnoToWindowsNumbers)
{
    const struct {
        int errnoValue, number;
    } cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {ENOSPC, 61}, {EACCES, 75}, {EIO, 71},
        {EROFS, 70},  // a disk mounted read-only: Windows' write-protected disk
        {ELOOP, 75},  // a path through a loop of links
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(BasicError::fromErrno(c.errnoValue), c.number);
    }
}

}  // namespace
