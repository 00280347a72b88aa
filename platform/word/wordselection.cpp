/*
 * Answers where the selection stands and moves it, holding it either as an anchor and an active
 * end or, while cells_ is set, as a rectangle of table cells. The motion commands step a copy of
 * the active end through the document and hand it to moveActive(), which stretches the selection
 * in extend mode and otherwise sets an insertion point. Setting a new selection also reloads the
 * typing format from the text there. Story indexes are worked out by walking the document on each
 * call, so they need no upkeep when text changes.
 */
#include "platform/word/wordselection.h"

#include <functional>
#include <utility>

namespace word {

Selection::Selection(Document& document) : document_(document)
{
    setInsertionPoint(document_.startOfDocument());
}

bool Selection::inTable() const
{
    return cells_ || active_.inTable();
}

bool Selection::currentCell(int& block, int& row, int& column) const
{
    if (cells_) {
        block = cellBlock_;
        row = row1_;
        column = column1_;
        return true;
    }
    if (!active_.inTable())
        return false;
    block = active_.block;
    row = active_.row;
    column = active_.column;
    return true;
}

CharacterFormat Selection::formatAt(const Position& p) const
{
    return std::as_const(document_).paragraphAt(p).formatAt(p.offset);
}

// --- Story positions

namespace {

// Calls `visit(position of the paragraph's start, paragraph length)` for each
// paragraph in reading order, with the story index of its first character;
// returns the story length. A cell's last paragraph mark is its end-of-cell
// mark; each row adds one end-of-row mark; a preserved block counts one.
int walkStory(const Document& d, const std::function<bool(const Position&, int, int)>& visit)
{
    // A paragraph "abc" followed by a 2 by 2 table of empty cells gives 10: four for the paragraph
    // and its mark, then three for each row, two cell marks and the row end. A visitor that
    // returns false stops the walk at its paragraph.
    int index = 0;
    for (int b = 0; b < d.blocks.size(); ++b) {
        const Block& block = d.blocks[b];
        if (block.kind == Block::Kind::Preserved) {
            // Counted but not visited, so no index is turned into a position inside a preserved
            // block.
            ++index;
        } else if (block.kind == Block::Kind::Paragraph) {
            if (visit && !visit(Position{b, -1, -1, 0, 0}, block.paragraph.length(), index))
                return index;
            index += block.paragraph.length() + 1;
        } else {
            const Table& t = block.table;
            for (int r = 0; r < t.rowCount(); ++r) {
                for (int c = 0; c < t.rows[r].cells.size(); ++c) {
                    const QList<Paragraph>& paragraphs = t.cell(r, c).paragraphs;
                    for (int p = 0; p < paragraphs.size(); ++p) {
                        if (visit && !visit(Position{b, r, c, p, 0}, paragraphs[p].length(), index))
                            return index;
                        index += paragraphs[p].length() + 1;
                    }
                }
                ++index;
            }
        }
    }
    return index;
}

}  // namespace

int Selection::storyLength() const
{
    return walkStory(document_, nullptr);
}

int Selection::storyIndexOf(const Position& wanted) const
{
    // Stays 0 when the position names no paragraph that the walk visits.
    int found = 0;
    walkStory(document_, [&](const Position& p, int, int index) {
        if (p.block == wanted.block && p.row == wanted.row && p.column == wanted.column
            && p.paragraph == wanted.paragraph) {
            found = index + wanted.offset;
            return false;
        }
        return true;
    });
    return found;
}

void Selection::selectStory(int from, int to)
{
    // Each visit overwrites `found`, so the walk ends on the first paragraph whose end reaches
    // `wanted`, or on the last one. With "abc" and "de", index 5 gives offset 1 in "de" and index
    // 20 is clamped to its end, offset 2. An index on a row end mark falls to the start of the
    // next paragraph, as the negative offset is clamped to 0.
    auto positionOf = [&](int wanted) {
        Position found = document_.startOfDocument();
        walkStory(document_, [&](const Position& p, int length, int index) {
            found = p;
            found.offset = std::clamp(wanted - index, 0, length);
            return wanted > index + length;
        });
        return found;
    };
    select(positionOf(from), positionOf(to));
}

// --- Moving

void Selection::setInsertionPoint(const Position& p)
{
    cells_ = false;
    anchor_ = active_ = p;
    typing_ = formatAt(p);
}

void Selection::select(const Position& from, const Position& to)
{
    cells_ = false;
    // `from` may lie after `to`: start() and end() put the two in order, while the typing format
    // comes from `from`.
    anchor_ = from;
    active_ = to;
    typing_ = formatAt(from);
}

void Selection::moveActive(const Position& p)
{
    // Extending leaves the anchor and the typing format alone. A block of cells has no active end
    // to stretch, so there the move sets an insertion point.
    if (extend_ && !cells_) {
        active_ = p;
        return;
    }
    setInsertionPoint(p);
}

void Selection::startOfDocument()
{
    moveActive(document_.startOfDocument());
}

void Selection::endOfDocument()
{
    moveActive(document_.endOfDocument());
}

void Selection::selectAll()
{
    select(document_.startOfDocument(), document_.endOfDocument());
}

void Selection::collapse(bool toEnd)
{
    if (cells_) {
        Position p = cellStart(cellBlock_, toEnd ? row2_ : row1_, toEnd ? column2_ : column1_);
        // The end of a block of cells is the end of the last paragraph in its bottom right cell.
        if (toEnd) {
            const TableCell& cell = document_.blocks[cellBlock_].table.cell(row2_, column2_);
            p.paragraph = int(cell.paragraphs.size()) - 1;
            p.offset = cell.paragraphs.last().length();
        }
        setInsertionPoint(p);
        return;
    }
    // Collapsing an insertion point leaves it where it is, with the format
    // set for typing there: a font chosen before a paragraph is inserted
    // carries on into the new paragraph.
    if (isCollapsed())
        return;
    setInsertionPoint(toEnd ? end() : start());
}

void Selection::collapseToActive()
{
    if (cells_)
        collapse(false);
    else
        setInsertionPoint(active_);
}

void Selection::charRight()
{
    // Outside extend mode, a stretch only collapses to its right edge; the insertion point does
    // not go one character further.
    if (!extend_ && !isCollapsed()) {
        collapse(true);
        return;
    }
    Position p = active_;
    if (p.offset < std::as_const(document_).paragraphAt(p).length())
        ++p.offset;
    else if (!document_.nextParagraph(p))
        return;
    moveActive(p);
}

void Selection::charLeft()
{
    if (!extend_ && !isCollapsed()) {
        collapse(false);
        return;
    }
    Position p = active_;
    if (p.offset > 0)
        --p.offset;
    else if (!document_.previousParagraph(p))
        return;
    moveActive(p);
}

void Selection::wordRight()
{
    if (!extend_ && !isCollapsed())
        collapse(false);
    Position p = active_;
    const QString text = std::as_const(document_).paragraphAt(p).text();
    if (p.offset >= text.size()) {
        if (document_.nextParagraph(p))
            moveActive(p);
        return;
    }
    // Passes the rest of the word, then the spaces after it: in "one  two" offset 0 goes to 3 and
    // then to 5, the start of the next word.
    while (p.offset < text.size() && !text[p.offset].isSpace())
        ++p.offset;
    while (p.offset < text.size() && text[p.offset] == QLatin1Char(' '))
        ++p.offset;
    moveActive(p);
}

void Selection::lineDown()
{
    int block = 0, row = 0, column = 0;
    if (currentCell(block, row, column)) {
        const Table& table = document_.blocks[block].table;
        if (row + 1 < table.rowCount()) {
            // A shorter row below has no cell in the same column, so its last cell is taken: from
            // column 3 into a row of two cells, min(3, 1) gives column 1.
            moveActive(cellStart(block, row + 1, std::min<int>(column, table.rows[row + 1].cells.size() - 1)));
            return;
        }
        // From the last row, the step starts at the table's last position, so that it leaves the
        // table instead of entering the next cell.
        Position p;
        document_.lastPositionIn(block, p);
        if (document_.nextParagraph(p))
            moveActive(p);
        return;
    }
    Position p = active_;
    if (document_.nextParagraph(p))
        moveActive(p);
}

bool Selection::find(const QString& text, bool forward)
{
    // An empty string would match at once wherever the search starts.
    if (text.isEmpty())
        return false;
    // Starting forward from the end and backward from the start lets a repeated find go on to the
    // next match instead of returning the one selected.
    Position p = forward ? (cells_ ? cellStart(cellBlock_, row1_, column1_) : end())
                         : (cells_ ? cellStart(cellBlock_, row1_, column1_) : start());
    for (bool first = true;; first = false) {
        const QString paragraphText = std::as_const(document_).paragraphAt(p).text();
        qsizetype at = -1;
        if (forward)
            at = paragraphText.indexOf(text, first ? p.offset : 0);
        else if (first ? p.offset >= text.size() : paragraphText.size() >= text.size())
            at = paragraphText.lastIndexOf(text, (first ? p.offset : paragraphText.size()) - text.size());
        if (at >= 0) {
            Position from = p;
            from.offset = int(at);
            Position to = p;
            to.offset = int(at + text.size());
            if (extend_ && !cells_)
                active_ = forward ? to : from;
            else
                select(from, to);
            return true;
        }
        // The search stops at either end of the document without wrapping round, and the selection
        // is then unchanged. A match lies within one paragraph.
        if (!(forward ? document_.nextParagraph(p) : document_.previousParagraph(p)))
            return false;
    }
}

}  // namespace word
