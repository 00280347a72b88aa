/*
 * Widens columns of an entry grid. Column widths are set in twips while widgets are sized in
 * pixels, so twipsPerPixelX converts between the two. One function grows the last column and
 * carries the growth outwards to the grid and then the window; the other fits one column to its
 * text and resizes neither.
 */
#include "common/dataentry/widencolumn.h"

#include "common/shell/layout.h"
#include "platform/flexgrid.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QStyle>

#include <algorithm>

#include <cmath>

void WidenEntryColumn(FlexGrid& grid, QMainWindow& window, const QWidget& area, LayoutGlobals& layout)
{
    const double c = 0.7 * QFontMetricsF(grid.font()).horizontalAdvance(QStringLiteral("8")) * grid.twipsPerPixelX();
    const int last = grid.Cols() - 1;
    if (last < 0)
        return;
    grid.setColWidth(last, int(std::lround(grid.ColWidth(last) + c)));
    int total = 0;
    for (int col = 0; col <= last; ++col)
        total += grid.columnWidth(col);
    if (grid.width() < total)
        grid.resize(total, grid.height());
    if (grid.x() + grid.width() > area.width()) {
        // The flag must stay set until the window's posted events have been delivered below; one
        // arriving later would count as an ordinary resize.
        layout.LoadingForm = true;
        window.resize(window.width() + int(std::lround(c / grid.twipsPerPixelX())), window.height());
        QCoreApplication::sendPostedEvents(&window);
    }
    layout.LoadingForm = false;
}

void FitEntryColumnToTypedText(FlexGrid& grid, int column, const QString& text)
{
    if (text.size() <= 9)
        return;
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const double need =
        (QFontMetricsF(grid.font()).horizontalAdvance(text) + 2 * margin + 1) * grid.twipsPerPixelX();
    // Ten characters ask for 1250 twips; the largest of this, the measured need and the present
    // width wins.
    const int designed = 125 * int(text.size());
    grid.setColWidth(column, std::max({grid.ColWidth(column), designed, int(std::ceil(need))}));
}
