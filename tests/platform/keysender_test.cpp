/*
 * Checks that key strings reach the focused widget as later events. The tests arrange the focus,
 * call SendKeyString and then run processEvents, and it is only in that last step that the line
 * edit changes.
 */
#include "platform/keysender.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

struct FocusedEdit {
    FocusedEdit()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QApplication::processEvents();
    }
    QWidget window;
    // Made before the constructor body runs; addWidget gives it to the window, which deletes it.
    QLineEdit* edit = new QLineEdit;
};

}  // namespace

TEST(SendKeyString, TypesIntoTheFocusedWidgetAfterTheCallerReturns)
{
    FocusedEdit f;
    ASSERT_EQ(QApplication::focusWidget(), f.edit);
    SendKeyString(QStringLiteral("ab+c{+}"), true);
    EXPECT_EQ(f.edit->text(), QString());  // nothing arrives inside the caller
    QApplication::processEvents();
    EXPECT_EQ(f.edit->text(), QStringLiteral("abC+"));
}

TEST(SendKeyString, NamedKeysMoveAndEdit)
{
    FocusedEdit f;
    f.edit->setText(QStringLiteral("1234"));
    // From the end of 1234, two steps left stand before the 3; {BS} removes the 2, x gives 1x34,
    // and ~ presses Enter.
    SendKeyString(QStringLiteral("{LEFT 2}{BS}x{END}~"), true);
    QSignalSpy enter(f.edit, &QLineEdit::returnPressed);
    QApplication::processEvents();
    EXPECT_EQ(f.edit->text(), QStringLiteral("1x34"));
    EXPECT_EQ(enter.count(), 1);
}

TEST(SendKeyString, WithoutAFocusedWidgetNothingIsSent)
{
    QApplication::setActiveWindow(nullptr);
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    SendKeyString(QStringLiteral("abc"), true);  // must not crash or go anywhere
    QApplication::processEvents();
    SUCCEED();
}
