#include "common/output/windowpicture.h"

#include "platform/basicerror.h"
#include "platform/printer.h"
#include "platform/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPagedPaintDevice>
#include <QWidget>

#include <algorithm>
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

namespace {

// The font `widget` shows in, for a painter scaled so that one unit is one
// of the widget's pixels on `page`. The painter sizes point-sized fonts for
// the page's resolution and the scale then enlarges them once more, so the
// size is taken back by the ratio of the two resolutions.
QFont fontOnPage(const QWidget* widget, const QPaintDevice* page)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0 && page && page->logicalDpiY() > 0)
        font.setPointSizeF(font.pointSizeF() * widget->logicalDpiY() / page->logicalDpiY());
    return font;
}

// Draws `widget` (a visible child of `area`) at its place in `area`: a chart
// or graph view by drawing its scene, so that its texts and lines stay text
// and lines on the page; a label by its text; any other control as it
// shows on the screen.
void drawChild(QPainter& painter, QWidget* area, QWidget* widget)
{
    const QRect place(widget->mapTo(area, QPoint(0, 0)), widget->size());
    if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
        view->render(&painter, QRectF(place), view->viewport()->rect());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!label->pixmap().isNull()) {
            painter.drawPixmap(place, label->pixmap());
            return;
        }
        painter.save();
        painter.setFont(fontOnPage(label, painter.device()));
        painter.setPen(label->palette().color(QPalette::WindowText));
        painter.drawText(place, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        painter.restore();
    } else {
        widget->render(&painter, place.topLeft(), QRegion(), QWidget::DrawWindowBackground);
    }
}

// Whether `widget` lies inside a view or label that is drawn as a whole.
bool drawnWithAncestor(QWidget* widget, QWidget* area)
{
    for (QWidget* up = widget->parentWidget(); up && up != area; up = up->parentWidget())
        if (qobject_cast<QGraphicsView*>(up) || qobject_cast<QLabel*>(up))
            return true;
    return false;
}

// The children of `area` that are drawn, each once: a view or label as a
// whole, any other control that has no children of its own. A container (a
// chart control around its view) shows nothing of its own.
QList<QWidget*> drawnChildren(QWidget* area)
{
    QList<QWidget*> drawn;
    for (QWidget* child : area->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(area) || drawnWithAncestor(child, area))
            continue;
        const bool whole = qobject_cast<QGraphicsView*>(child) || qobject_cast<QLabel*>(child);
        if (!whole && !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        drawn << child;
    }
    return drawn;
}

// The size, in the area's pixels, from its top left corner to the far
// corner of the farthest child drawn.
QSize drawnExtent(QWidget* area, const QList<QWidget*>& drawn)
{
    QSize extent(0, 0);
    for (QWidget* child : drawn) {
        const QRect place(child->mapTo(area, QPoint(0, 0)), child->size());
        extent = extent.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
    }
    return extent;
}

}  // namespace

void PrintWindowPicture(QWidget* area)
{
    constexpr double kTwipsPerPixel = 15.0;
    constexpr double kTwipsPerInch = 1440.0;
    PrinterDevice& page = printer();
    if (!page.isValid())
        throw BasicError(BasicError::DeviceUnavailable);
    const QList<QWidget*> drawn = drawnChildren(area);
    // A window larger than the printable area is scaled down, the same in
    // both directions, so that the whole chart reaches the paper with its
    // proportions; a smaller one prints at its screen size.
    const QSize extent = drawnExtent(area, drawn);
    double fit = 1.0;
    if (extent.width() > 0)
        fit = std::min(fit, page.ScaleWidth() / (extent.width() * kTwipsPerPixel));
    if (extent.height() > 0)
        fit = std::min(fit, page.ScaleHeight() / (extent.height() * kTwipsPerPixel));
    QPainter painter;
    if (!page.begin(painter))
        throw BasicError(BasicError::PrinterError);
    const double scale = fit * kTwipsPerPixel * page.resolution() / kTwipsPerInch;
    // The scale is taken back before the painter ends: the printer's engine
    // keeps the last transform it was given for the next document, whose
    // text would otherwise come out at this scale.
    painter.save();
    painter.scale(scale, scale);
    for (QWidget* child : drawn)
        drawChild(painter, area, child);
    painter.restore();
    painter.end();
}
