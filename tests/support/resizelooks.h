#pragma once
// The windows whose resize has a look of its own: their resize steps give
// them, at the size they opened at, another look than their load gave them
// (alignments, column widths, a result printed again, a grid fitted by
// other factors). Maximized and restored, such a window comes back in its
// resize look, not as it opened. This is the one list of them, each by its
// object name with the difference in words and a check of that look; the
// restore check (CheckOpenedMaximizedAndRestored) checks a window on it in
// that look, and every other window against the picture it opened with.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <string>

namespace resizelooks {

// A window whose resize has a look of its own.
struct ResizeLook {
    const char* window;      // its object name
    const char* difference;  // what a resize shows otherwise than the window opened, in words
    // Checks the window in that look as it stands, `where` naming the
    // place in a failure; none where the look is the picture alone.
    void (*check)(QWidget& window, const std::string& where);
};

inline constexpr ResizeLook kResizeLooks[] = {
    // Quendle's cell and group means.
    {"FittedCellMeansWindow",
     "a resize fits the grid to 1.05 times its columns' width and 1.5 times its rows' height, where the load gives "
     "it 1.46 and 1.4 times",
     nullptr},
};

// The look of `window`'s resize, where it has one of its own.
inline const ResizeLook* resizeLookOf(const QWidget& window)
{
    for (const ResizeLook& look : kResizeLooks)
        if (window.objectName() == QLatin1String(look.window))
            return &look;
    return nullptr;
}

}  // namespace resizelooks
