// Pasting from the clipboard through each front door of the word processor:
// the WordBasic text of a DDE conversation, the "Word.Basic" object and the
// application object's Range.Paste. A picture goes in as an inline picture
// at one pixel to the 96-dpi screen pixel, or scaled down to the text width
// when it is wider, and is read back from the saved file; text is typed; an empty clipboard is refused.

#include "tests/platform/word/docxinspect.h"

#include "platform/basicerror.h"
#include "platform/word/ddelink.h"
#include "platform/word/wordapplication.h"
#include "platform/word/wordbasic.h"
#include "platform/word/worderrors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

using namespace docxtest;

namespace {

// 120 x 80 pixels: 120 * 9525 = 1143000 and 80 * 9525 = 762000 EMU, the
// left half red and the right half blue.
QImage twoColourPicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 80; ++y)
        for (int x = 60; x < 120; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

enum class Door { Dde, WordBasicObject, Application };

class PasteTest : public WordTest, public ::testing::WithParamInterface<Door> {
protected:
    // Writes "Before", pastes, writes "After" and saves through the door.
    void pasteBetweenTexts(const QString& path)
    {
        switch (GetParam()) {
        case Door::Dde: {
            word::WordProcess::start();
            word::DdeLink link;
            link.LinkTopic = QStringLiteral("Winword|document1");
            link.setLinkMode(2);
            link.LinkExecute(QStringLiteral("[Insert \"Before\"][InsertPara][EditPaste][InsertPara]"
                                            "[Insert \"After\"][FileSaveAs .Name=\"")
                             + path + QStringLiteral("\" ]"));
            break;
        }
        case Door::WordBasicObject: {
            auto wb = word::WordBasic::create(6);
            wb->FileNew();
            wb->Insert(QStringLiteral("Before"));
            wb->InsertPara();
            wb->call(QStringLiteral("EditPasteSpecial"));
            wb->InsertPara();
            wb->Insert(QStringLiteral("After"));
            wb->FileSaveAs(path);
            break;
        }
        case Door::Application: {
            word::om::Application app;
            app.Documents().Add();
            word::om::Selection s = app.Selection();
            s.TypeText(QStringLiteral("Before"));
            s.InsertParagraphAfter();
            s.Collapse(0);
            s.Range().Paste();
            s.InsertParagraphAfter();
            s.Collapse(0);
            s.TypeText(QStringLiteral("After"));
            app.ActiveDocument().SaveAs(path);
            app.Quit();
            break;
        }
        }
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_P(PasteTest, APictureOnTheClipboardGoesInAtItsPixelSize)
{
    QGuiApplication::clipboard()->setImage(twoColourPicture());
    const QString path = dir.filePath(QStringLiteral("pasted.docx"));
    pasteBetweenTexts(path);
    EXPECT_EQ(packageProblems(path), QStringList());
    const auto d = reopen(path);
    ASSERT_TRUE(d);
    EXPECT_EQ(outline(*d), (QStringList{QStringLiteral("P:Before"), QStringLiteral("P:") + QChar(0xFFFC),
                                        QStringLiteral("P:After")}));
    const QList<word::InlinePicture> pasted = pictures(*d);
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0].widthEmu, 1143000);
    EXPECT_EQ(pasted[0].heightEmu, 762000);
    const QImage read = QImage::fromData(pasted[0].png, "PNG");
    ASSERT_EQ(read.size(), QSize(120, 80));
    EXPECT_EQ(read.pixel(10, 40), qRgb(255, 0, 0));
    EXPECT_EQ(read.pixel(110, 40), qRgb(0, 0, 255));
}

// 960 x 480 pixels are 10 x 5 inches at 96 to the inch; the new
// document's Letter page with one-inch margins has 6.5 inches of text
// (5943600 EMU), so the picture goes in 6.5 x 3.25 inches (2971800 EMU),
// its pixels kept.
TEST_P(PasteTest, APictureWiderThanTheTextIsScaledDownToTheTextWidth)
{
    QImage wide(960, 480, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(wide);
    const QString path = dir.filePath(QStringLiteral("wide.docx"));
    pasteBetweenTexts(path);
    const auto d = reopen(path);
    ASSERT_TRUE(d);
    const QList<word::InlinePicture> pasted = pictures(*d);
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0].widthEmu, 5943600);
    EXPECT_EQ(pasted[0].heightEmu, 2971800);
    EXPECT_EQ(QImage::fromData(pasted[0].png, "PNG").size(), QSize(960, 480));
}

TEST_P(PasteTest, TextOnTheClipboardIsTyped)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted words"));
    const QString path = dir.filePath(QStringLiteral("text.docx"));
    pasteBetweenTexts(path);
    const auto d = reopen(path);
    ASSERT_TRUE(d);
    EXPECT_EQ(outline(*d), (QStringList{QStringLiteral("P:Before"), QStringLiteral("P:pasted words"),
                                        QStringLiteral("P:After")}));
}

INSTANTIATE_TEST_SUITE_P(FrontDoors, PasteTest,
                         ::testing::Values(Door::Dde, Door::WordBasicObject, Door::Application));

TEST_F(WordTest, PastingAnEmptyClipboardIsRefused)
{
    QGuiApplication::clipboard()->clear();
    word::om::Application app;
    app.Documents().Add();
    EXPECT_EQ(errorNumberOf([&] { app.Selection().Range().Paste(); }), WordError::ClipboardEmpty);
    auto wb = word::WordBasic::create(6);
    EXPECT_EQ(errorNumberOf([&] { wb->call(QStringLiteral("EditPaste")); }), WordError::ClipboardEmpty);
}
