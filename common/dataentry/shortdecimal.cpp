#include "common/dataentry/shortdecimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename Number>
ShortDecimal fromShortestText(Number value)
{
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    ShortDecimal d;
    const char* p = buffer;
    d.negative = *p == '-';
    p += d.negative ? 1 : 0;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.count++] = *p;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, d.exponent);
    return d;
}

// The decimal with fewest places after the point, up to 15 significant
// digits in all, that reads back to `value` (from 1e-4 to below 1e15).
// m / 10^k, both exact doubles, is rounded once, as reading the decimal
// m E-k rounds it, so the test m / 10^k == value is exact; and m is the
// rounding of value x 10^k, whose errors stay far below one half, so no
// decimal of k places that reads back is missed. The first k found gives
// the fewest significant digits. False when none has 15 digits or fewer.
bool fewestPlaces(double value, ShortDecimal& d)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return false;
    int exponent = 0;
    while (exponent < 14 && magnitude >= PowerOfTen(exponent + 1))
        ++exponent;
    while (magnitude < PowerOfTen(exponent))
        --exponent;
    for (int k = 0; k <= 14 - exponent; ++k) {
        const double scale = PowerOfTen(k);
        const double m = std::nearbyint(magnitude * scale);
        if (m / scale != magnitude)
            continue;
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::int64_t(m));
        int count = int(written.ptr - buffer);
        d.negative = value < 0;
        d.exponent = count - 1 - k;
        while (count > 1 && buffer[count - 1] == '0')
            --count;
        d.count = count;
        std::copy(buffer, buffer + count, d.digits);
        return true;
    }
    return false;
}

}  // namespace

ShortDecimal ShortestDecimal(double value)
{
    ShortDecimal d;
    if (fewestPlaces(value, d))
        return d;
    return fromShortestText(value);
}

ShortDecimal ShortestDecimal(float value)
{
    return fromShortestText(value);
}

double PowerOfTen(int n)
{
    static const std::array<double, 661> powers = [] {
        std::array<double, 661> p{};
        for (int i = 0; i < 661; ++i)
            p[std::size_t(i)] = std::pow(10.0, i - 330);
        return p;
    }();
    return powers[std::size_t(n + 330)];
}

std::size_t WriteGeneralText(const ShortDecimal& d, int exponentFormFrom, char* out)
{
    char* p = out;
    if (d.negative)
        *p++ = '-';
    const char* digits = d.digits;
    const int count = d.count;
    const int exponent = d.exponent;
    if (exponent < -4 || exponent >= exponentFormFrom) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            p = std::copy(digits + 1, digits + count, p);
        }
        const int magnitude = std::abs(exponent);
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        if (magnitude >= 100)
            *p++ = char('0' + magnitude / 100);
        *p++ = char('0' + magnitude / 10 % 10);
        *p++ = char('0' + magnitude % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *p++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *p++ = '.';
            p = std::copy(digits + exponent + 1, digits + count, p);
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy(digits, digits + count, p);
    }
    return std::size_t(p - out);
}
