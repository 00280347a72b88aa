#pragma once
// A window's picture as the screen shows it (QWidget::grab), to tell
// whether it comes back from a maximize and restore exactly as it opened.
// The caret of a focused text box blinks in its own time: its rectangle is
// left out of both pictures compared.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace windowgrabs {

// A window's picture and the place, in its coordinates, of the caret it may
// show (empty where no text box of it has the focus).
struct WindowGrab {
    QImage image;
    QRect caret;
};

// The caret's rectangle of the focused text box of `window` (a grid's
// cell editor among them), widened by a pixel or two each side for the
// style's antialiasing; empty where no text box has the focus.
inline QRect caretRectangle(QWidget& window)
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || !window.isAncestorOf(box))
        return {};
    const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (!caret.isValid())
        return {};
    return QRect(box->mapTo(&window, caret.topLeft()), caret.size()).adjusted(-2, -1, 2, 1);
}

inline WindowGrab grabWindow(QWidget& window)
{
    return {window.grab().toImage().convertToFormat(QImage::Format_RGB32), caretRectangle(window)};
}

// `image` with the carets of both pictures painted over alike.
inline QImage withoutCarets(QImage image, const WindowGrab& first, const WindowGrab& second)
{
    QPainter painter(&image);
    for (const QRect& caret : {first.caret, second.caret})
        if (caret.isValid())
            painter.fillRect(caret, Qt::magenta);
    return image;
}

// The name of the control of `window` at `point`: the innermost one that
// has a name, the window's where none has.
inline QString namedControlAt(QWidget& window, QPoint point)
{
    for (const QWidget* control = window.childAt(point); control && control != &window;
         control = control->parentWidget())
        if (!control->objectName().isEmpty())
            return control->objectName();
    return window.objectName();
}

// Where `restored` differs from `opened` on `window`: the pictures' sizes
// where they differ, else the region of the pixels that differ, its first
// row and the controls there; empty where they are the same. `opened` is
// named as `openedName` says.
inline std::string differenceBetween(QWidget& window, const WindowGrab& opened, const WindowGrab& restored,
                                     const std::string& openedName = "the window as it opened")
{
    const auto size = [](const QImage& image) {
        return std::to_string(image.width()) + " x " + std::to_string(image.height());
    };
    if (opened.image.size() != restored.image.size())
        return "restored at " + size(restored.image) + " where it opened at " + size(opened.image);
    const QImage before = withoutCarets(opened.image, opened, restored);
    const QImage after = withoutCarets(restored.image, opened, restored);
    QRect region;
    long differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x)
            if (a[x] != b[x]) {
                region |= QRect(x, y, 1, 1);
                ++differing;
            }
    }
    if (differing == 0)
        return {};
    QStringList controls;
    for (const QPoint point : {region.topLeft(), region.center(), region.bottomRight()})
        if (const QString name = namedControlAt(window, point); !controls.contains(name))
            controls << name;
    return std::to_string(differing) + " pixels differ from " + openedName + ", within x "
           + std::to_string(region.left()) + " to " + std::to_string(region.right()) + ", y "
           + std::to_string(region.top()) + " to " + std::to_string(region.bottom()) + " (first row "
           + std::to_string(region.top()) + "), at " + controls.join(QStringLiteral(", ")).toStdString();
}

// Writes both pictures, as PNG files named for `where`, into the folder
// that SCREEN_TEST_IMAGES names (made where it is missing), to look at a
// difference; nothing where it names none.
inline void saveForLooking(const std::string& where, const WindowGrab& opened, const WindowGrab& restored)
{
    const char* folder = std::getenv("SCREEN_TEST_IMAGES");
    if (!folder || !*folder)
        return;
    QString name = QString::fromStdString(where);
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    const QDir dir(QString::fromLocal8Bit(folder));
    if (!dir.mkpath(QStringLiteral(".")))
        ADD_FAILURE() << "SCREEN_TEST_IMAGES names " << folder << ", which cannot be made";
    opened.image.save(dir.filePath(name + QStringLiteral("-opened.png")));
    restored.image.save(dir.filePath(name + QStringLiteral("-restored.png")));
}

}  // namespace windowgrabs
