// Tesselin's part of the design questions: the confirmation's hand-over to
// the level labels dialog or the data entry window, and Start Over.

#include "programs/tesselin/tesselinstartwindow.h"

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

// Once a factor is answered the labels switch is locked; onStartOverClicked opens it again.
void TesselinStartWindow::factorAnswered()
{
    levelLabelsAction->setEnabled(false);
}

// The button's caption decides the path, so the strings compared here must match, ampersand
// included, those set elsewhere. "&Proceed to Data Entry" hands over at once; the two "Yes"
// captions first need checkFactorNames to succeed.
void TesselinStartWindow::onProceedClicked()
{
    busyPointer().showBusy();
    if (proceedButton->text() == QLatin1String("&Proceed to Data Entry"))
        return handOver();
    if (!checkFactorNames())
        return;
    // The analysis takes its factor and level counts from the confirmed design before either the
    // labels dialog or the data entry opens.
    program_.engine.analysis.NumSubstantiveFactors = design_.NumFactors;
    program_.engine.analysis.MaxLevels = design_.DesignMaxLevels;
    if (proceedButton->text() == QLatin1String("Yes, Enter &Labels for Levels..."))
        return openLevelLabels();
    handOver();
}

void TesselinStartWindow::onStartOverClicked()
{
    setDefaultDesign(3);
    confirmationLabel->hide();
    okButton->show();
    okButton->setEnabled(true);
    proceedButton->hide();
    adjustButton->hide();
    // These captions are the ones onProceedClicked tells apart. "&Yes, Proceed to Data Entry"
    // matches neither comparison there, so it takes the path through the name check to handOver.
    proceedButton->setText(shell_.preferences.LevelLabelsPreference
                          ? QStringLiteral("Yes, Enter &Labels for Levels...")
                          : QStringLiteral("&Yes, Proceed to Data Entry"));
    design_.UseLevelLabels = shell_.preferences.LevelLabelsPreference;
    for (QWidget* w : std::initializer_list<QWidget*>{countUpDown, answerBox, answerUpDown})
        w->setEnabled(true);
    // Just the first RecentFileCount actions stand for a stored file; the ones after them are left
    // as they are.
    for (int i = 0; i < shell_.recent.RecentFileCount; ++i)
        recentFileActions[size_t(i)]->setEnabled(true);
    levelLabelsAction->setEnabled(true);
}

}  // namespace tesselin
