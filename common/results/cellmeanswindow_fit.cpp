// The fitted grid of a cell means window whose variant asks for it: at
// load the grid takes the room its columns ask for, its rows decide its
// height, and the columns keep their shares of its width from then on.

#include "common/results/cellmeanswindow.h"

#include "platform/flexgrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Room per unit of column width, and height per unit of row height: at
// load, and when the window is resized.
constexpr double kLoadRoom = 1.46;
constexpr double kLoadHeight = 1.7;
constexpr double kShownHeight = 1.4;
constexpr double kResizeRoom = 1.05;
constexpr double kResizeHeight = 1.5;

// The pixels the grid keeps clear of the heading and the buttons under it.
constexpr int kTableClearance = 4;

}  // namespace

// The grid fitted, its place recorded for the resize steps, then each
// column's share of the grid's width kept and the rows given their height.
// The place recorded is the table's under no name, as the resize steps
// place it before the names are fitted: a place lowered under a column
// factor's name of many lines would be lowered once more at every resize.
void CellMeansWindow::fitGridAtLoad()
{
    raiseTable();
    fitGridWidth(kLoadRoom);
    setGridHeight(kLoadHeight);
    layout_.recordPlace(Means);
    const double gridWidth = Means->width() * Means->twipsPerPixelX();
    columnShares_.clear();
    for (int col = 0; col < Means->Cols(); ++col)
        columnShares_.push_back(gridWidth > 0 ? Means->ColWidth(col) / gridWidth : 0.0);
    setGridHeight(kShownHeight);
}

// After the resize steps have placed the grid: the columns at their shares
// of its new width (a two-way table's heading and marginal columns as wide
// as their text), then the grid fitted to them again.
void CellMeansWindow::refitGrid()
{
    if (showsGroupMeans()) {
        const double gridWidth = Means->width() * Means->twipsPerPixelX();
        for (int col = 0; col < Means->Cols() && col < int(columnShares_.size()); ++col)
            Means->setColWidth(col, int(std::lround(gridWidth * columnShares_[size_t(col)])));
        widenColumnsToTheirTexts();
    } else {
        setColumnWidths(dataColumnFraction_, marginalText());
    }
    fitGridWidth(kResizeRoom);
    setGridHeight(kResizeHeight);
}

// The room the columns ask for is `room` times the sum of their widths. A
// grid wider than that shrinks to it; a narrower one keeps its width and
// narrows every column by (grid width - column 0) / (room - column 0), as
// far as its widest text lets it: what does not fit then scrolls.
void CellMeansWindow::fitGridWidth(double room)
{
    const double twips = Means->twipsPerPixelX();
    double total = 0;
    for (int col = 0; col < Means->Cols(); ++col)
        total += room * Means->ColWidth(col);
    const double gridWidth = Means->width() * twips;
    if (gridWidth > total) {
        Means->resize(int(std::lround(total / twips)), Means->height());
        return;
    }
    const double first = Means->ColWidth(0);
    if (total <= first)
        return;
    const double scale = (gridWidth - first) / (total - first);
    for (int col = 0; col < Means->Cols(); ++col)
        Means->setColWidth(col, int(std::lround(Means->ColWidth(col) * scale)));
    widenColumnsToTheirTexts();
}

// Every column at least as wide as its widest text with the margins the
// grid keeps beside a cell's text, to a whole pixel: no mean, marginal
// mean or heading is cut short, and the grid scrolls to the columns it
// cannot show at once. A column already that wide keeps its width.
void CellMeansWindow::widenColumnsToTheirTexts()
{
    const double twips = Means->twipsPerPixelX();
    for (int col = 0; col < Means->Cols(); ++col) {
        double widest = 0;
        for (int row = 0; row < Means->Rows(); ++row)
            widest = std::max(widest, Means->CellTextWidth(Means->TextMatrix(row, col)));
        const double pixels = std::ceil(widest / twips);
        if (Means->columnWidth(col) < pixels)
            Means->setColWidth(col, int(std::lround(pixels * twips)));
    }
}

// The grid as high as its rows times `rowShare`, as far down as the
// heading and the buttons under it leave it room: a table of many rows
// scrolls rather than running down over them.
void CellMeansWindow::setGridHeight(double rowShare)
{
    double total = 0;
    for (int row = 0; row < Means->Rows(); ++row)
        total += rowShare * Means->RowHeight(row);
    const int height = int(std::lround(total / Means->twipsPerPixelY()));
    Means->resize(Means->width(), std::max(1, std::min(height, roomUnderTable() - Means->y())));
}

// The heading and the buttons that stand under the grid's columns, below
// its top.
std::vector<QWidget*> CellMeansWindow::controlsUnderTable() const
{
    const QRect table = Means->geometry();
    std::vector<QWidget*> under;
    for (QWidget* control : std::initializer_list<QWidget*>{headingLabel, NextSubjectButton, Nextpair, SimpleButton,
                                                            PanelsButton, CancelButton}) {
        const QRect place = control->geometry();
        if (!control->isHidden() && place.top() > table.top() && place.left() <= table.right()
            && place.right() >= table.left())
            under.push_back(control);
    }
    return under;
}

// The lowest row the grid may reach: above, by a clearance, the highest of
// the heading and the buttons that stand under the grid's columns.
int CellMeansWindow::roomUnderTable() const
{
    int room = centralWidget()->height();
    for (const QWidget* control : controlsUnderTable())
        room = std::min(room, control->y() - kTableClearance);
    return room;
}

// The grid's height that shows its heading and every row whole: its frame,
// its heading as the grid lays it out, its rows, and the horizontal scroll
// bar where its columns are wider than its view without the vertical one.
int CellMeansWindow::heightShowingEveryRow() const
{
    const int frame = Means->frameWidth();
    const QHeaderView* heading = Means->horizontalHeader();
    const int headingHeight = heading->isHidden()
        ? 0
        : std::clamp(heading->sizeHint().height(), heading->minimumHeight(), heading->maximumHeight());
    int height = 2 * frame + headingHeight + Means->verticalHeader()->length();
    if (heading->length() > Means->width() - 2 * frame)
        height += Means->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Means->horizontalScrollBar());
    return height;
}

// The grid grown at its foot to show every row whole, the Marginal row
// too, where the window has the room: the heading and the buttons under
// its columns are lowered together to stay clear of it, within the
// window's foot. A grid whose rows need more room than that keeps its
// height and scrolls to them; one already high enough stays as it is.
void CellMeansWindow::showEveryRow()
{
    const int growth = heightShowingEveryRow() - Means->height();
    if (growth <= 0)
        return;
    const int foot = Means->geometry().bottom() + growth;
    const std::vector<QWidget*> under = controlsUnderTable();
    int lowering = 0;
    for (const QWidget* control : under)
        lowering = std::max(lowering, foot + 1 + kTableClearance - control->y());
    int lowest = foot;
    for (const QWidget* control : under)
        lowest = std::max(lowest, control->geometry().bottom() + lowering);
    if (lowest + kTableClearance >= centralWidget()->height())
        return;
    Means->resize(Means->width(), Means->height() + growth);
    tableGrown_ = growth;
    for (QWidget* control : under)
        control->move(control->x(), control->y() + lowering);
    controlsLowered_ = lowering;
    loweredControls_ = under;
}
