/*
 * Presents a QTableView as a grid with its own row numbers: with a fixed row, grid row 0 is the
 * horizontal heading and the view's row 0 is grid row 1. Methods that move or read the current
 * cell convert by adding or subtracting fixedRows_, while the model's texts, numbers and looks are
 * addressed by grid row. The delegate asks the grid for alignment as cells are drawn; the
 * heading's alignment is stored in the model instead. Sizes are converted between twips and pixels
 * with the primary screen's factors, read once in the constructor.
 */
#include "platform/flexgrid.h"

#include "platform/basicerror.h"
#include "platform/flexgridmodel.h"
#include "platform/screen.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

// Draws the fixed columns like headings and gives every cell the alignment
// of its column.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The index counts view rows, so the fixed rows are added before the grid is asked about
        // the cell.
        const int row = index.row() + grid_->fixedRows_;
        option->displayAlignment = grid_->qtAlignment(row, index.column());
        if (index.column() < grid_->fixedCols_) {
            // A background that the model supplies for the cell wins over the heading colour.
            if (!index.data(Qt::BackgroundRole).isValid())
                option->backgroundBrush = grid_->palette().brush(QPalette::Button);
            // Without this a fixed cell that is the view's current index would be drawn selected
            // or focused.
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        }
    }

private:
    FlexGrid* grid_;
};

namespace {

// Takes a comma as a decimal sign too, so "3,5" is tried as "3.5". Empty text is not numeric, nor
// is "1,234.5", which becomes "1.234.5" and fails to convert.
bool looksNumeric(const QString& text)
{
    bool ok = false;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.toDouble(&ok);
    return ok;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    setModel(model_);
    const ScreenMetrics screen = PrimaryScreenMetrics();
    twipsPerPixelX_ = screen.twipsPerPixelX;
    twipsPerPixelY_ = screen.twipsPerPixelY;

    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setAutoScroll(false);  // setting the current cell never scrolls by itself
    // Scrolling by item makes the scroll bar's value a row number, which TopRow() and setTopRow()
    // rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
    }
    horizontalHeader()->setStretchLastSection(false);
    updateHeading();
    updateDefaultRowHeight();

    // Connected after setModel(), which gives the view a new selection model. Each move to a valid
    // cell brings the selection's other corner back to that cell, so setRowSel() and setColSel()
    // have to be called after the move, not before it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                rowSel_ = current.row() + fixedRows_;
                colSel_ = current.column();
            });
}

int FlexGrid::Rows() const
{
    return model_->rows();
}

void FlexGrid::setRows(int rows)
{
    model_->setRows(rows);
}

int FlexGrid::Cols() const
{
    return model_->cols();
}

int FlexGrid::rowCount() const
{
    return model_->rowCount();
}

int FlexGrid::columnCount() const
{
    return model_->columnCount();
}

// Takes a view row, so a caller holding a grid row subtracts fixedRows_ first.
void FlexGrid::setCurrentCell(int row, int col)
{
    setCurrentIndex(model_->index(row, col));
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(0, cols);
    model_->setCols(cols);
    // The per-column lists follow the column count and keep the settings of the columns that
    // remain. New columns start with no width or heading alignment of their own (-1) and with
    // General alignment.
    colWidthTwips_.resize(cols, -1);
    colAlignment_.resize(cols, FlexAlign::General);
    fixedAlignment_.resize(cols, -1);
    updateHeading();
}

void FlexGrid::setFixedRows(int rows)
{
    rows = std::clamp(rows, 0, 1);
    if (rows == fixedRows_)
        return;
    // Row 0 becomes the heading, or the heading row 0; the current cell
    // stays where it was unless it was row 0.
    const int row = currentRow() >= 0 ? currentRow() + fixedRows_ : -1;
    const int col = currentColumn();
    // From here the view's rows are numbered differently, which is why the grid row was worked out
    // above with the old fixedRows_.
    model_->setFixedRows(rows);
    fixedRows_ = rows;
    // Grid row 3 is view row 3 without a heading and view row 2 with one. The test fails for a row
    // 0 that has just become the heading, and for -1 when no cell was current.
    if (row >= fixedRows_)
        setCurrentCell(row - fixedRows_, col);
    updateHeading();
}

void FlexGrid::setFixedCols(int cols)
{
    fixedCols_ = std::max(0, cols);
    // A current cell that now falls in the fixed columns moves to the first column after them; if
    // every column is fixed it stays where it is.
    const int first = firstScrollableCol();
    if (first >= 0 && currentColumn() >= 0 && currentColumn() < fixedCols_)
        setCurrentCell(currentRow(), first);
    // The delegate reads fixedCols_ while drawing, so a repaint is enough to show the change.
    viewport()->update();
}

int FlexGrid::firstScrollableCol() const
{
    return fixedCols_ < columnCount() ? fixedCols_ : -1;
}

void FlexGrid::checkCell(int row, int col) const
{
    // Rows are checked first, so a call wrong in both reports the row. Fixed rows and columns
    // pass.
    if (row < 0 || row >= Rows())
        throw BasicError(InvalidRowValue, QStringLiteral("Invalid Row value"));
    if (col < 0 || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
}

int FlexGrid::Row() const
{
    const int row = currentRow();
    // With no current cell this is the first row below the heading. In a grid with only a heading
    // that row does not exist, and Text() then throws InvalidRowValue.
    return row >= 0 ? row + fixedRows_ : fixedRows_;
}

void FlexGrid::setRow(int row)
{
    if (row < fixedRows_ || row >= Rows())
        throw BasicError(InvalidRowValue, QStringLiteral("Invalid Row value"));
    int col = currentColumn();
    // Covers no current column (-1) as well as one inside the fixed columns. When every column is
    // fixed, no cell can become current and the call changes nothing.
    if (col < fixedCols_)
        col = firstScrollableCol();
    if (col < 0)
        return;
    setCurrentCell(row - fixedRows_, col);
    // Set here too, because currentChanged is not sent when the cell is already current, and
    // choosing the same row again must still reset the selection.
    rowSel_ = row;
    colSel_ = col;
}

int FlexGrid::Col() const
{
    const int col = currentColumn();
    return col >= 0 ? col : std::max(0, firstScrollableCol());
}

void FlexGrid::setCol(int col)
{
    if (col < fixedCols_ || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
    // Without a current cell the first view row is taken; with no rows below the heading the call
    // changes nothing.
    const int row = currentRow() >= 0 ? currentRow() : 0;
    if (row >= rowCount())
        return;
    setCurrentCell(row, col);
    rowSel_ = row + fixedRows_;
    colSel_ = col;
}

void FlexGrid::setRowSel(int row)
{
    // Unlike setRow(), this accepts a fixed row, since only the selection's corner moves and not
    // the current cell.
    if (row < 0 || row >= Rows())
        throw BasicError(InvalidRowValue, QStringLiteral("Invalid Row value"));
    rowSel_ = row;
}

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
    colSel_ = col;
}

QString FlexGrid::Text() const
{
    return TextMatrix(Row(), Col());
}

void FlexGrid::setText(const QString& text)
{
    setTextMatrix(Row(), Col(), text);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return model_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    model_->setText(row, col, text);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text, std::optional<double> number)
{
    // The text goes first: writing it ends any number the cell held, so the other order would lose
    // the new one.
    setTextMatrix(row, col, text);
    if (number)
        model_->setNumber(row, col, *number);
}

std::optional<double> FlexGrid::CellNumber(int row, int col) const
{
    checkCell(row, col);
    return model_->number(row, col);
}

void FlexGrid::setColumnTexts(int col, std::function<QString(int row)> texts)
{
    if (col < 0 || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
    model_->setColumnTexts(col, std::move(texts));
}

std::optional<FlexGrid::Heading> FlexGrid::horizontalHeaderItem(int col) const
{
    if (fixedRows_ == 0 || col < 0 || col >= Cols())
        return std::nullopt;
    // A negative alignment means none was given; it is reported as 0, the default.
    return Heading(model_->text(0, col), std::max(0, model_->headingAlignment(col)));
}

int FlexGrid::TopRow() const
{
    return verticalScrollBar()->value() + fixedRows_;
}

void FlexGrid::setTopRow(int row)
{
    if (row < fixedRows_ || row >= Rows())
        throw BasicError(InvalidRowValue, QStringLiteral("Invalid Row value"));
    // Brings the scroll bar's range up to date first. Just after rows are added the range may
    // still be the old one, and setValue() would cut the new position down to it.
    updateGeometries();
    verticalScrollBar()->setValue(row - fixedRows_);
}

int FlexGrid::ColWidth(int col) const
{
    checkCell(fixedRows_ < Rows() ? fixedRows_ : 0, col);
    const int pixels = columnWidth(col);
    const int set = colWidthTwips_.value(col, -1);
    // The twips that were set are returned while they still match the column's pixels, so a width
    // reads back unrounded. At 15 twips a pixel, 1000 twips become 67 pixels, which alone would
    // read back as 1005. Once the pixel width differs, the pixels decide.
    if (set >= 0 && int(std::lround(set / twipsPerPixelX_)) == pixels)
        return set;
    return int(std::lround(pixels * twipsPerPixelX_));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
    twips = std::max(0, twips);
    colWidthTwips_[col] = twips;
    setColumnWidth(col, int(std::lround(twips / twipsPerPixelX_)));
}

double FlexGrid::CellTextWidth(const QString& text) const
{
    // The same margin Qt's styles leave beside an item's text. With a margin of 3 pixels, a 40
    // pixel text needs 46 pixels, or 690 twips at 15 a pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return (QFontMetricsF(font()).horizontalAdvance(text) + 2 * margin) * twipsPerPixelX_;
}

int FlexGrid::RowHeight(int row) const
{
    // Row 0 may be asked for even in a grid without rows, which answers with the default height.
    if (row < 0 || row >= std::max(Rows(), 1))
        throw BasicError(InvalidRowValue, QStringLiteral("Invalid Row value"));
    // The heading is as tall as it asks to be, within the height it was
    // given.
    const QHeaderView* heading = horizontalHeader();
    // setRowHeight() fixes the heading's minimum and maximum to one value, so the clamp then gives
    // exactly that height; until then the size hint counts, within the header's limits.
    const int pixels = row < fixedRows_ ? std::clamp(heading->sizeHint().height(), heading->minimumHeight(),
                                                     heading->maximumHeight())
                       : rowCount() > 0 ? rowHeight(row - fixedRows_)
                                        : verticalHeader()->defaultSectionSize();
    return int(std::lround(pixels * twipsPerPixelY_));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        throw BasicError(InvalidRowValue, QStringLiteral("Invalid Row value"));
    // At least one pixel, so a height of 0 does not hide the row.
    const int pixels = std::max(1, int(std::lround(twips / twipsPerPixelY_)));
    // Keeps updateDefaultRowHeight() from replacing the heights from now on.
    explicitRowHeights_ = true;
    if (row < fixedRows_)
        horizontalHeader()->setFixedHeight(pixels);
    else
        QTableView::setRowHeight(row - fixedRows_, pixels);
}

int FlexGrid::ColAlignment(int col) const
{
    return colAlignment_.value(col, FlexAlign::General);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
    colAlignment_[col] = alignment;
    applyAlignment(col);
}

int FlexGrid::FixedAlignment(int col) const
{
    // A negative value means the heading follows its column's alignment.
    const int set = fixedAlignment_.value(col, -1);
    return set >= 0 ? set : ColAlignment(col);
}

void FlexGrid::setFixedAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols())
        throw BasicError(InvalidColValue, QStringLiteral("Invalid Column value"));
    fixedAlignment_[col] = alignment;
    applyAlignment(col);
}

void FlexGrid::applyAlignment(int col)
{
    // The delegate does not draw the heading, so its alignment has to be stored in the model.
    // Cells ask qtAlignment() as they are drawn and need only the repaint.
    if (fixedRows_ > 0)
        model_->setHeadingAlignment(col, int(qtAlignment(0, col)));
    viewport()->update();
}

Qt::Alignment FlexGrid::qtAlignment(int row, int col) const
{
    const int a = row < fixedRows_ ? FixedAlignment(col) : ColAlignment(col);
    if (a == FlexAlign::General) {
        // General is decided by each cell's own text, so one column can hold both left and right
        // aligned cells.
        const bool numeric = looksNumeric(model_->text(row, col));
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                    Qt::AlignRight};
    static constexpr Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter,
                                                  Qt::AlignBottom};
    // The codes run in threes, horizontal place first: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1,
    // centred vertically. Codes out of range take the nearest end, so 12 counts as 8.
    const int clamped = std::clamp(a, 0, 8);
    return kHorizontal[clamped / 3] | kVertical[clamped % 3];
}

QColor FlexGrid::CellBackColor() const
{
    return model_->look(Row(), Col()).back;
}

void FlexGrid::setCellBackColor(const QColor& colour)
{
    // The look is read, changed and written back whole, so the cell's text colour and boldness
    // survive.
    FlexGridModel::Look look = model_->look(Row(), Col());
    look.back = colour;
    model_->setLook(Row(), Col(), look);
}

QColor FlexGrid::CellForeColor() const
{
    return ForeColorAt(Row(), Col());
}

void FlexGrid::setCellForeColor(const QColor& colour)
{
    setForeColorAt(Row(), Col(), colour);
}

QColor FlexGrid::ForeColorAt(int row, int col) const
{
    checkCell(row, col);
    return model_->look(row, col).fore;
}

void FlexGrid::setForeColorAt(int row, int col, const QColor& colour)
{
    checkCell(row, col);
    FlexGridModel::Look look = model_->look(row, col);
    look.fore = colour;
    model_->setLook(row, col, look);
}

bool FlexGrid::CellFontBold() const
{
    const int bold = model_->look(Row(), Col()).bold;
    // A negative value means boldness was never set for the cell, and the grid's own font decides.
    return bold >= 0 ? bold != 0 : font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    FlexGridModel::Look look = model_->look(Row(), Col());
    look.bold = bold ? 1 : 0;
    model_->setLook(Row(), Col(), look);
}

void FlexGrid::updateHeading()
{
    // Run whenever the columns or the fixed row change, since either can leave headings without an
    // alignment.
    horizontalHeader()->setVisible(fixedRows_ > 0);
    if (fixedRows_ == 0)
        return;
    // A heading whose alignment was never given takes its column's.
    for (int c = 0; c < Cols(); ++c)
        if (model_->headingAlignment(c) < 0)
            model_->setHeadingAlignment(c, int(qtAlignment(0, c)));
}

void FlexGrid::updateDefaultRowHeight()
{
    if (explicitRowHeights_)
        return;
    // A font 16 pixels high gives rows of 22.
    const int height = fontMetrics().height() + 6;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}
