#pragma once
// The data grid's score column in a test: the texts it shows, and scores
// pasted into it the user's way.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStringList>

// The texts the score column shows, top row first.
inline QStringList ScoreColumnTexts(DataGridWindow* grid)
{
    QStringList texts;
    for (int r = 0; r < grid->scoresGrid->Rows(); ++r)
        texts << grid->scoresGrid->TextMatrix(r, grid->scoreColumn());
    return texts;
}

// `texts` on the clipboard, one a line, pasted with the grid's Paste.
inline void PasteScores(DataGridWindow* grid, const QStringList& texts)
{
    QApplication::clipboard()->setText(texts.join(QStringLiteral("\r\n")));
    grid->PasteItem->trigger();
    QApplication::processEvents();
}
