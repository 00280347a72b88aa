#pragma once
// The texts of a grid as the user reads them, row by row.

#include "platform/flexgrid.h"

#include <QList>
#include <QStringList>

inline QList<QStringList> GridTexts(const FlexGrid& grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        rows << row;
    }
    return rows;
}
