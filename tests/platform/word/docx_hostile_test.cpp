// Documents made elsewhere that are damaged or crafted: the reader must
// never crash or exhaust memory on them, and a file it refuses is left
// exactly as it was. The fixtures are written by
// tests/fixtures/docx/make_fixtures.py, which says what each one holds.

#include "tests/platform/word/crafteddocx.h"
#include "tests/platform/word/docxinspect.h"

#include "platform/basicerror.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordselection.h"
#include "tests/support/sourcefiles.h"

#include <QTemporaryDir>

using namespace docxtest;
using word::Document;

namespace {

QString craftedFixture(const char* name)
{
    return FixturePath(QStringLiteral("docx/") + QLatin1String(name));
}

// A copy of the fixture in a fresh folder, to be opened and saved over.
class FixtureCopy {
public:
    explicit FixtureCopy(const char* name) : path_(dir_.filePath(QLatin1String(name)))
    {
        QFile::copy(craftedFixture(name), path_);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// The description of the refusal of the crafted package `bytes`, or "opened".
QString refusalOf(const QByteArray& bytes, const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("crafted.docx"));
    if (!crafteddocx::writeFile(path, bytes))
        return QStringLiteral("not written");
    try {
        Document::open(path);
    } catch (const BasicError& e) {
        if (e.number() != WordError::NotDocx)
            return QStringLiteral("error %1").arg(e.number());
        return e.description();
    }
    return QStringLiteral("opened");
}

// Opens the document, types `text` at its end and saves it in place.
void appendAndSave(const QString& path, const QString& text)
{
    auto d = Document::open(path);
    word::Selection& s = d->selection();
    s.endOfDocument();
    s.typeText(text);
    d->saveAs(path);
}

}  // namespace

TEST(DocxHostile, CraftedPackagesAreRefusedWithAClearMessageAndLeftAlone)
{
    struct Case {
        const char* fixture;
        const char* says;
        const char* why;
    };
    // The messages name what is wrong, so the user knows the file is not
    // simply of another kind.
    const Case cases[] = {
        {"malformed-section.docx", "main text cannot be read",
         "section properties first in the body, with an XML error inside"},
        {"declared-huge-part.docx", "main text word/document.xml unpacks to more than 8 MB",
         "the directory declares 2^62 bytes for the main text"},
        {"inflates-too-far.docx", "more than 500 times",
         "4 MiB packed into 4 KiB, declared honestly"},
        {"inflates-beyond-declared.docx", "more than 500 times",
         "4 MiB packed into 4 KiB, declared as 100 bytes"},
        {"duplicate-part.docx", "word/document.xml twice", "the main text stored twice"},
        {"duplicate-part-case.docx", "twice",
         "part names that differ only in case name the same part"},
        {"unknown-encoding.docx", "X-NO-SUCH-CODE", "an encoding no reader knows"},
        {"invalid-utf8.docx", "not valid UTF-8", "ISO-8859-1 bytes in a text declared as UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const FixtureCopy copy(c.fixture);
        const QByteArray before = fileBytes(copy.path());
        ASSERT_FALSE(before.isEmpty());
        try {
            appendAndSave(copy.path(), QStringLiteral("appended"));
            ADD_FAILURE() << c.fixture << " was opened";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.number(), WordError::NotDocx);
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(copy.path())))
                << e.description().toStdString();
        }
        EXPECT_EQ(fileBytes(copy.path()), before);
    }
}

TEST(DocxHostile, AFileBeyondTheSizeLimitIsRefusedUnread)
{
    // A sparse file of 101 MiB: no memory is spent on it before the
    // refusal, and it stays as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.docx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04", 4);
    ASSERT_TRUE(file.resize(qint64(101) << 20));
    file.close();
    try {
        Document::open(path);
        ADD_FAILURE() << "opened";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.number(), WordError::NotDocx);
        EXPECT_TRUE(e.description().contains(QLatin1String("more than 100 MB")))
            << e.description().toStdString();
    }
    EXPECT_EQ(QFileInfo(path).size(), qint64(101) << 20);
}

TEST(DocxHostile, ATableRowWithoutCellsDoesNotHoldTheInsertionPoint)
{
    const FixtureCopy copy("empty-row-table.docx");
    appendAndSave(copy.path(), QStringLiteral(" and more"));
    const auto d = reopen(copy.path());
    // The empty table is kept as it was written; the text goes after the
    // old paragraph, at the end of the document.
    EXPECT_EQ(outline(*d), (QStringList{QStringLiteral("T:"), QStringLiteral("P:Old text and more")}));
    EXPECT_TRUE(unzip({QStringLiteral("-p"), copy.path(), QStringLiteral("word/document.xml")})
                    .contains("<w:tbl><w:tr></w:tr></w:tbl>"));
}

TEST(DocxHostile, OutOfRangeMeasuresAreReadWithinTheirLimits)
{
    const FixtureCopy copy("extreme-measures.docx");
    {
        auto d = Document::open(copy.path());
        // Font sizes end at 1638 points, measures at 22 inches (31680
        // twips) as the word processor's own dialogs allow; negative
        // widths and margins count as none.
        const word::Paragraph& first = d->blocks[0].paragraph;
        EXPECT_EQ(first.runs.first().format.size, 1638.0);
        ASSERT_EQ(first.tabStops.size(), 1);
        EXPECT_EQ(first.tabStops.first().position, 31680);
        const word::Table& table = d->blocks[1].table;
        EXPECT_EQ(table.columnWidths, (QList<int>{31680, 0}));
        EXPECT_EQ(table.rows.first().exactHeight, 31680);
        EXPECT_EQ(d->pageSetup.pageWidth, 31680);
        EXPECT_EQ(d->pageSetup.leftMargin, 31680);
        EXPECT_EQ(d->pageSetup.rightMargin, 0);
        // Text typed after the huge run takes its size, written in half
        // points within range.
        word::Selection& s = d->selection();
        s.selectCells(1, 0, 0, 0, 0);
        s.setColumnWidth(2000);
        s.setInsertionPoint(word::Position{0, -1, -1, 0, 4});
        s.typeText(QStringLiteral(" more"));
        d->saveAs(copy.path());
    }
    const QByteArray written = unzip({QStringLiteral("-p"), copy.path(), QStringLiteral("word/document.xml")});
    EXPECT_TRUE(written.contains("<w:sz w:val=\"3276\"/>")) << written.toStdString();
    EXPECT_FALSE(written.contains("<w:sz w:val=\"-"));
    EXPECT_EQ(outline(*reopen(copy.path())).first(), QStringLiteral("P:Huge more"));
}

TEST(DocxHostile, TextInADeclaredEncodingIsReadAndSavedUnchanged)
{
    for (const char* fixture : {"latin1-text.docx", "latin1-single-quotes.docx"}) {
        SCOPED_TRACE(fixture);
        const FixtureCopy copy(fixture);
        // The fixture's bytes E9, FC, C5, F6 are é, ü, Å, ö in ISO-8859-1.
        const QString words = QStringLiteral("Caf\u00e9 \u00fcber \u00c5ngstr\u00f6m");
        EXPECT_EQ(outline(*reopen(copy.path())).first(), QStringLiteral("P:") + words);
        appendAndSave(copy.path(), QStringLiteral(" \u00e0 la carte"));
        EXPECT_EQ(outline(*reopen(copy.path())),
                  QStringList{QStringLiteral("P:") + words + QStringLiteral(" \u00e0 la carte")});
        // Saved as UTF-8 and declared so.
        const QByteArray written = unzip({QStringLiteral("-p"), copy.path(), QStringLiteral("word/document.xml")});
        EXPECT_TRUE(written.contains(words.toUtf8()));
        EXPECT_FALSE(written.toLower().contains("8859"));
    }
}

TEST(DocxHostile, PartsNestedDeeperThanAnyDocumentAreRefusedNamingFileAndPart)
{
    using namespace crafteddocx;
    const QByteArray paragraph("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
    const QByteArray deep = nestedElements(1000);
    // Each part the reader reads, and one it only keeps.
    struct Case {
        const char* part;
        QByteArray main;
        QList<QPair<QString, QByteArray>> extra;
    };
    const Case cases[] = {
        {"word/styles.xml", mainText(paragraph), {{QStringLiteral("word/styles.xml"), deep}}},
        {"word/theme/theme1.xml", mainText(paragraph), {{QStringLiteral("word/theme/theme1.xml"), deep}}},
        {"word/_rels/document.xml.rels", mainText(paragraph),
         {{QStringLiteral("word/_rels/document.xml.rels"), deep}}},
        {"word/document.xml", mainText(paragraph + "<w:p>" + deep + "</w:p>"), {}},
        {"word/footer1.xml", mainText(paragraph), {{QStringLiteral("word/footer1.xml"), deep}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const QTemporaryDir dir;
        const QString refusal = refusalOf(package(c.main, c.extra), dir);
        EXPECT_TRUE(refusal.contains(QLatin1String("nests elements more than 256 levels deep")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QLatin1String(c.part))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("crafted.docx")))));
    }
    // The package's relationships and content types, which no package can
    // do without, nested as deep inside their root element.
    for (const char* part : {"_rels/.rels", "[Content_Types].xml"}) {
        SCOPED_TRACE(part);
        word::DocxPackage crafted = word::DocxPackage();
        crafted.setPart(QStringLiteral("[Content_Types].xml"), contentTypes());
        crafted.setPart(QStringLiteral("_rels/.rels"), packageRelationships());
        crafted.setPart(QStringLiteral("word/document.xml"), mainText(paragraph));
        QByteArray bytes = crafted.part(QLatin1String(part));
        bytes.insert(bytes.lastIndexOf("</"), deep);
        crafted.setPart(QLatin1String(part), bytes);
        const QTemporaryDir dir;
        const QString refusal = refusalOf(crafted.zipBytes(), dir);
        EXPECT_TRUE(refusal.contains(QLatin1String("more than 256 levels deep"))) << refusal.toStdString();
    }
}

TEST(DocxHostile, NestingAsDeepAsADocumentMayIsRead)
{
    using namespace crafteddocx;
    // 2 levels of the style sheet's own and 254 more: 256 in all.
    const QByteArray styles = "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                              "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>"
                              "</w:rPrDefault></w:docDefaults>"
                              + nestedElements(255) + "</w:styles>";
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep-enough.docx"));
    ASSERT_TRUE(writeFile(path, package(mainText("<w:p><w:r><w:t>Kept</w:t></w:r></w:p>"),
                                        {{QStringLiteral("word/styles.xml"), styles}})));
    const auto d = Document::open(path);
    EXPECT_EQ(outline(*d), QStringList{QStringLiteral("P:Kept")});
    EXPECT_EQ(d->defaultFontName, QStringLiteral("Arial"));
}

// A paragraph of three elements holding one letter.
constexpr char kLetterParagraph[] = "<w:p><w:r><w:t>%1</w:t></w:r></w:p>";

TEST(DocxHostile, AMainTextBeyondWhatAReportHoldsIsRefusedUnbuilt)
{
    using namespace crafteddocx;
    const qsizetype megabyte = qsizetype(1) << 20;
    struct Case {
        QByteArray body;
        const char* says;
        const char* why;
    };
    const Case cases[] = {
        {paddedParagraphs(kLetterParagraph, 8 * megabyte + 1), "main text word/document.xml unpacks to more than 8 MB",
         "a main text of a little more than 8 MiB"},
        // 166,667 paragraphs of three elements and the document and body
        // elements: 500,003 elements in less than 8 MB.
        {paddedParagraphs(kLetterParagraph, 8 * megabyte, 166667), "main text holds more than 500000 elements",
         "more elements than a report holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QTemporaryDir dir;
        const QString refusal = refusalOf(package(mainText(c.body)), dir);
        EXPECT_TRUE(refusal.contains(QLatin1String(c.says))) << refusal.toStdString();
    }
}

TEST(DocxHostile, AMainTextWithinTheLimitsIsRead)
{
    using namespace crafteddocx;
    // 166,666 paragraphs: 499,998 elements with the document and body.
    const QByteArray body = paddedParagraphs(kLetterParagraph, qsizetype(8) << 20, 166666);
    ASSERT_LT(mainText(body).size(), qsizetype(8) << 20);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.docx"));
    ASSERT_TRUE(writeFile(path, package(mainText(body))));
    const auto d = Document::open(path);
    EXPECT_EQ(d->blocks.size(), 166666);
}

TEST(DocxHostile, ABodyWrittenAsOneEmptyTagTakesTheAppendedText)
{
    using namespace crafteddocx;
    // A document without text may close its body in its start tag; the
    // text typed at its end must go inside the body, where every reader
    // looks for it.
    const QByteArray declaration("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    const QByteArray ns("\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"");
    struct Case {
        QByteArray main;
        const char* why;
    };
    const Case cases[] = {
        {declaration + "<w:document xmlns:w=" + ns + "><w:body/></w:document>", "the usual prefix"},
        {declaration + "<x:document xmlns:x=" + ns + "><x:body  /></x:document>",
         "a prefix of its own and blanks in the tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty-body.docx"));
        ASSERT_TRUE(writeFile(path, package(c.main)));
        appendAndSave(path, QStringLiteral("appended"));
        EXPECT_EQ(outline(*reopen(path)), QStringList{QStringLiteral("P:appended")});
        // The body is the document element's only child.
        QDomDocument written;
        ASSERT_TRUE(written.setContent(unzip({QStringLiteral("-p"), path, QStringLiteral("word/document.xml")}), true));
        const QDomElement root = written.documentElement();
        EXPECT_EQ(root.childNodes().size(), 1);
        EXPECT_EQ(root.firstChildElement().localName(), QStringLiteral("body"));
        EXPECT_TRUE(root.firstChildElement().text().contains(QLatin1String("appended")));
    }
}

TEST(DocxHostile, APartWithoutExtensionOrTypeGetsATypeOfItsOwn)
{
    using namespace crafteddocx;
    // A part no content type names, whose name has no extension: a type by
    // extension cannot name it (an empty extension makes the whole list
    // invalid, and the office suite then refuses the document), so it is
    // given a type under its own name.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("untyped.docx"));
    ASSERT_TRUE(writeFile(path, package(mainText("<w:p><w:r><w:t>Old text</w:t></w:r></w:p>"),
                                        {{QStringLiteral("word/custom"), QByteArray("data")}})));
    appendAndSave(path, QStringLiteral(" and more"));
    EXPECT_EQ(outline(*reopen(path)), QStringList{QStringLiteral("P:Old text and more")});
    EXPECT_EQ(unzip({QStringLiteral("-p"), path, QStringLiteral("word/custom")}), QByteArray("data"));
    QDomDocument types;
    ASSERT_TRUE(types.setContent(unzip({QStringLiteral("-p"), path, QStringLiteral("[[]Content_Types].xml")})));
    QStringList extensions, overrides;
    for (QDomElement e = types.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("Default"))
            extensions << e.attribute(QStringLiteral("Extension"));
        else
            overrides << e.attribute(QStringLiteral("PartName"));
    }
    EXPECT_FALSE(extensions.contains(QString())) << extensions.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(overrides.contains(QStringLiteral("/word/custom"))) << overrides.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(packageProblems(path), QStringList());
}

TEST(DocxHostile, AMainTextThatPacksAsTheProgramsOwnTablesDoIsRead)
{
    using namespace crafteddocx;
    // Two megabytes of the empty paragraph in "Courier New" that a table
    // written here ends with, one after another: zipped at the best level,
    // as another writer may zip them, some 250 to 1.
    const QByteArray paragraph(
        "<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier New\"/>"
        "<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr></w:pPr></w:p>");
    const QByteArray body = paragraph.repeated((qsizetype(2) << 20) / paragraph.size());
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("repeated.docx"));
    const QByteArray bytes = package(mainText(body));
    ASSERT_GT(mainText(body).size() / bytes.size(), 200);
    ASSERT_TRUE(writeFile(path, bytes));
    appendAndSave(path, QStringLiteral("appended"));
    const QStringList lines = outline(*reopen(path));
    EXPECT_EQ(lines.size(), body.size() / paragraph.size());
    EXPECT_EQ(lines.last(), QStringLiteral("P:appended"));
}
