// Tesselin's part of the design questions: the confirmation's hand-over to
// the level labels dialog or the data entry window, and Start Over.

#include "programs/tesselin/form1.h"

#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/updown.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tesselin {

// Once a factor is answered the labels switch stays locked until StartOverButton_Click enables it
// again.
void Form1::factorAnswered()
{
    Labelsitem->setEnabled(false);
}

void Form1::Command2_Click()
{
    busyPointer().showBusy();
    // openLevelLabels sets this caption, by which time the names are checked and the counts
    // stored, so the design can be handed over directly.
    if (Command2->text() == QLatin1String("&Proceed to Data Entry"))
        return handOver();
    if (!checkFactorNames())
        return;
    // Written only after the names pass; openLevelLabels sizes its label lists from MaxLevels, so
    // this must come before it.
    program_.engine.analysis.NumSubstantiveFactors = design_.NumFactors;
    program_.engine.analysis.MaxLevels = design_.DesignMaxLevels;
    if (Command2->text() == QLatin1String("Yes, Enter &Labels for Levels..."))
        return openLevelLabels();
    handOver();
}

void Form1::StartOverButton_Click()
{
    setDefaultDesign(3);
    Label4->hide();
    Command1->show();
    Command1->setEnabled(true);
    Command2->hide();
    Command3->hide();
    // Command2_Click chooses its path by comparing this caption, ampersand included, so the
    // wording must match there and agree with UseLevelLabels below.
    Command2->setText(shell_.preferences.LevelLabelsPreference
                          ? QStringLiteral("Yes, Enter &Labels for Levels...")
                          : QStringLiteral("&Yes, Proceed to Data Entry"));
    design_.UseLevelLabels = shell_.preferences.LevelLabelsPreference;
    for (QWidget* w : std::initializer_list<QWidget*>{UpDown1, Text2, UpDown2})
        w->setEnabled(true);
    // Only slots that hold a recent file are enabled.
    for (int i = 0; i < shell_.recent.RecentFileCount; ++i)
        mnuLastFile[size_t(i)]->setEnabled(true);
    Labelsitem->setEnabled(true);
}

}  // namespace tesselin
