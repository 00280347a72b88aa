// Steps the start window's handlers share: the default design, asking a
// factor, going back to a refused name, and handing the design on.

#include "programs/tesselin/form1.h"

#include "engine/state.h"
#include "platform/busypointer.h"
#include "programs/tesselin/labeler.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The default design of three factors with two levels each and generic
// names, asked from factor 1; the count box shows 3 without this being
// handled as a change of the count.
void Form1::setDefaultDesign()
{
    design_.FactorLevels = {};
    design_.FactorNames = {};
    design_.NumFactors = 3;
    for (int f = 1; f <= 3; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    AskedFactor = 1;
    IgnoreNextCountChange = true;
    Text1->setText(QStringLiteral("3"));
    IgnoreNextCountChange = false;  // also when the box already showed 3
    Text1->setEnabled(true);
    setGenericNames(3);
    askFactor(1);
    SetTextColour(Text3, kGenericNameColour);
}

void Form1::setGenericNames(int count)
{
    for (int f = 1; f <= count; ++f)
        design_.FactorNames[size_t(f)] = GenericFactorName(f);
}

// Shows the questions for `factor`: its level count, its name (red while it
// is generic) and the two prompts.
void Form1::askFactor(int factor)
{
    AskedFactor = factor;
    Text2->setText(QString::number(design_.FactorLevels[size_t(factor)]));
    showNameInBox(factor);
    Label3->setText(QStringLiteral("How many levels are there in Factor %1?").arg(factor));
    Label5->setText(QStringLiteral("What name do you want to assign to Factor %1?").arg(factor));
}

void Form1::showNameInBox(int factor)
{
    const QString& name = design_.FactorNames[size_t(factor)];
    Text3->setText(name);
    SetTextColour(Text3, name.contains(QLatin1String("factor name)")) ? kGenericNameColour
                                                                      : kNameColour);
}

// After a name is refused at confirmation: only names can be changed, and OK
// walks on from this factor.
void Form1::backToQuestionsFor(int factor)
{
    Label3->setText(QStringLiteral("How many levels are there in Factor %1?").arg(factor));
    Label5->setText(QStringLiteral("What name do you want to assign to Factor %1?").arg(factor));
    Label4->hide();
    Command2->hide();
    Command3->hide();
    Command1->show();
    Text3->setFocus();
}

void Form1::openLevelLabels()
{
    busyPointer().showDefault();
    hide();
    const int maxLevels = program_.engine.analysis.MaxLevels;
    for (int f = 0; f < kFactorSlots; ++f)
        design_.LevelLabels[size_t(f)] =
            f <= design_.NumFactors ? QStringList(maxLevels + 1) : QStringList();
    Label4->hide();
    Command2->setText(QStringLiteral("&Proceed to Data Entry"));
    Command3->hide();
    StartOverButton->show();
    auto* labeler = new Labeler(program_);
    connect(labeler, &Labeler::returned, this, [this] { show(); });
    labeler->show();
}

// The data entry window takes the confirmed design from the shared design
// state. Until it is part of the program the start window stays open.
void Form1::handOverToDataEntry()
{
    busyPointer().showDefault();
    if (!program_.showDataEntry)
        return;
    shell_.layout.FormSwitching = true;
    program_.showDataEntry();
    hide();
}
