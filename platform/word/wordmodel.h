#pragma once
// The content of a word-processor document: paragraphs made of runs, tables
// of paragraphs, inline pictures and breaks.
//
// Everything read from a file keeps its original XML beside the parsed view,
// and is written back byte for byte until it is edited; so appending to a
// document written by another program keeps whatever we do not understand
// (styles, fields, bookmarks, colours, nested tables ...).
//
// Text positions count characters as the word processor does: a tab, a line
// break and a page break are one character each ('\t', '\v' and '\f' in the
// text), so is a picture.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QStringView>

#include <array>
#include <memory>

namespace word {

// XML kept as it was read: a stretch of the text of the file's main part,
// which every element read from that text shares, so that a document read
// from a file holds its text once rather than once more in every paragraph
// and run. Empty for what was made or edited here.
class SourceXml {
public:
    SourceXml() = default;
    SourceXml(std::shared_ptr<const QString> text, qsizetype from, qsizetype length)
        : text_(std::move(text)), from_(qint32(from)), length_(qint32(length))
    {
    }
    explicit SourceXml(const QString& xml)
        : SourceXml(std::make_shared<const QString>(xml), 0, xml.size())
    {
    }

    bool isEmpty() const { return length_ == 0; }
    void clear() { *this = SourceXml(); }
    QStringView view() const { return text_ ? QStringView(*text_).mid(from_, length_) : QStringView(); }
    QString toString() const { return view().toString(); }

private:
    // Offsets fit 32 bits: the reader refuses main texts of more than a few
    // megabytes.
    std::shared_ptr<const QString> text_;
    qint32 from_ = 0;
    qint32 length_ = 0;
};

enum class Alignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

// Underline kinds with the numbers of the word processor's character dialog.
enum class Underline { None = 0, Single = 1, Words = 2, Double = 3, Dotted = 4 };

// Character formatting set directly on a run. An empty font name or a size of
// 0 leaves the style's font or size in force.
struct CharacterFormat {
    QString fontName;
    double size = 0.0;  // points
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;

    bool operator==(const CharacterFormat&) const = default;
};

// A picture in the line of text, sized in EMU (914400 to the inch).
struct InlinePicture {
    QByteArray png;
    qint64 widthEmu = 0;
    qint64 heightEmu = 0;
    QString relationshipId;  // set for pictures read from a file
};

struct Run {
    enum class Kind {
        Text,       // characters, tabs and breaks
        Picture,    // one inline picture
        Preserved,  // anything else (a field, a hyperlink, a bookmark ...)
    };
    Kind kind = Kind::Text;
    QString text;  // Text; for Preserved the text it shows, read only
    CharacterFormat format;
    InlinePicture picture;
    SourceXml xml;            // the original XML; emptied when the run is edited
    SourceXml propertiesXml;  // the original run properties, kept across splits
    bool formatChanged = false;

    int length() const;
};

// A tab stop; positions in twips (1440 to the inch). The alignment numbers
// are the word processor's: 0 left, 1 centre, 2 right, 3 decimal.
struct TabStop {
    int position = 0;
    int alignment = 0;
    bool operator==(const TabStop&) const = default;
};

struct Paragraph {
    Alignment alignment = Alignment::Left;
    QList<TabStop> tabStops;
    QList<Run> runs;
    // The formatting of the paragraph mark, which text typed into an empty
    // paragraph takes.
    CharacterFormat markFormat;
    SourceXml xml;            // the original XML; emptied when edited
    SourceXml propertiesXml;  // the original paragraph properties
    bool alignmentChanged = false;
    bool tabsChanged = false;
    // Kept on one page with the paragraph after it (a table's caption with
    // the table's first rows).
    bool keepWithNext = false;
    bool keepChanged = false;
    // Its lines kept on one page: a paragraph that wraps onto several lines
    // (a long row of a table typed as text) is never broken across a page.
    bool keepLinesTogether = false;
    bool keepLinesChanged = false;

    // The characters of the paragraph ('\t' tabs, '\v' line breaks, '\f'
    // page breaks, U+FFFC for a picture).
    QString text() const;
    int length() const;

    // Edits; each marks the paragraph as changed.
    void insertText(int offset, const QString& text, const CharacterFormat& format);
    void insertPicture(int offset, const InlinePicture& picture, const CharacterFormat& format);
    void remove(int from, int to);
    // The characters from `offset` on move to the paragraph returned, which
    // keeps this paragraph's alignment and tab stops.
    Paragraph splitAt(int offset);
    void append(Paragraph&& tail);
    // Changes the direct formatting of the characters in [from, to).
    template <typename Change> void formatRange(int from, int to, Change change);
    void setAlignment(Alignment value);
    void setTabStop(const TabStop& stop);
    void setKeepWithNext(bool on);
    void setKeepLinesTogether(bool on);

    // The direct formatting in force at `offset` for text typed there: that
    // of the character before it, or of the first character at the start.
    CharacterFormat formatAt(int offset) const;

    void markChanged() { xml.clear(); }
    // Splits runs so that one starts at `offset`; returns its index.
    int splitRunsAt(int offset);
};

struct TableCell {
    QList<Paragraph> paragraphs{Paragraph()};
};

struct TableRow {
    QList<TableCell> cells;
    int exactHeight = 0;    // twips; 0 lets the row take the height of its text
    int minimumHeight = 0;  // twips; the row grows with its text beyond it
    // Repeated at the top of every page the table runs onto.
    bool repeatsAsHeading = false;
    // Never broken across a page.
    bool cantSplit = false;
};

// The border lines of a table, in the order the word processor numbers them.
enum class BorderSide { Top, Left, Bottom, Right, InsideHorizontal, InsideVertical };
constexpr int kBorderSides = 6;

struct Table {
    QList<TableRow> rows;
    QList<int> columnWidths;  // twips; empty until widths are set
    std::array<bool, kBorderSides> borders{true, true, true, true, true, true};
    bool autoFit = false;
    SourceXml xml;  // the original XML; emptied when edited

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    TableCell& cell(int row, int column) { return rows[row].cells[column]; }
    const TableCell& cell(int row, int column) const { return rows[row].cells[column]; }
    // The text of a cell: its paragraphs joined by '\r'.
    QString cellText(int row, int column) const;
    void markChanged() { xml.clear(); }
    // Lets the cell share its content with the cells before it of the same
    // text and formatting: paragraph lists are implicitly shared and an
    // edit parts a cell from the others again, so that a table of many
    // repeated entries (a thousand orderings of the same thirty numbers)
    // holds each entry once. A cell with XML kept from a file, or with
    // anything but text, keeps its own content.
    void shareCell(int row, int column);
    // The content shareCell shares, by a key of its text and formatting.
    QHash<QString, QList<Paragraph>> sharedCells;
};

struct Block {
    enum class Kind { Paragraph, Table, Preserved };
    Kind kind = Kind::Paragraph;
    Paragraph paragraph;
    Table table;
    SourceXml xml;  // Preserved: the element as read
    QString text;  // Preserved: the text it shows, read only

    static Block of(Paragraph p)
    {
        Block b;
        b.paragraph = std::move(p);
        return b;
    }
    static Block of(Table t)
    {
        Block b;
        b.kind = Kind::Table;
        b.table = std::move(t);
        return b;
    }
};

template <typename Change> void Paragraph::formatRange(int from, int to, Change change)
{
    if (from >= to)
        return;
    const int first = splitRunsAt(from);
    const int end = splitRunsAt(to);
    for (int i = first; i < end; ++i) {
        Run& run = runs[i];
        if (run.kind == Run::Kind::Preserved)
            continue;
        change(run.format);
        run.formatChanged = true;
        run.xml.clear();
    }
    markChanged();
}

}  // namespace word

// Every part of the model is made of Qt containers and plain values, which
// may be moved in memory as bytes. Lists of them then grow in place: a main
// text of many paragraphs never needs its block list twice over.
Q_DECLARE_TYPEINFO(word::SourceXml, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::CharacterFormat, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::InlinePicture, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::Run, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::TabStop, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(word::Paragraph, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::TableCell, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::TableRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::Table, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(word::Block, Q_RELOCATABLE_TYPE);
