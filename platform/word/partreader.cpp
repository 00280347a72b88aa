// The package's XML parts read as streams: the scan of depth and element
// count that every part passes, and the parsers of the bookkeeping parts
// (relationships and content types).

#include "platform/word/partreader.h"

#include "platform/word/docxpackage.h"

#include <algorithm>

namespace word {

// The bytes are read through a buffer, so the reader decodes them a piece at
// a time instead of all at once: scanning a large picture part costs no
// more memory than a small one.
PartReader::PartReader(const QByteArray& xml, bool namespaces) : bytes_(xml)
{
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    reader_.setNamespaceProcessing(namespaces);
}

bool PartReader::readToEnd()
{
    while (!reader_.atEnd())
        reader_.readNext();
    return !reader_.hasError();
}

PartShape scanPart(const QByteArray& xml, int deepest)
{
    PartReader part(xml);
    QXmlStreamReader& r = part.reader();
    PartShape shape;
    int depth = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++shape.elements;
            shape.depth = std::max(shape.depth, ++depth);
            if (depth > deepest)
                break;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return shape;
}

QList<Relationship> parseRelationships(const QByteArray& xml)
{
    QList<Relationship> result;
    PartReader part(xml);
    QXmlStreamReader& r = part.reader();
    if (!r.readNextStartElement())
        return result;
    while (r.readNextStartElement()) {
        if (r.qualifiedName() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = r.attributes();
            result.append({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                           a.value(QLatin1String("Target")).toString(),
                           a.value(QLatin1String("TargetMode")) == QLatin1String("External")});
        }
        r.skipCurrentElement();
    }
    // A part that breaks off holds no relationships, as if it were missing.
    return part.readToEnd() ? result : QList<Relationship>();
}

QString mainPartOf(const QByteArray& packageRelationships)
{
    for (const Relationship& r : parseRelationships(packageRelationships))
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            return resolveTarget(QString(), r.target);
    return QStringLiteral("word/document.xml");
}

ContentTypes ContentTypes::parse(const QByteArray& xml)
{
    ContentTypes types;
    PartReader part(xml);
    QXmlStreamReader& r = part.reader();
    if (!r.readNextStartElement())
        return types;
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        const QString type = a.value(QLatin1String("ContentType")).toString();
        if (r.qualifiedName() == QLatin1String("Default"))
            types.defaults.insert(a.value(QLatin1String("Extension")).toString().toLower(), type);
        else if (r.qualifiedName() == QLatin1String("Override"))
            types.overrides.insert(a.value(QLatin1String("PartName")).toString(), type);
        r.skipCurrentElement();
    }
    return part.readToEnd() ? types : ContentTypes();
}

}  // namespace word
