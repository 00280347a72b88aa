#include "common/output/windowpicture.h"

#include "platform/basicerror.h"
#include "platform/chartwidget.h"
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
    // A chart is pictured as it is drawn for documents: brought back to its
    // designed size, the margin with it, and its texts at their designed
    // sizes.
    auto* chart = qobject_cast<ChartWidget*>(source.PictureWindow);
    const DisplayScale scale = chart ? chart->displayScale() : DisplayScale{};
    const ScreenMetrics screen = PrimaryScreenMetrics();
    const int width = pixelsOf((double(source.PictureWidth) + kMarginTwips) / scale.width, screen.twipsPerPixelX);
    const int height = pixelsOf((double(source.PictureHeight) + kMarginTwips) / scale.height, screen.twipsPerPixelY);
    if (width <= 0 || height <= 0)
        throw BasicError(kClipboardError);
    const qreal ratio = source.PictureWindow->devicePixelRatioF();
    QImage image(QSize(int(std::ceil(width * ratio)), int(std::ceil(height * ratio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QApplication::palette().color(QPalette::Base));
    QPainter painter(&image);
    if (chart)
        chart->drawForPage(painter, QRectF(QPointF(0, 0), QSizeF(chart->pageSize())));
    else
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

// How `area` is drawn for the page: its places and sizes brought back to the
// designed size, and its texts to their designed sizes.
struct PageDrawing {
    DisplayScale places;  // how much larger the window stands than designed
    double texts = 1;     // times the texts' sizes on the screen
};

// The font `widget` shows in, at `drawing`'s size for its texts, for a
// painter scaled so that one unit is one of the widget's pixels on `page`.
// The painter sizes point-sized fonts for the page's resolution and the
// scale then enlarges them once more, so the size is taken back by the
// ratio of the two resolutions.
QFont fontOnPage(const QWidget* widget, const QPaintDevice* page, const PageDrawing& drawing)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0 && page && page->logicalDpiY() > 0)
        font.setPointSizeF(font.pointSizeF() * drawing.texts * widget->logicalDpiY() / page->logicalDpiY());
    return font;
}

// Where `widget` is drawn: its place in `area`, brought back to the
// designed size.
QRectF placeOnPage(QWidget* area, QWidget* widget, const PageDrawing& drawing)
{
    return QRectF(drawing.places.designed(QPointF(widget->mapTo(area, QPoint(0, 0)))),
                  drawing.places.designed(QSizeF(widget->size())));
}

// Draws `widget` (a visible child of `area`) at its place in `area`: a chart
// or graph control drawn for the page and a view by drawing its scene, so
// that their texts and lines stay text and lines on the page; a label by
// its text; any other control as it shows on the screen.
void drawChild(QPainter& painter, QWidget* area, QWidget* widget, const PageDrawing& drawing)
{
    const QRectF place = placeOnPage(area, widget, drawing);
    if (auto* chart = qobject_cast<ChartWidget*>(widget)) {
        chart->drawForPage(painter, place);
    } else if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
        view->render(&painter, place, view->viewport()->rect());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!label->pixmap().isNull()) {
            painter.drawPixmap(place, label->pixmap(), QRectF(label->pixmap().rect()));
            return;
        }
        painter.save();
        painter.setFont(fontOnPage(label, painter.device(), drawing));
        painter.setPen(label->palette().color(QPalette::WindowText));
        painter.drawText(place, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        painter.restore();
    } else {
        widget->render(&painter, place.topLeft().toPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}

// Whether `widget` is drawn as a whole: a chart or graph control, a view or
// a label.
bool drawnWhole(QWidget* widget)
{
    return qobject_cast<ChartWidget*>(widget) || qobject_cast<QGraphicsView*>(widget)
           || qobject_cast<QLabel*>(widget);
}

// Whether `widget` lies inside a control that is drawn as a whole.
bool drawnWithAncestor(QWidget* widget, QWidget* area)
{
    for (QWidget* up = widget->parentWidget(); up && up != area; up = up->parentWidget())
        if (drawnWhole(up))
            return true;
    return false;
}

// The children of `area` that are drawn, each once: a chart, view or label
// as a whole, any other control that has no children of its own. A
// container shows nothing of its own.
QList<QWidget*> drawnChildren(QWidget* area)
{
    QList<QWidget*> drawn;
    for (QWidget* child : area->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(area) || drawnWithAncestor(child, area))
            continue;
        if (!drawnWhole(child) && !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        drawn << child;
    }
    return drawn;
}

// The size, in pixels of the page drawing, from the area's top left corner
// to the far corner of the farthest child drawn.
QSizeF drawnExtent(QWidget* area, const QList<QWidget*>& drawn, const PageDrawing& drawing)
{
    QSizeF extent(0, 0);
    for (QWidget* child : drawn) {
        const QRectF place = placeOnPage(area, child, drawing);
        extent = extent.expandedTo(QSizeF(place.right(), place.bottom()));
    }
    return extent;
}

}  // namespace

void PrintWindowPicture(QWidget* area, const DisplayScale& scale)
{
    constexpr double kTwipsPerPixel = 15.0;
    constexpr double kTwipsPerInch = 1440.0;
    PrinterDevice& page = printer();
    if (!page.isValid())
        throw BasicError(BasicError::DeviceUnavailable);
    const PageDrawing drawing{scale, 1.0 / scale.text()};
    const QList<QWidget*> drawn = drawnChildren(area);
    // A drawing larger than the printable area is scaled down, the same in
    // both directions, so that the whole chart reaches the paper with its
    // proportions; a smaller one prints at its designed size.
    const QSizeF extent = drawnExtent(area, drawn, drawing);
    double fit = 1.0;
    if (extent.width() > 0)
        fit = std::min(fit, page.ScaleWidth() / (extent.width() * kTwipsPerPixel));
    if (extent.height() > 0)
        fit = std::min(fit, page.ScaleHeight() / (extent.height() * kTwipsPerPixel));
    QPainter painter;
    if (!page.begin(painter))
        throw BasicError(BasicError::PrinterError);
    const double pixels = fit * kTwipsPerPixel * page.resolution() / kTwipsPerInch;
    // The scale is taken back before the painter ends: the printer's engine
    // keeps the last transform it was given for the next document, whose
    // text would otherwise come out at this scale.
    painter.save();
    painter.scale(pixels, pixels);
    for (QWidget* child : drawn)
        drawChild(painter, area, child, drawing);
    painter.restore();
    page.end(painter);
}
