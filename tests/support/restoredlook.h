#pragma once
// A window the user maximizes and restores: it comes back exactly as it was
// shown (CheckOpenedMaximizedAndRestored compares its pictures), or in its
// resize look where its resize has one of its own (resizelooks.h), and the
// texts that must stay readable are never drawn smaller on the way.

#include "tests/support/screensizes.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace restoredlook {

// The user maximizes the shown `window` and restores it: the texts of
// `readable` are never drawn smaller than as it was shown, maximized or
// restored, and the window comes back exactly as it was shown, pixel for
// pixel, or in its resize look, as a resize to its size shows it, where it
// has one.
inline void expectRestoredAsShown(QWidget& window, const std::vector<const QWidget*>& readable)
{
    std::vector<double> shown;
    CheckOpenedMaximizedAndRestored(&window, "as shown", [&](const std::string& where) {
        if (shown.empty()) {
            for (const QWidget* control : readable)
                shown.push_back(control->font().pointSizeF());
            return;
        }
        for (size_t i = 0; i < readable.size(); ++i)
            EXPECT_GE(readable[i]->font().pointSizeF(), shown[i])
                << where << ": " << readable[i]->objectName().toStdString() << " drawn smaller";
    });
}

}  // namespace restoredlook
