/*
 * Takes a snapshot of a grid's cell texts, from which a range of rows can then be joined into
 * text.
 */
#include "common/output/textgridoutput.h"

#include "platform/flexgrid.h"

#include <algorithm>

TextGrid GridTextsOf(const FlexGrid& grid)
{
    TextGrid texts;
    texts.cells.reserve(grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        row.reserve(grid.Cols());
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        texts.cells << row;
    }
    return texts;
}

QString TabbedRowsText(const TextGrid& grid, int first, int last)
{
    QString text;
    // The range is clipped to the grid: first -1 starts at row 0, and last below first gives an
    // empty text.
    for (int r = std::max(0, first); r <= last && r < grid.Rows(); ++r) {
        for (const QString& cell : grid.cells[r])
            text += cell + QLatin1Char('\t');
        text += QLatin1Char('\n');
    }
    return text;
}
