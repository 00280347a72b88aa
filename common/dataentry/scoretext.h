#pragma once
// Texts of scores: reading a score typed in the grid or stored in a data
// file, and the texts the grid shows for a number it writes itself.

#include <QChar>
#include <QString>

// The whole text as a number with `separator` as the decimal point: an
// optional sign, digits with at most one point, an optional exponent (E or
// D), blanks allowed around it. False for anything else, and for a number
// beyond the range of doubles; `value` is then left alone.
bool ReadNumber(const QString& text, QChar separator, double& value);

// What a text is as a score.
enum class ScoreReading {
    Number,      // a number within the range of scores
    NotANumber,  // no number at all
    OutOfRange,  // a number, but beyond the range of scores either way: too
                 // large, or not 0 and nearer 0 than a score may be (also
                 // where it lies beyond the range of doubles, 1E400 or
                 // 1E-400)
};
// The whole text as a score, read as ReadNumber reads it; `value` is set
// only for a Number.
ScoreReading ReadScore(const QString& text, QChar separator, double& value);

// The largest magnitude of a score: that of a single-precision number,
// (2 - 2^-23) x 2^127 = 3.4028235E+38. The grid shows scores in single
// precision, so a larger one would have no text; and sums of squares of
// scores within it stay finite in double precision for any number of scores
// a design holds.
constexpr double kLargestScore = 3.4028234663852886e38;
// The smallest magnitude of a score other than 0: that of the smallest
// normal single-precision number, 2^-126 = 1.175494E-38. Below it a single
// keeps fewer digits (1E-40 would show as 9.999946E-41) or none at all, so
// a smaller score would change without a word.
constexpr double kSmallestScore = 1.1754943508222875e-38;
// Whether `value` is 0 or has a magnitude from kSmallestScore to kLargestScore.
bool IsScoreInRange(double value);
// The range as the messages quote it: "-3.402823E+38 to 3.402823E+38, none
// nearer 0 than 1.175494E-38 but 0 itself".
QString ScoreRangeText();

// A text as a refusal quotes it: its first `longest` characters, and "..."
// after a text cut short, so that a long line pasted or read into one score
// never stretches the message box beyond the screen.
QString QuotedScoreText(const QString& text, qsizetype longest);

// The text of a value held as a single-precision number: at most seven
// significant digits, no trailing zeros, a zero before the separator below
// 1, the current decimal separator, no leading blank; exponent form
// ("1.234568E+07", "1E-05") from 1e7 up and below 1e-4. Empty for a value
// that has no single-precision text (beyond the range, infinite, undefined).
QString SingleText(double value);

// The text a score read from a data file shows in the grid: its
// single-precision text (SingleText) where that text reads back as the same
// number, else the number in up to fifteen significant digits (CStr), so
// that opening a file and saving it again keeps every digit it held.
QString FileScoreText(double value);

// The same value as Str writes a single-precision number: a leading blank
// when it is not negative, "." as the point whatever the separator in
// force, and no zero before it (" 11.9", " .5", "-.25", " 1.234568E+07").
// Empty where SingleText is.
QString SingleStr(double value);

// The text the grid shows for a score it writes back (a transformed,
// screened or reverted score): SingleText for magnitudes of 1 and more, two
// or three decimals with a leading digit below 1 ("0.50", "0.693", "0.00").
QString WorkingScoreText(double value);

// WorkingScoreText with a leading blank for scores of 1 and more (" 12.5",
// " 1"), so that signed columns line up ("-3.25"); below 1 the same text.
QString SignedScoreText(double value);
