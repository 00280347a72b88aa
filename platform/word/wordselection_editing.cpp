// The selection typing and deleting text.

#include "platform/word/wordselection.h"

#include "platform/basicerror.h"
#include "platform/word/worderrors.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <utility>

namespace word {

// --- Typing and deleting

void Selection::typeText(const QString& text)
{
    if (cells_) {
        // Typing replaces the contents of the selected cells.
        const int block = cellBlock_, row = row1_, column = column1_;
        deleteSelection();
        setInsertionPoint(cellStart(block, row, column));
    } else if (!isCollapsed()) {
        const CharacterFormat format = typing_;
        deleteSelection();
        typing_ = format;
    }
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            line += c;
            continue;
        }
        // CR, LF, CR LF and LF CR each end one paragraph.
        if (i + 1 < text.size() && (text[i + 1] == QLatin1Char('\r') || text[i + 1] == QLatin1Char('\n'))
            && text[i + 1] != c)
            ++i;
        typeLine(line);
        line.clear();
        typeParagraph();
    }
    typeLine(line);
}

void Selection::typeLine(const QString& text)
{
    if (text.isEmpty())
        return;
    Paragraph& paragraph = document_.editableParagraph(active_);
    paragraph.insertText(active_.offset, text, typing_);
    active_.offset += int(text.size());
    anchor_ = active_;
}

void Selection::typeParagraph()
{
    if (cells_)
        collapse(false);
    else if (!isCollapsed())
        deleteSelection();
    Paragraph& paragraph = document_.editableParagraph(active_);
    Paragraph tail = paragraph.splitAt(active_.offset);
    tail.markFormat = typing_;
    Position next = active_;
    if (active_.inTable()) {
        QList<Paragraph>& list = document_.blocks[active_.block]
                                     .table.cell(active_.row, active_.column).paragraphs;
        list.insert(active_.paragraph + 1, tail);
        document_.blocks[active_.block].table.markChanged();
        ++next.paragraph;
    } else {
        document_.blocks.insert(active_.block + 1, Block::of(tail));
        ++next.block;
    }
    next.offset = 0;
    anchor_ = active_ = next;
}

void Selection::insertPageBreak()
{
    typeLine(QStringLiteral("\f"));
}

void Selection::insertPicture(const InlinePicture& picture)
{
    if (!isCollapsed())
        deleteSelection();
    document_.editableParagraph(active_).insertPicture(active_.offset, picture, typing_);
    ++active_.offset;
    anchor_ = active_;
}

// A bitmap pastes at one screen pixel to the pixel, 914400 EMU to the inch
// at 96 pixels to the inch, unless it is wider than the page's text: then
// it is scaled down to the text width, keeping its proportions, so that
// none of it runs past the margin.
InlinePicture Selection::pastedPicture(const QByteArray& png, const QSize& pixels) const
{
    constexpr qint64 kEmuPerPixel = 914400 / 96;
    constexpr qint64 kEmuPerTwip = 914400 / 1440;
    const PageSetup& page = document_.pageSetup;
    const qint64 textWidth = qint64(std::max(1440, page.pageWidth - page.leftMargin - page.rightMargin)) * kEmuPerTwip;
    qint64 width = pixels.width() * kEmuPerPixel;
    qint64 height = pixels.height() * kEmuPerPixel;
    if (width > textWidth) {
        height = height * textWidth / width;
        width = textWidth;
    }
    return {png, width, height, {}};
}

void Selection::paste()
{
    // Only a GUI application has a clipboard.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    QClipboard* clipboard = gui ? QGuiApplication::clipboard() : nullptr;
    const QMimeData* held = clipboard ? clipboard->mimeData() : nullptr;
    if (held && held->hasImage()) {
        const QImage image = clipboard->image();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.isNull() && image.save(&buffer, "PNG")) {
            insertPicture(pastedPicture(png, image.size()));
            return;
        }
    }
    if (held && held->hasText() && !held->text().isEmpty()) {
        typeText(held->text());
        return;
    }
    throw BasicError(WordError::ClipboardEmpty,
                     QStringLiteral("This method or property is not available because the Clipboard is empty "
                                    "or not valid."));
}

void Selection::deleteSelection()
{
    if (cells_) {
        Table& table = document_.blocks[cellBlock_].table;
        for (int r = row1_; r <= row2_; ++r)
            for (int c = column1_; c <= column2_ && c < table.rows[r].cells.size(); ++c) {
                TableCell& cell = table.cell(r, c);
                Paragraph empty;
                empty.markFormat = cell.paragraphs.first().formatAt(0);
                empty.alignment = cell.paragraphs.first().alignment;
                empty.tabStops = cell.paragraphs.first().tabStops;
                cell.paragraphs = {empty};
            }
        table.markChanged();
        setInsertionPoint(cellStart(cellBlock_, row1_, column1_));
        return;
    }
    Position from = start();
    Position to = end();
    if (from == to) {
        if (to.offset < std::as_const(document_).paragraphAt(to).length())
            ++to.offset;
        else
            return;  // a paragraph mark is not deleted on its own here
    }
    deleteSpan(from, to);
}

void Selection::deleteSpan(Position from, Position to)
{
    if (from.block == to.block && from.row == to.row && from.column == to.column
        && from.paragraph == to.paragraph) {
        document_.editableParagraph(from).remove(from.offset, to.offset);
        setInsertionPoint(from);
        return;
    }
    if (from.inTable() && to.inTable() && from.block == to.block) {
        // Within one table the rows the stretch crosses are emptied.
        selectCells(from.block, from.row, 0, to.row,
                    int(document_.blocks[from.block].table.rows[to.row].cells.size()) - 1);
        deleteSelection();
        return;
    }
    // A table the stretch reaches into goes as a whole.
    if (to.inTable()) {
        to = Position{to.block + 1, -1, -1, 0, 0};
        if (to.block >= document_.blocks.size()
            || document_.blocks[to.block].kind != Block::Kind::Paragraph)
            document_.blocks.insert(to.block, Block::of(Paragraph()));
    }
    document_.blocks[to.block].paragraph.remove(0, to.offset);
    auto erase = [&](int first, int last) {
        document_.blocks.erase(document_.blocks.begin() + first, document_.blocks.begin() + last);
    };
    if (from == document_.startOfDocument() || from.inTable()) {
        // Whole blocks go; from the start of the document, the elements
        // before its first paragraph go with them.
        const int first = from == document_.startOfDocument() ? 0 : from.block;
        erase(first, to.block);
        setInsertionPoint(Position{first, -1, -1, 0, 0});
        return;
    }
    Paragraph& first = document_.blocks[from.block].paragraph;
    first.remove(from.offset, first.length());
    first.append(std::move(document_.blocks[to.block].paragraph));
    erase(from.block + 1, to.block + 1);
    document_.ensureFinalParagraph();
    setInsertionPoint(from);
}

}  // namespace word
