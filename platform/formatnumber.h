#pragma once
// Fixed-decimal texts for tables, printouts, the clipboard and Word.

#include <QString>

// The value rounded half up at `decimals` places and written with exactly
// that many decimals (for 2, 3 and 4) in the current decimal separator.
// As a p value with three decimals, a value below .001 is "<.001" ("<,001")
// and exactly 1 is " 1. " (" 1, "), blanks included so it lines up with the
// five-character p values; with a separator other than "." or "," these
// forms are empty. A value whose text is in exponent form ("1E+75") is
// written as that text, without decimals. An infinite or undefined value
// gives an empty text.
QString FormatNumber(double value, int decimals, bool isP);

// The value at `decimals` decimals or, while that text would read as zero,
// at decimals + 2, + 3 ... (20 more at most), so that a small positive value
// never shows as nothing.
QString FormatNumberNotZero(double value, int decimals);

// The table texts of the one-way programs: the value rounded half up at
// `decimals` places, held in single precision and written in at most seven
// significant digits with "." as the point whatever the separator in force,
// no zero before the point (.25, -.5) and exponent form from 1E+07 up and
// below 1E-04. Two decimals are always filled in (6.00, .50); three only
// where the text has two, none or a single digit (12.250, 6.000, .500), so
// that 13.5 and 123 stay as they are. As a p value with three decimals, a
// value below .001 is "<.001" and exactly 1 is " 1. ". An exponent form is
// never padded.
QString FormatShortNumber(double value, int decimals, bool isP);

// The value held in single precision in its general text of at most seven
// significant digits, "." as the point whatever the separator in force,
// no zero before the point and no trailing zeros (".05", "33.5", "-.25",
// "1E+07", "4E-05"), "0" for zero; empty for an infinite or undefined value.
QString SingleGeneralText(double value);

// The value rounded half up at `decimals` places (toward +infinity on a
// half: -.125 gives -.12), held in single precision, in its general text
// (SingleGeneralText) padded with zeros as FormatShortNumber pads it: two decimals
// always, three only where the text has two, none or a single digit; other
// counts are rounded and not padded.
QString FormatDecimals(double value, int decimals);

// FormatShortNumber at `decimals` or, while the rounded value is zero, at
// decimals + 2, + 3 ... (20 more at most), so that a small non-zero value
// never shows as nothing.
QString FormatShortNumberNotZero(double value, int decimals);
