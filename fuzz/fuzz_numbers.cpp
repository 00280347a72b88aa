// Feeds each input, as UTF-8 text, to the number conversions under both
// decimal separators, and the numbers read to the number texts. Besides
// crashes and undefined behaviour, a fault is a text that shows an
// infinite or undefined value as a number, or a conversion that reads a
// number of no finite value.

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/formatnumber.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Every text of `value`; empty exactly when the value is not finite.
void showNumber(double value)
{
    const bool finite = std::isfinite(value);
    const QString texts[] = {Str(value), CStr(value), PlainText(value), FixedText(value, 2),
                             FormatNumber(value, 2, false), FormatNumber(value, 3, true),
                             FormatNumber(value, 4, false), FormatNumberNotZero(value, 2)};
    for (const QString& text : texts) {
        check(text.isEmpty() != finite);
        check(!text.contains(QLatin1String("inf"), Qt::CaseInsensitive));
        check(!text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
    }
    check(std::isfinite(RoundHalfUp(value, 2)) == finite);
    try {
        CInt(value);
        CLng(value);
    } catch (const BasicError& error) {
        check(error.number() == BasicError::Overflow);
    }
}

void readText(const QString& text)
{
    try {
        const double value = Val(text);
        check(std::isfinite(value));
        showNumber(value);
    } catch (const BasicError& error) {
        check(error.number() == BasicError::Overflow);
    }
    double value = 0;
    if (TryCDbl(text, value)) {
        check(std::isfinite(value));
        check(IsNumeric(text));
        showNumber(value);
        // The text of a number read back gives the same number to 15 digits.
        const double again = CDbl(CStr(value));
        check(again == value || std::fabs(again - value) <= std::fabs(value) * 1e-14);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= sizeof(double)) {
        // The first eight bytes as a double reach the infinities and NaNs
        // that no text reads as.
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        setDecimalSeparator(QLatin1Char('.'));
        showNumber(value);
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        setDecimalSeparator(separator);
        readText(text);
    }
    return 0;
}
