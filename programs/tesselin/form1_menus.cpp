// The start window's menus: exit and the recent files, the preference
// switches kept in the settings store, and the help.

#include "programs/tesselin/form1.h"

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

// The limits in this text are written out by hand, whereas the start window's message about too
// many factors takes its number from kMaxFactors. A changed limit has to be edited here as well.
// Both parts are read with fromLatin1, so they must stay within Latin-1.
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

// Qt flips the mark of a checkable action before it sends triggered, so the click handlers read
// isChecked() as the newly chosen state.
QAction* checkable(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

}  // namespace

void Form1::createMenus()
{
    PreferenceItem = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    Labelsitem = checkable(PreferenceItem, QStringLiteral("Use &Labels for Levels"));
    ShowFsitem = checkable(PreferenceItem, QStringLiteral("Show &F-ratios less than one"));
    Sepbar = PreferenceItem->addSeparator();
    MaxItem = checkable(PreferenceItem, QStringLiteral("Run &Maximized"));
    // This caption stands until Form_Load sets the one that fits the current separator, and
    // remains if that separator is neither a period nor a comma.
    ChangeDecimalItem = PreferenceItem->addAction(
        QStringLiteral("Change &Decimal Separator to Comma "));
    OutlierItem = checkable(PreferenceItem, QStringLiteral("Check &Keyboard Input for Outliers"));
    OutlierItem->setChecked(true);

    createHelpItems("&Online Information");
}

void Form1::connectMenus()
{
    // The index is captured by value, so each slot keeps its own number after the loop ends.
    for (size_t i = 0; i < mnuLastFile.size(); ++i)
        connect(mnuLastFile[i], &QAction::triggered, this, [this, i] { mnuLastFile_Click(int(i)); });
    // triggered is sent when the user picks an item but not by setChecked. Form_Load and
    // showLabelsPreference can therefore set the marks without running these handlers and storing
    // the preferences again.
    connect(Labelsitem, &QAction::triggered, this, &Form1::Labelsitem_Click);
    connect(ShowFsitem, &QAction::triggered, this, &Form1::ShowFsitem_Click);
    connect(MaxItem, &QAction::triggered, this, &Form1::MaxItem_Click);
    connect(ChangeDecimalItem, &QAction::triggered, this, &Form1::ChangeDecimalItem_Click);
    connect(OutlierItem, &QAction::triggered, this, &Form1::OutlierItem_Click);
}

// The labels switch as the preference has it, with the confirm button's
// caption that follows it.
void Form1::showLabelsPreference()
{
    const bool on = shell_.preferences.LevelLabelsSetting == QLatin1String("True");
    Labelsitem->setChecked(on);
    // The flag and the caption must tell the same story, because Command2_Click decides by the
    // caption whether to open the level labels.
    design_.UseLevelLabels = on;
    if (on)
        Command2->setText(QStringLiteral("Yes, Enter &Labels for Levels..."));
}

void Form1::mnuLastFile_Click(int index)
{
    // Menu slots count from 0 and recent entries from 1, so slot 0 opens entry 1.
    openRecentFile(index + 1);
}

// Makes the design stored with recent entry `entry` the current design, moves
// the entry to the top of the list and opens the data entry window, which
// reads the entry's data file.
void Form1::openRecentFile(int entry)
{
    const RecentFile chosen = shell_.recent.entry(entry);
    // The stored design and its counts go into the engine first, since CurrentDesignRecord below
    // builds its record from the engine.
    restoreDesign(chosen);
    program_.engine.analysis.NumSubstantiveFactors = chosen.FactorCount;
    program_.engine.analysis.MaxLevels = chosen.maxLevels();
    // Entry 1 is already at the top, so the list is neither reordered nor stored. For entry 3,
    // RecentFileIndex becomes 3 before UpdateRecentFiles receives the flags.
    if (entry > 1) {
        shell_.flags.RecentFileIndex = entry;
        UpdateRecentFiles(shell_.recent, CurrentDesignRecord(program_.engine), shell_.flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
    }
    // Set before the data entry window is shown, because that window reads the file while it
    // loads.
    shell_.flags.OpenedFromRecent = true;
    // The data entry window reads the file as it loads; when the file cannot
    // be used it says so and brings a fresh start window back.
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showDataEntry();
}

void Form1::Labelsitem_Click()
{
    chooseLevelLabels(Labelsitem->isChecked());
}

void Form1::ShowFsitem_Click()
{
    storeShowFs(ShowFsitem->isChecked());
}

void Form1::MaxItem_Click()
{
    storeRunMaximized(MaxItem->isChecked());
}

void Form1::ChangeDecimalItem_Click()
{
    // A reference, so the assignments below change the shell's preference itself and not a copy.
    QString& separator = shell_.preferences.DecimalSeparator;
    // With "," in use a click makes it "." and the caption then offers Comma; the next click
    // reverses both. A separator that is neither is left alone, but is still stored and applied
    // below.
    if (separator == QLatin1String(",")) {
        separator = QStringLiteral(".");
        ChangeDecimalItem->setText(QStringLiteral("Change &Decimal Separator to Comma"));
    } else if (separator == QLatin1String(".")) {
        separator = QStringLiteral(",");
        ChangeDecimalItem->setText(QStringLiteral("Change &Decimal Separator to Period"));
    }
    // The new separator has to reach three places: the preference in memory, the settings store
    // and SetDecimalSeparator.
    StorePreference(shell_.settings(), PreferenceName::DecimalStyle, separator);
    SetDecimalSeparator(separator);
}

void Form1::OutlierItem_Click()
{
    storeOutlierCheck(OutlierItem->isChecked());
}

void Form1::PurposeItem_Click()
{
    prompter().MsgBox(QString::fromLatin1(kPurpose1) + QStringLiteral("\n\r")
                          + QString::fromLatin1(kPurpose2),
                      OKOnly | Information, QStringLiteral("Purpose"));
}

}  // namespace tesselin
