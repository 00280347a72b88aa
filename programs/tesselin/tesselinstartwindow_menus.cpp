// The start window's menus: exit and the recent files, the preference
// switches kept in the settings store, and the help.

#include "programs/tesselin/tesselinstartwindow.h"

#include "common/shell/preferences.h"
#include "common/shell/systemservices.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// The limits of six factors and 16352 scores are written into this text and not taken from
// kMaxFactors or kMaxScores, so a change to those constants has to be made here by hand too.
const char kPurpose1[] =
    "     This program performs functional measurement factorial analysis for up to six factors, "
    "four of which may be substantive factors entering into a model.  The other factors may be "
    "subjects and/or replicates.  Up to 16352 scores may be accommodated.  The program allows "
    "selection of individual-subject analysis or group analysis (using repeated-measures error "
    "terms - also, subjects may be nested under substantive factors).";
const char kPurpose2[] =
    "     An additive or a multiplicative model may be tested.  The data may be transformed, "
    "using either particular prior transformation(s) or post-hoc transformation towards an "
    "additivity criterion using Kelvorn or MONANOVA.  The input grid accepts one score per "
    "factorial combination; during data input, replicates and/or subjects are treated as "
    "ordinary factors.";

// Qt flips the tick of a checkable action before it emits triggered, so the handlers below read
// the new state from isChecked and need not invert it.
QAction* checkable(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

}  // namespace

void TesselinStartWindow::createMenus()
{
    preferencesMenu = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    levelLabelsAction = checkable(preferencesMenu, QStringLiteral("Use &Labels for Levels"));
    showSmallFsAction = checkable(preferencesMenu, QStringLiteral("Show &F-ratios less than one"));
    preferencesSeparator = preferencesMenu->addSeparator();
    runMaximizedAction = checkable(preferencesMenu, QStringLiteral("Run &Maximized"));
    // This caption is provisional: onLoad replaces it when the separator is a period or a comma.
    decimalSeparatorAction = preferencesMenu->addAction(
        QStringLiteral("Change &Decimal Separator to Comma "));
    outlierCheckAction = checkable(preferencesMenu, QStringLiteral("Check &Keyboard Input for Outliers"));
    outlierCheckAction->setChecked(true);

    createHelpItems("&Online Information");
}

// The preference items are connected to triggered and not to toggled. A setChecked call from
// onLoad then changes the tick without running a handler, so loading the window does not write the
// settings back.
void TesselinStartWindow::connectMenus()
{
    // The index is captured by value because the loop variable is gone by the time an item is
    // clicked.
    for (size_t i = 0; i < recentFileActions.size(); ++i)
        connect(recentFileActions[i], &QAction::triggered, this, [this, i] { onRecentFileTriggered(int(i)); });
    connect(levelLabelsAction, &QAction::triggered, this, &TesselinStartWindow::onLevelLabelsToggled);
    connect(showSmallFsAction, &QAction::triggered, this, &TesselinStartWindow::onShowSmallFsToggled);
    connect(runMaximizedAction, &QAction::triggered, this, &TesselinStartWindow::onRunMaximizedToggled);
    connect(decimalSeparatorAction, &QAction::triggered, this, &TesselinStartWindow::onDecimalSeparatorTriggered);
    connect(outlierCheckAction, &QAction::triggered, this, &TesselinStartWindow::onOutlierCheckToggled);
}

// The labels switch as the preference has it, with the confirm button's
// caption that follows it.
void TesselinStartWindow::showLabelsPreference()
{
    // The design is set along with the tick, so that both agree from the moment the window loads.
    // With labels off, the button's caption is left as it was.
    const bool on = shell_.preferences.LevelLabelsSetting == QLatin1String("True");
    levelLabelsAction->setChecked(on);
    design_.UseLevelLabels = on;
    if (on)
        proceedButton->setText(QStringLiteral("Yes, Enter &Labels for Levels..."));
}

void TesselinStartWindow::onRecentFileTriggered(int index)
{
    // Actions count from 0 and the recent list from 1: the first menu item, index 0, opens entry
    // 1.
    openRecentFile(index + 1);
}

// Makes the design stored with recent entry `entry` the current design, moves
// the entry to the top of the list and opens the data entry window, which
// reads the entry's data file.
void TesselinStartWindow::openRecentFile(int entry)
{
    const RecentFile chosen = shell_.recent.entry(entry);
    // The design has to be restored first, since CurrentDesignRecord below builds its record from
    // the engine's design.
    restoreDesign(chosen);
    program_.engine.analysis.NumSubstantiveFactors = chosen.FactorCount;
    program_.engine.analysis.MaxLevels = chosen.maxLevels();
    // Entry 1 is already at the top, so the list is neither reordered nor stored. For entry 3,
    // RecentFileIndex becomes 3, the list is updated with the current design's record and then
    // written to the settings.
    if (entry > 1) {
        shell_.flags.RecentFileIndex = entry;
        UpdateRecentFiles(shell_.recent, CurrentDesignRecord(program_.engine), shell_.flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
    }
    // This must be set before the data entry window is shown, as it is what marks the design as
    // coming from the list, with scores still to be read from its file.
    shell_.flags.OpenedFromRecent = true;
    // The data entry window reads the file as it loads; when the file cannot
    // be used it says so and brings a fresh start window back.
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showDataEntry();
}

void TesselinStartWindow::onLevelLabelsToggled()
{
    chooseLevelLabels(levelLabelsAction->isChecked());
}

void TesselinStartWindow::onShowSmallFsToggled()
{
    storeShowFs(showSmallFsAction->isChecked());
}

void TesselinStartWindow::onRunMaximizedToggled()
{
    storeRunMaximized(runMaximizedAction->isChecked());
}

void TesselinStartWindow::onDecimalSeparatorTriggered()
{
    // A reference, so the assignments below change the preference itself.
    QString& separator = shell_.preferences.DecimalSeparator;
    if (separator == QLatin1String(",")) {
        separator = QStringLiteral(".");
        decimalSeparatorAction->setText(QStringLiteral("Change &Decimal Separator to Comma"));
    } else if (separator == QLatin1String(".")) {
        // The two cases must stay exclusive: as two separate tests, a comma changed to a period
        // above would be changed straight back here.
        separator = QStringLiteral(",");
        decimalSeparatorAction->setText(QStringLiteral("Change &Decimal Separator to Period"));
    }
    // The separator is both stored for later runs and put in force for this one. A value that is
    // neither sign passes through both calls unchanged.
    StorePreference(shell_.settings(), PreferenceName::DecimalStyle, separator);
    SetDecimalSeparator(separator);
}

void TesselinStartWindow::onOutlierCheckToggled()
{
    storeOutlierCheck(outlierCheckAction->isChecked());
}

void TesselinStartWindow::onPurposeTriggered()
{
    prompter().MsgBox(QString::fromLatin1(kPurpose1) + QStringLiteral("\n\r")
                          + QString::fromLatin1(kPurpose2),
                      OKOnly | Information, QStringLiteral("Purpose"));
}

}  // namespace tesselin
