#pragma once
// Reading a Brimmeck table in tests: its source labels, a row by its label
// and the number beside a text.

#include "programs/brimmeck/engine/brimmeckrequest.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace brimmeck {

inline QStringList labels(const BrimmeckTable& t)
{
    QStringList out;
    for (const AnovaRow& row : t.rows)
        out << row.source;
    return out;
}

// The number a cell holds; a test failure where it holds none.
inline double num(const GridEntry& e)
{
    EXPECT_TRUE(e.number.has_value()) << e.text.toStdString();
    return e.number.value_or(NAN);
}

// The row whose source is `label`; a test failure where there is none.
inline const AnovaRow& rowOf(const BrimmeckTable& t, const QString& label)
{
    for (const AnovaRow& row : t.rows)
        if (row.source == label)
            return row;
    ADD_FAILURE() << "no row " << label.toStdString();
    return t.rows.front();
}

}  // namespace brimmeck
