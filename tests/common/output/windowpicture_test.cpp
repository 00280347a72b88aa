// A window's picture on the clipboard: 50 twips (at 15 twips to the pixel
// on the 96-dpi test screen, 50 / 15 = 3.33, so 3 pixels) larger than the
// window in each direction, the window drawn from the top left and the
// strip beyond it in the system's window colour.

#include "common/output/windowpicture.h"

#include "platform/basicerror.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

// A plain window filled with one colour.
class Swatch : public QWidget {
public:
    Swatch(int width, int height, QColor colour)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
        setAutoFillBackground(true);
        resize(width, height);
    }
};

}  // namespace

TEST(CopyWindowPicture, PutsAPictureFiftyTwipsLargerOnTheClipboard)
{
    ASSERT_DOUBLE_EQ(PrimaryScreenMetrics().twipsPerPixelX, 15.0);
    ASSERT_DOUBLE_EQ(PrimaryScreenMetrics().twipsPerPixelY, 15.0);
    Swatch chart(200, 120, Qt::red);
    const WindowPictureSource source = PictureSourceOf(&chart);
    EXPECT_EQ(source.PictureWidth, 3000);   // 200 x 15
    EXPECT_EQ(source.PictureHeight, 1800);  // 120 x 15
    QApplication::clipboard()->setText(QStringLiteral("earlier"));

    QLabel canvas;
    CopyWindowPicture(source, &canvas);

    const QImage picture = QApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(203, 123));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());  // the text is gone
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(199, 119), QColor(Qt::red));
    const QColor background = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(picture.pixelColor(201, 60), background);
    EXPECT_EQ(picture.pixelColor(100, 121), background);
    // The canvas keeps the picture until the next call.
    EXPECT_EQ(canvas.pixmap().size(), QSize(203, 123));
}

TEST(CopyWindowPicture, TheSecondOfTwoCallsIsWhatTheClipboardHolds)
{
    Swatch first(100, 50, Qt::blue);
    Swatch second(60, 90, Qt::green);
    CopyWindowPicture(PictureSourceOf(&first));
    CopyWindowPicture(PictureSourceOf(&second));
    const QImage picture = QApplication::clipboard()->image();
    EXPECT_EQ(picture.size(), QSize(63, 93));
    EXPECT_EQ(picture.pixelColor(30, 45), QColor(Qt::green));
}

TEST(CopyWindowPicture, SizesTheCanvasFromTheSizePassed)
{
    // A caller that passes its chart's size in its own units gets a canvas of
    // that many twips plus 50: 1000 + 50 twips = 70 pixels.
    Swatch chart(200, 200, Qt::red);
    CopyWindowPicture({&chart, 1000, 1000});
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(70, 70));
}

TEST(CopyWindowPicture, WithoutAWindowTheCallerIsToldOfTheFailure)
{
    try {
        CopyWindowPicture({nullptr, 1500, 1500});
        FAIL() << "no failure";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.number(), 521);
    }
}
