#include "platform/word/partreader.h"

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

}  // namespace word
