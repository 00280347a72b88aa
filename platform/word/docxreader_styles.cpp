// The parts of a package beside the main text that the reader consults:
// the style sheet (and its theme) for the default font, and the media the
// pictures show.

#include "platform/word/docxformat.h"

#include "platform/word/partreader.h"

#include <optional>

namespace word {

namespace {

const QString kDrawingNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");

// The typeface the theme gives its major or minor Latin font: the first
// a:latin of the first font scheme entry of that kind; empty when the theme
// names none or does not parse.
QString themeFont(const Document& document, const QString& which)
{
    const QString tag = which.startsWith(QLatin1String("major")) ? QStringLiteral("majorFont")
                                                                 : QStringLiteral("minorFont");
    PartReader part(document.source.package.part(QStringLiteral("word/theme/theme1.xml")), true);
    QXmlStreamReader& r = part.reader();
    QString typeface;
    bool found = false;
    while (!found && !r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.namespaceUri() != kDrawingNs || r.name() != tag)
            continue;
        found = true;
        while (r.readNextStartElement()) {
            if (r.qualifiedName() == QLatin1String("a:latin") && typeface.isNull())
                typeface = r.attributes().value(QLatin1String("typeface")).toString();
            r.skipCurrentElement();
        }
    }
    return part.readToEnd() ? typeface : QString();
}

// The font and size a w:rPr of the style sheet sets, read from its first
// w:rFonts and w:sz.
struct RunDefaults {
    std::optional<QString> font;
    std::optional<QString> themeFont;
    std::optional<QString> halfPoints;
};

RunDefaults readRunDefaults(QXmlStreamReader& r)
{
    RunDefaults defaults;
    bool fontsSeen = false;
    bool sizeSeen = false;
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.qualifiedName() == QLatin1String("w:rFonts") && !fontsSeen) {
            fontsSeen = true;
            if (a.hasAttribute(QLatin1String("w:ascii")))
                defaults.font = a.value(QLatin1String("w:ascii")).toString();
            else if (a.hasAttribute(QLatin1String("w:asciiTheme")))
                defaults.themeFont = a.value(QLatin1String("w:asciiTheme")).toString();
        } else if (r.qualifiedName() == QLatin1String("w:sz") && !sizeSeen) {
            sizeSeen = true;
            if (a.hasAttribute(QLatin1String("w:val")))
                defaults.halfPoints = a.value(QLatin1String("w:val")).toString();
        }
        r.skipCurrentElement();
    }
    return defaults;
}

// Within the current element, the run defaults at the end of `path`: in
// the first child element named path[0], in its first child named path[1]
// and so on; none when the path breaks off. Reads to the current element's
// end.
RunDefaults readFirstAlong(QXmlStreamReader& r, QList<QLatin1String> path)
{
    RunDefaults found;
    bool taken = false;
    while (r.readNextStartElement()) {
        if (taken || r.qualifiedName() != path.first()) {
            r.skipCurrentElement();
            continue;
        }
        taken = true;
        found = path.size() == 1 ? readRunDefaults(r) : readFirstAlong(r, path.mid(1));
    }
    return found;
}

void applyRunDefaults(Document& document, const RunDefaults& defaults)
{
    if (defaults.font) {
        document.defaultFontName = *defaults.font;
    } else if (defaults.themeFont) {
        const QString font = themeFont(document, *defaults.themeFont);
        if (!font.isEmpty())
            document.defaultFontName = font;
    }
    if (defaults.halfPoints) {
        const double points = fontSizeOfHalfPoints(*defaults.halfPoints);
        if (points > 0)
            document.defaultFontSize = points;
    }
}

}  // namespace

// The font and size of plain text: the document defaults, then the default
// paragraph style. A style sheet that does not parse changes neither.
void readDefaultFont(Document& document)
{
    PartReader part(document.source.package.part(
        resolveTarget(document.source.mainPart, QStringLiteral("styles.xml"))));
    QXmlStreamReader& r = part.reader();
    if (!r.readNextStartElement())
        return;
    std::optional<RunDefaults> documentDefaults;
    QList<RunDefaults> paragraphDefaults;
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.qualifiedName() == QLatin1String("w:docDefaults") && !documentDefaults) {
            documentDefaults = readFirstAlong(r, {QLatin1String("w:rPrDefault"), QLatin1String("w:rPr")});
        } else if (r.qualifiedName() == QLatin1String("w:style")
                   && a.value(QLatin1String("w:type")) == QLatin1String("paragraph")
                   && a.value(QLatin1String("w:default")) == QLatin1String("1")) {
            paragraphDefaults.append(readFirstAlong(r, {QLatin1String("w:rPr")}));
        } else {
            r.skipCurrentElement();
        }
    }
    if (!part.readToEnd())
        return;
    applyRunDefaults(document, documentDefaults.value_or(RunDefaults()));
    for (const RunDefaults& defaults : paragraphDefaults)
        applyRunDefaults(document, defaults);
}

// Gives each picture of the text the bytes of the image it refers to.
void readPictureData(Document& document)
{
    const Document::Source& source = document.source;
    QMap<QString, QString> targets;
    for (const Relationship& r :
         parseRelationships(source.package.part(relationshipsPartName(source.mainPart))))
        if (!r.external)
            targets.insert(r.id, resolveTarget(source.mainPart, r.target));
    auto fill = [&](Paragraph& paragraph) {
        for (Run& run : paragraph.runs)
            if (run.kind == Run::Kind::Picture)
                run.picture.png = source.package.part(targets.value(run.picture.relationshipId));
    };
    for (Block& block : document.blocks) {
        if (block.kind == Block::Kind::Paragraph)
            fill(block.paragraph);
        else if (block.kind == Block::Kind::Table)
            for (TableRow& row : block.table.rows)
                for (TableCell& cell : row.cells)
                    for (Paragraph& paragraph : cell.paragraphs)
                        fill(paragraph);
    }
}

}  // namespace word
