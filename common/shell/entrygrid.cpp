/*
 * Sizes the two columns of a small entry grid and sets its top row. SetEntryGridColumns gives the
 * widths their proportion, FitEntryGrid turns that into shares of the whole, and the caller keeps
 * the shares for SpreadEntryGridColumns at later resizes. Working from the same shares each time
 * keeps rounding errors from building up.
 */
#include "common/shell/entrygrid.h"

#include "platform/basicerror.h"
#include "platform/flexgrid.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

void SetEntryGridColumns(FlexGrid& grid, double levelLetters, double valueLetters)
{
    const double letter = QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('W')) * grid.twipsPerPixelX();
    grid.setColWidth(0, int(std::lround(levelLetters * letter)));
    grid.setColWidth(1, int(std::lround(valueLetters * letter)));
}

std::vector<double> FitEntryGrid(FlexGrid& grid)
{
    // Widths of 1000 and 2000 give 3100, so the shares are about 0.32 and 0.65 and some 3 percent
    // of the grid stays free. The widths must be set before this, as their sum is the divisor.
    const double width = grid.ColWidth(0) * 1.1 + grid.ColWidth(1);
    std::vector<double> shares{grid.ColWidth(0) / width, grid.ColWidth(1) / width};
    SpreadEntryGridColumns(grid, shares);
    return shares;
}

void SpreadEntryGridColumns(FlexGrid& grid, const std::vector<double>& shares)
{
    const double width = grid.width() * grid.twipsPerPixelX();
    for (int col = 0; col < 2 && size_t(col) < shares.size(); ++col)
        grid.setColWidth(col, int(std::lround(shares[size_t(col)] * width)));
}

void AssignTopRow(FlexGrid& grid, int& topRow)
{
    for (;;) {
        try {
            grid.setTopRow(topRow);
            return;
        } catch (const BasicError& error) {
            if (error.number() != FlexGrid::InvalidRowValue || topRow == 0)
                return;
            // If 5 is the last row the grid takes, 7 is tried, then 6, then 5, which stays in
            // topRow. A refused negative row goes straight to 0, and a refusal of 0 ends the loop.
            topRow = std::max(0, topRow - 1);
        }
    }
}
