#include "platform/basic.h"

#include "platform/basicerror.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

QChar& currentSeparator()
{
    static QChar separator = systemDecimalSeparator();
    return separator;
}

// The value in general form with 15 significant digits, "." as the point and
// an upper-case exponent of at least two digits ("1.5E-05"), as printf's %.15G.
std::string generalText(double value)
{
    if (value == 0.0)
        return "0";  // also for -0, which has no sign in text
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

QString withSeparator(const std::string& text, QChar separator)
{
    QString out = QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (separator != QLatin1Char('.'))
        out.replace(QLatin1Char('.'), separator);
    return out;
}

// A decimal number written as digits with the point `scale` places from the
// right: 12345 with scale 2 is 123.45.
struct ScaledDigits {
    bool negative = false;
    std::string digits;  // no sign, at least one digit
    int scale = 0;
};

// Rounds the value on its 15-significant-digit text at `decimals` places.
// halfUp: an exact half goes toward +infinity (Int(x * 10^N + 0.5) / 10^N);
// otherwise it goes away from zero.
ScaledDigits roundDecimal(double value, int decimals, bool halfUp)
{
    ScaledDigits out;
    out.scale = decimals;
    if (value == 0.0 || !std::isfinite(value)) {
        out.digits = "0";
        return out;
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific, 14);
    std::string text(buffer, result.ptr);
    out.negative = text[0] == '-';
    const size_t start = out.negative ? 1 : 0;
    const size_t ePos = text.find('e');
    std::string mantissa;
    for (size_t i = start; i < ePos; ++i)
        if (text[i] != '.')
            mantissa += text[i];
    const int exponent = std::stoi(text.substr(ePos + 1));

    // mantissa is d1 d2 ... d15 with value = d1.d2...d15 * 10^exponent.
    const int keep = exponent + 1 + decimals;  // digits left of the cut
    std::string kept;
    std::string rest;
    if (keep >= int(mantissa.size())) {
        kept = mantissa + std::string(size_t(keep - int(mantissa.size())), '0');
    } else if (keep >= 0) {
        kept = mantissa.substr(0, size_t(keep));
        rest = mantissa.substr(size_t(keep));
    } else {
        rest = std::string(size_t(-keep), '0') + mantissa;
    }

    bool roundUp = false;
    if (!rest.empty() && rest[0] >= '5') {
        const bool exactHalf = rest[0] == '5'
            && rest.find_first_not_of('0', 1) == std::string::npos;
        if (!exactHalf || !halfUp || !out.negative)
            roundUp = true;
    }
    if (kept.empty())
        kept = "0";
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    const size_t firstNonZero = kept.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        out.digits = "0";
        out.negative = false;
    } else {
        out.digits = kept.substr(firstNonZero);
    }
    return out;
}

// The digits written with exactly `scale` decimals and "." as the point.
std::string fixedFromScaled(const ScaledDigits& d)
{
    std::string digits = d.digits;
    if (int(digits.size()) <= d.scale)
        digits = std::string(size_t(d.scale + 1 - int(digits.size())), '0') + digits;
    std::string text = d.negative ? "-" : "";
    const size_t integerDigits = digits.size() - size_t(d.scale);
    text += digits.substr(0, integerDigits);
    if (d.scale > 0)
        text += "." + digits.substr(integerDigits);
    return text;
}

// The power of ten of the leading digit of a number written as
// [-] digits [. digits] [e [+-] digits], read from the text so that it is
// known even when the value is beyond the double range ("1e400" gives 400,
// "0.001e-400" gives -403). Zero digits give a large negative power.
long decimalMagnitude(const std::string& ascii)
{
    const size_t e = ascii.find_first_of("eE");
    const std::string mantissa = ascii.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return std::numeric_limits<long>::min() / 2;
    long magnitude = first < point ? long(point - first) - 1 : -long(first - point);
    if (e != std::string::npos) {
        constexpr long kLimit = 1000000;  // far beyond any double, with no risk of overflow
        long exponent = 0;
        const bool negative = e + 1 < ascii.size() && ascii[e + 1] == '-';
        for (size_t i = e + 1; i < ascii.size(); ++i)
            if (ascii[i] >= '0' && ascii[i] <= '9')
                exponent = std::min(kLimit, exponent * 10 + (ascii[i] - '0'));
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

double parseAscii(const std::string& ascii, bool& overflow)
{
    double value = 0.0;
    overflow = false;
    auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow toward zero is harmless; overflow is not. Which of the
        // two happened follows from the number's power of ten, whether it
        // comes from the exponent or from a long run of digits.
        overflow = decimalMagnitude(ascii) > 0;
        value = 0.0;
    }
    return value;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Scans a number at `pos` of `text`: [+-] digits [sep digits] [E|D [+-] digits].
// Returns the number as ASCII with "." and "e", and advances `pos` past it;
// an empty result means no digits were found. `skipBlanks` ignores blanks,
// tabs and line ends between the characters, as Val does.
std::string scanNumber(const QString& text, qsizetype& pos, QChar separator, bool skipBlanks)
{
    auto skip = [&] {
        while (skipBlanks && pos < text.size()
               && (isBlank(text[pos]) || text[pos] == QLatin1Char('\n')
                   || text[pos] == QLatin1Char('\r')))
            ++pos;
    };
    auto digitAt = [&](qsizetype i) {
        return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    };
    std::string out;
    skip();
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        if (text[pos] == QLatin1Char('-'))
            out += '-';
        ++pos;
        skip();
    }
    bool anyDigit = false;
    while (true) {
        skip();
        if (!digitAt(pos))
            break;
        out += char(text[pos].unicode());
        anyDigit = true;
        ++pos;
    }
    if (pos < text.size() && text[pos] == separator) {
        ++pos;
        out += '.';
        while (true) {
            skip();
            if (!digitAt(pos))
                break;
            out += char(text[pos].unicode());
            anyDigit = true;
            ++pos;
        }
    }
    if (!anyDigit)
        return {};
    const qsizetype beforeExponent = pos;
    skip();
    if (pos < text.size()
        && (text[pos].toUpper() == QLatin1Char('E') || text[pos].toUpper() == QLatin1Char('D'))) {
        ++pos;
        skip();
        std::string exponent = "e";
        if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
            exponent += char(text[pos].unicode());
            ++pos;
        }
        bool exponentDigit = false;
        while (true) {
            skip();
            if (!digitAt(pos))
                break;
            exponent += char(text[pos].unicode());
            exponentDigit = true;
            ++pos;
        }
        if (exponentDigit)
            out += exponent;
        else
            pos = beforeExponent;
    } else {
        pos = beforeExponent;
    }
    if (out.front() == '.' || (out.front() == '-' && out.size() > 1 && out[1] == '.'))
        out.insert(out.front() == '-' ? 1 : 0, "0");
    return out;
}

double integerOverflowCheck(double rounded, double low, double high)
{
    if (!(rounded >= low && rounded <= high))
        throw BasicError(BasicError::Overflow);
    return rounded;
}

}  // namespace

QChar decimalSeparator()
{
    return currentSeparator();
}

void setDecimalSeparator(QChar separator)
{
    currentSeparator() = separator;
}

QChar systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

namespace {

// Str's text from the general text of `value`.
QString strText(const std::string& general, double value)
{
    std::string text = general;
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    if (value >= 0.0 || value == 0.0)
        text.insert(text.begin(), ' ');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

QString Str(double value)
{
    if (!std::isfinite(value))
        return {};
    return strText(generalText(value), value);
}

ShownText StrAndShownNumber(double value)
{
    if (!std::isfinite(value))
        return {QString(), value};
    const std::string text = generalText(value);
    bool overflow = false;
    const double rounded = parseAscii(text, overflow);
    return {strText(text, value), overflow ? value : rounded};
}

QString Str(std::int64_t value)
{
    QString text = QString::number(value);
    if (value >= 0)
        text.prepend(QLatin1Char(' '));
    return text;
}

QString CStr(double value)
{
    if (!std::isfinite(value))
        return {};
    return withSeparator(generalText(value), currentSeparator());
}

QString CStr(std::int64_t value)
{
    return QString::number(value);
}

namespace {

// Val's reading of the number at the start of `text`; `overflow` tells a
// number beyond the double range and `negative` its sign.
double readLeadingNumber(const QString& text, bool& overflow, bool& negative)
{
    overflow = false;
    negative = false;
    qsizetype pos = 0;
    while (pos < text.size() && (isBlank(text[pos]) || text[pos] == QLatin1Char('\n')
                                 || text[pos] == QLatin1Char('\r')))
        ++pos;
    if (pos + 1 < text.size() && text[pos] == QLatin1Char('&')) {
        const QChar kind = text[pos + 1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base != 0) {
            // Digits beyond the largest 64-bit integer leave it there, rather
            // than wrapping round to a negative number.
            constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
            qint64 number = 0;
            for (qsizetype i = pos + 2; i < text.size(); ++i) {
                const int digit = QString(text[i]).toInt(nullptr, 16);
                const bool valid = text[i].isDigit() || (base == 16 && text[i].isLetter()
                                                         && text[i].toUpper() <= QLatin1Char('F'));
                if (!valid || digit >= base)
                    break;
                number = number > (kLargest - digit) / base ? kLargest : number * base + digit;
            }
            return double(number);
        }
    }
    const std::string ascii = scanNumber(text, pos, QLatin1Char('.'), true);
    if (ascii.empty())
        return 0.0;
    negative = ascii.front() == '-';
    return parseAscii(ascii, overflow);
}

}  // namespace

double Val(const QString& text)
{
    bool overflow = false, negative = false;
    const double value = readLeadingNumber(text, overflow, negative);
    if (overflow)
        throw BasicError(BasicError::Overflow);
    return value;
}

double ValOrInfinity(const QString& text)
{
    bool overflow = false, negative = false;
    const double value = readLeadingNumber(text, overflow, negative);
    if (overflow)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return value;
}

double RoundToShownDigits(double value)
{
    if (!std::isfinite(value))
        return value;
    bool overflow = false;
    const double rounded = parseAscii(generalText(value), overflow);
    return overflow ? value : rounded;
}

bool IsNumeric(const QString& text)
{
    try {
        CDbl(text);
        return true;
    } catch (const BasicError&) {
        return false;
    }
}

double CDbl(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const std::string ascii = scanNumber(text, pos, currentSeparator(), false);
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    if (ascii.empty() || pos != text.size())
        throw BasicError(BasicError::TypeMismatch);
    bool overflow = false;
    const double value = parseAscii(ascii, overflow);
    if (overflow)
        throw BasicError(BasicError::Overflow);
    return value;
}

bool TryCDbl(const QString& text, double& value)
{
    try {
        value = CDbl(text);
        return true;
    } catch (const BasicError&) {
        return false;
    }
}

int CInt(double value)
{
    return int(integerOverflowCheck(std::nearbyint(value), -32768.0, 32767.0));
}

int CInt(const QString& text)
{
    return CInt(CDbl(text));
}

std::int32_t CLng(double value)
{
    return std::int32_t(integerOverflowCheck(std::nearbyint(value), -2147483648.0, 2147483647.0));
}

std::int32_t CLng(const QString& text)
{
    return CLng(CDbl(text));
}

double Int(double value)
{
    return std::floor(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

double RoundHalfUp(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = fixedFromScaled(roundDecimal(value, decimals, true));
    bool overflow = false;
    return parseAscii(text, overflow);
}

QString FixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    return withSeparator(fixedFromScaled(roundDecimal(value, decimals, false)), currentSeparator());
}

QString PlainText(double value)
{
    if (!std::isfinite(value))
        return {};
    const double magnitude = std::fabs(value);
    if (value == 0.0 || magnitude < 1e-15 || magnitude >= 1e15)
        return CStr(value);
    // 15 significant digits in fixed notation, then trailing zeros dropped.
    const int exponent = int(std::floor(std::log10(magnitude)));
    const int decimals = std::max(0, 14 - exponent);
    std::string text = fixedFromScaled(roundDecimal(value, decimals, false));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return withSeparator(text, currentSeparator());
}

