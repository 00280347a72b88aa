#include "common/dataentry/scoretext.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <string>

bool ReadNumber(const QString& text, QChar separator, double& value)
{
    // CDbl reads with the separator in force; a text meant for the other
    // separator is translated to it first, and is no number when it also
    // holds the separator in force.
    const QChar current = decimalSeparator();
    QString translated = text;
    if (separator != current) {
        if (text.contains(current))
            return false;
        translated.replace(separator, current);
    }
    try {
        const double read = CDbl(translated);
        if (!std::isfinite(read))
            return false;
        value = read;
        return true;
    } catch (const BasicError&) {
        return false;
    }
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

// The text of `single` as printf's "%.7g" writes it, from the shortest
// decimal that reads back to it, when that decimal has at most seven
// digits and the single's spacing (one unit in its last binary place) is
// no wider than a unit in the seventh digit: the shortest decimal then lies
// nearer the single than any other seven-digit decimal, so it is the
// rounding "%.7g" makes. A power of ten is left out, since the single may
// lie just below it, in the decade under it. Empty when these do not hold.
std::string shortSingleText(float single)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::scientific);
    const char* p = buffer;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    char digits[16];
    int count = 0;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.') {
            if (count == 7)
                return {};
            digits[count++] = *p;
        }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
    if (count == 1 && digits[0] == '1')
        return {};
    int binaryExponent = 0;
    std::frexp(std::fabs(single), &binaryExponent);
    const double spacing = std::ldexp(1.0, std::max(binaryExponent - 24, -149));
    if (spacing > std::pow(10.0, exponent - 6))
        return {};

    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent >= 7) {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits + 1, digits + count);
        }
        // A single's exponent has two digits.
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "e-" : "e+";
        text += char('0' + magnitude / 10);
        text += char('0' + magnitude % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            text += i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            text += '.';
            text.append(digits + exponent + 1, digits + count);
        }
    } else {
        text += "0.";
        text.append(std::size_t(-exponent - 1), '0');
        text.append(digits, digits + count);
    }
    return text;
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

QString FileScoreText(double value)
{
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
