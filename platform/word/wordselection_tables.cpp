// The selection in tables: making tables, moving between cells, selecting
// rows and columns, and the row and column formats.

#include "platform/word/wordselection.h"
#include "platform/workprogress.h"

#include "platform/basicerror.h"

namespace word {

namespace {

// Error 5 ends a command at once, so callers need no check after it and can use the table they
// asked for.
[[noreturn]] void notInTable()
{
    throw BasicError(5, QStringLiteral("The insertion point is not in a table."));
}

// The cells share one empty content until each is written into.
TableRow emptyRow(int columns, const CharacterFormat& format)
{
    TableCell cell;
    // An empty cell has no characters to carry a format, so the format goes on the mark of its
    // first paragraph.
    cell.paragraphs.first().markFormat = format;
    TableRow row;
    row.cells.fill(cell, columns);
    return row;
}

// The cells of one line of text: its parts between tabs, each keeping the
// formatting of its characters.
QList<TableCell> cellsOfLine(const Paragraph& line)
{
    // The cell being filled stays open across runs and is closed by a tab, so one cell can gather
    // text from several runs with different formats.
    QList<TableCell> cells;
    TableCell cell;
    cell.paragraphs.first().alignment = line.alignment;
    cell.paragraphs.first().markFormat = line.formatAt(0);
    for (const Run& run : line.runs) {
        // Only text can hold tabs. A run of another kind goes whole into the open cell.
        if (run.kind != Run::Kind::Text) {
            cell.paragraphs.first().runs.append(run);
            continue;
        }
        const QStringList parts = run.text.split(QLatin1Char('\t'));
        // The first part continues the open cell, and each later part closes it and opens the
        // next. "a", tab, tab, "b" splits into "a", "" and "b": three cells, the middle one empty.
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                cells.append(cell);
                cell = TableCell();
                cell.paragraphs.first().alignment = line.alignment;
                // The new cell's mark takes the format of the run that held the tab, which need
                // not be the format the line began with.
                cell.paragraphs.first().markFormat = run.format;
            }
            if (!parts[i].isEmpty())
                cell.paragraphs.first().insertText(cell.paragraphs.first().length(), parts[i], run.format);
        }
    }
    // No tab follows the last cell, so it is added here. Even an empty line therefore gives one
    // cell, and convertTextToTable relies on that when it pads a row from its last cell.
    cells.append(cell);
    return cells;
}

}  // namespace

Position Selection::cellStart(int block, int row, int column) const
{
    return Position{block, row, column, 0, 0};
}

// Fills in the block, row and column of the current cell and returns its table, or throws when
// there is none. The reference points into the document's block list, so it must not be used after
// blocks are inserted or removed.
Table& Selection::currentTable(int& block, int& row, int& column)
{
    if (!currentCell(block, row, column))
        notInTable();
    return document_.blocks[block].table;
}

// Splits the paragraph at the insertion point, puts the table between the halves and returns the
// table's block index. At offset 3 of block 4 the table becomes block 5 and the tail block 6. At
// offset 0 nothing stands before it, so the table takes over block 4 and the tail is block 5.
int Selection::insertTable(int rows, int columns, bool borders)
{
    if (!isCollapsed())
        collapse(false);
    Position at = active_;
    if (at.inTable()) {
        // Tables are not nested: the new one follows the table it was asked in.
        document_.lastPositionIn(at.block, at);
        // Row and column -1 mark a position outside a table. The empty paragraph inserted here is
        // what the steps below split and replace.
        at = Position{at.block + 1, -1, -1, 0, 0};
        document_.blocks.insert(at.block, Block::of(Paragraph()));
    }
    Table table;
    table.borders.fill(borders);
    table.rows.fill(emptyRow(columns, typing_), rows);
    Paragraph& paragraph = document_.blocks[at.block].paragraph;
    Paragraph tail = paragraph.splitAt(at.offset);
    tail.markFormat = typing_;
    int index = at.block;
    // `paragraph` refers into the block list, so its length is read before a block is replaced or
    // inserted.
    if (paragraph.length() == 0) {
        document_.blocks[index] = Block::of(std::move(table));
    } else {
        ++index;
        document_.blocks.insert(index, Block::of(std::move(table)));
    }
    // The tail goes in even when it is empty, so a table made here has a paragraph after it.
    document_.blocks.insert(index + 1, Block::of(std::move(tail)));
    setInsertionPoint(cellStart(index, 0, 0));
    return index;
}

// Turns each paragraph of the stretch into a row, cut at its tabs, and selects the finished table.
// `columns` is a minimum: with 1 asked for, a line of two cells followed by a line of one gives
// two columns, and the second row is padded.
void Selection::convertTextToTable(int columns)
{
    Position from = start();
    Position to = end();
    if (from.inTable() || to.inTable())
        notInTable();
    // A stretch that ends at the very start of a paragraph leaves it out.
    if (to.block > from.block && to.offset == 0)
        document_.previousParagraph(to);
    Table table;
    table.borders.fill(false);
    int widest = columns;
    // A report may throw when the work is cancelled. The rows are gathered in a local table and
    // the blocks are replaced only after the loop, so giving up leaves the text as it was.
    ReportWorkProgress(0, to.block - from.block + 1);
    for (int b = from.block; b <= to.block; ++b) {
        const Block& block = document_.blocks[b];
        if (block.kind != Block::Kind::Paragraph)
            continue;
        TableRow row;
        row.cells = cellsOfLine(block.paragraph);
        widest = std::max(widest, int(row.cells.size()));
        table.rows.append(row);
        for (int c = 0; c < row.cells.size(); ++c)
            table.shareCell(table.rowCount() - 1, c);
        ReportWorkProgress(b - from.block + 1, to.block - from.block + 1);
    }
    // Short rows are filled up to the widest, each new cell taking the mark format of the last
    // cell in its row.
    for (TableRow& row : table.rows)
        while (row.cells.size() < widest)
            row.cells.append(emptyRow(1, row.cells.last().paragraphs.first().markFormat).cells.first());
    // Read before the erase below removes the paragraph. It formats the mark that may have to be
    // added after the table.
    const CharacterFormat after = document_.blocks[to.block].paragraph.formatAt(0);
    document_.blocks.erase(document_.blocks.begin() + from.block, document_.blocks.begin() + to.block + 1);
    document_.blocks.insert(from.block, Block::of(std::move(table)));
    // The table must not end the document or stand directly before a block that is no paragraph,
    // so an empty paragraph is added in those cases.
    if (from.block + 1 >= document_.blocks.size()
        || document_.blocks[from.block + 1].kind != Block::Kind::Paragraph) {
        Paragraph mark;
        mark.markFormat = after;
        document_.blocks.insert(from.block + 1, Block::of(mark));
    }
    selectTable(from.block);
}

// Every cell selection in these commands ends here. Both corners are inclusive, and the first must
// be the upper left one, because the insertion point is put there.
void Selection::selectCells(int block, int row1, int column1, int row2, int column2)
{
    // The cell left behind, written into as a table is filled cell by
    // cell, shares its content with its equals.
    if (active_.inTable() && active_.block < document_.blocks.size()
        && document_.blocks[active_.block].kind == Block::Kind::Table
        && (active_.block != block || active_.row != row1 || active_.column != column1))
        document_.blocks[active_.block].table.shareCell(active_.row, active_.column);
    cells_ = true;
    cellBlock_ = block;
    row1_ = row1;
    row2_ = row2;
    column1_ = column1;
    column2_ = column2;
    // Only now may active_ change, since the step above still needed the cell being left. It marks
    // just the upper left cell. The far corner lives in row2_ and column2_, which the other
    // commands read while cells_ is set.
    anchor_ = active_ = cellStart(block, row1, column1);
    typing_ = formatAt(active_);
}

void Selection::selectCell(int block, int row, int column)
{
    selectCells(block, row, column, row, column);
}

void Selection::selectTableRow()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    // A selection over several rows is widened to whole rows: cells in rows 1 to 3 become all of
    // rows 1 to 3.
    const int last = cells_ ? row2_ : row;
    selectCells(block, row, 0, last, table.columnCount() - 1);
}

void Selection::selectTableColumn()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    const int last = cells_ ? column2_ : column;
    selectCells(block, 0, column, table.rowCount() - 1, last);
}

void Selection::selectTable()
{
    int block = 0, row = 0, column = 0;
    currentTable(block, row, column);
    selectTable(block);
}

void Selection::selectTable(int block)
{
    const Table& table = document_.blocks[block].table;
    selectCells(block, 0, 0, table.rowCount() - 1, table.columnCount() - 1);
}

void Selection::startOfRow()
{
    int block = 0, row = 0, column = 0;
    currentTable(block, row, column);
    setInsertionPoint(cellStart(block, row, 0));
}

void Selection::endOfRow()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    // The last cell is counted from this row's own cells, not from the table's column count.
    const int last = int(table.rows[row].cells.size()) - 1;
    const QList<Paragraph>& paragraphs = table.cell(row, last).paragraphs;
    setInsertionPoint(Position{block, row, last, int(paragraphs.size()) - 1, paragraphs.last().length()});
}

void Selection::startOfColumn()
{
    int block = 0, row = 0, column = 0;
    currentTable(block, row, column);
    setInsertionPoint(cellStart(block, 0, column));
}

// With `select` the cells from the current one down to the last row are selected; otherwise the
// insertion point moves to the start of the column's last cell.
void Selection::endOfColumn(bool select)
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    if (select)
        selectCells(block, row, column, table.rowCount() - 1, column);
    else
        setInsertionPoint(cellStart(block, table.rowCount() - 1, column));
}

void Selection::nextCell()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    // With several cells selected the move starts from their lower right corner, not from the
    // first cell.
    if (cells_) {
        row = row2_;
        column = column2_;
    }
    // In a table of 2 rows and 3 columns, moving on from row 1, column 2 gives column 3, which
    // wraps to column 0 of row 2. That row does not exist yet, so it is appended below.
    if (++column >= table.rows[row].cells.size()) {
        column = 0;
        ++row;
    }
    if (row >= table.rowCount()) {
        // Past the last cell the table grows by a row, as typing Tab does.
        table.rows.append(emptyRow(table.columnCount(), typing_));
        table.markChanged();
    }
    selectCell(block, row, column);
}

// Steps back one cell, wrapping to the last cell of the row above. In the first cell of the table
// it stays there and selects that cell.
void Selection::previousCell()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    if (--column < 0) {
        if (row == 0) {
            column = 0;
        } else {
            --row;
            column = int(table.rows[row].cells.size()) - 1;
        }
    }
    selectCell(block, row, column);
}

// Adds as many rows as are selected, or one, and selects the new rows.
void Selection::insertRowsAbove()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    const int count = cells_ ? row2_ - row1_ + 1 : 1;
    const int columns = table.columnCount();
    // Each new row goes in at the same index and pushes the others down. From the second round on,
    // the row whose formats are copied is therefore the one just inserted, which already carries
    // them. Two rows added at row 2 become rows 2 and 3, and the old row 2 becomes row 4.
    for (int i = 0; i < count; ++i) {
        TableRow fresh = emptyRow(columns, CharacterFormat{});
        for (int c = 0; c < columns && c < table.rows[row].cells.size(); ++c)
            fresh.cells[c].paragraphs.first().markFormat =
                table.cell(row, c).paragraphs.first().formatAt(0);
        table.rows.insert(row, fresh);
    }
    table.markChanged();
    selectCells(block, row, 0, row + count - 1, columns - 1);
}

void Selection::setRowHeight(int rule, double points)
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    const int last = cells_ ? row2_ : row;
    // There are 20 twips to a point, and adding 0.5 rounds to the nearest: 14.23 points are 284.6
    // twips, stored as 285.
    const int twips = int(points * 20 + 0.5);
    for (int r = row; r <= last; ++r) {
        // Rule 2 sets an exact height and rule 1 a minimum. The other value is cleared each time,
        // so a row never holds both, and any other rule clears the two.
        table.rows[r].exactHeight = rule == 2 ? twips : 0;
        table.rows[r].minimumHeight = rule == 1 ? twips : 0;
    }
    table.markChanged();
}

void Selection::setHeadingRows(bool on)
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    const int first = cells_ ? row1_ : row;
    const int last = cells_ ? row2_ : row;
    for (int r = first; r <= last; ++r)
        table.rows[r].repeatsAsHeading = on;
    table.markChanged();
}

void Selection::setColumnWidth(int twips)
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    const int last = cells_ ? column2_ : column;
    const int columns = table.columnCount();
    // Widths are kept for all columns or not at all, so before one can be set the list is filled
    // with equal shares of the text width. A page of 12240 twips with margins of 1800 leaves 8640,
    // or 2160 for each of four columns. The lower limits keep the share from going negative and
    // the divisor from being zero.
    if (table.columnWidths.size() != columns) {
        const PageSetup& page = document_.pageSetup;
        const int share = std::max(1440, page.pageWidth - page.leftMargin - page.rightMargin)
                          / std::max(1, columns);
        table.columnWidths = QList<int>(columns, share);
    }
    for (int c = column; c <= last && c < columns; ++c)
        table.columnWidths[c] = twips;
    table.markChanged();
}

void Selection::autoFitTable()
{
    int block = 0, row = 0, column = 0;
    Table& table = currentTable(block, row, column);
    table.autoFit = true;
    // With the list empty, a later setColumnWidth finds the wrong count and starts again from
    // equal shares.
    table.columnWidths.clear();
    table.markChanged();
}

}  // namespace word
