// The WordprocessingML text of tables: their column widths, fitted to the
// text or shared out over the page, and their rows.

#include "platform/word/docxxml.h"

#include "platform/integertext.h"

#include <algorithm>
#include <cmath>

namespace word {

namespace {

// The width in twips a run's text takes at most: a character of a
// fixed-pitch font is 0.6 of its size wide; in other fonts lower-case
// letters, digits and signs stay within 0.6 of the size and capitals within
// 0.95 (the widest, W and M, of the common text fonts). A point is 20
// twips.
double runWidth(const Run& run, const QString& defaultFont, double defaultSize)
{
    const double size = run.format.size > 0 ? run.format.size : defaultSize;
    const QString font = run.format.fontName.isEmpty() ? defaultFont : run.format.fontName;
    const bool fixedPitch = font.contains(QLatin1String("Courier"), Qt::CaseInsensitive)
                            || font.contains(QLatin1String("Mono"), Qt::CaseInsensitive)
                            || font.contains(QLatin1String("Console"), Qt::CaseInsensitive);
    double ems = 0;
    for (QChar c : run.text)
        ems += (!fixedPitch && c.isUpper()) ? 0.95 : 0.6;
    return ems * size * 20;
}

// Set widths that add up to more than the text width are scaled down in
// proportion, so that the table ends at the right margin instead of running
// past the page's edge; the last column takes what the rounding leaves.
QList<int> fittedToTextWidth(QList<int> widths, int textWidth)
{
    qint64 total = 0;
    for (int w : widths)
        total += w;
    if (total <= textWidth || widths.isEmpty())
        return widths;
    int used = 0;
    for (qsizetype c = 0; c + 1 < widths.size(); ++c) {
        widths[c] = int(qint64(widths[c]) * textWidth / total);
        used += widths[c];
    }
    widths.last() = textWidth - used;
    return widths;
}

// Column widths for a table whose widths were never set: fitted to the
// longest text of each column when the table fits its contents, else equal
// shares of the text width. A fitted column holds its longest text in the
// fonts it is written in, with a tenth more and one character to spare, as
// office suites lay text out with metrics of their own, and the cell's
// margins of 108 twips on each side.
QList<int> columnWidthsFor(const Table& t, const PageSetup& page, const QString& defaultFont,
                           double defaultSize)
{
    const int columns = t.columnCount();
    QList<int> widths = t.columnWidths;
    const int textWidth = std::max(1440, page.pageWidth - page.leftMargin - page.rightMargin);
    if (widths.size() == columns)
        return fittedToTextWidth(widths, textWidth);
    widths = QList<int>(columns, textWidth / std::max(1, columns));
    if (!t.autoFit)
        return widths;
    for (int c = 0; c < columns; ++c) {
        double widest = 0;
        double largestSize = defaultSize;
        for (int r = 0; r < t.rowCount(); ++r) {
            if (c >= t.rows[r].cells.size())
                continue;
            for (const Paragraph& p : t.cell(r, c).paragraphs) {
                double width = 0;
                for (const Run& run : p.runs) {
                    width += runWidth(run, defaultFont, defaultSize);
                    largestSize = std::max(largestSize, run.format.size);
                }
                widest = std::max(widest, width);
            }
        }
        const double spare = 0.6 * largestSize * 20;
        widths[c] = int(std::ceil(widest * 1.1 + spare + 216));
    }
    return widths;
}

}  // namespace

QString BlockWriter::table(const Table& t, const PageSetup& page)
{
    if (!t.xml.isEmpty())
        return t.xml.toString();
    QList<int> widths;
    QString xml = tableStart(t, page, widths);
    for (const TableRow& row : t.rows)
        xml += tableRow(row, widths);
    return xml + tableEnd();
}

QString BlockWriter::tableStart(const Table& t, const PageSetup& page, QList<int>& widths)
{
    widths = columnWidthsFor(t, page, defaultFontName, defaultFontSize);
    QString xml = openTag(QStringLiteral("tbl")) + QStringLiteral("<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>");
    static const char* const sides[] = {"top", "left", "bottom", "right", "insideH", "insideV"};
    for (int i = 0; i < kBorderSides; ++i)
        xml += t.borders[i] ? QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>")
                               .arg(QLatin1String(sides[i]))
                            : QStringLiteral("<w:%1 w:val=\"nil\"/>").arg(QLatin1String(sides[i]));
    xml += QStringLiteral("</w:tblBorders><w:tblLayout w:type=\"%1\"/></w:tblPr><w:tblGrid>")
               .arg(t.autoFit ? QStringLiteral("autofit") : QStringLiteral("fixed"));
    for (int w : widths)
        xml += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
    return xml + QStringLiteral("</w:tblGrid>");
}

QString BlockWriter::tableRow(const TableRow& row, const QList<int>& widths)
{
    const bool saved = declareMainNamespace;
    declareMainNamespace = false;  // bound on the table element already
    QString xml = QStringLiteral("<w:tr>");
    // About the length of a cell of one number in a table's font.
    xml.reserve(64 + 320 * row.cells.size());
    if (row.exactHeight > 0)
        xml += QStringLiteral("<w:trPr><w:trHeight w:val=\"%1\" w:hRule=\"exact\"/></w:trPr>")
                   .arg(row.exactHeight);
    else if (row.minimumHeight > 0)
        xml += QStringLiteral("<w:trPr><w:trHeight w:val=\"%1\" w:hRule=\"atLeast\"/></w:trPr>")
                   .arg(row.minimumHeight);
    for (int c = 0; c < row.cells.size(); ++c) {
        xml += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"");
        AppendInteger(xml, c < widths.size() ? widths[c] : 0);
        xml += QStringLiteral("\" w:type=\"dxa\"/></w:tcPr>");
        for (const Paragraph& p : row.cells[c].paragraphs)
            appendParagraph(xml, p);
        xml += QStringLiteral("</w:tc>");
    }
    declareMainNamespace = saved;
    return xml + QStringLiteral("</w:tr>");
}

QString BlockWriter::tableEnd()
{
    return QStringLiteral("</w:tbl>");
}

}  // namespace word
