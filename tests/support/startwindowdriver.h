#pragma once
// The user's way through a start window's design questions, for the window
// tests of every program.

#include "common/shell/startwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace startwindowdriver {

// Lets posted events (activation, unloads) be handled.
inline void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The user clicks a box (which may empty it) and types.
inline void TypeInto(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
}

// Answers the questions of one factor: its levels and name (an empty name
// keeps the one shown), then OK.
inline void AnswerFactor(StartWindow* form, int levels, const QString& name = {})
{
    TypeInto(form->answerBox, QString::number(levels));
    if (!name.isEmpty())
        TypeInto(form->nameBox, name);
    QTest::mouseClick(form->okButton, Qt::LeftButton);
}

// Answers all questions: the factor count, then each factor.
inline void AnswerDesign(StartWindow* form, const QList<int>& levels, const QStringList& names = {})
{
    TypeInto(form->countBox, QString::number(levels.size()));
    for (int f = 0; f < levels.size(); ++f)
        AnswerFactor(form, levels[f], names.value(f));
}

}  // namespace startwindowdriver
