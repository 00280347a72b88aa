// The WordprocessingML text of tables: their properties, their column grid
// and their rows, in the parts and widths of their layout.

#include "platform/word/docxxml.h"

#include "platform/word/tablemeasure.h"

#include "platform/integertext.h"

#include <algorithm>

namespace word {

QString BlockWriter::table(const Table& t, const PageSetup& page)
{
    if (!t.xml.isEmpty())
        return t.xml.toString();
    const TableLayout layout = layOutTable(t, page, defaultFontName, defaultFontSize);
    QString xml;
    for (int part = 0; part < layout.parts.size(); ++part) {
        if (part > 0)
            xml += betweenTableParts();
        xml += tableStart(t, layout, part);
        for (int row = 0; row < t.rowCount(); ++row)
            xml += tableRow(t, row, layout, part);
        xml += tableEnd();
    }
    return xml;
}

QString BlockWriter::tableStart(const Table& t, const TableLayout& layout, int part)
{
    QString xml = openTag(QStringLiteral("tbl")) + QStringLiteral("<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>");
    static const char* const sides[] = {"top", "left", "bottom", "right", "insideH", "insideV"};
    for (int i = 0; i < kBorderSides; ++i)
        xml += t.borders[i] ? QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>")
                               .arg(QLatin1String(sides[i]))
                            : QStringLiteral("<w:%1 w:val=\"nil\"/>").arg(QLatin1String(sides[i]));
    xml += QStringLiteral("</w:tblBorders><w:tblLayout w:type=\"%1\"/></w:tblPr><w:tblGrid>")
               .arg(t.autoFit ? QStringLiteral("autofit") : QStringLiteral("fixed"));
    for (int c : layout.parts[part])
        xml += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(layout.width(part, c));
    return xml + QStringLiteral("</w:tblGrid>");
}

// Every row is kept whole on its page, the rows marked as the heading
// repeat where the table runs onto another page, and the rows the layout
// keeps with the next keep with it.
QString BlockWriter::tableRow(const Table& t, int r, const TableLayout& layout, int part)
{
    const TableRow& row = t.rows[r];
    const bool savedNamespace = declareMainNamespace;
    const bool savedKeep = keepParagraphsWithNext;
    declareMainNamespace = false;  // bound on the table element already
    keepParagraphsWithNext = r < layout.rowsKeptWithNext || (layout.lastRowsKept && r == t.rowCount() - 2);
    textSizeCap_ = layout.textSize;
    const QList<int>& columns = layout.parts[part];
    QString xml = QStringLiteral("<w:tr><w:trPr><w:cantSplit/>");
    // About the length of a cell of one number in a table's font.
    xml.reserve(64 + 320 * columns.size());
    if (row.repeatsAsHeading && layout.headingRepeats)
        xml += QStringLiteral("<w:tblHeader/>");
    if (row.exactHeight > 0)
        xml += QStringLiteral("<w:trHeight w:val=\"%1\" w:hRule=\"exact\"/>").arg(row.exactHeight);
    else if (row.minimumHeight > 0)
        xml += QStringLiteral("<w:trHeight w:val=\"%1\" w:hRule=\"atLeast\"/>").arg(row.minimumHeight);
    xml += QStringLiteral("</w:trPr>");
    for (int c : columns) {
        if (c >= row.cells.size())
            continue;
        xml += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"");
        AppendInteger(xml, layout.width(part, c));
        xml += QStringLiteral("\" w:type=\"dxa\"/></w:tcPr>");
        for (const Paragraph& p : row.cells[c].paragraphs) {
            gapBreakWidth_ = breaksAtGaps(p, layout, part, c) ? layout.width(part, c) : 0;
            appendParagraph(xml, p);
        }
        gapBreakWidth_ = 0;
        xml += QStringLiteral("</w:tc>");
    }
    declareMainNamespace = savedNamespace;
    keepParagraphsWithNext = savedKeep;
    textSizeCap_ = 0.0;
    return xml + QStringLiteral("</w:tr>");
}

// Whether the paragraph, in `column` of the table's part `part`, wraps
// there and breaks its line at its gaps of blanks: in a table in parts,
// whose corner and long headings wrap to make fewer parts, a corner naming
// two factors shows the second from the start of a line of its own. A
// table in one part keeps its text's lines as they fall.
bool BlockWriter::breaksAtGaps(const Paragraph& p, const TableLayout& layout, int part, int column) const
{
    if (layout.parts.size() < 2 || !layout.textWraps)
        return false;
    const bool gap = std::any_of(p.runs.begin(), p.runs.end(),
                                 [](const Run& r) { return r.text.contains(QLatin1String("  ")); });
    if (!gap)
        return false;
    const double size = tablemeasure::largestSizeOf(p, defaultFontSize);
    const double shown = layout.textSize > 0 ? std::min(size, layout.textSize) : size;
    return tablemeasure::linesInColumn(p, shown / size, layout.width(part, column), defaultFontName,
                                       defaultFontSize) > 1;
}

QString BlockWriter::tableEnd()
{
    return QStringLiteral("</w:tbl>");
}

// An empty paragraph, kept with the part after it: two tables in a row
// would be read as one.
QString BlockWriter::betweenTableParts() const
{
    return openTag(QStringLiteral("p")) + QStringLiteral("<w:pPr><w:keepNext/></w:pPr></w:p>");
}

}  // namespace word
