/*
 * Stores the grid's cells and answers the view's queries about them. Storage counts rows from the
 * top of the grid, so data() adds fixedRows_ to the view's row while headerData() reads grid row
 * 0. Writes of texts and looks go through cellChanged, which gathers them until sendChanges tells
 * the view. Looks and numbers sit in hashes under one packed key, row in the high half and column
 * in the low, so shrinking the grid has to purge them as well as the columns. Callers size the
 * grid before writing, because the cell methods index columns_ directly.
 */
#include "platform/flexgridmodel.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

namespace {

// The most characters a cell draws: more than the widest column on the
// widest screen can show. A longer text (a spreadsheet's whole row pasted
// into one score) is drawn by its start and kept whole, so that drawing it
// costs no more than drawing a cell that fills the screen.
constexpr qsizetype kLongestDrawnText = 1024;

}  // namespace

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_ - fixedRows_;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols();
}

// The count includes the fixed rows and never drops below them, while the view is told body rows:
// growing from 3 to 5 with one fixed row inserts view rows 2 to 3. Text lists are not grown here,
// since a missing entry reads as empty.
void FlexGridModel::setRows(int rows)
{
    rows = std::max(rows, fixedRows_);
    if (rows == rows_)
        return;
    if (rows > rows_) {
        beginInsertRows({}, rows_ - fixedRows_, rows - fixedRows_ - 1);
        rows_ = rows;
        endInsertRows();
        return;
    }
    beginRemoveRows({}, rows - fixedRows_, rows_ - fixedRows_ - 1);
    rows_ = rows;
    // Texts and written marks of the removed rows are cut off, or they would show again if the
    // grid grew back.
    for (Column& column : columns_) {
        if (column.texts.size() > rows)
            column.texts.resize(rows);
        if (column.written.size() > size_t(rows))
            column.written.resize(size_t(rows));
    }
    looks_.removeIf([rows](const auto& entry) { return int(entry.key() >> 32) >= rows; });
    numbers_.removeIf([rows](const auto& entry) { return int(entry.key() >> 32) >= rows; });
    endRemoveRows();
}

void FlexGridModel::setCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == this->cols())
        return;
    if (cols > this->cols()) {
        beginInsertColumns({}, this->cols(), cols - 1);
        columns_.resize(size_t(cols));
        endInsertColumns();
        return;
    }
    beginRemoveColumns({}, cols, this->cols() - 1);
    columns_.resize(size_t(cols));
    looks_.removeIf(
        [cols](const auto& entry) { return int(entry.key() & 0xffffffffu) >= cols; });
    numbers_.removeIf(
        [cols](const auto& entry) { return int(entry.key() & 0xffffffffu) >= cols; });
    endRemoveColumns();
}

// The cells keep their grid rows: the first row moves between the heading
// and the body.
void FlexGridModel::setFixedRows(int rows)
{
    if (rows == fixedRows_)
        return;
    beginResetModel();
    fixedRows_ = rows;
    // Without this, rowCount would turn negative when more rows are fixed than the grid has.
    rows_ = std::max(rows_, rows);
    endResetModel();
}

QString FlexGridModel::text(int row, int col) const
{
    // The written list may be shorter than the grid; a row past its end counts as not written and
    // shows the computed text.
    const Column& column = columns_[size_t(col)];
    if (column.computed && !(size_t(row) < column.written.size() && column.written[size_t(row)]))
        return column.computed(row);
    return row < column.texts.size() ? column.texts[row] : QString();
}

std::optional<double> FlexGridModel::number(int row, int col) const
{
    const auto found = numbers_.constFind(key(row, col));
    if (found == numbers_.cend())
        return std::nullopt;
    return *found;
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    // The number goes even if the text turns out unchanged, so setNumber has to be called after
    // setText.
    if (!numbers_.isEmpty())
        numbers_.remove(key(row, col));
    Column& column = columns_[size_t(col)];
    if (column.computed) {
        // If the column computes "3" for a row, writing "x" stores it and marks the row written;
        // writing "3" later clears both, and the computed text shows again. Writing "3" to an
        // unmarked row changes nothing and sends no signal.
        const bool same = text == column.computed(row);
        if (same && !(size_t(row) < column.written.size() && column.written[size_t(row)]))
            return;
        if (column.written.size() <= size_t(row))
            column.written.resize(size_t(rows_), false);
        column.written[size_t(row)] = !same;
        if (same) {
            if (row < column.texts.size())
                column.texts[row].clear();
            cellChanged(row, col);
            return;
        }
    } else if (text.isEmpty() && row >= column.texts.size()) {
        return;
    }
    // Grows to the full row count at once, so filling a column downwards resizes its list once.
    if (column.texts.size() <= row)
        column.texts.resize(rows_);
    column.texts[row] = text;
    cellChanged(row, col);
}

void FlexGridModel::setColumnTexts(int col, ColumnTexts texts)
{
    Column& column = columns_[size_t(col)];
    column.computed = std::move(texts);
    column.texts.clear();
    column.written.clear();
    numbers_.removeIf([col](const auto& entry) { return int(entry.key() & 0xffffffffu) == col; });
    if (rows_ > 0) {
        cellChanged(0, col);
        cellChanged(rows_ - 1, col);
    }
}

void FlexGridModel::setLook(int row, int col, const Look& look)
{
    looks_.insert(key(row, col), look);
    cellChanged(row, col);
}

void FlexGridModel::setHeadingAlignment(int col, int alignment)
{
    columns_[size_t(col)].headingAlignment = alignment;
    if (fixedRows_ > 0)
        cellChanged(0, col);
}

QVariant FlexGridModel::cellData(int row, int col, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        const QString shown = text(row, col);
        return shown.size() > kLongestDrawnText ? shown.left(kLongestDrawnText) : shown;
    }
    case Qt::EditRole: return text(row, col);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        const auto found = looks_.constFind(key(row, col));
        if (found == looks_.cend())
            return {};
        if (role == Qt::FontRole) {
            // An empty answer keeps the view's font. Otherwise only boldness is set, and the item
            // delegate takes family and size from the view.
            if (found->bold < 0)
                return {};
            QFont font;
            font.setBold(found->bold != 0);
            return font;
        }
        const QColor& colour = role == Qt::BackgroundRole ? found->back : found->fore;
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    default: return {};
    }
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    return cellData(index.row() + fixedRows_, index.column(), role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || fixedRows_ == 0 || section < 0 || section >= cols())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const int alignment = columns_[size_t(section)].headingAlignment;
        return alignment >= 0 ? QVariant(alignment) : QVariant();
    }
    return cellData(0, section, role);
}

void FlexGridModel::cellChanged(int row, int col)
{
    // Read before the fields below change: only the first write of a batch queues sendChanges, and
    // later ones just widen the rectangle. A changedTop_ of -1 means that no body cell has
    // changed.
    const bool pending = headingChanged_ || changedTop_ >= 0;
    if (row < fixedRows_) {
        headingChanged_ = true;
    } else if (changedTop_ < 0) {
        changedTop_ = changedBottom_ = row;
        changedLeft_ = changedRight_ = col;
    } else {
        changedTop_ = std::min(changedTop_, row);
        changedBottom_ = std::max(changedBottom_, row);
        changedLeft_ = std::min(changedLeft_, col);
        changedRight_ = std::max(changedRight_, col);
    }
    if (!pending)
        QMetaObject::invokeMethod(this, &FlexGridModel::sendChanges, Qt::QueuedConnection);
}

void FlexGridModel::sendChanges()
{
    if (headingChanged_ && cols() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols() - 1);
    const int lastRow = rowCount() - 1;
    if (changedTop_ >= 0 && lastRow >= 0 && cols() > 0) {
        // The grid may have shrunk since the writes, so the rectangle is fitted to its present
        // size. With one fixed row, writes to grid cells (2, 1) and (5, 3) are sent as view rows 1
        // to 4, columns 1 to 3, including cells between them that did not change.
        const int top = std::clamp(changedTop_ - fixedRows_, 0, lastRow);
        const int bottom = std::clamp(changedBottom_ - fixedRows_, 0, lastRow);
        const int right = std::min(changedRight_, cols() - 1);
        const int left = std::min(changedLeft_, right);
        emit dataChanged(index(top, left), index(bottom, right));
    }
    headingChanged_ = false;
    changedTop_ = changedBottom_ = changedLeft_ = changedRight_ = -1;
}
