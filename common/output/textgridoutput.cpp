#include "common/output/textgridoutput.h"

#include "platform/flexgrid.h"

TextGrid GridTextsOf(const FlexGrid& grid)
{
    TextGrid texts;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        texts.cells << row;
    }
    return texts;
}
