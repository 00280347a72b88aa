/*
 * Turns the blocks of the model into the XML of the main text. Whatever still has its XML as read
 * goes out unchanged, and the rest is built from the model's formats and text. Between the two
 * stand paragraph properties, whose kept XML is patched just where the model was changed.
 * BlockWriter carries the state from block to block: the drawing count, the cap on text size and
 * the width for breaking gaps. Elements are written in the order the schema asks for, and text
 * passes through escapeXmlText on its way out.
 */
#include "platform/word/docxxml.h"

#include "platform/word/docxformat.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace word {

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// The characters XML 1.0 permits. Most control characters, surrogates and U+FFFE and U+FFFF are
// out, and one of them would make the whole part unreadable, even written as a reference.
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
    // The format's word for justified text is "both", for both margins.
    case Alignment::Justify: return QStringLiteral("both");
    case Alignment::Left: break;
    }
    return QStringLiteral("left");
}

QString tabsXml(const QList<TabStop>& stops)
{
    // Indexed by TabStop::alignment, so the order matters. The clamp below turns a number out of
    // range into the nearest kind: -1 gives left, 7 gives decimal.
    static const char* const kinds[] = {"left", "center", "right", "decimal"};
    // No stops give no element at all, which lets appendParagraph add the result without a test.
    if (stops.isEmpty())
        return {};
    QString xml = QStringLiteral("<w:tabs>");
    for (const TabStop& t : stops)
        xml += QStringLiteral("<w:tab w:val=\"%1\" w:pos=\"%2\"/>")
                   .arg(QLatin1String(kinds[std::clamp(t.alignment, 0, 3)]))
                   .arg(t.position);
    return xml + QStringLiteral("</w:tabs>");
}

const QString& jcXml(Alignment a)
{
    static const auto element = [](Alignment value) {
        return QStringLiteral("<w:jc w:val=\"") + alignmentValue(value) + QStringLiteral("\"/>");
    };
    // Built once and indexed by the enumerator's number, so the entries must stand in the order in
    // which Alignment declares them.
    static const QString elements[] = {element(Alignment::Left), element(Alignment::Center),
                                       element(Alignment::Right), element(Alignment::Justify)};
    return elements[std::clamp(int(a), 0, 3)];
}

// The run properties of the format; with `spacing`, its characters set
// that many twips further apart.
QString runPropertiesXmlOf(const CharacterFormat& f, int spacing = 0)
{
    QString xml;
    if (!f.fontName.isEmpty()) {
        // escapeXmlText leaves quotes alone, as text between tags may hold them; inside an
        // attribute a quote would end the value.
        const QString name = escapeXmlText(f.fontName).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        xml += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>").arg(name);
    }
    if (f.bold)
        xml += QStringLiteral("<w:b/>");
    if (f.italic)
        xml += QStringLiteral("<w:i/>");
    if (spacing != 0)
        xml += QStringLiteral("<w:spacing w:val=\"%1\"/>").arg(spacing);
    if (f.size > 0) {
        // Rounds to the nearest half-point: 10.5 points give 21, and 10.3 give int(21.1), also 21.
        const int half = int(f.size * 2 + 0.5);
        xml += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(half);
    }
    // Indexed by the number of the Underline value, so the two orders must stay the same.
    static const char* const lines[] = {"none", "single", "words", "double", "dotted"};
    if (f.underline != Underline::None)
        xml += QStringLiteral("<w:u w:val=\"%1\"/>").arg(QLatin1String(lines[int(f.underline)]));
    // A format that sets nothing gives an empty string rather than an empty w:rPr; appendParagraph
    // relies on this to leave out needless paragraph properties.
    return xml.isEmpty() ? xml : QStringLiteral("<w:rPr>") + xml + QStringLiteral("</w:rPr>");
}

// The same, remembered for the format asked for last: the runs of a table
// or a report mostly share one format.
QString runPropertiesXml(const CharacterFormat& f)
{
    static CharacterFormat last;
    // Computed from the default format held in `last`, so the pair already agrees on the first
    // call.
    static QString lastXml = runPropertiesXmlOf(last);
    // A field that runPropertiesXmlOf writes must also count in this comparison, or a run could
    // get the XML of the format before it.
    if (!(f == last)) {
        last = f;
        lastXml = runPropertiesXmlOf(f);
    }
    return lastXml;
}

// Splits the text at tabs and breaks, which are elements of their own: "a", a tab and "b" become a
// w:t, a w:tab and another w:t, in that order.
QString textContentXml(const QString& text)
{
    QString xml;
    QString pending;
    // Closes the text gathered so far. Nothing is written between two tabs in a row, and xml:space
    // keeps blanks at either end of a piece from being dropped.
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
    // The text after the last tab or break is still pending here.
    flush();
    return xml;
}

// The text's content appended to `xml`; text without tabs or breaks, as
// most is, is one text element.
void appendTextContent(QString& xml, const QString& text)
{
    // Also true for an empty text, for which the second branch then writes nothing.
    const bool oneElement = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
    });
    if (!oneElement) {
        xml += textContentXml(text);
    } else if (!text.isEmpty()) {
        xml += QStringLiteral("<w:t xml:space=\"preserve\">");
        xml += escapeXmlText(text);
        xml += QStringLiteral("</w:t>");
    }
}

// The order of the children of paragraph properties in the schema; changed
// alignment and tab stops must go in their place for strict readers.
const QStringList& propertyOrder()
{
    // Names without their prefix, as patchedParagraphProperties compares them. A name not listed
    // here has the index -1.
    static const QStringList order = QStringLiteral(
        "pStyle keepNext keepLines pageBreakBefore framePr widowControl numPr suppressLineNumbers "
        "pBdr shd tabs suppressAutoHyphens kinsoku wordWrap overflowPunct topLinePunct autoSpaceDE "
        "autoSpaceDN bidi adjustRightInd snapToGrid spacing ind contextualSpacing mirrorIndents "
        "suppressOverlap jc textDirection textAlignment textboxTightWrap outlineLvl divId cnfStyle "
        "rPr sectPr pPrChange").split(QLatin1Char(' '));
    return order;
}

}  // namespace

// For text between tags: quotes stay as they are, so a caller that fills an attribute must replace
// them itself. Characters XML does not permit are left out without notice.
QString escapeXmlText(const QString& text)
{
    // Most texts (numbers, names) need nothing escaped or left out.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        // Surrogates fail this test, so a text with characters beyond U+FFFF takes the longer way
        // below.
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0xD800 && u != '&' && u != '<' && u != '>') || u == 0x9 || u == 0xA || u == 0xD
               || (u >= 0xE000 && u <= 0xFFFD);
    });
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    // Joins surrogate pairs into one code, so that a character beyond U+FFFF is judged whole and
    // not as two forbidden halves.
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

// Searches the text by pattern instead of parsing it and gives 0 when there is no match. A number
// too large for an int converts to 0 and so does not count.
int largestDrawingId(const QString& documentXml)
{
    static const QRegularExpression ids(QStringLiteral("docPr\\b[^>]*\\bid=\"(\\d+)\""));
    int largest = 0;
    for (auto it = ids.globalMatch(documentXml); it.hasNext();)
        largest = std::max(largest, it.next().captured(1).toInt());
    return largest;
}

// Cuts the kept properties into their direct children as raw text, drops and places the changed
// ones, and joins them again, so the others stay exactly as read. Without a value, keepWithNext
// leaves the element as it is; with one, it is set or removed.
QString patchedParagraphProperties(const Paragraph& paragraph, std::optional<bool> keepWithNext)
{
    const QString original = paragraph.propertiesXml.toString();
    // The children of the properties element with their names, as written.
    QXmlStreamReader reader(original);
    // The text is a fragment whose prefixes are declared further up in the document; with
    // namespaces on, the reader would stop at the first undeclared one.
    reader.setNamespaceProcessing(false);
    QList<QPair<QString, QString>> children;
    QString openTag;
    int depth = 0;
    qsizetype childStart = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // The offset stands just behind the tag. As a raw < cannot occur in an attribute
            // value, the nearest one before it begins this tag.
            const qsizetype start = original.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
            if (depth == 0)
                openTag = original.left(reader.characterOffset());
            else if (depth == 1)
                childStart = start;
            ++depth;
        } else if (reader.isEndElement()) {
            --depth;
            // Back at depth 1, a direct child has just closed. The cut runs from its start tag to
            // here and takes in all it contains.
            if (depth == 1) {
                const QString name = reader.qualifiedName().toString().section(QLatin1Char(':'), -1);
                children.append({name, original.mid(childStart, reader.characterOffset() - childStart)});
            }
        }
    }
    // Properties read as an empty <w:pPr/> must be opened, since children and an end tag follow.
    if (openTag.endsWith(QLatin1String("/>")))
        openTag.chop(2), openTag += QLatin1Char('>');
    auto drop = [&](const QString& name) {
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const auto& c) { return c.first == name; }),
                       children.end());
    };
    auto place = [&](const QString& name, const QString& xml) {
        const qsizetype rank = propertyOrder().indexOf(name);
        // Goes before the first child that ranks later. Among pStyle, spacing and rPr, a new jc
        // lands before rPr; with no later child it goes to the end. Unlisted names rank -1 and are
        // passed over.
        auto at = std::find_if(children.begin(), children.end(), [&](const auto& c) {
            return propertyOrder().indexOf(c.first) > rank;
        });
        children.insert(at, {name, xml});
    };
    // Dropping first keeps the element from standing twice; with no stops left it is just removed.
    if (paragraph.tabsChanged) {
        drop(QStringLiteral("tabs"));
        if (!paragraph.tabStops.isEmpty())
            place(QStringLiteral("tabs"), tabsXml(paragraph.tabStops));
    }
    if (keepWithNext) {
        drop(QStringLiteral("keepNext"));
        if (*keepWithNext)
            place(QStringLiteral("keepNext"), QStringLiteral("<w:keepNext/>"));
    }
    if (paragraph.keepLinesChanged) {
        drop(QStringLiteral("keepLines"));
        if (paragraph.keepLinesTogether)
            place(QStringLiteral("keepLines"), QStringLiteral("<w:keepLines/>"));
    }
    // Left is written out here too, because the paragraph's style may set another alignment that
    // leaving the element out would bring back.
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
    // Without a declaration in the document's head, the opened element has to declare the prefix
    // for itself and its content.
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
    QString xml;
    appendParagraph(xml, p);
    return xml;
}

void BlockWriter::appendParagraph(QString& xml, const Paragraph& p)
{
    // Kept XML wins over the model: as long as it is there, the paragraph's runs and formats are
    // not looked at.
    if (!p.xml.isEmpty()) {
        xml.append(p.xml.view());
        return;
    }
    if (declareMainNamespace)
        xml += openTag(QStringLiteral("p"));
    else
        xml += QStringLiteral("<w:p>");
    // Asked for by the paragraph itself or by its surroundings, such as MainTextPieces for a
    // table's caption.
    const bool keep = p.keepWithNext || keepParagraphsWithNext;
    if (!p.propertiesXml.isEmpty()) {
        // The properties as read say whether the paragraph keeps with the
        // next, unless that was changed or the table it stands in asks it.
        const bool keepPatched = p.keepChanged || (keepParagraphsWithNext && !p.keepWithNext);
        if (p.alignmentChanged || p.tabsChanged || keepPatched || p.keepLinesChanged)
            xml += patchedParagraphProperties(p, keepPatched ? std::optional<bool>(keep) : std::nullopt);
        else
            xml.append(p.propertiesXml.view());
    } else {
        // The mark's formatting sets the height of an empty paragraph.
        const QString mark = runPropertiesXml(writtenFormat(p.markFormat));
        // The properties are written when at least one is set, with the children in the order of
        // propertyOrder: keepNext, keepLines, tabs, jc, rPr.
        if (keep || p.keepLinesTogether || p.alignment != Alignment::Left || !p.tabStops.isEmpty()
            || !mark.isEmpty()) {
            xml += QStringLiteral("<w:pPr>");
            if (keep)
                xml += QStringLiteral("<w:keepNext/>");
            if (p.keepLinesTogether)
                xml += QStringLiteral("<w:keepLines/>");
            xml += tabsXml(p.tabStops);
            if (p.alignment != Alignment::Left)
                xml += jcXml(p.alignment);
            xml += mark;
            xml += QStringLiteral("</w:pPr>");
        }
    }
    for (const Run& r : p.runs)
        appendRun(xml, r);
    xml += QStringLiteral("</w:p>");
}

void BlockWriter::appendRun(QString& xml, const Run& r)
{
    // A preserved run is nothing but its XML, so it ends here even when that is empty.
    if (!r.xml.isEmpty() || r.kind == Run::Kind::Preserved) {
        xml.append(r.xml.view());
        return;
    }
    // Properties as read hold until the format is changed. Such runs go out with their own size
    // and are not broken at gaps, as both need properties built from the format.
    const bool readProperties = !r.propertiesXml.isEmpty() && !r.formatChanged;
    if (gapBreakWidth_ > 0 && r.kind == Run::Kind::Text && !readProperties) {
        appendRunBrokenAtGaps(xml, r);
        return;
    }
    xml += QStringLiteral("<w:r>");
    if (readProperties)
        xml.append(r.propertiesXml.view());
    else
        xml += runPropertiesXml(writtenFormat(r.format));
    if (r.kind == Run::Kind::Picture)
        xml += picture(r.picture);
    else
        appendTextContent(xml, r.text);
    xml += QStringLiteral("</w:r>");
}

// A run of a paragraph that wraps in its column, each of its gaps of two
// blanks or more between two texts (a corner naming two factors) written
// as a run of its own whose blanks together stand as wide as the column:
// the text after the gap then starts a line of its own instead of running
// on after the text before it mid-line, as blanks at a line's end stand
// past it whatever their width, and the text keeps its characters.
void BlockWriter::appendRunBrokenAtGaps(QString& xml, const Run& r)
{
    // The text on both sides is looked at but not taken, so blanks at the start or end of the run
    // do not count as a gap.
    static const QRegularExpression gap(QStringLiteral("(?<=\\S) {2,}(?=\\S)"));
    const CharacterFormat format = writtenFormat(r.format);
    const auto appendPiece = [&](const QString& text, int spacing) {
        if (text.isEmpty())
            return;
        xml += QStringLiteral("<w:r>");
        // The spaced pieces go round the remembered format, which knows nothing of spacing.
        xml += spacing > 0 ? runPropertiesXmlOf(format, spacing) : runPropertiesXml(format);
        appendTextContent(xml, text);
        xml += QStringLiteral("</w:r>");
    };
    qsizetype from = 0;
    for (auto it = gap.globalMatch(r.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        appendPiece(r.text.mid(from, m.capturedStart() - from), 0);
        const qsizetype blanks = m.capturedLength();
        // Divides rounding up, so the added space alone reaches the width: 1000 twips over 3
        // blanks give 1002 / 3 = 334 each, 1002 together.
        appendPiece(m.captured(), int((gapBreakWidth_ + blanks - 1) / blanks));
        from = m.capturedEnd();
    }
    // The text after the last gap, or the whole run when it has none.
    appendPiece(r.text.mid(from), 0);
}

// The format as written: within a table set in smaller type to fit the
// page, no larger than that type.
CharacterFormat BlockWriter::writtenFormat(const CharacterFormat& format) const
{
    // A size of 0 stands for the default size. With a cap of 8 and a default of 10, a format
    // without a size is written at 8, while one of 7 stays as it is.
    if (textSizeCap_ <= 0 || (format.size > 0 ? format.size : defaultFontSize) <= textSizeCap_)
        return format;
    CharacterFormat capped = format;
    capped.size = textSizeCap_;
    return capped;
}

QString BlockWriter::picture(const InlinePicture& p)
{
    // addPicture is asked just for pictures without a relationship, the same ones for which
    // writePackage made an id; asking for others would shift the ids of those that follow.
    const QString id = p.relationshipId.isEmpty() ? addPicture(p) : p.relationshipId;
    // Each picture takes the next number, whether or not its relationship is new, which is how
    // writePackage counts them for largestDrawing.
    const int drawing = firstDrawingId + nextDrawingId_++;
    const QString size = QStringLiteral("cx=\"%1\" cy=\"%2\"").arg(p.widthEmu).arg(p.heightEmu);
    // The size fills both the frame and the shape, and the drawing number both id attributes. The
    // drawing's namespaces are declared on the spot, so it does not depend on what the document's
    // head declares for them.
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

}  // namespace word
