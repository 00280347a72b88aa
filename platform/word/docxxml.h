#pragma once
// The WordprocessingML text of single blocks: paragraphs, runs, pictures and
// tables. Blocks read from a file and left unchanged are written back as
// they were read.

#include "platform/word/worddocument.h"

#include <functional>
#include <optional>

namespace word {

// How a table written anew stands on the page: its columns' widths and the
// size of its text, fitted to the text width. A table too wide even in the
// smallest type it is given lets the text of its cells wrap at their
// blanks; one whose numbers and words do not fit even so, or of more
// columns than the word processor allows in one table, goes in parts of
// columns side by side on the page, each part beginning with the table's
// first column (the rows' labels) and each within the text width, as few
// parts as the text's numbers and words allow, its long text wrapped where
// that makes fewer parts.
struct TableLayout {
    QList<int> widths;       // twips, by the table's column
    QList<QList<int>> parts;  // the table's columns in each part, in order
    // Twips, the first column's width in each part, where the parts' differ
    // (a part whose one column cannot stand whole beside the rows' labels
    // sets its own); empty where every part takes widths[0].
    QList<int> labelWidths;
    double textSize = 0.0;   // points the text is written at most; 0 leaves the sizes as set
    // Some cells' text is wider than its column and wraps onto more lines.
    bool textWraps = false;
    // The paragraphs of rows 0 to rowsKeptWithNext - 1 keep with the next
    // row, and with lastRowsKept those of the last row but one too.
    int rowsKeptWithNext = 0;
    bool lastRowsKept = false;
    // The rows marked as the heading repeat on every page the table runs
    // onto; not where they stand so high that a page could not hold them
    // with the rows under them.
    bool headingRepeats = true;

    // The width in twips of `column` in part `part`.
    int width(int part, int column) const
    {
        return column == 0 && part < labelWidths.size() ? labelWidths[part] : widths.value(column);
    }
};

// The most columns one table of the word processor may have.
constexpr int kMostTableColumns = 63;
// The smallest type a table is set in to fit the page, in points.
constexpr double kSmallestTableTextSize = 7.0;

TableLayout layOutTable(const Table& table, const PageSetup& page, const QString& defaultFont,
                        double defaultSize);

class BlockWriter {
public:
    // Adds the picture's bytes to the package and returns its relationship id.
    std::function<QString(const InlinePicture&)> addPicture;
    // The document element does not bind "w:", so each block binds it.
    bool declareMainNamespace = false;
    // Drawing ids must be unique in the document; new ones start here.
    int firstDrawingId = 1;
    // The font of text that sets none, for sizing table columns.
    QString defaultFontName;
    double defaultFontSize = 10.0;

    QString block(const Block& block, const PageSetup& page);
    QString paragraph(const Paragraph& paragraph);
    // The paragraph appended to `xml`: a table's row takes its cells'
    // paragraphs into one text, so that a large table is written with
    // few allocations.
    void appendParagraph(QString& xml, const Paragraph& paragraph);
    QString table(const Table& table, const PageSetup& page);
    // The same table in pieces, for writing a large one row by row: each
    // part of its layout (see TableLayout) is a table of its own, written
    // as its start (properties and column grid), each row, and its end;
    // the parts stand apart by an empty paragraph.
    QString tableStart(const Table& table, const TableLayout& layout, int part);
    QString tableRow(const Table& table, int row, const TableLayout& layout, int part);
    static QString tableEnd();
    QString betweenTableParts() const;

    // While set, every paragraph written keeps with the next (a table's
    // caption).
    bool keepParagraphsWithNext = false;

private:
    void appendRun(QString& xml, const Run& run);
    void appendRunBrokenAtGaps(QString& xml, const Run& run);
    bool breaksAtGaps(const Paragraph& p, const TableLayout& layout, int part, int column) const;
    // While set, the twips of the column whose wrapping text a run's gaps
    // of blanks break (see appendRunBrokenAtGaps).
    int gapBreakWidth_ = 0;
    CharacterFormat writtenFormat(const CharacterFormat& format) const;
    double textSizeCap_ = 0.0;
    QString picture(const InlinePicture& picture);
    QString openTag(const QString& name) const;
    int nextDrawingId_ = 0;
};

// The largest wp:docPr id in the text, 0 when there is none.
int largestDrawingId(const QString& documentXml);

// The paragraph properties read from a file, with the alignment, tab stops
// and keeping of its lines together of `paragraph` put in where they were
// changed, keep-with-next set or cleared when `keepWithNext` holds a value,
// and everything else kept.
QString patchedParagraphProperties(const Paragraph& paragraph, std::optional<bool> keepWithNext = {});

}  // namespace word
