#pragma once
// What the Word tests read back from a written .docx: the document through
// the layer's own reader, and the package's parts through the system's
// unzip, which knows nothing of our writer.

#include "tests/platform/word/officepdf.h"
#include "tests/support/qstringprint.h"

#include "platform/basicerror.h"
#include "platform/word/worddocument.h"
#include "platform/word/wordprocess.h"
#include "platform/wordstandin.h"
#include "tests/support/sourcefiles.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <ostream>

#include <fcntl.h>
#include <unistd.h>

namespace docxtest {

inline QString fixturePath()
{
    return FixturePath(QStringLiteral("existing-report.docx"));
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool unzipAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

// Runs unzip with `arguments`; its standard output, or a null array when it
// fails.
inline QByteArray unzip(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QByteArray out = p.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// The problems of the package at `path` as a reader of the format sees
// them: the archive fails its test, a part has no content type, a
// relationship points to a part that is not there, an XML part does not
// parse. Empty when the package is sound.
inline QStringList packageProblems(const QString& path)
{
    QStringList problems;
    if (!unzipAvailable())
        return problems;
    if (unzip({QStringLiteral("-tq"), path}).isNull())
        problems << QStringLiteral("unzip -t fails");
    const QStringList parts = QString::fromUtf8(unzip({QStringLiteral("-Z1"), path}))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QDomDocument types;
    if (!types.setContent(unzip({QStringLiteral("-p"), path, QStringLiteral("[[]Content_Types].xml")})))
        return problems << QStringLiteral("[Content_Types].xml does not parse");
    QStringList defaults, overrides;
    for (QDomElement e = types.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("Default"))
            defaults << e.attribute(QStringLiteral("Extension")).toLower();
        else
            overrides << e.attribute(QStringLiteral("PartName"));
    }
    for (const QString& part : parts) {
        if (part.endsWith(QLatin1Char('/')) || part == QLatin1String("[Content_Types].xml"))
            continue;
        if (!overrides.contains(QLatin1Char('/') + part) && !defaults.contains(QFileInfo(part).suffix().toLower()))
            problems << QStringLiteral("no content type for ") + part;
        if (!part.endsWith(QLatin1String(".xml")) && !part.endsWith(QLatin1String(".rels")))
            continue;
        QDomDocument xml;
        if (!xml.setContent(unzip({QStringLiteral("-p"), path, part})))
            problems << part + QStringLiteral(" does not parse");
        if (!part.endsWith(QLatin1String(".rels")))
            continue;
        // "word/_rels/document.xml.rels" speaks for "word/document.xml".
        const QString base = part.left(part.indexOf(QLatin1String("_rels/")));
        for (QDomElement r = xml.documentElement().firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
            if (r.attribute(QStringLiteral("TargetMode")) == QLatin1String("External"))
                continue;
            const QString target = r.attribute(QStringLiteral("Target"));
            const QString resolved = target.startsWith(QLatin1Char('/')) ? target.mid(1) : base + target;
            if (!parts.contains(QDir::cleanPath(resolved)))
                problems << part + QStringLiteral(" points to missing ") + resolved;
        }
    }
    return problems;
}

// One line per block of the document: "P:" and a paragraph's text, "T:"
// and a table's rows with cells separated by "|" and rows by "/".
inline QStringList outline(const word::Document& d)
{
    QStringList lines;
    for (const word::Block& b : d.blocks) {
        if (b.kind == word::Block::Kind::Paragraph) {
            lines << QStringLiteral("P:") + b.paragraph.text();
        } else if (b.kind == word::Block::Kind::Table) {
            QStringList rows;
            for (int r = 0; r < b.table.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < b.table.rows[r].cells.size(); ++c)
                    cells << b.table.cellText(r, c);
                rows << cells.join(QLatin1Char('|'));
            }
            lines << QStringLiteral("T:") + rows.join(QLatin1Char('/'));
        } else {
            lines << QStringLiteral("X:") + b.text;
        }
    }
    return lines;
}

// Whether every table from block `from` on stays with its heading on the
// page: each row is kept whole, the first repeats as the heading, the first
// row's cells keep with the rows after it, and the paragraph just before
// the table (its caption) keeps with the table.
inline ::testing::AssertionResult KeepsTablesWithTheirHeadings(const word::Document& d, qsizetype from = 0)
{
    for (qsizetype b = std::max<qsizetype>(from, 0); b < d.blocks.size(); ++b) {
        if (d.blocks[b].kind != word::Block::Kind::Table)
            continue;
        const word::Table& t = d.blocks[b].table;
        for (int r = 0; r < t.rowCount(); ++r)
            if (!t.rows[r].cantSplit)
                return ::testing::AssertionFailure() << "row " << r << " of the table at block " << b << " may split";
        if (t.rowCount() < 2)
            continue;
        if (!t.rows[0].repeatsAsHeading)
            return ::testing::AssertionFailure() << "the table at block " << b << " repeats no heading";
        for (const word::TableCell& cell : t.rows[0].cells)
            if (!cell.paragraphs.first().keepWithNext)
                return ::testing::AssertionFailure() << "the heading of the table at block " << b << " may stand alone";
        const word::Block& before = d.blocks[std::max<qsizetype>(b - 1, 0)];
        if (b > from && before.kind == word::Block::Kind::Paragraph && !before.paragraph.keepWithNext)
            return ::testing::AssertionFailure() << "the caption of the table at block " << b << " may stand alone";
    }
    return ::testing::AssertionSuccess();
}

// The run-time error number the action fails with; 0 when it succeeds.
inline int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const BasicError& e) {
        return e.number();
    }
    return 0;
}

// The document's pictures, in order.
inline QList<word::InlinePicture> pictures(const word::Document& d)
{
    QList<word::InlinePicture> found;
    for (const word::Block& b : d.blocks)
        if (b.kind == word::Block::Kind::Paragraph)
            for (const word::Run& r : b.paragraph.runs)
                if (r.kind == word::Run::Kind::Picture)
                    found << r.picture;
    return found;
}

// Holds a write lock on a file, as another program editing it would.
class HeldLock {
public:
    explicit HeldLock(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) != 0)
            release();
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

inline std::unique_ptr<word::Document> reopen(const QString& path)
{
    return word::Document::open(path);
}

// Every test starts and ends with the word processor closed.
class WordTest : public ::testing::Test {
protected:
    void SetUp() override { closeWord(); }
    void TearDown() override { closeWord(); }
    static void closeWord()
    {
        word::WordProcess::exit();
        setWordSessionOpen(false);
        word::WordProcess::running();
    }
};

}  // namespace docxtest
