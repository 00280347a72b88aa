#include "common/output/windowpicture.h"

#include "platform/basicerror.h"
#include "platform/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

// The canvas is this many twips larger in each direction than the size
// passed.
constexpr int kMarginTwips = 50;
// "Can't open Clipboard": the clipboard did not take the picture.
constexpr int kClipboardError = 521;

int pixelsOf(double twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

}  // namespace

WindowPictureSource PictureSourceOf(QWidget* chart)
{
    const ScreenMetrics screen = PrimaryScreenMetrics();
    WindowPictureSource source;
    source.PictureWindow = chart;
    if (chart) {
        source.PictureHeight = std::int32_t(std::lround(chart->height() * screen.twipsPerPixelY));
        source.PictureWidth = std::int32_t(std::lround(chart->width() * screen.twipsPerPixelX));
    }
    return source;
}

QImage WindowPicture(const WindowPictureSource& source)
{
    if (!source.PictureWindow)
        throw BasicError(kClipboardError);
    const ScreenMetrics screen = PrimaryScreenMetrics();
    const int width = pixelsOf(double(source.PictureWidth) + kMarginTwips, screen.twipsPerPixelX);
    const int height = pixelsOf(double(source.PictureHeight) + kMarginTwips, screen.twipsPerPixelY);
    if (width <= 0 || height <= 0)
        throw BasicError(kClipboardError);
    const qreal ratio = source.PictureWindow->devicePixelRatioF();
    QImage image(QSize(int(std::ceil(width * ratio)), int(std::ceil(height * ratio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QApplication::palette().color(QPalette::Base));
    QPainter painter(&image);
    source.PictureWindow->render(&painter, QPoint(0, 0), QRegion(),
                                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return image;
}

void CopyWindowPicture(const WindowPictureSource& source, QLabel* canvas)
{
    const QImage image = WindowPicture(source);
    if (canvas) {
        canvas->resize(image.size() / image.devicePixelRatio());
        canvas->setPixmap(QPixmap::fromImage(image));
    }
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        throw BasicError(kClipboardError);
    clipboard->clear();
    clipboard->setImage(image);
    const QMimeData* held = clipboard->mimeData();
    if (!held || !held->hasImage())
        throw BasicError(kClipboardError);
}
