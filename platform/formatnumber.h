#pragma once
// Fixed-decimal texts for tables, printouts, the clipboard and Word.

#include <QString>

// The value rounded half up at `decimals` places and written with exactly
// that many decimals (for 2, 3 and 4) in the current decimal separator.
// As a p value with three decimals, a value below .001 is "<.001" ("<,001")
// and exactly 1 is " 1. " (" 1, "), blanks included so it lines up with the
// five-character p values; with a separator other than "." or "," these
// forms are empty. An infinite or undefined value gives an empty text.
QString FormatNumber(double value, int decimals, bool isP);

// The value at `decimals` decimals or, while that text would read as zero,
// at decimals + 2, + 3 ... (20 more at most), so that a small positive value
// never shows as nothing.
QString FormatNumberNotZero(double value, int decimals);
