// The parts of a package beside the main text that the reader consults:
// the style sheet (and its theme) for the default font, and the media the
// pictures show.

#include "platform/word/docxformat.h"

#include <QDomDocument>

namespace word {

namespace {

QString themeFont(const Document& document, const QString& which)
{
    QDomDocument theme;
    theme.setContent(document.source.package.part(QStringLiteral("word/theme/theme1.xml")), true);
    const QString tag = which.startsWith(QLatin1String("major")) ? QStringLiteral("majorFont")
                                                                 : QStringLiteral("minorFont");
    const QDomNodeList fonts = theme.elementsByTagNameNS(
        QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"), tag);
    if (fonts.isEmpty())
        return {};
    return fonts.at(0).firstChildElement(QStringLiteral("a:latin")).attribute(QStringLiteral("typeface"));
}

void applyRunDefaults(Document& document, const QDomElement& rPr)
{
    const QDomElement fonts = rPr.firstChildElement(QStringLiteral("w:rFonts"));
    if (fonts.hasAttribute(QStringLiteral("w:ascii")))
        document.defaultFontName = fonts.attribute(QStringLiteral("w:ascii"));
    else if (fonts.hasAttribute(QStringLiteral("w:asciiTheme"))) {
        const QString font = themeFont(document, fonts.attribute(QStringLiteral("w:asciiTheme")));
        if (!font.isEmpty())
            document.defaultFontName = font;
    }
    const QDomElement size = rPr.firstChildElement(QStringLiteral("w:sz"));
    if (size.hasAttribute(QStringLiteral("w:val"))) {
        const double points = fontSizeOfHalfPoints(size.attribute(QStringLiteral("w:val")));
        if (points > 0)
            document.defaultFontSize = points;
    }
}

}  // namespace

// The font and size of plain text: the document defaults, then the default
// paragraph style.
void readDefaultFont(Document& document)
{
    QDomDocument styles;
    if (!styles.setContent(document.source.package.part(
            resolveTarget(document.source.mainPart, QStringLiteral("styles.xml")))))
        return;
    const QDomElement root = styles.documentElement();
    applyRunDefaults(document, root.firstChildElement(QStringLiteral("w:docDefaults"))
                                   .firstChildElement(QStringLiteral("w:rPrDefault"))
                                   .firstChildElement(QStringLiteral("w:rPr")));
    for (QDomElement s = root.firstChildElement(QStringLiteral("w:style")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("w:style")))
        if (s.attribute(QStringLiteral("w:type")) == QLatin1String("paragraph")
            && s.attribute(QStringLiteral("w:default")) == QLatin1String("1"))
            applyRunDefaults(document, s.firstChildElement(QStringLiteral("w:rPr")));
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
