#pragma once
// Tables written by hand for the formatting tests: each text that reads as a
// number is written with that number beside it, as the engines write their
// cells; other texts (headings, labels, notes) are written alone.

#include "common/problem/anovagrid.h"
#include "platform/basic.h"

#include <QStringList>

// A cell written by hand: the text, and its number when it reads as one.
inline GridEntry handEntry(const QString& text)
{
    double value = 0.0;
    if (!text.isEmpty() && TryCDbl(text, value))
        return GridEntry{text, value};
    return GridEntry{text, std::nullopt};
}

// Writes `cells` (source, df, SS, MS, F, p) into `row`; cells not given
// are emptied.
inline void setRow(AnovaGrid& t, int row, const QStringList& cells)
{
    for (int c = 0; c < 6; ++c) {
        const QString text = cells.value(c);
        double value = 0.0;
        if (text.isEmpty())
            t.clearCell(AnovaGrid::Source + c, row);
        else if (c > 0 && TryCDbl(text, value))
            t.setNumber(AnovaGrid::Source + c, row, value, text);
        else
            t.cell(AnovaGrid::Source + c, row) = text;
    }
}
