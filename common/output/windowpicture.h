#pragma once
// A chart window's picture on the clipboard: the chart paints itself into
// an off-screen image 50 twips wider and taller than the size its caller
// gives, and that image replaces whatever the clipboard held. A chart or
// graph control paints itself as drawn for documents, at its designed size
// (ChartWidget::drawForPage), the image's size brought back with it. The plot and
// transformation graph windows copy their charts through here, and their
// Word commands paste the picture from the clipboard.

#include "platform/displayscale.h"

#include <QImage>

#include <cstdint>

class QLabel;
class QWidget;

// The chart to be pictured and its size as its window reports it, in
// twips; the caller sets them just before the call.
struct WindowPictureSource {
    QWidget* PictureWindow = nullptr;
    std::int32_t PictureHeight = 0;
    std::int32_t PictureWidth = 0;
};

// The source for a chart widget: the widget and its size converted to
// twips on the primary screen.
WindowPictureSource PictureSourceOf(QWidget* chart);

// Draws the chart from the canvas's top left corner onto the system's window
// colour and puts the picture on the clipboard as a bitmap. The canvas
// (the hidden helper window's picture box), when given, keeps the picture
// until the next call. The strip the chart does not cover shows the window
// colour. A missing window, a picture of no size or a clipboard that does
// not take the picture throws BasicError 521, which the calling command
// reports.
void CopyWindowPicture(const WindowPictureSource& source, QLabel* canvas = nullptr);

// The picture CopyWindowPicture puts on the clipboard.
QImage WindowPicture(const WindowPictureSource& source);

// The print form of a window: `area` (the window's inner area, with the
// children that are visible, without the window's own background) printed
// from the top left corner of the printable area on the program's printer,
// and the document ended. It is drawn for the page at its designed size
// (15 twips to the pixel), whatever size the window stands at (`scale`):
// its places brought back to the designed size, its labels' texts and its
// charts' texts at their designed sizes. A drawing larger than the
// printable area is scaled down, keeping its proportions, until it fits.
// Text the window draws stays text on the page. Throws BasicError 68 when
// there is no printer and 482 when it cannot be opened.
void PrintWindowPicture(QWidget* area, const DisplayScale& scale = {});
