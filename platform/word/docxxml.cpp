#include "platform/word/docxxml.h"

#include "platform/word/docxformat.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace word {

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString alignmentValue(Alignment a)
{
    switch (a) {
    case Alignment::Center: return QStringLiteral("center");
    case Alignment::Right: return QStringLiteral("right");
    case Alignment::Justify: return QStringLiteral("both");
    case Alignment::Left: break;
    }
    return QStringLiteral("left");
}

QString tabsXml(const QList<TabStop>& stops)
{
    static const char* const kinds[] = {"left", "center", "right", "decimal"};
    if (stops.isEmpty())
        return {};
    QString xml = QStringLiteral("<w:tabs>");
    for (const TabStop& t : stops)
        xml += QStringLiteral("<w:tab w:val=\"%1\" w:pos=\"%2\"/>")
                   .arg(QLatin1String(kinds[std::clamp(t.alignment, 0, 3)]))
                   .arg(t.position);
    return xml + QStringLiteral("</w:tabs>");
}

QString jcXml(Alignment a)
{
    return QStringLiteral("<w:jc w:val=\"") + alignmentValue(a) + QStringLiteral("\"/>");
}

QString runPropertiesXmlOf(const CharacterFormat& f)
{
    QString xml;
    if (!f.fontName.isEmpty()) {
        const QString name = escapeXmlText(f.fontName).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        xml += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>").arg(name);
    }
    if (f.bold)
        xml += QStringLiteral("<w:b/>");
    if (f.italic)
        xml += QStringLiteral("<w:i/>");
    if (f.size > 0) {
        const int half = int(f.size * 2 + 0.5);
        xml += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(half);
    }
    static const char* const lines[] = {"none", "single", "words", "double", "dotted"};
    if (f.underline != Underline::None)
        xml += QStringLiteral("<w:u w:val=\"%1\"/>").arg(QLatin1String(lines[int(f.underline)]));
    return xml.isEmpty() ? xml : QStringLiteral("<w:rPr>") + xml + QStringLiteral("</w:rPr>");
}

// The same, remembered for the format asked for last: the runs of a table
// or a report mostly share one format.
QString runPropertiesXml(const CharacterFormat& f)
{
    static CharacterFormat last;
    static QString lastXml = runPropertiesXmlOf(last);
    if (!(f == last)) {
        last = f;
        lastXml = runPropertiesXmlOf(f);
    }
    return lastXml;
}

QString textContentXml(const QString& text)
{
    // Text without tabs or breaks, as most is, is one text element.
    const bool oneElement = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
    });
    if (oneElement)
        return text.isEmpty() ? QString()
                              : QStringLiteral("<w:t xml:space=\"preserve\">") + escapeXmlText(text)
                                    + QStringLiteral("</w:t>");
    QString xml;
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty())
            xml += QStringLiteral("<w:t xml:space=\"preserve\">") + escapeXmlText(pending)
                   + QStringLiteral("</w:t>");
        pending.clear();
    };
    for (QChar c : text) {
        if (c == QLatin1Char('\t')) {
            flush();
            xml += QStringLiteral("<w:tab/>");
        } else if (c == QLatin1Char('\v')) {
            flush();
            xml += QStringLiteral("<w:br/>");
        } else if (c == QLatin1Char('\f')) {
            flush();
            xml += QStringLiteral("<w:br w:type=\"page\"/>");
        } else {
            pending += c;
        }
    }
    flush();
    return xml;
}

// The order of the children of paragraph properties in the schema; changed
// alignment and tab stops must go in their place for strict readers.
const QStringList& propertyOrder()
{
    static const QStringList order = QStringLiteral(
        "pStyle keepNext keepLines pageBreakBefore framePr widowControl numPr suppressLineNumbers "
        "pBdr shd tabs suppressAutoHyphens kinsoku wordWrap overflowPunct topLinePunct autoSpaceDE "
        "autoSpaceDN bidi adjustRightInd snapToGrid spacing ind contextualSpacing mirrorIndents "
        "suppressOverlap jc textDirection textAlignment textboxTightWrap outlineLvl divId cnfStyle "
        "rPr sectPr pPrChange").split(QLatin1Char(' '));
    return order;
}

}  // namespace

QString escapeXmlText(const QString& text)
{
    // Most texts (numbers, names) need nothing escaped or left out.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0xD800 && u != '&' && u != '<' && u != '>') || u == 0x9 || u == 0xA || u == 0xD
               || (u >= 0xE000 && u <= 0xFFFD);
    });
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        if (!allowedInXml(c))
            continue;
        if (c == '&')
            out += QStringLiteral("&amp;");
        else if (c == '<')
            out += QStringLiteral("&lt;");
        else if (c == '>')
            out += QStringLiteral("&gt;");
        else
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return out;
}

int largestDrawingId(const QString& documentXml)
{
    static const QRegularExpression ids(QStringLiteral("docPr\\b[^>]*\\bid=\"(\\d+)\""));
    int largest = 0;
    for (auto it = ids.globalMatch(documentXml); it.hasNext();)
        largest = std::max(largest, it.next().captured(1).toInt());
    return largest;
}

QString patchedParagraphProperties(const Paragraph& paragraph)
{
    const QString original = paragraph.propertiesXml.toString();
    // The children of the properties element with their names, as written.
    QXmlStreamReader reader(original);
    reader.setNamespaceProcessing(false);
    QList<QPair<QString, QString>> children;
    QString openTag;
    int depth = 0;
    qsizetype childStart = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const qsizetype start = original.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
            if (depth == 0)
                openTag = original.left(reader.characterOffset());
            else if (depth == 1)
                childStart = start;
            ++depth;
        } else if (reader.isEndElement()) {
            --depth;
            if (depth == 1) {
                const QString name = reader.qualifiedName().toString().section(QLatin1Char(':'), -1);
                children.append({name, original.mid(childStart, reader.characterOffset() - childStart)});
            }
        }
    }
    if (openTag.endsWith(QLatin1String("/>")))
        openTag.chop(2), openTag += QLatin1Char('>');
    auto drop = [&](const QString& name) {
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const auto& c) { return c.first == name; }),
                       children.end());
    };
    auto place = [&](const QString& name, const QString& xml) {
        const qsizetype rank = propertyOrder().indexOf(name);
        auto at = std::find_if(children.begin(), children.end(), [&](const auto& c) {
            return propertyOrder().indexOf(c.first) > rank;
        });
        children.insert(at, {name, xml});
    };
    if (paragraph.tabsChanged) {
        drop(QStringLiteral("tabs"));
        if (!paragraph.tabStops.isEmpty())
            place(QStringLiteral("tabs"), tabsXml(paragraph.tabStops));
    }
    if (paragraph.alignmentChanged) {
        drop(QStringLiteral("jc"));
        place(QStringLiteral("jc"), jcXml(paragraph.alignment));
    }
    QString xml = openTag;
    for (const auto& c : children)
        xml += c.second;
    return xml + QStringLiteral("</w:pPr>");
}

QString BlockWriter::openTag(const QString& name) const
{
    if (!declareMainNamespace)
        return QStringLiteral("<w:") + name + QLatin1Char('>');
    return QStringLiteral("<w:%1 xmlns:w=\"%2\">").arg(name, kMainNs);
}

QString BlockWriter::block(const Block& block, const PageSetup& page)
{
    switch (block.kind) {
    case Block::Kind::Paragraph: return paragraph(block.paragraph);
    case Block::Kind::Table: return table(block.table, page);
    case Block::Kind::Preserved: break;
    }
    return block.xml.toString();
}

QString BlockWriter::paragraph(const Paragraph& p)
{
    if (!p.xml.isEmpty())
        return p.xml.toString();
    QString xml = openTag(QStringLiteral("p"));
    if (!p.propertiesXml.isEmpty()) {
        xml += (p.alignmentChanged || p.tabsChanged) ? patchedParagraphProperties(p)
                                                     : p.propertiesXml.toString();
    } else {
        // The mark's formatting sets the height of an empty paragraph.
        const QString mark = runPropertiesXml(p.markFormat);
        if (p.alignment != Alignment::Left || !p.tabStops.isEmpty() || !mark.isEmpty())
            xml += QStringLiteral("<w:pPr>") + tabsXml(p.tabStops)
                   + (p.alignment != Alignment::Left ? jcXml(p.alignment) : QString()) + mark
                   + QStringLiteral("</w:pPr>");
    }
    for (const Run& r : p.runs)
        xml += run(r);
    return xml + QStringLiteral("</w:p>");
}

QString BlockWriter::run(const Run& r)
{
    if (!r.xml.isEmpty() || r.kind == Run::Kind::Preserved)
        return r.xml.toString();
    const QString properties = (!r.propertiesXml.isEmpty() && !r.formatChanged)
                                   ? r.propertiesXml.toString()
                                   : runPropertiesXml(r.format);
    const QString content = r.kind == Run::Kind::Picture ? picture(r.picture) : textContentXml(r.text);
    return QStringLiteral("<w:r>") + properties + content + QStringLiteral("</w:r>");
}

QString BlockWriter::picture(const InlinePicture& p)
{
    const QString id = p.relationshipId.isEmpty() ? addPicture(p) : p.relationshipId;
    const int drawing = firstDrawingId + nextDrawingId_++;
    const QString size = QStringLiteral("cx=\"%1\" cy=\"%2\"").arg(p.widthEmu).arg(p.heightEmu);
    return QStringLiteral(
               "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
               "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
               "<wp:extent %1/><wp:docPr id=\"%2\" name=\"Picture %2\"/>"
               "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
               "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:nvPicPr><pic:cNvPr id=\"%2\" name=\"Picture %2\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"%3\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
               "<a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext %1/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
               "</a:graphicData></a:graphic></wp:inline></w:drawing>")
        .arg(size)
        .arg(drawing)
        .arg(id);
}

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
        xml += QString::number(c < widths.size() ? widths[c] : 0);
        xml += QStringLiteral("\" w:type=\"dxa\"/></w:tcPr>");
        for (const Paragraph& p : row.cells[c].paragraphs)
            xml += paragraph(p);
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
