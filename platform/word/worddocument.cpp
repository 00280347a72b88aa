/*
 * Holds a document as a list of blocks, carries it from and to its .docx file and steps through
 * its text. Opening reads the package and the main text and remembers the resolved file; saving
 * builds a package from the blocks and takes it over once it is written. The paragraph steps move
 * within a table by cell and otherwise go from block to block through the first and last position
 * of each. A Position is plain indexes into the blocks, so inserting or removing blocks ahead of
 * it makes it name another place.
 */
#include "platform/word/worddocument.h"

#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/resolvedfile.h"
#include "platform/word/docxformat.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordselection.h"

#include <QDir>
#include <QFileInfo>

namespace word {

Document::Document(const QString& untitledName) : source(newDocumentSource()),
      untitledName_(untitledName)
{
    blocks.append(Block::of(Paragraph()));
}

// Defined here, where Selection and FileWriteLock are complete types; the header only declares
// them, and the unique_ptr members cannot destroy an incomplete type.
Document::~Document() = default;

std::unique_ptr<Document> Document::open(const QString& path)
{
    return open(path, std::make_shared<const ResolvedFile>(path));
}

std::unique_ptr<Document> Document::open(const QString& path, std::shared_ptr<const ResolvedFile> file)
{
    auto document = std::make_unique<Document>();
    // The constructor has filled the source with the parts of a new document; resetting it keeps
    // them out of the opened one.
    document->source = Document::Source{};
    document->source.package = DocxPackage::read(path, *file);
    try {
        readMainText(*document);
    } catch (const BasicError& error) {
        // Only NotDocx is reworded, to name the path; other errors keep their number and text.
        // Errors from reading the package arise before the try and pass through as they are.
        if (error.number() != WordError::NotDocx)
            throw;
        throw BasicError(WordError::NotDocx, QStringLiteral("%1 cannot be opened: %2.")
                                                 .arg(QDir::toNativeSeparators(path), error.description()));
    }
    document->ensureFinalParagraph();
    document->path_ = QFileInfo(path).absoluteFilePath();
    document->file_ = std::move(file);
    return document;
}

void Document::saveAs(const QString& path)
{
    // The writer's results gather in locals, so an exception up to the end of the file write
    // leaves the members as they were.
    QStringList pictureIds;
    int largestDrawing = 0;
    DocxPackage package = writePackage(*this, pictureIds, &largestDrawing);
    // Saved under its own name, the document goes back to the file it was
    // read from, whatever has become of the folders on the way since.
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    std::shared_ptr<const ResolvedFile> file =
        file_ && fullPath == path_ ? file_ : std::make_shared<const ResolvedFile>(path);
    saveDocumentFile(path, *file, package.zipBytes());
    // Only now, with the file safely replaced, does the document take on the
    // new package and the ids of its new pictures. The main text is written
    // anew from the blocks at every save, so the package kept holds the
    // other parts and the drawing ids used so far.
    package.removePart(source.mainPart);
    source.package = package;
    source.largestDrawingId = largestDrawing;
    path_ = fullPath;
    file_ = std::move(file);
    // Only a document with new pictures is walked: the walk parts every
    // shared table cell from the others.
    if (pictureIds.isEmpty())
        return;
    // Ids are handed out in reading order to the pictures that have none, so the writer must list
    // them in that same order.
    int next = 0;
    for (Block& block : blocks) {
        auto record = [&](Paragraph& paragraph) {
            for (Run& run : paragraph.runs)
                if (run.kind == Run::Kind::Picture && run.picture.relationshipId.isEmpty()
                    && next < pictureIds.size())
                    run.picture.relationshipId = pictureIds[next++];
        };
        if (block.kind == Block::Kind::Paragraph)
            record(block.paragraph);
        else if (block.kind == Block::Kind::Table)
            for (TableRow& row : block.table.rows)
                for (TableCell& cell : row.cells)
                    for (Paragraph& paragraph : cell.paragraphs)
                        record(paragraph);
    }
}

QString Document::name() const
{
    return path_.isEmpty() ? untitledName_ : QFileInfo(path_).fileName();
}

Selection& Document::selection()
{
    if (!selection_)
        selection_ = std::make_unique<Selection>(*this);
    return *selection_;
}

// The indexes are not checked. This non-const access detaches a shared cell's paragraph list, so a
// change made through the reference stays in that one cell; the const overload leaves the sharing
// intact.
Paragraph& Document::paragraphAt(const Position& p)
{
    Block& block = blocks[p.block];
    if (p.inTable())
        return block.table.cell(p.row, p.column).paragraphs[p.paragraph];
    return block.paragraph;
}

const Paragraph& Document::paragraphAt(const Position& p) const
{
    const Block& block = blocks[p.block];
    if (p.inTable())
        return block.table.cell(p.row, p.column).paragraphs[p.paragraph];
    return block.paragraph;
}

Paragraph& Document::editableParagraph(const Position& p)
{
    // A table that still holds its original XML is written back from it, and the edit would be
    // lost. The paragraph's own XML is cleared by its edit methods, not here.
    if (p.inTable())
        blocks[p.block].table.markChanged();
    return paragraphAt(p);
}

bool Document::firstPositionIn(int index, Position& p) const
{
    const Block& block = blocks[index];
    if (block.kind == Block::Kind::Preserved)
        return false;
    if (block.kind == Block::Kind::Table && block.table.rows.isEmpty())
        return false;
    p = Position{index, block.kind == Block::Kind::Table ? 0 : -1,
                 block.kind == Block::Kind::Table ? 0 : -1, 0, 0};
    return true;
}

// Gives the place after the last character. For a table of 2 rows and 3 columns whose last cell
// holds "abc", that is row 1, column 2, paragraph 0, offset 3. On false, p is left untouched.
bool Document::lastPositionIn(int index, Position& p) const
{
    const Block& block = blocks[index];
    if (block.kind == Block::Kind::Preserved)
        return false;
    if (block.kind == Block::Kind::Paragraph) {
        p = Position{index, -1, -1, 0, block.paragraph.length()};
        return true;
    }
    const Table& table = block.table;
    if (table.rows.isEmpty())
        return false;
    const int row = table.rowCount() - 1;
    const int column = int(table.rows[row].cells.size()) - 1;
    const int paragraph = int(table.cell(row, column).paragraphs.size()) - 1;
    p = Position{index, row, column, paragraph,
                 table.cell(row, column).paragraphs[paragraph].length()};
    return true;
}

Position Document::startOfDocument() const
{
    Position p;
    for (int i = 0; i < blocks.size(); ++i)
        if (firstPositionIn(i, p))
            return p;
    return p;
}

// Not const, since it may append a paragraph; with one certain to be last, lastPositionIn cannot
// fail and its result needs no check.
Position Document::endOfDocument()
{
    ensureFinalParagraph();
    Position p;
    lastPositionIn(int(blocks.size()) - 1, p);
    return p;
}

void Document::ensureFinalParagraph()
{
    if (blocks.isEmpty() || blocks.last().kind != Block::Kind::Paragraph)
        blocks.append(Block::of(Paragraph()));
}

bool Document::nextParagraph(Position& p) const
{
    if (p.inTable()) {
        const Table& table = blocks[p.block].table;
        const TableCell& cell = table.cell(p.row, p.column);
        if (p.paragraph + 1 < cell.paragraphs.size()) {
            ++p.paragraph;
            p.offset = 0;
            return true;
        }
        // Past the row's last cell the step wraps: in a two-column table, column 1 of row 0 leads
        // to row 1, column 0. After the last row it falls through to the blocks below.
        int row = p.row;
        int column = p.column + 1;
        if (column >= table.rows[row].cells.size()) {
            ++row;
            column = 0;
        }
        if (row < table.rowCount()) {
            p = Position{p.block, row, column, 0, 0};
            return true;
        }
    }
    for (int i = p.block + 1; i < blocks.size(); ++i)
        if (firstPositionIn(i, p))
            return true;
    return false;
}

// Lands at the end of the paragraph before, where nextParagraph lands at the start of the one
// after. At the start of the text it returns false and p keeps its value.
bool Document::previousParagraph(Position& p) const
{
    if (p.inTable()) {
        const Table& table = blocks[p.block].table;
        if (p.paragraph > 0) {
            --p.paragraph;
            p.offset = paragraphAt(p).length();
            return true;
        }
        int row = p.row;
        int column = p.column - 1;
        // In the first cell of row 0 the column stays -1, which skips the next test and leaves the
        // table for the block before it.
        if (column < 0 && row > 0) {
            --row;
            column = int(table.rows[row].cells.size()) - 1;
        }
        if (column >= 0) {
            const int last = int(table.cell(row, column).paragraphs.size()) - 1;
            p = Position{p.block, row, column, last,
                         table.cell(row, column).paragraphs[last].length()};
            return true;
        }
    }
    for (int i = p.block - 1; i >= 0; --i)
        if (lastPositionIn(i, p))
            return true;
    return false;
}

}  // namespace word
