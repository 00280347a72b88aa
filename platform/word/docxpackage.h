#pragma once
// The zip package of an Office Open XML document: its parts by name, read
// from and written to a file with libzip, and the two kinds of bookkeeping
// part every package has (content types and relationships).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

class ResolvedFile;

namespace word {

// A part made in pieces while the package is zipped, so that a main text of
// many megabytes never stands in memory whole: each piece is deflated as
// it comes. `restart` goes back to the part's beginning; `next` gives the
// next piece, an empty one at the end.
class PartPieces {
public:
    virtual ~PartPieces() = default;
    virtual void restart() = 0;
    virtual QByteArray next() = 0;
};

class DocxPackage {
public:
    // Reads every part of the zip file at `path`. Throws BasicError: 53 when
    // the file does not exist, 75 when it cannot be read, and
    // WordError::NotDocx, with a description that names the file and says
    // why, when it is not a zip package (a binary .doc names itself as such)
    // or is beyond what a document holds: parts too large, elements nested
    // too deep, a main text too large for a report.
    static DocxPackage read(const QString& path);
    // The same for the file `file` found for `path`, which names it in
    // messages.
    static DocxPackage read(const QString& path, const ResolvedFile& file);

    // How hard the parts are deflated. The documents written here use the
    // fastest level: their parts are XML that repeats itself (every cell of
    // a table carries the same properties), which it packs nearly as well
    // as the default level at a fraction of the time. The best level packs
    // as tightly as any writer does.
    enum class Deflate { Fastest = 1, Best = 9 };

    // The package as zip bytes, "[Content_Types].xml" first. A part made
    // in pieces is asked for its pieces here; whatever it throws (a long
    // save given up) comes out of this call, and no bytes are made.
    QByteArray zipBytes(Deflate level = Deflate::Fastest) const;

    bool contains(const QString& part) const { return parts_.contains(part) || pieces_.contains(part); }
    // A part made in pieces is put together whole here.
    QByteArray part(const QString& name) const;
    void setPart(const QString& name, const QByteArray& data);
    void setPart(const QString& name, std::shared_ptr<PartPieces> pieces);
    void removePart(const QString& name);
    QStringList partNames() const;

private:
    QMap<QString, QByteArray> parts_;
    QMap<QString, std::shared_ptr<PartPieces>> pieces_;
};

// A relationship of a part: its id, type and target (relative to the part's
// folder unless external).
struct Relationship {
    QString id;
    QString type;
    QString target;
    bool external = false;
};

// The relationships part that belongs to `part` ("word/document.xml" has
// "word/_rels/document.xml.rels"; the package itself has "_rels/.rels").
QString relationshipsPartName(const QString& part);
QList<Relationship> parseRelationships(const QByteArray& xml);
QByteArray writeRelationships(const QList<Relationship>& relationships);
// The main text's part as the package's relationships name it.
QString mainPartOf(const QByteArray& packageRelationships);
// The package part a relationship of `sourcePart` points to.
QString resolveTarget(const QString& sourcePart, const QString& target);

// "[Content_Types].xml": defaults by extension and overrides by part.
struct ContentTypes {
    QMap<QString, QString> defaults;   // extension (lower case) -> type
    QMap<QString, QString> overrides;  // "/word/document.xml" -> type
    static ContentTypes parse(const QByteArray& xml);
    QByteArray write() const;
    // The type of a part, or empty when neither list names it.
    QString typeOf(const QString& part) const;
};

// Saves a document's package bytes to `path` with WriteFileAtomically, so
// that the old file is either wholly replaced or left as it was, after the
// checks made before a document is saved. Throws BasicError with the Windows
// number and its standard text: 61 disk full, 70 when the old file is locked
// by another program or the disk is write-protected, 75 when the folder
// cannot be written, 76 when it does not exist.
void saveDocumentFile(const QString& path, const QByteArray& data);
// The same for the file `file` found for `path` (when the document was
// opened from it), so that the file saved is the one that was read.
void saveDocumentFile(const QString& path, const ResolvedFile& file, const QByteArray& data);

}  // namespace word
