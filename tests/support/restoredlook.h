#pragma once
// A window as the user sees it before and after a maximize and a restore:
// its picture (the blinking caret of a text box hidden, so that only what
// the window drew counts) and the point sizes its labels show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace restoredlook {

// The window's picture as it stands, every text box's caret hidden.
inline QImage picture(QWidget& window)
{
    QList<std::pair<QLineEdit*, bool>> boxes;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        boxes.append({box, box->hasFocus()});
        if (box->hasFocus())
            box->clearFocus();
    }
    const QImage image = window.grab().toImage();
    for (const auto& [box, focused] : boxes)
        if (focused)
            box->setFocus();
    return image;
}

// How many pixels of `a` and `b` differ; every pixel where their sizes differ.
inline int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y);
    return count;
}

inline void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The user maximizes `window`; a window manager takes its own time,
// offscreen none.
inline void maximize(QWidget& window)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    window.showMaximized();
    (void)QTest::qWaitFor([&] { return window.isMaximized() && window.width() > screen.width() * 9 / 10; }, 5000);
    settle();
}

// The user restores the maximized `window` to its normal size.
inline void restore(QWidget& window)
{
    const QSize maximized = window.size();
    window.showNormal();
    (void)QTest::qWaitFor([&] { return !window.isMaximized() && window.size() != maximized; }, 5000);
    settle();
}

// "on W x H", the screen this run's windows open on.
inline std::string onScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return "on " + std::to_string(screen.width()) + " x " + std::to_string(screen.height());
}

// The user maximizes the shown `window` and restores it: the texts of
// `readable` are never drawn smaller than as it was shown, maximized or
// restored, and the window comes back exactly as it was shown, pixel for
// pixel.
inline void expectRestoredAsShown(QWidget& window, const std::vector<const QWidget*>& readable)
{
    settle();
    const std::string where = onScreen();
    const QImage shown = picture(window);
    std::vector<double> sizes;
    for (const QWidget* control : readable)
        sizes.push_back(control->font().pointSizeF());
    const auto expectReadable = [&](const char* stage) {
        for (size_t i = 0; i < readable.size(); ++i)
            EXPECT_GE(readable[i]->font().pointSizeF(), sizes[i])
                << where << ", " << stage << ": " << readable[i]->objectName().toStdString() << " drawn smaller";
    };
    maximize(window);
    expectReadable("maximized");
    restore(window);
    expectReadable("restored");
    EXPECT_EQ(differingPixels(picture(window), shown), 0)
        << where << ": the window restored differs from the window as it was shown";
}

}  // namespace restoredlook
