#pragma once
// The x axis of the group-means graph after trend tests: its ends around
// the abscissa values and the number pattern of its labels.

#include <QString>

#include <vector>

namespace lisketh {

struct TrendAxis {
    double minimum = 0;
    double maximum = 1;
    QString labelFormat;
};

// With A1 the smallest and Ak the largest abscissa value and R = Ak - A1,
// in single precision, and round() to the nearest whole number, a half to
// the even one:
//   R < 1: from A1 - .005 to Ak + .005;
//   R >= 1: from 0 when A1 >= 0, else from A1 - .1 when A1 lies within .01
//   of a whole number and from round(A1) - 1 otherwise; up to Ak + .1 when
//   Ak lies within .01 of a whole number and to round(Ak) + 1 otherwise.
// The labels show two decimals for R < 2 ("#####.##"), one up to R = 5
// ("#####.#") and none above ("####").
// The ends are taken from the smallest and the largest value rather than
// the first and the last, so that decreasing abscissa values (which the
// set-up accepts) and values closer together than 1 stay inside the axis.
// `abscissas` holds at least one value.
TrendAxis TrendAxisOf(const std::vector<double>& abscissas);

}  // namespace lisketh
