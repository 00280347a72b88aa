// The document model written to .docx and read back: new documents, the
// fixture written by an office suite, and the refusals that must leave a
// file exactly as it was.

#include "tests/platform/word/docxinspect.h"

#include "platform/basicerror.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordprocess.h"
#include "platform/word/wordselection.h"
#include "tests/support/speciallinks.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using namespace docxtest;
using word::Alignment;
using word::Block;
using word::Document;


namespace {

// Encodes a 4 by 3 red image in memory through Qt's PNG writer, so the test needs no picture file.
// The caller keeps the bytes it embeds and compares them with those read back.
QByteArray smallPng()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Matches a run's whole text, not a part of it, so finding one also shows that the text was not
// split over several runs. Looks only at paragraphs of the body, not in table cells, and gives
// null when nothing matches. The pointer leads into `d`, which must outlive it.
const word::Run* firstRunWith(const Document& d, const QString& text)
{
    for (const Block& b : d.blocks)
        if (b.kind == Block::Kind::Paragraph)
            for (const word::Run& r : b.paragraph.runs)
                if (r.text == text)
                    return &r;
    return nullptr;
}

}  // namespace

TEST(Docx, NewDocumentKeepsTextFormatsTablesAndPictures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.docx"));
    const QByteArray png = smallPng();
    {
        // The writing document lives only in this block, so the checks below can see only what
        // reached the file.
        Document d;
        word::Selection& s = d.selection();
        s.setFontName(QStringLiteral("Courier New"));
        s.setFontSize(12);
        s.setBold(true);
        // The ampersand, angle brackets and quotes are special in XML, so they come back intact
        // only if writer and reader agree on escaping them.
        s.typeText(QStringLiteral("Bold & <odd> \"text\""));
        s.setBold(false);
        s.setItalic(true);
        // The carriage return and line feed together must end one paragraph, not two: the outline
        // below has no empty paragraph between the bold line and the italic one.
        s.typeText(QStringLiteral("\r\nItalic\twith tab"));
        s.typeParagraph();
        s.setAlignment(Alignment::Center);
        s.setItalic(false);
        s.typeText(QStringLiteral("Centred"));
        s.typeParagraph();
        const int table = s.insertTable(2, 3, true);
        const QStringList texts{"a1", "b1", "c1", "a2", "b2", "c2"};
        for (int i = 0; i < 6; ++i) {
            // Both corners name the same cell, so one cell is selected at a time, row by row: i =
            // 4 gives row 1, column 1, which receives "b2".
            s.selectCells(table, i / 3, i % 3, i / 3, i % 3);
            s.typeText(texts[i]);
        }
        // The selection is still in the last cell here; without this move the picture and the page
        // break would not go after the table.
        s.endOfDocument();
        // The size is in EMU, 914,400 to the inch: 1 inch by 0.75, the same 4:3 shape as the
        // image's pixels.
        s.insertPicture({png, 914400, 685800, {}});
        s.insertPageBreak();
        d.saveAs(path);
    }
    EXPECT_EQ(packageProblems(path), QStringList());
    const auto d = reopen(path);
    // Hand-read: the typed text split at its line end, the centred
    // paragraph, the table, which takes the place of the empty paragraph it
    // was inserted in, and the paragraph after it with the picture and the
    // page break.
    EXPECT_EQ(outline(*d), (QStringList{QStringLiteral("P:Bold & <odd> \"text\""),
                                        QStringLiteral("P:Italic\twith tab"), QStringLiteral("P:Centred"), QStringLiteral("T:a1|b1|c1/a2|b2|c2"),
                                        QStringLiteral("P:") + QChar(0xFFFC) + QChar('\f')}));
    const word::Run* bold = firstRunWith(*d, QStringLiteral("Bold & <odd> \"text\""));
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->format.bold);
    EXPECT_FALSE(bold->format.italic);
    EXPECT_EQ(bold->format.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(bold->format.size, 12.0);
    const word::Run* italic = firstRunWith(*d, QStringLiteral("Italic\twith tab"));
    ASSERT_NE(italic, nullptr);
    EXPECT_TRUE(italic->format.italic);
    EXPECT_EQ(d->blocks[2].paragraph.alignment, Alignment::Center);
    // Three paragraphs take blocks 0 to 2 and the table block 3, so the picture's paragraph is
    // block 4. The picture was inserted before the page break and so is its first run.
    const word::InlinePicture& picture = d->blocks[4].paragraph.runs.first().picture;
    EXPECT_EQ(picture.png, png);
    EXPECT_EQ(picture.widthEmu, 914400);
    EXPECT_EQ(picture.heightEmu, 685800);
}

TEST(Docx, AppendingToTheFixtureKeepsItsContentAndParts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(QFile::copy(fixturePath(), path));
    // Read before the save below overwrites this copy; it is the text the new body is compared
    // with.
    const QByteArray originalText = unzip({QStringLiteral("-p"), path, QStringLiteral("word/document.xml")});
    {
        auto d = Document::open(path);
        word::Selection& s = d->selection();
        s.endOfDocument();
        // Starts a paragraph of its own for the new text; without it "Appended" would run on from
        // the end of the fixture's note.
        s.typeParagraph();
        s.setFontName(QStringLiteral("Courier New"));
        s.typeText(QStringLiteral("Appended"));
        d->saveAs(path);
    }
    EXPECT_EQ(packageProblems(path), QStringList());
    const auto d = reopen(path);
    const QStringList lines = outline(*d);
    // The fixture's README and its document.xml: heading, paragraph, 3 x 3
    // table, figure caption, picture, the note with bold and italic runs.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("P:Experiment 3: Pilot results"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("T:Level|A1|A2/B1|3.25|4.50/")));
    EXPECT_EQ(lines[4], QStringLiteral("P:") + QChar(0xFFFC));
    EXPECT_EQ(lines[5], QStringLiteral("P:Note. Scores are on a 1–9 scale; n = 12."));
    EXPECT_EQ(lines[6], QStringLiteral("P:Appended"));
    // The outline shows the note as one line, but its formats differ from run to run, so "Note."
    // and "n" are each looked up as a whole run.
    EXPECT_TRUE(firstRunWith(*d, QStringLiteral("Note."))->format.bold);
    EXPECT_TRUE(firstRunWith(*d, QStringLiteral("n"))->format.italic);
    EXPECT_EQ(d->blocks[4].paragraph.runs.first().picture.png,
              unzip({QStringLiteral("-p"), fixturePath(), QStringLiteral("word/media/image1.png")}));
    // The old body is kept byte for byte, up to its end.
    const QByteArray written = unzip({QStringLiteral("-p"), path, QStringLiteral("word/document.xml")});
    // Appended text goes in ahead of the body's section properties, so the old and new XML can
    // agree only up to that element. The check on `oldEnd` matters: with -1 or 0 the prefix would
    // be empty, and startsWith would pass for any text.
    const qsizetype oldEnd = originalText.indexOf("<w:sectPr>");
    ASSERT_GT(oldEnd, 0);
    EXPECT_TRUE(written.startsWith(originalText.left(oldEnd)));
    // The appended text needs no new style, picture or relationship, so these parts must come
    // through unchanged. unzip reads square brackets in a member name as a wildcard set; "[[]"
    // stands for one literal opening bracket.
    for (const char* part : {"word/styles.xml", "word/settings.xml", "word/fontTable.xml", "docProps/core.xml",
                             "word/media/image1.png", "word/_rels/document.xml.rels", "_rels/.rels",
                             "[[]Content_Types].xml"})
        EXPECT_EQ(unzip({QStringLiteral("-p"), path, QLatin1String(part)}),
                  unzip({QStringLiteral("-p"), fixturePath(), QLatin1String(part)}))
            << part;
}

TEST(Docx, FilesThatAreNotDocxAreRefusedAndLeftAlone)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // The lengths are given by hand and must follow any change to the literals: 8 bytes and 504
    // zeros make 512, and "PK", two control bytes and " truncated" make 14. All three cases raise
    // the same error number, so `says` is what tells one refusal from another.
    const Case cases[] = {
        {"old.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'), "binary format"},
        {"notes.docx", QByteArray("plain text, not a package\n"), "not a Word document"},
        {"broken.docx", QByteArray("PK\x03\x04 truncated", 14), "not a Word document"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing flushes the bytes to disk, so that the open below meets the complete file.
        f.close();
        try {
            Document::open(path);
            ADD_FAILURE() << "opened";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.number(), WordError::NotDocx);
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.description().toStdString();
        }
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST(Docx, SavingOverALockedFileFailsAndKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(QFile::copy(fixturePath(), path));
    const QByteArray before = fileBytes(path);
    // Opened before the lock is taken, so that the failure below can come only from the save.
    auto d = Document::open(path);
    d->selection().endOfDocument();
    d->selection().typeText(QStringLiteral("more"));
    {
        // The lock lasts until the end of this block, which lets the second save run without it.
        // If it were not held, the save inside would prove nothing, hence the assertion.
        HeldLock lock(path);
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(errorNumberOf([&] { d->saveAs(path); }), BasicError::PermissionDenied);
    }
    EXPECT_EQ(fileBytes(path), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up even under a dotted name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.docx")});
    // Once the other program lets go, the same save goes through.
    d->saveAs(path);
    // No paragraph was started before typing, so "more" joins the note's last line. It also shows
    // that the failed save left the open document's edit in place.
    EXPECT_EQ(outline(*reopen(path)).last(), QStringLiteral("P:Note. Scores are on a 1–9 scale; n = 12.more"));
}

TEST(Docx, SavingIntoAnUnwritableFolderFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/report.docx");
    ASSERT_TRUE(QFile::copy(fixturePath(), path));
    const QByteArray before = fileBytes(path);
    // Root writes anywhere a mode allows nothing; an immutable folder stops
    // even root.
    const bool root = ::geteuid() == 0;
    // Setting the immutable flag can fail, for instance on a file system without it; the test is
    // then skipped, since the save might succeed.
    const bool made = root ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0
                           : QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (!made)
        GTEST_SKIP() << "cannot make a folder unwritable here";
    auto d = Document::open(path);
    d->selection().typeText(QStringLiteral("x"));
    // The error number is only kept here and checked after the folder is writable again, because
    // QTemporaryDir could not delete the report from a locked folder.
    const int number = errorNumberOf([&] { d->saveAs(path); });
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    else
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(number, BasicError::PathFileAccessError);
    EXPECT_EQ(fileBytes(path), before);
}

TEST(Docx, SavingIntoAMissingFolderFailsWithPathNotFound)
{
    QTemporaryDir dir;
    Document d;
    // Two levels of the path are missing, and the save must report that rather than create them.
    EXPECT_EQ(errorNumberOf([&] { d.saveAs(dir.filePath(QStringLiteral("no/such/report.docx"))); }),
              BasicError::PathNotFound);
}

TEST(Docx, AnOfficeSuiteReadsWhatWeWrite)
{
    if (officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(QFile::copy(fixturePath(), path));
    {
        auto d = Document::open(path);
        word::Selection& s = d->selection();
        s.endOfDocument();
        s.typeParagraph();
        const int table = s.insertTable(1, 2, false);
        s.selectCells(table, 0, 0, 0, 0);
        s.typeText(QStringLiteral("cell"));
        d->saveAs(path);
    }
    // The checks capture nothing from this test, so they do not depend on its locals still being
    // there when they run.
    checkOfficePdf(path, [](const OfficePdf& converted) {
        EXPECT_TRUE(converted.text.contains(QStringLiteral("Experiment 3: Pilot results")));
        EXPECT_TRUE(converted.text.contains(QStringLiteral("cell")));
    });
}

// A document saved onto a folder is refused as a folder, not as a disk
// that is write-protected; the folder stays as it was.
TEST(Docx, SavingOntoAFolderSaysItIsAFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(QDir().mkdir(folder));
    Document d;
    // Starts at 0, so a save that throws nothing fails the number check below instead of passing
    // unnoticed.
    BasicError error(0);
    try {
        d.saveAs(folder);
    } catch (const BasicError& thrown) {
        error = thrown;
    }
    EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
    EXPECT_EQ(error.description(), folder + QStringLiteral(" is a folder"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A pipe and a device node behind a link are no document: a save is refused
// naming the node, and opening one to add to it neither waits on the pipe
// nor reads the device. Both stay as they were.
TEST(Docx, APipeOrADeviceBehindALinkIsNeitherOpenedNorReplaced)
{
    const SpecialLinks links;
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        Document d;
        // Made afresh for each target, so an error from the one before cannot stand in for a save
        // that throws nothing.
        BasicError error(0);
        try {
            d.saveAs(target.link);
        } catch (const BasicError& thrown) {
            error = thrown;
        }
        EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
        // The message must name the node itself, not the link the save was given, so the link has
        // to be followed before the refusal.
        EXPECT_EQ(error.description(), target.node + QStringLiteral(" is no ordinary file"));
        try {
            word::openDocumentFile(target.link);
            ADD_FAILURE() << "opened";
        } catch (const BasicError& thrown) {
            EXPECT_EQ(thrown.number(), WordError::NotDocx);
            EXPECT_TRUE(thrown.description().contains(QStringLiteral("no ordinary file")));
        }
        // Checked after both attempts, so that neither the save nor the open may have altered the
        // target.
        EXPECT_TRUE(links.unchanged(target));
    }
}
