// Brimmeck's part of the design questions: the attrition test's least
// count of factors, the confirmation without the score count in the
// unequal cell size modes, the hand-over of the confirmed design, Start
// Over, and the recent files.

#include "programs/brimmeck/shell/brimmeckstartwindow.h"

#include "common/dataentry/datafile.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

const QString kIncorrectFile = QStringLiteral("Incorrect File?");

}  // namespace

void BrimmeckStartWindow::checkFactorCount(int& count)
{
    if (!choices_.AttritionTestMode || count >= 3)
        return;
    prompter().MsgBox(QStringLiteral("There must be at least 3 factors.  If there is only one "
                                     "substantive factors, Darrowin Anova can be used; unequal "
                                     "cell size is not an issue."),
                      OKOnly | Exclamation, QStringLiteral("Error"));
    count = 3;
}

void BrimmeckStartWindow::factorAnswered()
{
    levelLabelsAction->setEnabled(false);
    randomAttritionAction->setEnabled(false);
}

void BrimmeckStartWindow::confirmationShown()
{
    if (!choices_.unequalCellSizes())
        return;
    confirmationLabel->hide();
    proceedButton->setText(design_.UseLevelLabels ? QStringLiteral("Enter &Labels for Levels...")
                                             : QStringLiteral("&Anova Design..."));
    adjustButton->hide();
    StartOverButton->show();
}

void BrimmeckStartWindow::questionsReopened()
{
    randomAttritionAction->setEnabled(true);
}

void BrimmeckStartWindow::onProceedClicked()
{
    busyPointer().showBusy();
    if (proceedButton->text() == QLatin1String("&Proceed to Data Entry"))
        return handOver();
    choices_.IsNestedFactor = {};
    if (!checkFactorNames())
        return;
    busyPointer().showDefault();
    if (choices_.unequalCellSizes()) {
        shell_.layout.FormSwitching = true;
        hide();
        program_.showDesignWindow();
        return;
    }
    if (proceedButton->text() == QLatin1String("Yes, Enter &Labels for Levels..."))
        return openLevelLabels();
    handOver();
}


void BrimmeckStartWindow::onStartOverClicked()
{
    design_.FactorLevels = {};
    design_.FactorNames = {};
    setDefaultDesign(2);
    confirmationLabel->hide();
    okButton->show();
    okButton->setEnabled(true);
    proceedButton->hide();
    adjustButton->hide();
    const bool labels = shell_.preferences.LevelLabelsPreference;
    design_.UseLevelLabels = labels;
    proceedButton->setText(labels ? QStringLiteral("Yes, Enter &Labels for Levels...")
                             : QStringLiteral("&Yes, Proceed to Data Entry"));
    for (QWidget* w : std::initializer_list<QWidget*>{countUpDown, answerUpDown, answerBox})
        w->setEnabled(true);
    choices_.NestingSpecified = false;
    choices_.AttritionTestMode = false;
    choices_.ProportionalOrGroupMode = false;
    choices_.UnweightedMeansMode = false;
    for (QAction* mode : {randomAttritionAction, proportionalCellSizeAction, unweightedMeansAction, unequalGroupSizeAction}) {
        mode->setEnabled(true);
        mode->setChecked(false);
    }
    hintLabel->setText(SavedHintCaption);
    for (int i = 0; i < shell_.recent.RecentFileCount; ++i)
        recentFileActions[size_t(i)]->setEnabled(true);
    levelLabelsAction->setEnabled(true);
}

void BrimmeckStartWindow::onRecentFileTriggered(int index)
{
    openRecentFile(index + 1);
}

// The design of recent entry `entry` becomes the current design once its
// data file's first item fits the unequal cell size mode and the data window
// that reads the file is part of the program; the entry moves to the top of
// the list and that window opens. A refused entry changes nothing.
void BrimmeckStartWindow::openRecentFile(int entry)
{
    const RecentFile chosen = shell_.recent.entry(entry);
    if (!fileFitsMode(chosen.Path))
        return;
    const bool unequalWindow = choices_.UnweightedMeansMode || choices_.ProportionalOrGroupMode;
    DataFileReading reading;
    if (unequalWindow && !readUnequalFile(chosen, reading))
        return;
    restoreDesign(chosen);
    choices_.IsNestedFactor = {};
    if (entry > 1) {
        shell_.flags.RecentFileIndex = entry;
        UpdateRecentFiles(shell_.recent, DesignRecord(design_), shell_.flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
    }
    shell_.flags.OpenedFromRecent = true;
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    if (unequalWindow)
        openUnequalData(reading);
    else
        program_.navigator.showDataEntry();
}

// The unequal-N data set of a recent entry, read and checked against the
// entry's design before anything changes; false, with the user told why,
// when it cannot be used.
bool BrimmeckStartWindow::readUnequalFile(const RecentFile& chosen, DataFileReading& reading)
{
    std::vector<int> levels(chosen.Levels.begin(), chosen.Levels.end());
    try {
        reading = ReadBrimmeckDataFile(chosen.Path, UnequalFileExpectation(choices_, levels));
    } catch (const BasicError& error) {
        prompter().MsgBox(UnreadDataFileMessage(chosen.Path, BasicError::standardText(error.number()),
                                                UnreadFileEnding::StartOver),
                          OKOnly | Critical, kUnreadFileTitle);
        return false;
    }
    if (!reading.accepted)
        prompter().MsgBox(reading.message, OKOnly | Critical, reading.title);
    return reading.accepted;
}

// The unequal cell sizes window on the file's designated factor (nested in
// its grouping factor for unequal group sizes), in score entry with the
// file's scores.
void BrimmeckStartWindow::openUnequalData(const DataFileReading& reading)
{
    const UnequalHeader& header = *reading.data.header;
    choices_.DesignatedFactor = header.DesignatedFactor;
    if (header.GroupSizes)
        choices_.Nestings = {NestingStatement{header.DesignatedFactor, header.GroupingFactor}};
    CellSizeEntry* window = program_.showCellSizeEntry();
    window->takeDataFile(reading);
    window->Designitem->menuAction()->setVisible(false);
    window->Openitem->setEnabled(false);
    window->ReturnButton->setEnabled(false);
    window->AnovaButton->setText(QStringLiteral("Anova &Table"));
    if (!choices_.TablePrepared)
        window->ReturnButton->setText(QStringLiteral("Anova &Design"));
}

// Whether the file's first item says it holds the layout of the mode:
// "Unequal N" exactly in the unweighted-means and the proportional or group
// size modes, anything else otherwise. Says why not, or why the file cannot
// be read (with Retry for a missing file or an inaccessible disk).
bool BrimmeckStartWindow::fileFitsMode(const QString& path)
{
    FirstDataFileItem first;
    for (;;) {
        try {
            first = ReadFirstDataFileItem(path);
            break;
        } catch (const BasicError& error) {
            const bool missing = error.number() == 53 || error.number() == 75
                                 || error.number() == 76;
            if (!missing && error.number() != 71)
                return false;  // any other failure ends the command without a word
            const QString remedy = QStringLiteral(
                "If you can rectify the situation (for example, by inserting the correct "
                "diskette), then Retry after rectification.  Otherwise Cancel to start over.");
            const int answer = prompter().MsgBox(
                (missing ? QStringLiteral("The file called for cannot be found.  ")
                         : QStringLiteral("The disk called for cannot be accessed.  "))
                    + remedy,
                RetryCancel | Critical,
                missing ? QStringLiteral("File Not Found!") : QStringLiteral("Disk Not Ready!"));
            if (answer != MsgBoxAnswer::Retry)
                return false;
        }
    }
    if (!first.notDataFileText.isEmpty()) {
        prompter().MsgBox(UnreadDataFileMessage(path, first.notDataFileText, UnreadFileEnding::StartOver),
                          OKOnly | Critical, kUnreadFileTitle);
        return false;
    }
    if (!first.item) {
        prompter().MsgBox(kCorruptedFileText, OKOnly | Critical, kCorruptedFileTitle);
        return false;
    }
    const bool unequalFile = *first.item == kUnequalNHeading;
    const bool unequalMode = choices_.UnweightedMeansMode || choices_.ProportionalOrGroupMode;
    if (unequalFile && !unequalMode) {
        prompter().MsgBox(QStringLiteral("The file you have selected contains an unequal N data "
                                         "set.  If you want to access this file, please invoke "
                                         "the desired choice from the Unequal Cell Size Menu "
                                         "prior to selecting the file."),
                          OKOnly | Critical, kIncorrectFile);
        return false;
    }
    if (!unequalFile && unequalMode) {
        prompter().MsgBox(QStringLiteral("The file you have selected does not contain an unequal N "
                                         "data set.  If you do not wish to conduct an unequal "
                                         "group size analysis, de-select the choice from the "
                                         "Unequal Cell Size Menu.\n\rOtherwise, please choose "
                                         "another file or use manual entry."),
                          OKOnly | Critical, kIncorrectFile);
        return false;
    }
    return true;
}

}  // namespace brimmeck
