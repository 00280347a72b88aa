#pragma once
// An Orvandel run for a window test, started through its own Main from the
// input window, with the steps the tests take: opening an option's box and
// typing into it, displaying the table.

#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/orvandel/orvandelprogram.h"
#include "programs/orvandel/probabilityinputwindow.h"
#include "programs/orvandel/probabilitytablewindow.h"
#include "tests/support/smallprogramtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using smallprogramtest::Settle;

class OrvandelTest
    : public SmallProgramTest<orvandel::OrvandelProgram, orvandel::ProbabilityInputWindow, orvandel::Main> {
protected:
    OrvandelTest() : SmallProgramTest(QStringLiteral("Orvandel_Setup")) {}

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The user types into a box after clicking into it.
    static void type(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
    }
    static void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

    void askExtraLevel(const QString& text)
    {
        click(form->extraLevelButton);
        type(form->extraLevelBox, text);
    }
    void askSpecificTests(const QString& text)
    {
        click(form->specificTestsButton);
        type(form->specificTestsBox, text);
    }
    // Display table from the input window; the table window it opens.
    orvandel::ProbabilityTableWindow* display()
    {
        click(form->displayTableButton);
        Settle();
        return program->tableWindow;
    }
    orvandel::ProbabilityTableWindow* defaultTable()
    {
        start();
        return display();
    }
    static QStringList gridRow(const FlexGrid* grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }
};
