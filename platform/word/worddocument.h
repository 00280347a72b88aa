#pragma once
// One document of the word processor: its content, its page set-up, its
// package parts and the file it belongs to. A new document starts from a
// small package of our own; an opened one keeps every part of its file, so
// that saving it changes nothing but the main text.

#include "platform/word/docxpackage.h"
#include "platform/word/wordmodel.h"

#include <QString>

#include <compare>
#include <memory>

class FileWriteLock;
class ResolvedFile;

namespace word {

class Selection;

// A place in the text. In a table cell `row` and `column` name the cell and
// `paragraph` the paragraph within it; in the body `row` is -1.
struct Position {
    int block = 0;
    int row = -1;
    int column = -1;
    int paragraph = 0;
    int offset = 0;

    bool inTable() const { return row >= 0; }
    auto operator<=>(const Position&) const = default;
};

// Page width and side margins in twips.
struct PageSetup {
    int pageWidth = 12240;
    int leftMargin = 1440;
    int rightMargin = 1440;
};

// The measures by which a table is kept on one page: the height of the text
// of a page in twips, on the smaller of the common papers (Letter, an inch
// of margin above and below), and the height of a line of text, about 1.15
// times its type's size, in twips per point.
constexpr int kPageTextHeight = 12960;
constexpr double kLineHeightPerPoint = 1.15 * 20;

class Document {
public:
    // A new, empty document named `untitledName` ("Document1") until it is
    // saved.
    explicit Document(const QString& untitledName = QStringLiteral("Document1"));
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Opens the .docx file at `path`. Throws BasicError: 53 when the file
    // does not exist, 75 when it cannot be read, WordError::NotDocx for a
    // binary .doc or any file that is not a .docx package.
    static std::unique_ptr<Document> open(const QString& path);
    // The same for the file `file` found for `path`, which the document
    // keeps: saved under the same name, it is written back to that file.
    static std::unique_ptr<Document> open(const QString& path, std::shared_ptr<const ResolvedFile> file);

    // Writes the document to `path` (atomically) and makes it the document's
    // file. On failure the old file and the document are unchanged and
    // BasicError carries the Windows number.
    void saveAs(const QString& path);

    // The file's full path; empty while the document was never saved.
    QString path() const { return path_; }
    // The file name, or the untitled name.
    QString name() const;

    QList<Block> blocks;
    PageSetup pageSetup;
    QString defaultFontName = QStringLiteral("Times New Roman");
    double defaultFontSize = 10.0;
    bool pageView = false;  // the window shows page layout rather than normal view

    Selection& selection();

    // Navigation over the text in reading order; preserved elements (which
    // cannot hold the insertion point) are skipped.
    Paragraph& paragraphAt(const Position& p);
    const Paragraph& paragraphAt(const Position& p) const;
    // The paragraph at `p` for an edit: a table it stands in is marked as
    // changed, so it is written anew.
    Paragraph& editableParagraph(const Position& p);
    Position startOfDocument() const;
    Position endOfDocument();
    // The start of the next paragraph in reading order (the next cell's
    // first paragraph, the paragraph after a table ...); false at the end.
    bool nextParagraph(Position& p) const;
    bool previousParagraph(Position& p) const;
    // A document ends with a paragraph; one is added after a final table.
    void ensureFinalParagraph();
    // The first paragraph position inside block `index` (its first cell for
    // a table); false for a preserved block.
    bool firstPositionIn(int index, Position& p) const;
    bool lastPositionIn(int index, Position& p) const;

    // The package as read or as created, and what the writer needs of it.
    struct Source {
        DocxPackage package;
        QString mainPart = QStringLiteral("word/document.xml");
        QString headXml;     // the document element up to the body's start tag
        QString sectionXml;  // the body's final section properties
        QString tailXml;     // from the body's end tag to the end
        bool declaresMainNamespace = true;  // the root binds "w:" to the main namespace
        // The largest drawing id of the text as last saved; the package
        // kept after a save holds no main text to find it in.
        int largestDrawingId = 0;
    };
    Source source;

    // The lock an opened file is held under while the document is open, so
    // that another program adding to the same file waits until this one has
    // saved and closed it; none for a new document.
    std::unique_ptr<FileWriteLock> writeLock;

private:
    QString path_;
    std::shared_ptr<const ResolvedFile> file_;  // the file it was read from or saved to
    QString untitledName_;
    std::unique_ptr<Selection> selection_;
};

}  // namespace word
