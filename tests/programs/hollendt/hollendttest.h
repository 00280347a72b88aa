#pragma once
// A Hollendt run for a window test, started through its own Main with the
// table file beside the test, and the table file's cells read on their
// own for the expected critical values.

#include "platform/prompter.h"
#include "programs/hollendt/hollendtprogram.h"
#include "programs/hollendt/significancetestwindow.h"
#include "tests/support/programruntest.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using programruntest::Settle;

// The cell (row, column), 1 <= row <= column <= 19, of the one-tailed
// (block 0) or two-tailed (block 1) table in the file beside the test: the
// file holds each block's rows 1 to 19, row r with its columns r to 19.
inline double TableCell(int block, int row, int column)
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Hollendt.tbl"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QStringList items = QString::fromLatin1(file.readAll())
                                  .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    int index = block * 190;
    for (int r = 1; r < row; ++r)
        index += 20 - r;
    index += column - row;
    return items.value(index).toDouble();
}

class HollendtTest
    : public ProgramRunTest<hollendt::HollendtProgram, hollendt::SignificanceTestWindow, hollendt::Main> {
protected:
    HollendtTest() : ProgramRunTest(QStringLiteral("Hollendt_Setup")) {}

    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // F ratios of the design given, with their df, accepted by OK.
    void enterFRatios(bool independent, const QString& larger, const QString& smaller, const QString& numerator,
                      const QString& denominator)
    {
        form->fRatiosOption->click();
        (independent ? form->independentOption : form->repeatedOption)->click();
        typeInto(form->largerBox, larger);
        typeInto(form->smallerBox, smaller);
        typeInto(form->numeratorBox, numerator);
        typeInto(form->denominatorBox, denominator);
        form->okButton->click();
    }
    // Two R-squared values with their df, each accepted by OK.
    void enterRSquared(const QString& larger, const QString& largerNumerator, const QString& largerDenominator,
                       const QString& smaller, const QString& smallerNumerator, const QString& smallerDenominator)
    {
        form->multipleROption->click();
        typeInto(form->largerBox, larger);
        typeInto(form->numeratorBox, largerNumerator);
        typeInto(form->denominatorBox, largerDenominator);
        form->okButton->click();
        typeInto(form->largerBox, smaller);
        typeInto(form->numeratorBox, smallerNumerator);
        typeInto(form->denominatorBox, smallerDenominator);
        form->okButton->click();
    }
    QStringList shownLines() const { return form->resultsText->text().split('\n'); }
};
