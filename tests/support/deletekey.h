#pragma once
// The Delete key as the X11 keyboard hands it to a widget: Qt::Key_Delete
// carrying the DEL character (127) as its text. It edits a box (the
// character after the cursor goes) and types nothing, so no key filter may
// take it for a typed character.

#include <QChar>
#include <QString>
#include <QTest>
#include <QWidget>

inline void PressDeleteKey(QWidget* widget)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
}
