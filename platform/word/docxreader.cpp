// Reading word/document.xml into the model. Every element keeps the exact
// text it was read from, so unchanged content is written back as it was.

#include "platform/basicerror.h"
#include "platform/word/docxformat.h"
#include "platform/word/worderrors.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace word {

namespace {

// Element and attribute names are matched by this namespace plus a local name, so a document that
// binds the namespace to another prefix than w reads alike. An attribute written without a prefix
// belongs to no namespace, so look-ups of val and the like do not find it.
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kRelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The reason is completed with the file's name by the caller.
[[noreturn]] void unreadable(const QString& why)
{
    throw BasicError(WordError::NotDocx, QStringLiteral("its main text cannot be read (%1)").arg(why));
}

// Measures in twips are held to what the word processor's dialogs accept:
// 22 inches either way. A number out of range takes the nearest end; text
// that is no whole number counts as 0.
constexpr int kLargestTwips = 22 * 1440;
// The range depends on the caller. With the default smallest of 0, "-5" gives 0, while tab
// positions pass -kLargestTwips and keep -5. At the other end "40000" gives 31680 (22 times 1440)
// either way. A missing attribute arrives as empty text and gives 0.
int twips(QStringView text, int smallest = 0)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok) {
        // Beyond the 64-bit range, the sign says which end.
        const QStringView digits = text.trimmed();
        if (digits.isEmpty() || !digits.back().isDigit())
            return 0;
        return digits.startsWith(QLatin1Char('-')) ? smallest : kLargestTwips;
    }
    return int(std::clamp<qlonglong>(value, smallest, kLargestTwips));
}

// The mere presence of a property element switches it on, so a missing or empty val counts as
// true. A val of "0", "false", "off" or another word not listed here gives false.
bool onOff(const QXmlStreamAttributes& attributes)
{
    const QString value = attributes.value(kMain, QStringLiteral("val")).toString();
    return value.isEmpty() || value == QLatin1String("1") || value == QLatin1String("true")
           || value == QLatin1String("on");
}

// Walks the document text and cuts out the exact source of each element.
// Text in UTF-8 is read from its bytes, which the reader decodes a piece at
// a time; other text is read from its decoded form.
class Walker {
public:
    // A null utf8 chooses the decoded text as input, while the raw bytes go through the buffer. In
    // both cases the reader's character offsets are used as indexes into text_, so the bytes must
    // decode to exactly that text. This is why bytes with a byte-order mark are not passed here.
    Walker(std::shared_ptr<const QString> text, const QByteArray& utf8) : text_(std::move(text))
    {
        if (utf8.isNull()) {
            reader_.addData(*text_);
            return;
        }
        // The buffer is given a pointer to the member, not to the argument, so the bytes stay
        // alive as long as the reader draws on them. The order of the fields matters for the same
        // reason: the reader is destroyed first, then the buffer, then the bytes.
        bytes_ = utf8;
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
    }

    // All the read functions move this one reader, so the position where one of them stops is
    // where its caller goes on.
    QXmlStreamReader& reader() { return reader_; }
    // Where the element whose start tag was just read begins.
    qsizetype elementStart() const
    {
        // Directly after a start tag the offset stands just past its closing bracket. XML does not
        // allow a bare less-than sign inside a tag, even in an attribute value, so the nearest one
        // backwards opens this tag. The result is wrong once the reader has moved on, so callers
        // take it before reading any children.
        return text_->lastIndexOf(QLatin1Char('<'), reader_.characterOffset() - 1);
    }
    qsizetype offset() const { return reader_.characterOffset(); }
    // The range runs from `from` to the reader's present position. It covers a whole element when
    // it is called right after the element's end tag was read, with the start taken earlier by
    // elementStart.
    SourceXml source(qsizetype from) const { return SourceXml(text_, from, offset() - from); }
    const QString& text() const { return *text_; }

    bool isMain(const char* name) const
    {
        return reader_.namespaceUri() == kMain && reader_.name() == QLatin1String(name);
    }
    // Reads up to the end of the current element; the text of its w:t
    // descendants is added to `shown`.
    void skipElement(QString* shown = nullptr)
    {
        // The start tag of the element to skip has already been read, so the count begins at 1 and
        // reaches 0 at its end tag. The atEnd test ends the loop when the text breaks off or is
        // malformed and that end tag does not come.
        int depth = 1;
        while (depth > 0 && !reader_.atEnd()) {
            reader_.readNext();
            if (reader_.isStartElement()) {
                ++depth;
                // readElementText also consumes the end tag of the w:t, which the branch below
                // then does not see, so the depth just added is taken off here. Without that the
                // loop would run past the end of the element being skipped.
                if (shown && isMain("t"))
                    *shown += reader_.readElementText(), --depth;
            } else if (reader_.isEndElement()) {
                --depth;
            }
        }
    }

private:
    std::shared_ptr<const QString> text_;
    QByteArray bytes_;
    QBuffer buffer_;
    QXmlStreamReader reader_;
};

// Expects the reader on the start tag of the properties and leaves it on their end tag, as the
// other read functions here do with their elements. The child loops rely on this:
// readNextStartElement returns false at the parent's end tag, so each branch must consume its
// child completely. Properties not known here do not reach `format`, but stay in the source text
// that readRun cuts out.
void readRunProperties(Walker& w, CharacterFormat& format)
{
    QXmlStreamReader& r = w.reader();
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (w.isMain("rFonts"))
            format.fontName = a.value(kMain, QStringLiteral("ascii")).toString();
        else if (w.isMain("sz"))
            format.size = fontSizeOfHalfPoints(a.value(kMain, QStringLiteral("val")));
        else if (w.isMain("b"))
            format.bold = onOff(a);
        else if (w.isMain("i"))
            format.italic = onOff(a);
        else if (w.isMain("u")) {
            // Underline styles the model has no value for, such as "wave", are shown as a single
            // line. The run's propertiesXml still holds the original word.
            const QString v = a.value(kMain, QStringLiteral("val")).toString();
            format.underline = v == QLatin1String("none") ? Underline::None
                               : v == QLatin1String("words")  ? Underline::Words
                               : v == QLatin1String("double") ? Underline::Double
                               : v == QLatin1String("dotted") ? Underline::Dotted
                                                              : Underline::Single;
        }
        r.skipCurrentElement();
    }
}

// Searches the drawing at any depth and by local name alone, since the extent and the blip sit in
// different namespaces and at different levels. If several are found, the last one read wins. A
// size that is missing or no number becomes 0. Only the picture's relationship id is stored here;
// readMainText calls readPictureData once the text is read.
void readDrawing(Walker& w, InlinePicture& picture)
{
    QXmlStreamReader& r = w.reader();
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == QLatin1String("extent")) {
                picture.widthEmu = r.attributes().value(QStringLiteral("cx")).toLongLong();
                picture.heightEmu = r.attributes().value(QStringLiteral("cy")).toLongLong();
            } else if (r.name() == QLatin1String("blip")) {
                picture.relationshipId = r.attributes().value(kRelNs, QStringLiteral("embed")).toString();
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
}

// Flattens the run's children into one string in document order, with control characters for tabs
// and breaks, and notes the format on the way. The start is remembered before the first child is
// read, so that the exact source can be cut once the end tag has been reached.
Run readRun(Walker& w)
{
    const qsizetype start = w.elementStart();
    QXmlStreamReader& r = w.reader();
    Run run;
    while (r.readNextStartElement()) {
        if (w.isMain("rPr")) {
            const qsizetype from = w.elementStart();
            readRunProperties(w, run.format);
            run.propertiesXml = w.source(from);
        } else if (w.isMain("t")) {
            run.text += r.readElementText();
        } else if (w.isMain("tab")) {
            run.text += QLatin1Char('\t');
            r.skipCurrentElement();
        } else if (w.isMain("br") || w.isMain("cr")) {
            // A page break becomes a form feed; any other break, such as a column break or one
            // without a type, becomes a vertical tab. The text alone no longer tells those apart,
            // but run.xml does.
            const bool page = r.attributes().value(kMain, QStringLiteral("type")) == QLatin1String("page");
            run.text += page ? QLatin1Char('\f') : QLatin1Char('\v');
            r.skipCurrentElement();
        } else if (w.isMain("drawing")) {
            run.kind = Run::Kind::Picture;
            readDrawing(w, run.picture);
        } else {
            // An element not handled above still contributes the text of the w:t elements inside
            // it, so that text is not lost from view.
            w.skipElement(&run.text);
        }
    }
    run.xml = w.source(start);
    return run;
}

// Fills in the properties the model knows and passes over the rest, which remain in propertiesXml.
// Alignment words without a match, "start" among them, end up as Left.
void readParagraphProperties(Walker& w, Paragraph& p)
{
    QXmlStreamReader& r = w.reader();
    while (r.readNextStartElement()) {
        if (w.isMain("jc")) {
            const QString v = r.attributes().value(kMain, QStringLiteral("val")).toString();
            p.alignment = (v == QLatin1String("center"))                            ? Alignment::Center
                          : (v == QLatin1String("right") || v == QLatin1String("end")) ? Alignment::Right
                          : (v == QLatin1String("both") || v == QLatin1String("distribute"))
                              ? Alignment::Justify
                              : Alignment::Left;
            r.skipCurrentElement();
        } else if (w.isMain("keepNext")) {
            p.keepWithNext = onOff(r.attributes());
            r.skipCurrentElement();
        } else if (w.isMain("keepLines")) {
            p.keepLinesTogether = onOff(r.attributes());
            r.skipCurrentElement();
        } else if (w.isMain("tabs")) {
            // The position in this list is the number stored as the tab stop's kind: "left" is 0,
            // "center" 1, "right" 2 and "decimal" 3. Reordering it would change the meaning of the
            // stored kinds.
            static const QStringList kinds{QStringLiteral("left"), QStringLiteral("center"),
                                           QStringLiteral("right"), QStringLiteral("decimal")};
            while (r.readNextStartElement()) {
                const QXmlStreamAttributes a = r.attributes();
                const int kind = int(kinds.indexOf(a.value(kMain, QStringLiteral("val")).toString()));
                // Stops of another kind, such as "clear" or "bar", give -1 and are left out of the
                // model. Positions may be negative, down to -31680, for stops to the left of the
                // indent's origin.
                if (kind >= 0)
                    p.tabStops.append({twips(a.value(kMain, QStringLiteral("pos")), -kLargestTwips), kind});
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
}

// Turns the paragraph's children into runs in their order. Whatever is neither properties nor a
// run, for example a hyperlink or a bookmark, becomes a Preserved run that carries its source
// unchanged together with the text it shows.
Paragraph readParagraph(Walker& w)
{
    const qsizetype start = w.elementStart();
    QXmlStreamReader& r = w.reader();
    Paragraph p;
    while (r.readNextStartElement()) {
        if (w.isMain("pPr")) {
            const qsizetype from = w.elementStart();
            readParagraphProperties(w, p);
            p.propertiesXml = w.source(from);
        } else if (w.isMain("r")) {
            p.runs.append(readRun(w));
        } else {
            Run kept;
            kept.kind = Run::Kind::Preserved;
            const qsizetype from = w.elementStart();
            w.skipElement(&kept.text);
            kept.xml = w.source(from);
            p.runs.append(kept);
        }
    }
    p.xml = w.source(start);
    return p;
}

// Reads cells and row properties. Only paragraphs that are direct children of a cell enter the
// model; a nested table is skipped and survives in the XML of the outer table, which readTable
// keeps.
TableRow readRow(Walker& w)
{
    QXmlStreamReader& r = w.reader();
    TableRow row;
    while (r.readNextStartElement()) {
        if (w.isMain("tc")) {
            TableCell cell;
            cell.paragraphs.clear();
            while (r.readNextStartElement()) {
                if (w.isMain("p"))
                    cell.paragraphs.append(readParagraph(w));
                else
                    r.skipCurrentElement();
            }
            // Gives each cell at least one paragraph, even when it held nothing but skipped
            // elements.
            if (cell.paragraphs.isEmpty())
                cell.paragraphs.append(Paragraph());
            row.cells.append(cell);
        } else if (w.isMain("trPr")) {
            while (r.readNextStartElement()) {
                const QXmlStreamAttributes a = r.attributes();
                if (w.isMain("cantSplit"))
                    row.cantSplit = onOff(a);
                else if (w.isMain("tblHeader"))
                    row.repeatsAsHeading = onOff(a);
                else if (w.isMain("trHeight")) {
                    const int height = twips(a.value(kMain, QStringLiteral("val")));
                    // Any other rule, or none, makes the height a lower limit that the row may
                    // exceed.
                    if (a.value(kMain, QStringLiteral("hRule")) == QLatin1String("exact"))
                        row.exactHeight = height;
                    else
                        row.minimumHeight = height;
                }
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    return row;
}

// Collects rows, borders and column widths, then keeps the source of the whole table. The number
// of column widths comes from the grid alone and is not compared with the number of cells in the
// rows.
Table readTable(Walker& w)
{
    const qsizetype start = w.elementStart();
    QXmlStreamReader& r = w.reader();
    Table table;
    while (r.readNextStartElement()) {
        if (w.isMain("tr")) {
            // A row without cells holds no text and no insertion point; it
            // stays in the table's XML while the table is unchanged.
            TableRow row = readRow(w);
            if (!row.cells.isEmpty())
                table.rows.append(row);
        } else if (w.isMain("tblPr")) {
            // Without a layout a table fits its contents.
            table.autoFit = true;
            while (r.readNextStartElement()) {
                if (w.isMain("tblLayout"))
                    table.autoFit = r.attributes().value(kMain, QStringLiteral("type")) != QLatin1String("fixed");
                if (!w.isMain("tblBorders")) {
                    r.skipCurrentElement();
                    continue;
                }
                // The order gives the indexes into table.borders, so "bottom" sets borders[2]. The
                // newer names "start" and "end" share the places of "left" and "right", 1 and 3.
                static const char* const sides[] = {"top", "left", "bottom", "right", "insideH", "insideV"};
                // This loop stops on the end tag of tblBorders, so no skipCurrentElement follows
                // it. One more skip there would swallow the remaining table properties.
                while (r.readNextStartElement()) {
                    const QString value = r.attributes().value(kMain, QStringLiteral("val")).toString();
                    for (int i = 0; i < kBorderSides; ++i)
                        if (r.name() == QLatin1String(sides[i])
                            || (i == 1 && r.name() == QLatin1String("start"))
                            || (i == 3 && r.name() == QLatin1String("end")))
                            table.borders[i] = value != QLatin1String("nil") && value != QLatin1String("none");
                    r.skipCurrentElement();
                }
            }
        } else if (w.isMain("tblGrid")) {
            while (r.readNextStartElement()) {
                table.columnWidths.append(twips(r.attributes().value(kMain, QStringLiteral("w"))));
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    table.xml = w.source(start);
    return table;
}

// Takes over the page width and the side margins, in twips. An attribute missing from an element
// that is present sets its measure to 0, while a missing element leaves the present value alone.
void readSection(Walker& w, PageSetup& page)
{
    QXmlStreamReader& r = w.reader();
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (w.isMain("pgSz"))
            page.pageWidth = twips(a.value(kMain, QStringLiteral("w")));
        else if (w.isMain("pgMar")) {
            page.leftMargin = twips(a.value(kMain, QStringLiteral("left")));
            page.rightMargin = twips(a.value(kMain, QStringLiteral("right")));
        }
        r.skipCurrentElement();
    }
}

// Turns the children of the body into blocks. Section properties are held back in
// source.sectionXml, and a non-empty string there means some are waiting. If another element
// follows, they first become a Preserved block, so the order stays that of the file; if none does,
// they remain in sectionXml. With several, the page setup ends up with the values read last.
void readBody(Walker& w, Document& document)
{
    QXmlStreamReader& r = w.reader();
    Document::Source& source = document.source;
    while (r.readNextStartElement()) {
        const qsizetype start = w.elementStart();
        // Section properties belong at the very end; ones followed by
        // anything stay in the body in their place.
        if (!source.sectionXml.isEmpty()) {
            Block kept;
            kept.kind = Block::Kind::Preserved;
            kept.xml = SourceXml(source.sectionXml);
            document.blocks.append(kept);
            source.sectionXml.clear();
        }
        if (w.isMain("p")) {
            document.blocks.append(Block::of(readParagraph(w)));
        } else if (w.isMain("tbl")) {
            document.blocks.append(Block::of(readTable(w)));
        } else if (w.isMain("sectPr")) {
            readSection(w, document.pageSetup);
            source.sectionXml = w.source(start).toString();
        } else {
            Block kept;
            kept.kind = Block::Kind::Preserved;
            w.skipElement(&kept.text);
            kept.xml = w.source(start);
            document.blocks.append(kept);
        }
        // A text that breaks off is refused as a whole by the caller.
        if (r.hasError())
            return;
    }
}

// The main text decoded as its bytes say: by a byte-order mark, else by the
// encoding its XML declaration names, else as UTF-8. Refused when the
// encoding is unknown here or the bytes are not valid in it, since a guess
// would change the text on the next save. `plainUtf8` tells whether the
// bytes are UTF-8 without a byte-order mark.
QString decode(const QByteArray& bytes, bool& plainUtf8)
{
    plainUtf8 = false;
    QString name = QStringLiteral("UTF-8");
    // Passing the expected first character lets UTF-16 and UTF-32 be recognized without a
    // byte-order mark too, from the zero bytes around the opening bracket. Plain UTF-8 gives no
    // result here and goes on to the declaration.
    if (const auto marked = QStringConverter::encodingForData(bytes, u'<')) {
        name = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
    } else {
        // The backreference makes the closing quote match the opening one. The bytes are read as
        // Latin-1 for this search, which cannot fail, and the declaration must lie within the
        // first 256 of them.
        static const QRegularExpression declaration(
            QStringLiteral("^<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
        const QRegularExpressionMatch match =
            declaration.match(QString::fromLatin1(bytes.left(256)));
        if (match.hasMatch())
            name = match.captured(2);
    }
    QStringDecoder decoder(name.toLatin1().constData());
    if (!decoder.isValid())
        unreadable(QStringLiteral("it is written in the %1 encoding, which cannot be read here").arg(name));
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        unreadable(QStringLiteral("its characters are not valid %1").arg(name));
    // The comparison ignores case because a declaration may say "utf-8". UTF-8 with a mark gives
    // false, and its decoded text is then parsed instead of its bytes.
    plainUtf8 = !QStringConverter::encodingForData(bytes, u'<')
                && name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    return text;
}

}  // namespace

// Halves the number and holds it to the range: "24" gives 12, "1" gives 1 instead of 0.5, and
// "4000" gives 1638 instead of 2000. Zero, negative numbers and empty text give 0.0, which lies
// outside the range and so cannot be mistaken for a size that was read.
double fontSizeOfHalfPoints(QStringView halfPoints)
{
    // Font sizes run from 1 to 1638 points, as the word processor's own
    // dialogs allow.
    constexpr double kSmallest = 1.0;
    constexpr double kLargest = 1638.0;
    bool ok = false;
    const double points = halfPoints.toDouble(&ok) / 2.0;
    // Written as a negated comparison so that a value that is not a number is caught as well,
    // since it would fail a plain test for zero or less and pass on to the clamp.
    if (!ok || !(points > 0.0)) {
        // A number too large for a double is as large as a size can be.
        const QStringView digits = halfPoints.trimmed();
        const bool huge = !ok && !digits.isEmpty() && digits.front().isDigit() && digits.back().isDigit();
        return huge ? kLargest : 0.0;
    }
    return std::clamp(points, kSmallest, kLargest);
}

// Finds the main part through the package's relationships, decodes it and splits it into the text
// up to the body's start tag, the blocks, the last section properties and the text from the body's
// end tag on. The package must already be in document.source. Failures throw from unreadable, and
// since the old blocks are cleared before parsing, the document must not be used after a throw.
void readMainText(Document& document)
{
    Document::Source& source = document.source;
    source.mainPart = mainPartOf(source.package.part(QStringLiteral("_rels/.rels")));
    if (!source.package.contains(source.mainPart))
        unreadable(QStringLiteral("no main document part"));
    const QByteArray bytes = source.package.part(source.mainPart);
    bool plainUtf8 = false;
    const auto text = std::make_shared<const QString>(decode(bytes, plainUtf8));
    Walker w(text, plainUtf8 ? bytes : QByteArray());
    QXmlStreamReader& r = w.reader();
    document.blocks.clear();
    if (!r.readNextStartElement() || !w.isMain("document"))
        unreadable(QStringLiteral("no document element"));
    // Looks for the exact prefix w on the document element itself; the same namespace under
    // another prefix, or declared further in, does not count.
    source.declaresMainNamespace = false;
    for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
        if (d.prefix() == QLatin1String("w") && d.namespaceUri() == kMain)
            source.declaresMainNamespace = true;
    bool bodySeen = false;
    while (r.readNextStartElement()) {
        if (!w.isMain("body")) {
            r.skipCurrentElement();
            continue;
        }
        bodySeen = true;
        // A body closed in its own start tag ("<w:body/>") is written back
        // as a start and an end tag, so that what is added goes inside it.
        const qsizetype afterStartTag = w.offset();
        if (text->mid(afterStartTag - 2, 2) == QLatin1String("/>")) {
            // The name is copied with its prefix before readBody moves the reader on, so that the
            // end tag made below matches the start tag.
            const QString name = r.qualifiedName().toString();
            source.headXml = text->left(afterStartTag - 2) + QLatin1Char('>');
            readBody(w, document);
            source.tailXml = QStringLiteral("</") + name + QLatin1Char('>') + text->mid(afterStartTag);
            break;
        }
        source.headXml = text->left(afterStartTag);
        readBody(w, document);
        // The reader has just passed the body's end tag, so searching backwards finds where that
        // tag begins. The tail is then, for example, the end tags of w:body and w:document with
        // whatever stands around them.
        source.tailXml = text->mid(w.text().lastIndexOf(QLatin1Char('<'), w.offset() - 1));
        // Reading stops after the first body. What follows is kept word for word in the tail and
        // is not parsed.
        break;
    }
    // Checked before the fonts and pictures are looked up, so those steps work on a body that was
    // read to its end. A parser error takes precedence, because broken text can also be the reason
    // that no body was found.
    if (r.hasError() || !bodySeen)
        unreadable(r.hasError() ? r.errorString() : QStringLiteral("no body"));
    readDefaultFont(document);
    readPictureData(document);
}

}  // namespace word
