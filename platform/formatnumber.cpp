/*
 * Turns values into table texts along two paths, both rounding first with RoundHalfUp.
 * FormatNumber writes through PlainText and pads in the separator in force; FormatShortNumber
 * narrows to single precision in singleShortest and pads in padShort, with "." throughout. The two
 * NotZero functions repeat these steps with more decimals until a digit other than zero shows or
 * the limit is reached.
 */
#include "platform/formatnumber.h"

#include "platform/basic.h"

#include <cmath>

namespace {

// The value held in single precision, written as its seven-digit general
// text: "12.5", ".25", "-.5", "1.234568E+07", "4E-05". A finite value
// beyond the single range (above about 3.4E+38, a sum of squares of scores
// near 1E+20) is written from its double in the same seven-digit form, so
// that it never reads as an overflow.
QString singleShortest(double value)
{
    const float narrowed = float(value);
    const double single = std::isinf(narrowed) ? value : double(narrowed);
    // Also catches -0 and values too small for single precision, so neither a sign nor an exponent
    // is written for them.
    if (single == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(single);
    // The 'E' form always fills six decimals, so its zeros are cut below: 1000000000 gives
    // "1.000000E+09", then "1E+09". The 'g' form drops trailing zeros itself.
    QString text = magnitude >= 1e7 || magnitude < 1e-4 ? QString::number(single, 'E', 6)
                                                        : QString::number(single, 'g', 7);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        QString mantissa = text.left(e);
        if (mantissa.contains(QLatin1Char('.'))) {
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
        }
        text = mantissa + text.mid(e);
    }
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

// An exponent form ("1E+09", "1.5E-05") already says its precision; zeros
// after it would read as part of the exponent ("1E+09.00").
bool isExponentForm(const QString& text)
{
    return text.contains(QLatin1Char('E')) || text.contains(QLatin1Char('e'));
}

// Zeros added to a seven-digit text for two or three decimals.
QString padShort(QString text, int decimals)
{
    if (isExponentForm(text))
        return text;
    const qsizetype size = text.size();
    // Counts from the end, 1 being the last character, so the caller must know that the text is
    // long enough.
    const auto at = [&](qsizetype fromEnd) { return text.at(size - fromEnd) == QLatin1Char('.'); };
    if (decimals == 2) {
        if (!text.contains(QLatin1Char('.')))
            return text + QStringLiteral(".00");
        if (at(1))
            return text + QStringLiteral("00");
        if (size >= 2 && at(2))
            return text + QStringLiteral("0");
        return text;
    }
    if (decimals == 3) {
        // "12.25" becomes "12.250", while "13.5" has its point second from the end and falls
        // through all the tests unchanged.
        if (size > 2 && at(3))
            return text + QStringLiteral("0");
        if (size == 1)
            return text + QStringLiteral(".000");
        // Two characters are either a point and a digit (".5" to ".500") or a whole number ("12"
        // to "12.000").
        if (size == 2)
            return text + (text.startsWith(QLatin1Char('.')) ? QStringLiteral("00") : QStringLiteral(".000"));
        if (at(1))
            return text + QStringLiteral("00");
    }
    return text;
}

bool separatorIsStandard(QChar separator)
{
    return separator == QLatin1Char('.') || separator == QLatin1Char(',');
}

}  // namespace

QString FormatNumber(double value, int decimals, bool isP)
{
    if (!std::isfinite(value))
        return {};
    const QChar separator = decimalSeparator();
    if (isP && decimals == 3) {
        // The p value is tested before it is rounded: .0009996 gives "<.001", although it would
        // round to .001.
        if (value < 0.001)
            return separatorIsStandard(separator) ? QStringLiteral("<") + separator + QStringLiteral("001")
                                                  : QString();
        if (value == 1.0)
            return separatorIsStandard(separator) ? QStringLiteral(" 1") + separator + QStringLiteral(" ")
                                                  : QString();
    }
    QString text = PlainText(RoundHalfUp(value, decimals)).trimmed();
    if (decimals < 2 || decimals > 4 || isExponentForm(text))
        return text;
    const qsizetype point = text.indexOf(separator);
    if (point < 0) {
        if (separatorIsStandard(separator))
            text += separator + QString(decimals, QLatin1Char('0'));
    } else {
        // At three decimals "2.5" has one digit after its point, so two zeros follow: "2.500".
        const qsizetype have = text.size() - point - 1;
        if (have < decimals)
            text += QString(decimals - have, QLatin1Char('0'));
    }
    return text;
}

QString FormatNumberNotZero(double value, int decimals)
{
    auto readsAsZero = [](const QString& text) {
        double read = 0.0;
        return TryCDbl(text, read) && read == 0.0;
    };
    QString text = FormatNumber(value, decimals, false);
    // .00004 at three decimals reads as zero, so the search goes on at five, where the 4 shows.
    for (int d = decimals + 2; readsAsZero(text) && d <= decimals + 20; ++d)
        text = FormatNumber(value, d, false);
    return text;
}

QString FormatShortNumber(double value, int decimals, bool isP)
{
    if (!std::isfinite(value))
        return {};
    if (isP && decimals == 3) {
        if (value < 0.001)
            return QStringLiteral("<.001");
        if (value == 1.0)
            return QStringLiteral(" 1. ");
    }
    return padShort(singleShortest(RoundHalfUp(value, decimals)), decimals);
}

QString SingleGeneralText(double value)
{
    return std::isfinite(value) ? singleShortest(value) : QString();
}

QString FormatDecimals(double value, int decimals)
{
    return FormatShortNumber(value, decimals, false);
}

QString FormatShortNumberNotZero(double value, int decimals)
{
    int d = decimals;
    // Zero itself skips the search and is padded as usual. Otherwise d runs through decimals,
    // decimals + 2, + 3 and so on: .00004 at three decimals is zero at 3, and at 5 gives "4E-05".
    if (std::isfinite(value) && value != 0.0) {
        while (float(RoundHalfUp(value, d)) == 0.0f && d < decimals + 20)
            d = d == decimals ? decimals + 2 : d + 1;
    }
    return FormatShortNumber(value, d, false);
}
