// Documents made elsewhere that are damaged or crafted: the reader must
// never crash or exhaust memory on them, and a file it refuses is left
// exactly as it was. The fixtures are written by
// tests/fixtures/docx/make_fixtures.py, which says what each one holds.

#include "tests/platform/word/docxinspect.h"

#include "platform/basicerror.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordselection.h"

#include <QTemporaryDir>

using namespace docxtest;
using word::Document;

namespace {

QString craftedFixture(const char* name)
{
    return QStringLiteral(TEST_FIXTURES_DIR "/docx/") + QLatin1String(name);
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
        {"declared-huge-part.docx", "more than 100 MB",
         "the directory declares 2^62 bytes for the main text"},
        {"inflates-too-far.docx", "more than 100 times",
         "4 MiB packed into 4 KiB, declared honestly"},
        {"inflates-beyond-declared.docx", "more than 100 times",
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
