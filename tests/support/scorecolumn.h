#pragma once
// The texts the data grid shows in its score column, top row first.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"

#include <QStringList>

inline QStringList ScoreColumnTexts(DataGridWindow* grid)
{
    QStringList texts;
    for (int r = 0; r < grid->scoresGrid->Rows(); ++r)
        texts << grid->scoresGrid->TextMatrix(r, grid->scoreColumn());
    return texts;
}
