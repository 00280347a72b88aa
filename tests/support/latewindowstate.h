#pragma once
// A window maximized and restored as a window manager may do it: given its
// new size first, and told of its new state only after. The window's resize
// then comes while it still stands in the state it leaves.

#include "common/shell/layout.h"
#include "tests/support/programruntest.h"
#include "tests/support/windowgrabs.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>

// `window` maximized (or restored) by the platform rather than by the
// widget: the platform reports the new geometry and the new state as two
// events, the geometry first, and the widget learns of its new state only
// from the second. Waits until the window stands in its new state.
inline void ResizeBeforeStateChange(QWidget& window, bool maximized)
{
    window.windowHandle()->setWindowStates(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    (void)QTest::qWaitFor([&] { return window.isMaximized() == maximized; }, 5000);
    programruntest::Settle();
    programruntest::Settle();
}

// Maximized and restored with each resize coming before the change of
// state, a small program's window laid out by `layout` shows every control
// that takes a font in the font of the state it ends in ("Arial" maximized,
// "MS Sans Serif" restored), and the picture it shows when maximized and
// restored with each state coming first.
inline void ExpectTheFontOfTheStateItEndsIn(QWidget& window, const ProportionalLayout& layout)
{
    using windowgrabs::differenceBetween;
    using windowgrabs::grabWindow;
    window.setWindowState(Qt::WindowMaximized);
    programruntest::Settle();
    ASSERT_TRUE(window.isMaximized());
    const windowgrabs::WindowGrab maximized = grabWindow(window);
    window.setWindowState(Qt::WindowNoState);
    programruntest::Settle();
    const windowgrabs::WindowGrab normal = grabWindow(window);
    for (const bool toMaximized : {true, false}) {
        const std::string where = toMaximized ? "maximized" : "restored";
        ResizeBeforeStateChange(window, toMaximized);
        ASSERT_EQ(window.isMaximized(), toMaximized) << where;
        const QString font = toMaximized ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif");
        for (const ProportionalLayout::Control& control : layout.controls()) {
            if (!control.takesFont)
                continue;
            EXPECT_EQ(control.widget->font().family(), font)
                << where << ": " << control.widget->objectName().toStdString();
        }
        EXPECT_EQ(differenceBetween(window, toMaximized ? maximized : normal, grabWindow(window),
                                    "the window " + where + " with its state first"),
                  "")
            << where;
    }
}
