// The data files of the Unequal Cell Sizes window: the unequal cell size
// layout saved with its header, and read back (from the Open command or the
// start window's recent-files list) into the score grid. A file is read and
// checked whole before anything in the window or the design changes, so a
// refused file leaves the entries, the sizes and the design as they were.

#include "common/dataentry/datafile.h"
#include "common/dataentry/datafiledialog.h"
#include "common/dataentry/namingconflict.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

const QColor kFileImputedRed{255, 0, 0};

}  // namespace

DataFileExpectation UnequalFileExpectation(const DesignChoices& choices, const std::vector<int>& levels)
{
    DataFileExpectation expected;
    expected.unequal = true;
    expected.groupSizes = choices.groupSizeMode();
    expected.unweighted = choices.UnweightedMeansMode;
    expected.Levels = levels;
    return expected;
}

// Reads and checks the file at `path` against the design in force; false,
// with the user told why, when it cannot be used.
bool CellSizeEntry::readDataFileAt(const QString& path, DataFileReading& reading)
{
    std::vector<int> levels;
    for (int f = 1; f <= design_.NumFactors; ++f)
        levels.push_back(design_.FactorLevels[size_t(f)]);
    busyPointer().showBusy();
    try {
        reading = ReadBrimmeckDataFile(path, UnequalFileExpectation(choices_, levels));
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        prompter().MsgBox(UnreadDataFileMessage(path, BasicError::standardText(error.number()),
                                                UnreadFileEnding::NoScoreTaken),
                          OKOnly | Critical, kUnreadFileTitle);
        return false;
    }
    busyPointer().showDefault();
    if (!reading.accepted) {
        prompter().MsgBox(reading.message, OKOnly | Critical, reading.title);
        return false;
    }
    return true;
}

void CellSizeEntry::takeDataFile(const DataFileReading& reading)
{
    const UnequalHeader& header = *reading.data.header;
    choices_.DesignatedFactor = header.DesignatedFactor;
    if (header.GroupSizes) {
        // The subjects are nested under the file's grouping factor, which
        // may be another than the one the window was set up with.
        data_.GroupingFactor = header.GroupingFactor;
        data_.CrossedFactor = header.CrossedFactor;
        choices_.Nestings = {NestingStatement{header.DesignatedFactor, header.GroupingFactor}};
    }
    if (data_.DesignNumScores == 0)
        data_.DesignNumScores = UnequalCellCount(design_, 0);
    data_.NumCells = int(header.CellSizes.size());
    data_.CellSizes = header.CellSizes;
    data_.UnequalNumScores = int(reading.data.ScoreTexts.size());
    data_.LargestCellSize = std::max(data_.PlannedScoresPerCell,
                                     *std::max_element(header.CellSizes.begin(), header.CellSizes.end()));
    if (!header.GroupSizes) {
        std::vector<int> extents;
        for (int f = 1; f <= design_.NumFactors; ++f)
            if (f != header.DesignatedFactor)
                extents.push_back(design_.FactorLevels[size_t(f)]);
        data_.CellSizeArray = CellArray(extents);
        for (int c = 0; c < data_.NumCells; ++c)
            data_.CellSizeArray[size_t(c)] = header.CellSizes[size_t(c)];
    }
    OutlierAccepted.assign(size_t(data_.UnequalNumScores), false);
    choices_.CellSizesEntered = true;
    choices_.UnequalScorePhase = true;
    ScorePhase = true;
    if (header.GroupSizes)
        LayoutGroupScoreGrid();
    else
        LayoutUnequalGrid();
    const int col = entryColumn();
    for (int i = 0; i < data_.UnequalNumScores; ++i) {
        entryGrid->setTextMatrix(i, col, reading.data.ScoreTexts[i]);
        entryGrid->setForeColorAt(i, col, reading.Imputed[size_t(i)] ? kFileImputedRed : QColor());
    }
    instructionLabel->hide();
    for (QAction* a : {Clearitem, insertitem, Removalitem})
        a->setEnabled(true);
    shell_.flags.DataFromFile = true;
    shell_.flags.DataChanged = false;
    data_.ScoresEditedSinceCheck = true;
    for (QPushButton* b : {AnovaButton, TransformButton, DataScreenButton, MeansButton, GraphButton})
        b->setEnabled(false);
    DataOK->setText(QStringLiteral("Data &OK"));
    DataOK->setEnabled(true);
}

// The opened file goes to the top of the recent-files list with the design.
void CellSizeEntry::recordOpenedFile(const QString& path)
{
    RecentFileList& recent = shell_.recent;
    if (recent.entry(1).Path == path)
        return;
    if (recent.RecentFileCount < RecentFileList::kMaxEntries)
        ++recent.RecentFileCount;
    shell_.flags.RecentFileIndex = 0;  // the file opened, not an entry chosen earlier
    UpdateRecentFiles(recent, program_.navigator.currentDesignRecord(), shell_.flags);
    StoreRecentFiles(shell_.settings(), recent);
}

// A file the recent-files list records with another design: No attaches
// the current design to it, Yes copies its data under a name the user
// gives, which `path` then names. False when the command is to end
// (cancelled, or the copy was not made).
bool CellSizeEntry::resolveNamingConflict(QString& path, bool& conflict)
{
    const RecentFile current = program_.navigator.currentDesignRecord();
    conflict = ListedWithOtherDesign(shell_.recent, path, current);
    if (!conflict)
        return true;
    const int answer = AskFileNamingConflict();
    if (answer == MsgBoxAnswer::Cancel) {
        shell_.flags.DataFilePath.clear();
        return false;
    }
    if (answer == MsgBoxAnswer::No) {
        shell_.flags.RecentFileIndex = 0;  // the file opened, not an entry chosen earlier
        UpdateRecentFiles(shell_.recent, current, shell_.flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
        return true;
    }
    DataFileReading reading;
    if (!readDataFileAt(path, reading))
        return false;
    QStringList texts;
    for (int i = 0; i < reading.data.ScoreTexts.size(); ++i)
        texts << reading.data.ScoreTexts[i] + (reading.Imputed[size_t(i)] ? QStringLiteral("I") : QString());
    if (!program_.dataEntry.SaveTextsAs(texts, UnequalDataFileFormat(*reading.data.header)))
        return false;
    path = shell_.flags.SavedFilePath;
    return true;
}

void CellSizeEntry::onOpenItemTriggered()
{
    if (!choices_.UnweightedMeansMode && !choices_.ProportionalOrGroupMode) {
        prompter().MsgBox(QStringLiteral("The file you have selected contains an unequal N data set.  If you want "
                                         "to access this file, please invoke the desired choice from the Unequal "
                                         "Cell Size Menu prior to selecting the file."),
                          OKOnly | Critical, QStringLiteral("Incorrect File?"));
        return;
    }
    const std::optional<QString> chosen = ChooseDataFileToOpen(shell_);
    if (!chosen) {
        entryGrid->setFocus();
        instructionLabel->show();
        busyPointer().showDefault();
        return;
    }
    QString path = *chosen;
    bool conflict = false;
    if (!resolveNamingConflict(path, conflict)) {
        entryGrid->setFocus();
        return;
    }
    DataFileReading reading;
    if (!readDataFileAt(path, reading)) {
        entryGrid->setFocus();
        return;
    }
    takeDataFile(reading);
    shell_.flags.DataFilePath = path;
    // An update of the saved file now rewrites the file opened, never one
    // saved earlier in the problem with other scores.
    shell_.flags.SavedFilePath.clear();
    if (!conflict)
        recordOpenedFile(path);
    if (DataOK->isVisible())
        DataOK->setFocus();
}

// The accepted scores with the header of their sizes (transformed scores
// are not saved: the file keeps the scores as typed), through the same
// writer as the save question. Entries edited since Data OK last accepted
// them wait for Data OK.
void CellSizeEntry::onSaveItemTriggered()
{
    if (!scoreGrid() || data_.ScoreTexts.size() != entryGrid->Rows())
        return;
    program_.dataEntry.SaveDataFile(program_.unequalDataSet);
}

}  // namespace brimmeck
