#pragma once
// Typing into a grid as the user does: each character as typed, "\r" for
// Enter and "\b" for Backspace.

#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeGridKeys(QWidget* grid, const QString& keys)
{
    for (QChar c : keys) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(grid, Qt::Key_Return);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(grid, Qt::Key_Backspace);
        else
            QTest::keyClicks(grid, QString(c));
    }
}
