// The comparison table window's layout. Every control keeps its scaled
// designed place; every row of both grids is the rows' designed height
// (1.1 times the height of "W" in the window's font as loaded, times the
// layout scale) times the window's height ratio; then the table grid is
// made as tall as its rows and 0.8 of a row more, cut to 99 hundredths of
// the room above Show Graph's scaled place (and scrolling) when that is
// too little, narrowed to its scaled width and centred, and Show Graph and
// Return stand at 1.1 times its bottom edge. The coefficient grid keeps its
// scaled place below Return, as tall as its rows and one row more, as wide
// as its columns and 0.4 of its first group's column more.
//
// Where those sizes would cut a text, each is changed the least that shows
// it whole: no row is lower than its text and the grid line below it; a
// column narrower than its texts takes the pixels it lacks from the
// columns with room to spare, and the table grid widens only by what they
// cannot give; the coefficient grid runs neither under New Problem nor past
// the window's right edge, but scrolls.

#include "programs/lisketh/comparisons/comparisontablewindow.h"

#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace lisketh {

namespace {

// The table's columns as designed, in units of 0.43 of the width of "W":
// the sources, df, SS, MS, F and p; the grid is three units wider than
// they are together.
constexpr std::array<double, 6> kColumnUnits{22, 6, 16, 15, 10, 8};
constexpr double kSpareUnits = 3;
// The coefficient grid's columns: the sets' 8 units, each group's 7.
constexpr double kSetColumnUnits = 8;
constexpr double kGroupColumnUnits = 7;
// Blank room below the table's last row, in rows; the share of the room
// above Show Graph a table too tall for it takes; the buttons' top as a
// multiple of the table's bottom edge.
constexpr double kTableSpareRows = 0.8;
constexpr double kScrollingShare = 0.99;
constexpr double kButtonsFactor = 1.1;
// Pixels kept beside the table's columns, and more for its scroll bar.
constexpr int kWidthAllowance = 10;
constexpr int kScrollBarAllowance = 15;
// The coefficient grid's blank room below its last row, in rows, and
// beside its columns, in widths of its first group's column.
constexpr double kCoefficientSpareRows = 1;
constexpr double kCoefficientSpareColumns = 0.4;
// The load's own final heights: the rows and 1.3 rows more, and 20 of the
// window's units.
constexpr double kLoadSpareRows = 1.3;
constexpr double kLoadSpareUnits = 20;
// The rows' height in heights of "W".
constexpr double kRowHeightFactor = 1.1;

// Pixels column `c` of `grid` needs to show every text whole: the widest
// text and the cell's margin on either side, as the grid draws them.
int columnTextWidth(const FlexGrid& grid, int c)
{
    const QFontMetrics metrics(grid.font());
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    int widest = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(grid.TextMatrix(r, c)));
    return widest + 2 * margin;
}

// 0.43 of the width of "W" in `grid`'s font, in pixels.
double columnUnit(const FlexGrid& grid)
{
    return 0.43 * QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('W'));
}

// The pixels the heading and the rows of `grid` take within its frame.
int rowsHeight(const FlexGrid& grid)
{
    const QHeaderView& header = *grid.horizontalHeader();
    const int heading = header.isHidden()
                            ? 0
                            : std::clamp(header.sizeHint().height(), header.minimumHeight(), header.maximumHeight());
    return heading + grid.verticalHeader()->length() + 2 * grid.frameWidth();
}

// Gives every row of `grid`, its heading row too, `twips`, or the height
// its text and the grid line below it need where that is more. Gives the
// rows' height in pixels.
int setRowHeights(FlexGrid& grid, int twips)
{
    const int textTwips = int(std::ceil((QFontMetrics(grid.font()).height() + 1) * grid.twipsPerPixelY()));
    twips = std::max(twips, textTwips);
    for (int r = 0; r < grid.Rows(); ++r)
        grid.setRowHeight(r, twips);
    return std::max(1, int(std::lround(twips / grid.twipsPerPixelY())));
}

// Makes every column of `widths` at least its `needed` width, taking what
// a column lacks from the columns wider than they need, each in proportion
// to what it has to spare, so that together they keep within `room` where
// their texts allow. Gives the columns' new sum.
int fitColumns(std::span<int> widths, std::span<const int> needed, int room)
{
    int sum = 0;
    int spare = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = std::max(widths[c], needed[c]);
        sum += widths[c];
        spare += widths[c] - needed[c];
    }
    const int excess = std::min(sum - room, spare);
    if (excess <= 0)
        return sum;
    // Whole pixels in proportion to each column's spare, the last of them
    // from the columns with the most left.
    int taken = 0;
    std::vector<int> cuts(widths.size());
    for (size_t c = 0; c < widths.size(); ++c) {
        cuts[c] = int(std::floor(double(excess) * (widths[c] - needed[c]) / spare));
        taken += cuts[c];
    }
    while (taken < excess) {
        size_t most = 0;
        for (size_t c = 1; c < widths.size(); ++c)
            if (widths[c] - needed[c] - cuts[c] > widths[most] - needed[most] - cuts[most])
                most = c;
        ++cuts[most];
        ++taken;
    }
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] -= cuts[c];
    return sum - excess;
}

int scrollBarExtent(const FlexGrid& grid)
{
    return grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
}

// The rows of `grid` and `spareRows` more, and `spareUnits` of the window's
// units, in pixels.
int rowsAndSpare(const FlexGrid& grid, double spareRows, double spareUnits, double pixelsPerUnit)
{
    const int rowHeight = grid.rowCount() > 0 ? grid.rowHeight(0) : grid.verticalHeader()->defaultSectionSize();
    return int(std::lround((grid.Rows() + spareRows) * rowHeight + spareUnits * pixelsPerUnit));
}

}  // namespace

// The columns' designed widths for the window as loaded: the table's and
// its grid's width, and the coefficient grid's; and the rows' designed
// height: the layout scale times 1.1 times the height of "W" in the
// window's font, in the window's units, with the units a pixel measures.
void ComparisonTableWindow::recordDesign()
{
    unitsPerPixel_ = layout_.innerScaleHeight() / centralWidget()->height();
    designRowHeight_ =
        shell_.layout.LayoutScale * kRowHeightFactor * QFontMetrics(font()).height() * unitsPerPixel_;
    const double unit = columnUnit(*tableGrid);
    double sum = 0;
    for (size_t c = 0; c < kColumnUnits.size(); ++c) {
        designColumns_[c] = kColumnUnits[c] * unit;
        sum += designColumns_[c];
    }
    designGridWidth_ = sum + kSpareUnits * unit;
    const double groupUnit = columnUnit(*coefficientGrid);
    designCoefficientColumns_.clear();
    for (int c = 0; c < coefficientGrid->Cols(); ++c)
        designCoefficientColumns_.push_back((c == 0 ? kSetColumnUnits : kGroupColumnUnits) * groupUnit);
}

double ComparisonTableWindow::widthRatio() const
{
    return layout_.innerScaleWidth() / layout_.DesignWidth;
}

// The rows' height in `grid`'s twips for the window's present height: the
// designed height times the height ratio, turned into pixels by the units
// a pixel measured when the height was recorded (the window's units run a
// little over 15 to the pixel, so that read as twips the rows came out a
// pixel taller), then into the grid's twips.
int ComparisonTableWindow::rowTwips(const FlexGrid& grid) const
{
    const double units = layout_.innerScaleHeight() / layout_.DesignHeight * designRowHeight_;
    return int(std::lround(units / unitsPerPixel_ * grid.twipsPerPixelY()));
}

// Where the layout puts `control`'s top for the window's present height,
// before any rounding.
double ComparisonTableWindow::scaledTop(const QWidget* control) const
{
    for (const ProportionalLayout::Control& c : layout_.controls())
        if (c.widget == control)
            return c.topFraction * centralWidget()->height();
    return control->y();
}

// The table grid for the window's present size: its rows and columns
// scale with the window's height and width (none cutting its texts) and
// the grid's height follows its rows. In the analysis view Show Graph and
// Return then stand at 1.1 times the grid's bottom edge.
void ComparisonTableWindow::placeTable()
{
    const double ratio = widthRatio();
    std::array<int, 6> widths{};
    std::array<int, 6> needed{};
    int columns = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = int(std::lround(ratio * designColumns_[c]));
        needed[c] = columnTextWidth(*tableGrid, int(c));
        columns += widths[c];
    }
    // As tall as the rows and 0.8 of a row more; a table that runs below
    // Show Graph's scaled place takes 0.99 of the room above it and
    // scrolls. One that just reaches it keeps its height.
    const int rowHeight = setRowHeights(*tableGrid, rowTwips(*tableGrid));
    const double top = scaledTop(tableGrid);
    const double graphTop = scaledTop(GraphButton);
    int height = std::max(rowsHeight(*tableGrid), int(std::lround((tableGrid->Rows() + kTableSpareRows) * rowHeight)));
    const bool scrolls = top + height > graphTop;
    if (scrolls)
        height = std::max(1, int(std::lround(kScrollingShare * (graphTop - top))));
    tableGrid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    tableGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The columns need 10 pixels beside them, 15 more beside the scroll
    // bar (or the frame and the scroll bar where this style draws them
    // wider). Columns wider together than the grid's scaled width shrink
    // in proportion, and the grid takes their new width.
    const int allowance = std::max(kWidthAllowance + (scrolls ? kScrollBarAllowance : 0),
                                   2 * tableGrid->frameWidth() + (scrolls ? scrollBarExtent(*tableGrid) : 0));
    int width = int(std::lround(ratio * designGridWidth_));
    if (width < columns + allowance) {
        const double factor = double(width) / (columns + allowance);
        columns = 0;
        for (size_t c = 0; c < widths.size(); ++c) {
            widths[c] = int(std::lround(factor * widths[c]));
            columns += widths[c];
        }
        width = columns + allowance;
    }
    // A column too narrow for its texts takes what it lacks from the
    // others' spare; the grid widens only by what they cannot give.
    columns = fitColumns(widths, needed, width - allowance);
    width = std::max(width, columns + allowance);
    const double twips = tableGrid->twipsPerPixelX();
    for (size_t c = 0; c < widths.size(); ++c)
        tableGrid->setColWidth(int(c), int(std::lround(widths[c] * twips)));
    SourceColumnWidth = int(std::lround(widths[0] * twips));
    const int gridTop = int(std::lround(top));
    tableGrid->setGeometry((this->width() - width) / 2, gridTop, width, height);

    if (view_ != ComparisonView::Table)
        return;
    const int buttonsTop = int(std::lround(kButtonsFactor * (gridTop + height)));
    GraphButton->move(GraphButton->x(), buttonsTop);
    ReturnButton->move(ReturnButton->x(), buttonsTop);
}

// The coefficient grid at its scaled place: every column scales with the
// window's width (none narrower than its texts), the grid is as tall as
// its rows and one row more and as wide as its columns and 0.4 of its
// first group's column more. Rows that would run under New Problem, or
// columns past the window's right edge, are reached by scrolling.
void ComparisonTableWindow::placeCoefficients()
{
    setRowHeights(*coefficientGrid, rowTwips(*coefficientGrid));
    const double ratio = widthRatio();
    const double twips = coefficientGrid->twipsPerPixelX();
    std::vector<int> widths;
    int columns = 0;
    for (int c = 0; c < coefficientGrid->Cols() && c < int(designCoefficientColumns_.size()); ++c) {
        widths.push_back(std::max(int(std::lround(ratio * designCoefficientColumns_[size_t(c)])),
                                  columnTextWidth(*coefficientGrid, c)));
        coefficientGrid->setColWidth(c, int(std::lround(widths.back() * twips)));
        columns += widths.back();
    }
    const int spare = widths.size() > 1 ? int(std::lround(kCoefficientSpareColumns * widths[1])) : 0;
    const int rows = rowsHeight(*coefficientGrid);
    const int wholeHeight = std::max(rows, rowsAndSpare(*coefficientGrid, kCoefficientSpareRows, 0, 0));

    const int left = coefficientGrid->x();
    const int top = coefficientGrid->y();
    const int roomWidth = std::max(1, centralWidget()->width() - left);
    const int roomHeight = std::max(1, RestartButton->y() - top);
    const int frames = 2 * coefficientGrid->frameWidth();
    const bool tooTall = wholeHeight > roomHeight;
    const int width = std::max(columns + spare, columns + frames + (tooTall ? scrollBarExtent(*coefficientGrid) : 0));
    const bool tooWide = width > roomWidth;
    const int height = tooWide ? std::max(wholeHeight, rows + scrollBarExtent(*coefficientGrid)) : wholeHeight;
    coefficientGrid->setGeometry(left, top, std::min(width, roomWidth), std::min(height, roomHeight));
}

// The load's own pass and the heights it then gives the grid it shows:
// its rows and 1.3 rows more, and 20 of the window's units. A table the
// pass cut to scroll keeps its cut height, as does one this height would
// run under the buttons, so that no row hides under them; the coefficient
// grid ends above New Problem.
void ComparisonTableWindow::placeAsLoaded()
{
    recordDesign();
    const double pixelsPerUnit = centralWidget()->height() / layout_.innerScaleHeight();
    if (view_ == ComparisonView::Table) {
        placeTable();
        const int height = rowsAndSpare(*tableGrid, kLoadSpareRows, kLoadSpareUnits, pixelsPerUnit);
        const bool scrolls = tableGrid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        if (!scrolls && tableGrid->y() + height <= GraphButton->y())
            tableGrid->resize(tableGrid->width(), std::max(height, tableGrid->height()));
    } else {
        placeCoefficients();
        const int height = rowsAndSpare(*coefficientGrid, kLoadSpareRows, kLoadSpareUnits, pixelsPerUnit);
        const int room = std::max(1, RestartButton->y() - coefficientGrid->y());
        coefficientGrid->resize(coefficientGrid->width(), std::min(std::max(height, coefficientGrid->height()), room));
    }
}

void ComparisonTableWindow::placeLegendAndGrid()
{
    if (view_ == ComparisonView::Table)
        placeTable();
}

void ComparisonTableWindow::placeOwnControls()
{
    if (view_ == ComparisonView::Coefficients)
        placeCoefficients();
}

}  // namespace lisketh
