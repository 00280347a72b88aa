#pragma once
// The WordprocessingML text of single blocks: paragraphs, runs, pictures and
// tables. Blocks read from a file and left unchanged are written back as
// they were read.

#include "platform/word/worddocument.h"

#include <functional>

namespace word {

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
    // The same table in pieces, for writing a large one row by row: its
    // start (properties and column grid, with the widths it gives every
    // row), each row, and its end.
    QString tableStart(const Table& table, const PageSetup& page, QList<int>& widths);
    QString tableRow(const TableRow& row, const QList<int>& widths);
    static QString tableEnd();

private:
    void appendRun(QString& xml, const Run& run);
    QString picture(const InlinePicture& picture);
    QString openTag(const QString& name) const;
    int nextDrawingId_ = 0;
};

// The largest wp:docPr id in the text, 0 when there is none.
int largestDrawingId(const QString& documentXml);

// The paragraph properties read from a file, with the alignment and tab stops
// of `paragraph` put in where they were changed and everything else kept.
QString patchedParagraphProperties(const Paragraph& paragraph);

}  // namespace word
