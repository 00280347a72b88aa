// The test window's questions: the kind of pair, the design of F ratios,
// the values and df accepted by OK with their checks, the entry fields'
// keys, and Restart.

#include "programs/hollendt/significancetestwindow.h"

#include "common/shell/keyfilters.h"
#include "common/shell/optionframes.h"
#include "platform/basic.h"
#include "platform/prompter.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace hollendt {

namespace {

const QString kInputError = QStringLiteral("Input Error!");
const QString kInputErrorLower = QStringLiteral("Input error!");
const QString kError = QStringLiteral("Error!");

// A field's number: the number its text begins with, the period its
// decimal point; 0 when it begins with none, and an infinity when it is
// beyond the range of any number.
double fieldValue(const QLineEdit* box)
{
    return ValOrInfinity(box->text());
}

// An F ratio or an R-squared value as the test keeps it, in single
// precision.
double ratioValue(const QLineEdit* box)
{
    return double(float(fieldValue(box)));
}

// Degrees of freedom: the field's number rounded to the nearest whole
// number, a half to the even one. Held in 32 bits, so that no typed number
// wraps round; a number beyond them counts as the nearest end.
int dfValue(const QLineEdit* box)
{
    return int(std::clamp(std::nearbyint(fieldValue(box)), -2.0e9, 2.0e9));
}

void focusIfVisible(QWidget* target)
{
    if (target->isVisible())
        target->setFocus();
}

bool inUnitRange(double value)
{
    return value > 0 && value <= 1;
}

}  // namespace

void SignificanceTestWindow::refuseEntry(const QString& text, const QString& title)
{
    prompter().MsgBox(text, MsgBoxStyle::Critical, title);
}

void SignificanceTestWindow::showEntryFields()
{
    for (QWidget* control : std::initializer_list<QWidget*>{largerBox, numeratorBox, denominatorBox, largerLabel,
                                                           numeratorLabel, denominatorLabel})
        control->show();
}

// F ratios: the design is asked next; multiple R's: the larger value and
// its df. Either way the kind of pair stays until Restart.
void SignificanceTestWindow::onPairTypeChosen(PairType pairType)
{
    pairType_ = pairType;
    inputs_.pairType = pairType;
    if (pairType == PairType::FRatios) {
        designFrame->show();
        largerLabel->setText(QStringLiteral("Larger F-ratio:"));
        smallerLabel->setText(QStringLiteral("Smaller F-ratio:"));
        numeratorLabel->setText(QStringLiteral("Treatment df?"));
        denominatorLabel->setText(QStringLiteral("Error df?"));
        singleSubjectLabel->show();
        for (QRadioButton* option : {independentOption, repeatedOption}) {
            option->show();
            DeselectOption(option);
        }
    } else {
        designFrame->hide();
        largerLabel->setText(kLargerRSquaredCaption);
        showEntryFields();
        smallerBox->hide();
        smallerLabel->hide();
        focusIfVisible(largerBox);
        numeratorLabel->setText(QStringLiteral("Associated df (num)"));
        denominatorLabel->setText(QStringLiteral("Associated df (denom)"));
        testButton->setEnabled(false);
        okButton->show();
    }
    pairTypeFrame->setEnabled(false);
}

void SignificanceTestWindow::onDesignChosen(DesignType designType)
{
    inputs_.designType = designType;
    showEntryFields();
    smallerBox->show();
    smallerLabel->show();
    focusIfVisible(largerBox);
    okButton->show();
}

void SignificanceTestWindow::onOkClicked()
{
    if (!pairType_)
        return;
    if (*pairType_ == PairType::FRatios)
        okForFRatios();
    else if (largerLabel->text() == kLargerRSquaredCaption)
        okForRSquared(true);
    else if (largerLabel->text() == kSmallerRSquaredCaption)
        okForRSquared(false);
}

// Every failed check leaves the test button disabled, so that the test
// never runs on values that failed one.
void SignificanceTestWindow::okForFRatios()
{
    inputs_.largerF = ratioValue(largerBox);
    inputs_.smallerF = ratioValue(smallerBox);
    testButton->setEnabled(false);
    if (float(inputs_.largerF) < float(inputs_.smallerF)) {
        refuseEntry(QStringLiteral("The nominally larger F-ratio seems to be smaller!  Please correct this."),
                    kInputError);
        return;
    }
    if (inputs_.largerF == 0 || inputs_.smallerF == 0) {
        refuseEntry(QStringLiteral("The F-ratio cannot be zero."), QStringLiteral("Input problem!"));
        focusIfVisible(inputs_.largerF != 0 ? smallerBox : largerBox);
        return;
    }
    inputs_.numeratorDF = dfValue(numeratorBox);
    inputs_.denominatorDF = dfValue(denominatorBox);
    if (inputs_.numeratorDF > 0 && inputs_.denominatorDF > 0) {
        testButton->setEnabled(true);
        focusIfVisible(testButton);
        return;
    }
    refuseEntry(QStringLiteral("The degrees of freedom must be positive integers."), kInputErrorLower);
    focusIfVisible(inputs_.numeratorDF > 0 ? denominatorBox : numeratorBox);
}

void SignificanceTestWindow::okForRSquared(bool largerStep)
{
    testButton->setEnabled(false);
    const double value = ratioValue(largerBox);
    if (!inUnitRange(value)) {
        QString caption = largerLabel->text();
        caption.chop(1);
        refuseEntry(QStringLiteral("Please enter a number between 0 and 1 for the ") + caption
                        + QStringLiteral("."),
                    kError);
        largerBox->clear();
        focusIfVisible(largerBox);
        return;
    }
    if (!largerStep && float(inputs_.largerRSquared) < float(value)) {
        refuseEntry(QStringLiteral("The nominally larger correlation seems to be smaller!.  Please correct this."),
                    kInputError);
        largerLabel->setText(kLargerRSquaredCaption);
        focusIfVisible(largerBox);
        for (QLineEdit* box : {largerBox, numeratorBox, denominatorBox})
            box->clear();
        return;
    }
    const int numerator = dfValue(numeratorBox);
    const int denominator = dfValue(denominatorBox);
    if (largerStep) {
        inputs_.largerRSquared = value;
        inputs_.largerRNumeratorDF = numerator;
        inputs_.largerRDenominatorDF = denominator;
    } else {
        inputs_.smallerRSquared = value;
        inputs_.smallerRNumeratorDF = numerator;
        inputs_.smallerRDenominatorDF = denominator;
    }
    if (numerator <= 0 || denominator <= 0) {
        refuseEntry(QStringLiteral("The Associated df (degrees of freedom) must be positive integers."),
                    kInputErrorLower);
        focusIfVisible(numerator > 0 ? denominatorBox : numeratorBox);
        return;
    }
    if (largerStep) {
        largerLabel->setText(kSmallerRSquaredCaption);
        for (QLineEdit* box : {largerBox, numeratorBox, denominatorBox})
            box->clear();
        focusIfVisible(largerBox);
        return;
    }
    testButton->setEnabled(true);
    focusIfVisible(testButton);
}

// Digits, the period and Backspace reach the field; Enter moves on when
// the field holds a fitting number; any other character (Esc included)
// empties the field. Keys that type nothing (arrows, Delete) pass.
bool SignificanceTestWindow::onEntryKeyPressed(QLineEdit* box, QKeyEvent* key)
{
    if (IsEnterKey(key)) {
        enterPressed(box);
        return true;
    }
    if (IsDigitKey(key) || key->text() == QLatin1String(".") || key->key() == Qt::Key_Backspace
        || !(TypesCharacter(key) || key->key() == Qt::Key_Escape))
        return false;
    refuseEntry(QStringLiteral("Only numeric characters (and decimal points) are permitted here"), kError);
    box->clear();
    return true;
}

void SignificanceTestWindow::enterPressed(QLineEdit* box)
{
    const double value = fieldValue(box);
    if (box == largerBox) {
        if (!pairType_)
            return;
        const bool fits = *pairType_ == PairType::FRatios ? value > 0 : inUnitRange(value);
        if (fits) {
            focusIfVisible(*pairType_ == PairType::FRatios ? smallerBox : numeratorBox);
            return;
        }
        refuseEntry(*pairType_ == PairType::FRatios ? QStringLiteral("Please enter a number greater than 0")
                                                    : QStringLiteral("Please enter a number between 0 and 1"),
                    kError);
        box->clear();
        return;
    }
    if (value == 0) {
        refuseEntry(QStringLiteral("Please enter a number"), kError);
        return;
    }
    focusIfVisible(box == smallerBox ? static_cast<QWidget*>(numeratorBox)
                   : box == numeratorBox ? static_cast<QWidget*>(denominatorBox)
                                          : static_cast<QWidget*>(okButton));
}

// Back to the first question. The stored values stay until the next OK
// overwrites them; the result text on show is cleared, so that it is
// neither printed again by a resize nor found under the next test's.
void SignificanceTestWindow::onRestartClicked()
{
    resultsText->hide();
    resultsText->clear();
    resultShown_ = false;
    for (QLineEdit* box : {largerBox, smallerBox, numeratorBox, denominatorBox}) {
        box->hide();
        box->clear();
    }
    for (QLabel* label : {questionLabel, singleSubjectLabel, largerLabel, smallerLabel, numeratorLabel,
                          denominatorLabel})
        label->hide();
    questionLabel->show();
    singleSubjectLabel->show();
    pairTypeFrame->show();
    pairTypeFrame->setEnabled(true);
    fRatiosOption->setText(QStringLiteral("F-Ratios"));
    multipleROption->setText(QStringLiteral("Multiple R's"));
    for (QRadioButton* option : {fRatiosOption, multipleROption}) {
        option->show();
        option->setEnabled(true);
        DeselectOption(option);
    }
    designFrame->hide();
    okButton->hide();
    testButton->show();
    testButton->setEnabled(false);
    pairType_.reset();
}

}  // namespace hollendt
