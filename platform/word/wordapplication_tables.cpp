// The application object's window views and tables.

#include "platform/word/wordapplication.h"

#include "platform/word/worderrors.h"

#include "platform/basicerror.h"
#include "platform/word/wordselection.h"

namespace word {
namespace om {

namespace {

constexpr int kPageView = 3;
constexpr int kNormalView = 1;

}  // namespace

// --- Views

int View::Type() const
{
    return app_->active().pageView ? kPageView : kNormalView;
}

void View::setType(int type)
{
    // Types other than 3 all give the normal view, so setting 2 reads back as 1.
    app_->active().pageView = type == kPageView;
}

// --- Tables

Table Tables::Add(const om::Range& range, int numRows, int numColumns)
{
    app_->checkRunning();
    word::Selection& s = document_->selection();
    // Only the range's start counts; its text is not replaced. The document's own selection is
    // moved there.
    s.selectStory(range.Start(), range.Start());
    return Table(app_, document_, s.insertTable(numRows, numColumns, true));
}

void Table::Select()
{
    app_->checkRunning();
    const word::Table& t = document_->blocks[block_].table;
    // Both corners are included and count from 0: a table of 3 rows and 2 columns runs from 0, 0
    // to 2, 1.
    document_->selection().selectCells(block_, 0, 0, t.rowCount() - 1, t.columnCount() - 1);
}

Cell Table::Cell(int row, int column) const
{
    return om::Cell(app_, document_, block_, row - 1, column - 1);
}

Range Cell::Range() const
{
    // The zeros are placeholders. Clearing cellBoundsFound_ below makes findCellBounds work out
    // the positions on first use.
    om::Range range(app_, document_, 0, 0);
    range.cellBlock_ = block_;
    range.cellRow_ = row_;
    range.cellColumn_ = column_;
    range.cellBoundsFound_ = false;
    return range;
}

void Row::setHeadingFormat(bool on)
{
    app_->checkRunning();
    word::Table& t = document_->blocks[block_].table;
    // Rows has already taken 1 off without checking, so Rows(0) arrives here as -1 and fails only
    // now.
    if (row_ < 0 || row_ >= t.rowCount())
        throw BasicError(WordError::NoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
    t.rows[row_].repeatsAsHeading = on;
    t.markChanged();
}

void Columns::AutoFit()
{
    app_->checkRunning();
    word::Table& t = document_->blocks[block_].table;
    t.autoFit = true;
    // Stored widths are dropped so that none outlives the switch to automatic fitting.
    t.columnWidths.clear();
    t.markChanged();
}

Border Borders::Item(int index) const
{
    if (index < 1 || index > kBorderSides)
        throw BasicError(WordError::NoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
    return Border(app_, document_, block_, index - 1);
}

Border::Border(Application* app, word::Document* document, int block, int side)
    : app_(app), document_(document), block_(block), side_(side)
{
}

int Border::LineStyle() const
{
    return document_->blocks[block_].table.borders[side_] ? 1 : 0;
}

void Border::setLineStyle(int style)
{
    app_->checkRunning();
    word::Table& t = document_->blocks[block_].table;
    // Only whether there is a line is kept, not its style: setting 7 reads back as 1.
    t.borders[side_] = style != 0;
    t.markChanged();
}

}  // namespace om
}  // namespace word
