#include "common/dataentry/scoretext.h"

#include "common/dataentry/shortdecimal.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A plain decimal, an optional minus, digits and at most one `separator`
// with at least one digit and no more than 64 characters, read as CDbl
// reads it: the nearest double of its digits. False for any other text,
// which is left to CDbl; such a decimal lies within 1e-64 to 1e64 and so
// never leaves the range of doubles.
bool readPlainDecimal(const QString& text, QChar separator, double& value)
{
    constexpr qsizetype kLongest = 64;
    const qsizetype size = text.size();
    if (size == 0 || size > kLongest)
        return false;
    char ascii[kLongest];
    bool point = false, digit = false;
    const QChar* c = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= u'0' && u <= u'9') {
            digit = true;
            ascii[i] = char(u);
        } else if (c[i] == separator && !point) {
            point = true;
            ascii[i] = '.';
        } else if (u == u'-' && i == 0) {
            ascii[i] = '-';
        } else {
            return false;
        }
    }
    return digit && std::from_chars(ascii, ascii + size, value).ptr == ascii + size;
}

}  // namespace

namespace {

enum class NumberReading { Number, NotANumber, Overflow };

NumberReading readNumber(const QString& text, QChar separator, double& value)
{
    // CDbl reads with the separator in force; a text meant for the other
    // separator is translated to it first, and is no number when it also
    // holds the separator in force.
    const QChar current = decimalSeparator();
    if (separator == current && readPlainDecimal(text, current, value))
        return NumberReading::Number;
    QString translated = text;
    if (separator != current) {
        if (text.contains(current))
            return NumberReading::NotANumber;
        translated.replace(separator, current);
    }
    try {
        const double read = CDbl(translated);
        if (!std::isfinite(read))
            return NumberReading::Overflow;
        value = read;
        return NumberReading::Number;
    } catch (const BasicError& error) {
        return error.number() == BasicError::Overflow ? NumberReading::Overflow
                                                      : NumberReading::NotANumber;
    }
}

// Whether the digits of a number text before its exponent hold one other
// than 0: a number that reads as 0 without being 0 fell below the range of
// doubles.
bool hasNonzeroDigit(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'e' || u == u'E' || u == u'd' || u == u'D')
            return false;
        if (u >= u'1' && u <= u'9')
            return true;
    }
    return false;
}

}  // namespace

bool ReadNumber(const QString& text, QChar separator, double& value)
{
    return readNumber(text, separator, value) == NumberReading::Number;
}

ScoreReading ReadScore(const QString& text, QChar separator, double& value)
{
    double read = 0.0;
    switch (readNumber(text, separator, read)) {
    case NumberReading::NotANumber:
        return ScoreReading::NotANumber;
    case NumberReading::Overflow:
        return ScoreReading::OutOfRange;
    case NumberReading::Number:
        break;
    }
    if (!IsScoreInRange(read) || (read == 0.0 && hasNonzeroDigit(text)))
        return ScoreReading::OutOfRange;
    value = read;
    return ScoreReading::Number;
}

bool IsScoreInRange(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude == 0 || (magnitude >= kSmallestScore && magnitude <= kLargestScore);
}

QString ScoreRangeText()
{
    return SingleText(-kLargestScore) + QStringLiteral(" to ") + SingleText(kLargestScore)
           + QStringLiteral(", none nearer 0 than ") + SingleText(kSmallestScore)
           + QStringLiteral(" but 0 itself");
}

QString QuotedScoreText(const QString& text, qsizetype longest)
{
    if (text.size() <= longest)
        return text;
    return text.left(longest) + QStringLiteral("...");
}

namespace {

constexpr int kSingleDigits = 7;
constexpr int kGeneralDigits = 15;

// The text of `single` as printf's "%.7g" writes it, from the shortest
// decimal that reads back to it, when that decimal has at most seven
// digits and the single's spacing (one unit in its last binary place) is
// no wider than a unit in the seventh digit: the shortest decimal then lies
// nearer the single than any other seven-digit decimal, so it is the
// rounding "%.7g" makes. A power of ten is left out, since the single may
// lie just below it, in the decade under it. Empty when these do not hold.
std::string shortSingleText(float single)
{
    const ShortDecimal d = ShortestDecimal(single);
    if (d.count > kSingleDigits || d.isPowerOfTen())
        return {};
    int binaryExponent = 0;
    std::frexp(std::fabs(single), &binaryExponent);
    const double spacing = std::ldexp(1.0, std::max(binaryExponent - 24, -149));
    if (spacing > std::pow(10.0, d.exponent - 6))
        return {};
    char text[40];
    return std::string(text, WriteGeneralText(d, kSingleDigits, text));
}

// The text of a single-precision value with "." as its point: at most
// seven significant digits, exponent form from 1e7 up and below 1e-4;
// empty for a value that has none.
std::string singlePointString(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestScore)
        return {};
    const float single = float(value);
    if (single == 0.0f)
        return "0";
    std::string text = shortSingleText(single);
    if (text.empty()) {
        char buffer[48];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, single,
                                          std::chars_format::general, 7);
        text.assign(buffer, result.ptr);
    }
    const size_t e = text.find('e');
    if (e != std::string::npos)
        text[e] = 'E';
    return text;
}

QString latin1Text(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString singlePointText(double value)
{
    return latin1Text(singlePointString(value));
}

// `text` with the decimal separator in force for its point.
QString withSeparator(QString text)
{
    text.replace(QLatin1Char('.'), decimalSeparator());
    return text;
}

}  // namespace

QString SingleText(double value)
{
    return withSeparator(singlePointText(value));
}

QString SingleStr(double value)
{
    QString out = singlePointText(value);
    if (out.isEmpty())
        return out;
    if (out.startsWith(QLatin1String("0.")))
        out.remove(0, 1);
    else if (out.startsWith(QLatin1String("-0.")))
        out.remove(1, 1);
    return float(value) < 0 ? out : QLatin1Char(' ') + out;
}

QString WorkingScoreText(double value)
{
    const double single = double(float(value));
    if (std::fabs(single) >= 1.0)
        return SingleText(single);
    QString text = FixedText(single, 3);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString SignedScoreText(double value)
{
    const QString text = WorkingScoreText(value);
    if (double(float(value)) >= 1.0)
        return QLatin1Char(' ') + text;
    return text;
}

namespace {

// Whether the single-precision text of `value`, whose shortest decimal `d`
// has at most seven digits, is that decimal: whether float(value) lies
// nearer to it than half a unit in its seventh digit (in the decade below
// for a power of ten, where the single may fall), with a margin far wider
// than the double's own distance from the decimal.
bool singleTextIsShortest(double value, const ShortDecimal& d)
{
    const int unitExponent = d.exponent - (kSingleDigits - 1) - (d.isPowerOfTen() ? 1 : 0);
    const double halfUnit = 0.5 * PowerOfTen(unitExponent) * (1.0 - 1e-8);
    return std::fabs(double(float(value)) - value) < halfUnit;
}

// The decimal's text with the separator in force for its point, made in
// one step.
QString generalScoreText(const ShortDecimal& d, int exponentFormFrom)
{
    char point[40];
    const std::size_t size = WriteGeneralText(d, exponentFormFrom, point);
    const QChar separator = decimalSeparator();
    QString text(qsizetype(size), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < size; ++i)
        out[i] = point[i] == '.' ? separator : QChar(QLatin1Char(point[i]));
    return text;
}

}  // namespace

QString FileScoreText(double value)
{
    // The single-precision text where it reads back to the value, else up to
    // fifteen digits. Both are the value's shortest decimal whenever that
    // has few enough digits: a decimal of at most seven digits that reads
    // back to the value is its shortest, and a normal double lies within
    // half a unit in its fifteenth digit of a shortest decimal of fifteen
    // digits or fewer, so "%.15G" gives that decimal. The digits come from
    // the shortest conversion then, and the general conversions are left
    // for the rest.
    const double magnitude = std::fabs(value);
    if (magnitude >= double(std::numeric_limits<float>::min()) && magnitude <= kLargestScore) {
        const ShortDecimal d = ShortestDecimal(value);
        if (d.count <= kSingleDigits && singleTextIsShortest(value, d))
            return generalScoreText(d, kSingleDigits);
        if (d.count > kSingleDigits && d.count <= kGeneralDigits)
            return generalScoreText(d, kGeneralDigits);
    }
    // The single-precision text is read back as CDbl reads a number, to the
    // nearest double of its decimal digits.
    const std::string point = singlePointString(value);
    double readBack = 0.0;
    const char* end = point.data() + point.size();
    if (point.empty()
        || (std::from_chars(point.data(), end, readBack).ptr == end && readBack == value))
        return withSeparator(latin1Text(point));
    return CStr(value);
}
