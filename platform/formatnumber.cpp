#include "platform/formatnumber.h"

#include "platform/basic.h"

#include <cmath>

namespace {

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
        if (value < 0.001)
            return separatorIsStandard(separator) ? QStringLiteral("<") + separator + QStringLiteral("001")
                                                  : QString();
        if (value == 1.0)
            return separatorIsStandard(separator) ? QStringLiteral(" 1") + separator + QStringLiteral(" ")
                                                  : QString();
    }
    QString text = PlainText(RoundHalfUp(value, decimals)).trimmed();
    if (decimals < 2 || decimals > 4)
        return text;
    const qsizetype point = text.indexOf(separator);
    if (point < 0) {
        if (separatorIsStandard(separator))
            text += separator + QString(decimals, QLatin1Char('0'));
    } else {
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
    for (int d = decimals + 2; readsAsZero(text) && d <= decimals + 20; ++d)
        text = FormatNumber(value, d, false);
    return text;
}
