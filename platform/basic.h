#pragma once
// Text and number conversions that behave exactly like the ones the programs
// were designed around, so that every table text, data file line and number
// box reads and writes the same characters.
//
// The decimal separator is this process's own setting: it starts as the
// system locale's separator and can be changed for the run without touching
// the user's system settings.
//
// Every conversion of a number to text here gives an empty text for an
// infinite or undefined value: such a value is never shown as a number.

#include <QChar>
#include <QString>

#include <cstdint>

// The decimal separator in force for this process ("." or "," in practice).
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);
// The separator of the user's locale, as read at start.
QChar systemDecimalSeparator();

// Str: the number with a leading blank when it is 0 or more, "." as the
// decimal point whatever the locale, no leading zero before the point
// (" .5", "-.25"), at most 15 significant digits.
// A leading blank on non-negative numbers keeps signed columns aligned.
QString Str(double value);
QString Str(std::int64_t value);
inline QString Str(int value) { return Str(static_cast<std::int64_t>(value)); }

// CStr: the default conversion of a number to text: at most 15 significant
// digits, no trailing zeros, a leading zero before the separator ("0.5"),
// the current decimal separator, no leading blank, and exponent form
// ("1E-05", "1.5E+15") below 1e-4 or from 1e15 up.
QString CStr(double value);
QString CStr(std::int64_t value);
inline QString CStr(int value) { return CStr(static_cast<std::int64_t>(value)); }

// The value as Str and CStr write it, read back: rounded to 15 significant
// digits, with 0 for -0 and for values that round below the double range.
// A table keeps each number beside its text; a step that must compute with
// the number exactly as the table shows it rounds the kept number with this
// rather than reading the text. An infinite or undefined value, and one
// that would round beyond the double range, is returned as it is.
double RoundToShownDigits(double value);

// Str(value) and RoundToShownDigits(value) from one conversion to text, for
// a table that keeps each number beside the text it shows.
struct ShownText {
    QString text;
    double number = 0.0;
};
ShownText StrAndShownNumber(double value);

// Val: the number at the start of the text; blanks, tabs and line ends are
// ignored anywhere, "." is the only decimal point, reading stops at the first
// character that cannot continue the number, and a text with no number gives
// 0. "&H" and "&O" introduce hexadecimal and octal integers; one beyond
// 2^63 - 1 reads as 2^63 - 1.
double Val(const QString& text);

// Val for a number box that checks the number against a range of its own:
// a number beyond the double range reads as the infinity of its sign
// instead of raising the overflow error, so that the box's own check
// refuses it with its own message.
double ValOrInfinity(const QString& text);

// IsNumeric: the text converts with CDbl.
bool IsNumeric(const QString& text);

// CDbl: the whole text as a number in the current decimal separator
// (surrounding blanks allowed, exponent with E or D). Throws BasicError 13
// (type mismatch) when the text is not a number, 6 (overflow) when it is
// beyond the double range.
double CDbl(const QString& text);

// CDbl without the error: false when the text is not a number.
bool TryCDbl(const QString& text, double& value);

// CInt / CLng: round half to even (2.5 gives 2, 3.5 gives 4) into a 16-bit or
// 32-bit integer; BasicError 6 (overflow) outside the range. The text forms
// convert with CDbl first.
int CInt(double value);
int CInt(const QString& text);
std::int32_t CLng(double value);
std::int32_t CLng(const QString& text);

// Int: the largest whole number not above the value (Int(-2.5) = -3).
// Fix: the value with its fraction cut off (Fix(-2.5) = -2).
double Int(double value);
double Fix(double value);

// The value rounded half up (toward +infinity on an exact half) at the given
// number of decimals, computed on its 15-significant-digit decimal text, so
// that 1.005 gives 1.01 and -2.345 gives -2.34 as the written numbers say.
// An infinite or undefined value is returned as it is.
double RoundHalfUp(double value, int decimals);

// The value rounded half away from zero on its 15-digit decimal text and
// written with exactly `decimals` decimals in the current separator
// (Format(value, "0.00") for two decimals).
QString FixedText(double value, int decimals);

// The shortest text of the value, up to 15 significant digits, as CStr but
// without exponent form for magnitudes from 1e-15 up to 1e15.
QString PlainText(double value);

