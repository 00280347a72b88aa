#pragma once
// What the simple-effects tests share: the table's rows and numbers, a
// design with its cells, deterministic scores and the one-way references.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/simpleeffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace simpleeffectstest {

using namespace brimmeck;

struct Row {
    QString source, df, ss, ms, f;
};

inline std::vector<Row> rowsOf(const BrimmeckResults& r)
{
    std::vector<Row> out;
    for (int row = 1; row <= r.AnovaTableRows; ++row)
        out.push_back({r.AnovaTable.text(AnovaGrid::Source, row), r.AnovaTable.text(AnovaGrid::Df, row),
                       r.AnovaTable.text(AnovaGrid::SS, row), r.AnovaTable.text(AnovaGrid::MS, row),
                       r.AnovaTable.text(AnovaGrid::F, row)});
    return out;
}

inline double cellNumber(const BrimmeckResults& r, int column, int row)
{
    return r.AnovaTable.number(column, row).value_or(NAN);
}

inline int rowNamed(const BrimmeckResults& r, const QString& label)
{
    for (int row = 1; row <= r.AnovaTableRows; ++row)
        if (r.AnovaTable.text(AnovaGrid::Source, row) == label)
            return row;
    ADD_FAILURE() << "no row " << label.toStdString();
    return 1;
}

// The design of `request` with `values` as its cells.
inline BrimmeckDesign designWith(const BrimmeckRequest& request, const std::vector<double>& values)
{
    BrimmeckDesign d = DesignOf(request, values);
    d.Cells = CellArray(request.levels);
    d.Cells.values() = values;
    return d;
}

// A deterministic, uneven set of scores.
inline std::vector<double> scoresFor(size_t count)
{
    std::vector<double> v;
    for (size_t i = 0; i < count; ++i)
        v.push_back(double((i * 37 + 11) % 23) + 0.25 * double(i % 5));
    return v;
}

// Between-groups SS of a one-way analysis: sum T_g^2 / n_g - G^2 / N.
inline double oneWayBetween(const std::map<int, std::vector<double>>& groups)
{
    double g = 0.0, n = 0.0, terms = 0.0;
    for (const auto& [level, scores] : groups) {
        double t = 0.0;
        for (double s : scores)
            t += s;
        terms += t * t / double(scores.size());
        g += t;
        n += double(scores.size());
    }
    return terms - g * g / n;
}

// The level (from 1) of factor f at cell position p, factor 1 fastest.
inline int levelAt(const std::vector<int>& levels, size_t p, int f)
{
    size_t stride = 1;
    for (int k = 1; k < f; ++k)
        stride *= size_t(levels[size_t(k - 1)]);
    return int(p / stride % size_t(levels[size_t(f - 1)])) + 1;
}


}  // namespace simpleeffectstest
