#pragma once
// Crafted .docx packages too large to keep in the repository, made when a
// test or a benchmark needs them: main texts of many small paragraphs, and
// parts whose elements nest deeper than any document's.

#include "platform/word/docxpackage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <random>

namespace crafteddocx {

inline QByteArray contentTypes()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>");
}

inline QByteArray packageRelationships()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
}

// A main text holding `body` as the content of its body element.
inline QByteArray mainText(const QByteArray& body)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                             "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                             "wordprocessingml/2006/main\"><w:body>")
           + body + QByteArrayLiteral("</w:body></w:document>");
}

// Paragraphs of one random letter, with a random comment after each so
// that the text packs no better than ordinary text does (the reader refuses
// parts packed beyond 500 times); `shape` is the paragraph with %1 for the
// letter. At most `size` bytes and `count` paragraphs.
inline QByteArray paddedParagraphs(const char* shape, qsizetype size, qsizetype count = -1)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z');
    QByteArray body;
    body.reserve(size + 64);
    const QByteArray pattern(shape);
    for (qsizetype made = 0; body.size() < size && made != count; ++made) {
        QByteArray p = pattern;
        p.replace("%1", QByteArray(1, char(letter(random))));
        body += p;
        body += "<!--";
        body += char(letter(random));
        body += char(letter(random));
        body += "-->";
    }
    return body;
}

// Elements of random three-letter names nested `depth` deep, with the text
// "x" at the bottom.
inline QByteArray nestedElements(int depth)
{
    std::mt19937 random(depth);
    std::uniform_int_distribution<int> letter('a', 'z');
    QList<QByteArray> names;
    QByteArray xml;
    for (int i = 0; i < depth; ++i) {
        QByteArray name(3, Qt::Uninitialized);
        for (char& c : name)
            c = char(letter(random));
        names.append(name);
        xml += '<' + name + '>';
    }
    xml += 'x';
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        xml += "</" + names[i] + '>';
    return xml;
}

// A package whose main text is `main`, with `extra` parts beside it
// (for example "word/styles.xml").
inline QByteArray package(const QByteArray& main, const QList<QPair<QString, QByteArray>>& extra = {})
{
    word::DocxPackage package;
    package.setPart(QStringLiteral("[Content_Types].xml"), contentTypes());
    package.setPart(QStringLiteral("_rels/.rels"), packageRelationships());
    package.setPart(QStringLiteral("word/document.xml"), main);
    for (const auto& [name, bytes] : extra)
        package.setPart(name, bytes);
    return package.zipBytes(word::DocxPackage::Deflate::Best);
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace crafteddocx
