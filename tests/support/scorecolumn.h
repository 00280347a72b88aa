#pragma once
// The texts the data grid shows in its score column, top row first.

#include "common/dataentry/form2.h"
#include "platform/flexgrid.h"

#include <QStringList>

inline QStringList ScoreColumnTexts(Form2* grid)
{
    QStringList texts;
    for (int r = 0; r < grid->Grid1->Rows(); ++r)
        texts << grid->Grid1->TextMatrix(r, grid->scoreColumn());
    return texts;
}
