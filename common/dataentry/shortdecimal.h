#pragma once
// The shortest decimal of a number, the one with the fewest significant
// digits that reads back to it, and its text in the layout of printf's
// "%G", from which the texts of scores are made.

#include <cstddef>

// Significant digits (no trailing zeros), their count, and the power of ten
// of the first digit: 523.47 is "52347", 5 and 2.
struct ShortDecimal {
    bool negative = false;
    char digits[24];
    int count = 0;
    int exponent = 0;

    bool isPowerOfTen() const { return count == 1 && digits[0] == '1'; }
};

// The shortest decimal of a finite, non-zero number.
ShortDecimal ShortestDecimal(double value);
ShortDecimal ShortestDecimal(float value);

// 10^n for n from -330 to 330, the nearest double.
double PowerOfTen(int n);

// The decimal as printf's "%G" writes a number whose precision is at least
// the decimal's digits: exponent form ("1.5E-05", "1E+15", "1E-320", an
// exponent of at least two digits) below 1e-4 and from 10^exponentFormFrom
// up, else plain digits with no trailing zeros after the point. Written to
// `out`, which has room for 40 characters; gives the length.
std::size_t WriteGeneralText(const ShortDecimal& d, int exponentFormFrom, char* out);
