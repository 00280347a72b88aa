#pragma once
// Whole numbers as their shortest decimal text ("-12", "0", "4320"), made
// without the locale machinery and the temporary strings QString::number
// goes through: a table of a million numbers makes one or more for every
// cell.

#include <QString>

#include <cstdint>

// Writes `value`'s digits, and its minus sign, backwards from `end` (room
// for 20 characters before it) and gives where they start.
inline char16_t* WriteIntegerBackwards(std::int64_t value, char16_t* end)
{
    // Negated as unsigned so that the most negative value has its digits too.
    std::uint64_t rest = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    do {
        *--end = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--end = u'-';
    return end;
}

inline void AppendInteger(QString& text, std::int64_t value)
{
    char16_t digits[20];
    const char16_t* start = WriteIntegerBackwards(value, digits + 20);
    text.append(reinterpret_cast<const QChar*>(start), digits + 20 - start);
}

inline QString IntegerText(std::int64_t value)
{
    char16_t digits[20];
    const char16_t* start = WriteIntegerBackwards(value, digits + 20);
    return QString(reinterpret_cast<const QChar*>(start), digits + 20 - start);
}
