// The selection's formatting: the characters and paragraphs it covers, and
// the formatting that text typed at an insertion point takes.

#include "platform/word/wordselection.h"

#include <functional>

namespace word {

// --- Formatting

template <typename Visit> void Selection::forEachSelectedParagraph(Visit visit, bool editing)
{
    if (cells_) {
        Table& table = document_.blocks[cellBlock_].table;
        // Cells are covered whole, every paragraph from 0 to its length. The column test skips
        // rows that are shorter than the block is wide.
        for (int r = row1_; r <= row2_; ++r)
            for (int c = column1_; c <= column2_ && c < table.rows[r].cells.size(); ++c)
                for (Paragraph& p : table.cell(r, c).paragraphs)
                    visit(p, 0, p.length());
        if (editing)
            table.markChanged();
        return;
    }
    const Position last = end();
    // The first paragraph is visited from the start offset and the last up to the end offset. An
    // insertion point still visits its paragraph once, with an empty range, which is how paragraph
    // settings work without selected text.
    for (Position p = start();;) {
        Paragraph& paragraph = document_.paragraphAt(p);
        const bool isLast = p.block == last.block && p.row == last.row && p.column == last.column
                            && p.paragraph == last.paragraph;
        visit(paragraph, p.offset, isLast ? last.offset : paragraph.length());
        if (editing && p.inTable())
            document_.blocks[p.block].table.markChanged();
        if (isLast || !document_.nextParagraph(p))
            return;
    }
}

void Selection::changeCharacters(const std::function<void(CharacterFormat&)>& change)
{
    // Changed first and in every case, so that text typed next takes the new format even where no
    // existing character does.
    change(typing_);
    const bool collapsed = isCollapsed();
    forEachSelectedParagraph([&](Paragraph& p, int from, int to) {
        // At an insertion point in a paragraph with text, only the typing format changes; an empty
        // paragraph goes on and has its mark changed.
        if (collapsed && p.length() > 0)
            return;
        p.formatRange(from, to, change);
        // The mark follows when the whole paragraph is covered: in five characters, 0 to 5 changes
        // it and 0 to 4 does not.
        if (cells_ || collapsed || (from == 0 && to == p.length())) {
            change(p.markFormat);
            p.markChanged();
        }
    });
}

QString Selection::fontName() const
{
    const CharacterFormat f = isCollapsed() || cells_ ? typing_ : formatAt(start());
    return f.fontName.isEmpty() ? document_.defaultFontName : f.fontName;
}

double Selection::fontSize() const
{
    // A stretch of text reports the size at its start, even if sizes differ further on. A size of
    // 0 means none is set.
    const CharacterFormat f = isCollapsed() || cells_ ? typing_ : formatAt(start());
    return f.size > 0 ? f.size : document_.defaultFontSize;
}

void Selection::setFontName(const QString& name)
{
    changeCharacters([&](CharacterFormat& f) { f.fontName = name; });
}

void Selection::setFontSize(double points)
{
    changeCharacters([&](CharacterFormat& f) { f.size = points; });
}

void Selection::setBold(bool on)
{
    changeCharacters([&](CharacterFormat& f) { f.bold = on; });
}

void Selection::setItalic(bool on)
{
    changeCharacters([&](CharacterFormat& f) { f.italic = on; });
}

void Selection::setUnderline(Underline kind)
{
    changeCharacters([&](CharacterFormat& f) { f.underline = kind; });
}

void Selection::setAlignment(Alignment alignment)
{
    // The range is ignored: alignment belongs to the whole paragraph, however little of it is
    // selected.
    forEachSelectedParagraph([&](Paragraph& p, int, int) { p.setAlignment(alignment); });
}

void Selection::setTabStop(const TabStop& stop)
{
    forEachSelectedParagraph([&](Paragraph& p, int, int) { p.setTabStop(stop); });
}

void Selection::setKeepWithNext(bool on)
{
    forEachSelectedParagraph([&](Paragraph& p, int, int) { p.setKeepWithNext(on); });
}

void Selection::setKeepLinesTogether(bool on)
{
    forEachSelectedParagraph([&](Paragraph& p, int, int) { p.setKeepLinesTogether(on); });
}

QString Selection::text() const
{
    QString result;
    // The walk is shared with the editing commands and so is not const. Passing false for
    // `editing` keeps it from marking tables as changed, and the visitor only reads.
    auto* self = const_cast<Selection*>(this);
    bool first = true;
    self->forEachSelectedParagraph(
        [&](Paragraph& p, int from, int to) {
            // A flag, not a test for an empty result, so that an empty first paragraph still gets
            // its separator: "" and "ab" give "\rab".
            if (!first)
                result += QLatin1Char('\r');
            first = false;
            result += p.text().mid(from, to - from);
        },
        false);
    return result;
}

}  // namespace word
