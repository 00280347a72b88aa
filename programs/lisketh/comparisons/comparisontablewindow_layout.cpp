// The comparison table window's layout: the table grid as tall as its rows,
// centred, with Show Graph and Return below it; the coefficient grid as
// tall as its rows above New Problem.

#include "programs/lisketh/comparisons/comparisontablewindow.h"

#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace lisketh {

namespace {

// The table's columns as designed, in units of 0.43 of the width of "W":
// the sources, df, SS, MS, F and p; the grid is three units wider than
// they are together.
constexpr std::array<double, 6> kColumnUnits{22, 6, 16, 15, 10, 8};
constexpr double kSpareUnits = 3;
// Blank room below the last row, in rows; the buttons' top as a multiple of
// the table's bottom edge; the share of the room a scrolling table takes.
constexpr double kSpareRows = 0.8;
constexpr double kButtonsFactor = 1.1;
constexpr double kScrollingShare = 0.99;
// Pixels kept beside the columns, and for the scroll bar.
constexpr int kWidthAllowance = 10;

// Pixels column `c` of `grid` needs to show every text whole, with the
// cell's margins.
int columnTextWidth(const FlexGrid& grid, int c)
{
    const QFontMetrics metrics(grid.font());
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    int widest = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(grid.TextMatrix(r, c)));
    return widest + 2 * margin + 2;
}

}  // namespace


// The designed sizes for the window as loaded: the columns, the grid's
// width, and the places of the grid and the buttons the layout gave them.
void ComparisonTableWindow::recordTableDesign()
{
    const double unit = 0.43 * QFontMetrics(tableGrid->font()).horizontalAdvance(QLatin1Char('W'));
    double sum = 0;
    for (size_t c = 0; c < kColumnUnits.size(); ++c) {
        designColumns_[c] = std::max(kColumnUnits[c] * unit, double(columnTextWidth(*tableGrid, int(c))));
        sum += designColumns_[c];
    }
    designGridWidth_ = sum + kSpareUnits * unit;
    designAreaWidth_ = centralWidget()->width();
    designAreaHeight_ = centralWidget()->height();
    designGridTop_ = tableGrid->y();
    designButtonsTop_ = GraphButton->y();
}

// The table grid's rows, columns and place for the window's present size;
// in the analysis view the Show Graph and Return buttons follow its bottom
// edge. Columns and places scale with the window from their designed sizes
// (a column never narrower than its texts); the grid is as tall as its rows
// and 0.8 of a row more, and is centred; the buttons stand at 1.1 times
// its bottom edge. A table taller than the room takes 99 hundredths of it
// and scrolls. The room reaches as far down as the buttons can stand below
// the table and above New Problem, so that a window with room for the whole
// table shows it whole; the buttons then stand as low as they may.
void ComparisonTableWindow::placeLegendAndGrid()
{
    if (view_ != ComparisonView::Table)
        return AnovaTableWindow::placeLegendAndGrid();
    if (designAreaWidth_ == 0)
        recordTableDesign();
    const QWidget* area = centralWidget();
    const double widthRatio = area->width() / designAreaWidth_;
    const double heightRatio = area->height() / designAreaHeight_;
    const double twips = tableGrid->twipsPerPixelX();

    std::array<int, 6> widths{};
    int columns = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = std::max(int(std::lround(widthRatio * designColumns_[c])), columnTextWidth(*tableGrid, int(c)));
        columns += widths[c];
    }
    const int top = int(std::lround(heightRatio * designGridTop_));
    // The grid's heading row is its horizontal header; the rows below it
    // are the view's rows.
    const int headingHeight = tableGrid->horizontalHeader()->isHidden()
                                  ? 0 : tableGrid->horizontalHeader()->sizeHint().height();
    const int rowHeight = tableGrid->verticalHeader()->defaultSectionSize();
    const int rowsHeight = headingHeight + tableGrid->verticalHeader()->length() + 2 * tableGrid->frameWidth();
    int height = std::max(rowsHeight, int(std::lround((tableGrid->Rows() + kSpareRows) * rowHeight)));
    // The lowest top the buttons may take, half a row above New Problem.
    const int lowestButtonsTop = RestartButton->y() - GraphButton->height() - rowHeight / 2;
    const int designedLimit = int(std::lround(heightRatio * designButtonsTop_));
    const int limit = std::max(designedLimit, lowestButtonsTop - rowHeight / 2);
    // Rows that fit without the spare room below them keep less of it.
    const bool scrolls = top + rowsHeight > limit;
    height = scrolls ? std::max(rowHeight, int(kScrollingShare * (limit - top))) : std::min(height, limit - top);
    tableGrid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    const int allowance = kWidthAllowance + 2 * tableGrid->frameWidth()
                          + (scrolls ? tableGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
    int width = std::max(int(std::lround(widthRatio * designGridWidth_)), columns + allowance);
    // Columns the window cannot hold side by side shrink together.
    if (width > area->width()) {
        const double factor = double(area->width() - allowance) / columns;
        columns = 0;
        for (int& w : widths) {
            w = int(w * factor);
            columns += w;
        }
        width = columns + allowance;
    }
    for (size_t c = 0; c < widths.size(); ++c)
        tableGrid->setColWidth(int(c), int(std::lround(widths[c] * twips)));
    SourceColumnWidth = int(std::lround(widths[0] * twips));
    tableGrid->setGeometry((area->width() - width) / 2, top, width, height);

    // Below a table that reaches far down the buttons stand as low as they
    // may, still half a row below its bottom.
    const int bottom = top + height;
    const int buttonsTop = std::max(bottom + rowHeight / 2,
                                    std::min(int(std::lround(kButtonsFactor * bottom)), lowestButtonsTop));
    GraphButton->move(GraphButton->x(), buttonsTop);
    ReturnButton->move(ReturnButton->x(), buttonsTop);
}

// The sets' column 8 and the groups' columns 7 times 0.43 of the width of
// "W", a column never narrower than its texts; the grid as tall as its
// rows, ending above New Problem.
void ComparisonTableWindow::placeCoefficients()
{
    const double twips = coefficientGrid->twipsPerPixelX();
    const QFontMetrics metrics(coefficientGrid->font());
    const double w = 0.43 * metrics.horizontalAdvance(QLatin1Char('W')) * twips;
    int width = 10;
    for (int c = 0; c < coefficientGrid->Cols(); ++c) {
        const int need = columnTextWidth(*coefficientGrid, c);
        const double columnTwips = std::max(std::round((c == 0 ? 8 : 7) * w), std::round(need * twips));
        coefficientGrid->setColWidth(c, int(columnTwips));
        width += int(std::lround(columnTwips / twips));
    }
    const int rowPixels = coefficientGrid->rowHeight(0);
    int height = 2 * coefficientGrid->frameWidth() + (coefficientGrid->Rows() + 1) * rowPixels;
    const int room = RestartButton->y() - 5 - coefficientGrid->y();
    if (height > room)
        height = std::max(1, room);
    const int top = tableGrid->isHidden() ? tableGrid->y() : coefficientGrid->y();
    coefficientGrid->setGeometry(coefficientGrid->x(), top, std::min(width, centralWidget()->width()), height);
}

void ComparisonTableWindow::placeOwnControls()
{
    if (view_ == ComparisonView::Coefficients)
        placeCoefficients();
}

}  // namespace lisketh
