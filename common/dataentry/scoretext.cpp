#include "common/dataentry/scoretext.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <charconv>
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
    return std::fabs(value) <= kLargestScore;
}

QString ScoreRangeText()
{
    return SingleText(-kLargestScore) + QStringLiteral(" to ") + SingleText(kLargestScore);
}

QString SingleText(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestScore)
        return {};
    const float single = float(value);
    if (single == 0.0f)
        return QStringLiteral("0");
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, single,
                                      std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    if (e != std::string::npos)
        text[e] = 'E';
    QString out = QString::fromLatin1(text.data(), qsizetype(text.size()));
    out.replace(QLatin1Char('.'), decimalSeparator());
    return out;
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
