#pragma once
// Reading the XML parts of a package as a stream, element by element, so
// that the time a part takes grows with its size alone, however its
// elements nest.

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

namespace word {

// The deepest nesting of elements a package may hold. Documents nest a few
// dozen levels at most (a table in a table cell in a text box ...); a part
// deeper than this is no document, and the package is refused.
constexpr int kDeepestElements = 256;

// A reader over the bytes of one part, without namespace processing: names
// are compared with their prefixes, as the parts' own schemas write them.
class PartReader {
public:
    explicit PartReader(const QByteArray& xml, bool namespaces = false);
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    QXmlStreamReader& reader() { return reader_; }
    // Reads the rest of the part; true when the whole part is well formed.
    bool readToEnd();

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QXmlStreamReader reader_;
};

// What a scan of a part found: how deep its elements nest (up to one beyond
// `deepest`, where the scan stops) and how many it holds.
struct PartShape {
    int depth = 0;
    qint64 elements = 0;
};
PartShape scanPart(const QByteArray& xml, int deepest = kDeepestElements);

}  // namespace word
