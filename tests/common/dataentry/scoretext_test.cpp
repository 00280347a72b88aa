// Score texts: what reads as a score, and the texts the grid writes.

#include "common/dataentry/scoretext.h"
#include "platform/basic.h"
#include "tests/support/separatorguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The 20 numbers of type Number nearest each power of ten from 10^from to
// 10^to on either side of it (those above with a minus sign), where a
// shortest decimal is most easily taken for the wrong decade.
template <typename Number>
void addPowerOfTenNeighbours(std::vector<Number>& numbers, int from, int to)
{
    for (int power = from; power <= to; ++power) {
        Number below = Number(std::pow(10.0, power)), above = below;
        for (int step = 0; step < 20; ++step) {
            numbers.push_back(below);
            numbers.push_back(-above);
            below = std::nextafter(below, Number(0));
            above = std::nextafter(above, std::numeric_limits<Number>::infinity());
        }
    }
}

// The numbers whose text `text` differs from the `reference` text, the
// first five reported by name.
template <typename Number, typename Text, typename Reference>
int countDifferentTexts(const std::vector<Number>& numbers, Text text, Reference reference)
{
    int wrong = 0;
    for (Number number : numbers) {
        if (text(number) == reference(number))
            continue;
        if (++wrong <= 5)
            ADD_FAILURE() << "number " << number << ": " << text(number).toStdString() << " where C gives "
                          << reference(number).toStdString();
    }
    return wrong;
}

}  // namespace

TEST(ScoreText, ReadsNumbersWithTheGivenSeparatorOnly)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    struct Case {
        const char* text;
        char separator;
        bool isNumber;
        double value;
    };
    // Values by reading the decimal digits by hand.
    const Case cases[] = {
        {"3.50", '.', true, 3.5},   {"-1.5", '.', true, -1.5}, {"+2", '.', true, 2},
        {".5", '.', true, 0.5},     {"1E3", '.', true, 1000},  {" 7 ", '.', true, 7},
        {"2,5", ',', true, 2.5},    {"2,5", '.', false, 0},    {"2.5", ',', false, 0},
        {"1,2,3", '.', false, 0},   {"-", '.', false, 0},      {".", '.', false, 0},
        {"", '.', false, 0},        {"   ", '.', false, 0},    {"NA", '.', false, 0},
        {"1e400", '.', false, 0},   {"--1", '.', false, 0},    {"1.2.3", '.', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -123;
        EXPECT_EQ(ReadNumber(QLatin1String(c.text), QLatin1Char(c.separator), value), c.isNumber);
        EXPECT_EQ(value, c.isNumber ? c.value : -123);
    }
}

TEST(ScoreText, SingleTextKeepsSevenSignificantDigits)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    // The nearest single-precision values written to seven digits by hand:
    // 1/3 is 0.3333333, 2/3 is 0.6666667, 123456789 is 1.234568E+08.
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3.5, "3.5"},         {0.25, "0.25"},        {1.0 / 3, "0.3333333"},
        {2.0 / 3, "0.6666667"}, {-12.0, "-12"},       {123456789.0, "1.234568E+08"},
        {1234567.0, "1234567"}, {0.0001, "0.0001"},   {0.00001, "1E-05"},
        {0.0, "0"},            {1.1, "1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SingleText(c.value), QLatin1String(c.text));
    }
    setDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(SingleText(3.5), QStringLiteral("3,5"));
}

// The seven-digit text of every kind of single: C's "%.7g" (with "E" for
// "e") is the reference. Random bit patterns over the whole range, every
// single on either side of each power of ten, and decimals of one to seven
// digits as a data file holds them.
TEST(ScoreText, SingleTextIsTheSevenDigitFormOfCsGeneralFormat)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    auto reference = [](float single) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.7g", double(single));
        QString text = QLatin1String(buffer);
        text.replace(QLatin1Char('e'), QLatin1Char('E'));
        return text;
    };
    std::vector<float> singles;
    std::mt19937 bits(20261215);
    while (singles.size() < 60000) {
        const std::uint32_t pattern = bits();
        float single = 0;
        std::memcpy(&single, &pattern, sizeof single);
        if (std::isfinite(single) && single != 0)
            singles.push_back(single);
    }
    addPowerOfTenNeighbours(singles, -37, 38);
    std::mt19937 decimals(7);
    for (int n = 0; n < 60000; ++n) {
        const int digits = 1 + int(decimals() % 7);
        const double mantissa = double(decimals() % 10000000) / std::pow(10.0, 7 - digits);
        singles.push_back(float(std::trunc(mantissa) * std::pow(10.0, int(decimals() % 16) - 8)));
    }
    EXPECT_EQ(countDifferentTexts(singles, [](float single) { return SingleText(single); }, reference), 0);
}

// A score read from a data file shows its seven-digit text where that text
// is the score itself, and its fifteen digits where it is not, so that a
// file opened and saved again keeps what it held. Expected texts by hand:
// 1/3 to seven digits is 0.3333333, which is not 1/3; 123456789 to seven
// digits is 1.234568E+08, which is 123456800.
TEST(ScoreText, AFileScoreShowsSevenDigitsOnlyWhereTheyAreTheScoreItself)
{
    SeparatorGuard guard;
    struct Case {
        double value;
        QChar separator;
        const char* text;
    };
    const QChar point = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    const Case cases[] = {
        {2.5, point, "2.5"},
        {0.1, point, "0.1"},
        {-12.0, point, "-12"},
        {0.0, point, "0"},
        {1234567.0, point, "1234567"},
        {0.00001, point, "1E-05"},
        {1.0 / 3, point, "0.333333333333333"},
        {123456789.0, point, "123456789"},
        {1234.5678, point, "1234.5678"},
        {2.5, comma, "2,5"},
        {1.0 / 3, comma, "0,333333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setDecimalSeparator(c.separator);
        EXPECT_EQ(FileScoreText(c.value), QLatin1String(c.text));
    }
}

namespace {

// A file score's text by C's formatting, the reference for the one below:
// "%.7G" of the single where strtod reads that text back as the value, else
// "%.15G" of the value; 0 for either zero, nothing beyond the singles.
QString referenceFileText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value) || std::fabs(value) > kLargestScore)
        return {};
    char single[48];
    std::snprintf(single, sizeof single, "%.7G", double(float(value)));
    if (float(value) == 0)
        std::strcpy(single, "0");
    if (std::strtod(single, nullptr) == value)
        return QLatin1String(single);
    char general[48];
    std::snprintf(general, sizeof general, "%.15G", value);
    return QLatin1String(general);
}

}  // namespace

// Awkward values and a sweep of every kind: decimals of one to sixteen
// digits as data files hold them, random bit patterns over the doubles,
// and every double on either side of each power of ten, each against C's
// formatting. Awkward texts by hand: 1e-320 is a subnormal double whose
// single is 0, so it shows its fifteen digits; 1e15 + 1 has sixteen digits,
// which "%.15G" rounds to 1E+15; -0 shows as 0; the largest single is
// exactly 3.4028234663852886e38, which seven digits do not give back.
TEST(ScoreText, AFileScoreTextIsCsSevenOrFifteenDigitForm)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    struct Case {
        double value;
        const char* text;
    };
    const Case awkward[] = {
        {1e-320, "9.99988867182683E-321"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {1e15 + 1, "1E+15"},
        {-0.0, "0"},
        {double(std::numeric_limits<float>::max()), "3.40282346638529E+38"},
        {523.47, "523.47"},
        {-0.0001, "-0.0001"},
        {1e7, "1E+07"},
        {12345678.0, "12345678"},
        {1e-5, "1E-05"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Case& c : awkward) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileScoreText(c.value), QLatin1String(c.text));
        EXPECT_EQ(referenceFileText(c.value), QLatin1String(c.text));
    }

    std::vector<double> values;
    std::mt19937_64 random(20261216);
    for (int n = 0; n < 25000; ++n) {
        const int digits = 1 + int(random() % 16);
        const double mantissa = double(random() % 10000000000000000ULL) / std::pow(10.0, 16 - digits);
        const double decimal = std::trunc(mantissa) * std::pow(10.0, int(random() % 24) - 12);
        values.push_back(n % 2 ? decimal : -decimal);
    }
    while (values.size() < 50000) {
        const std::uint64_t pattern = random();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value))
            values.push_back(std::ldexp(value, -std::ilogb(value) + int(random() % 260) - 130));
    }
    addPowerOfTenNeighbours(values, -40, 38);
    EXPECT_EQ(countDifferentTexts(values, FileScoreText, referenceFileText), 0);
}

// Plain decimals as typed or read from a file are read to the nearest
// double of their digits, as strtod reads them, with either separator in
// force.
TEST(ScoreText, ReadsPlainDecimalsAsCsStrtod)
{
    SeparatorGuard guard;
    std::mt19937_64 random(9);
    for (const char separator : {'.', ','}) {
        setDecimalSeparator(QLatin1Char(separator));
        for (int n = 0; n < 20000; ++n) {
            const int whole = int(random() % 12), places = int(random() % 12);
            std::string text = n % 3 ? "" : "-";
            for (int i = 0; i < whole; ++i)
                text += char('0' + random() % 10);
            if (places > 0 || n % 5 == 0)
                text += '.';
            for (int i = 0; i < places; ++i)
                text += char('0' + random() % 10);
            if (whole == 0 && places == 0)
                continue;
            const double expected = std::strtod(text.c_str(), nullptr);
            std::replace(text.begin(), text.end(), '.', separator);
            double value = -123;
            ASSERT_TRUE(ReadNumber(QString::fromStdString(text), QLatin1Char(separator), value)) << text;
            ASSERT_EQ(value, expected) << text;
            ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
        }
    }
}

TEST(ScoreText, WorkingScoresBelowOneShowTwoOrThreeDecimals)
{
    SeparatorGuard guard;
    setDecimalSeparator(QLatin1Char('.'));
    // The "#0.00#" pattern by hand: two decimals at least, three at most.
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "0.50"},  {0.693147, "0.693"}, {0.0, "0.00"}, {-0.25, "-0.25"},
        {0.1234, "0.123"}, {3.5, "3.5"},     {1.0, "1"},    {3.14159265, "3.141593"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WorkingScoreText(c.value), QLatin1String(c.text));
    }
}

TEST(ScoreText, ValuesWithoutASinglePrecisionTextShowNothing)
{
    // Beyond 3.4028235E+38 a single-precision number is infinite.
    for (double value : {1e39, -1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(SingleText(value), QString());
        EXPECT_EQ(WorkingScoreText(value), QString());
    }
}
