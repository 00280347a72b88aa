#include "common/dataentry/dataentry.h"

#include "common/dataentry/datafile.h"
#include "common/dataentry/datagridwindow.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

namespace {

using namespace MsgBoxStyle;

// Why a write failed, in the words of the failure message. An access error
// gives the writer's own account (a folder, a pipe or a device in the
// file's place, named), which says more than the number's standard text.
QString reasonOf(const BasicError& error)
{
    return error.number() == BasicError::PathFileAccessError ? error.description()
                                                              : BasicError::standardText(error.number());
}

// The message for a data file that could not be written; true when the
// user asked to try again.
bool retryFailedWrite(const BasicError& error, const QString& path)
{
    QString title;
    QString text;
    switch (error.number()) {
    case BasicError::DiskFull:
        title = QStringLiteral("Disk Full!");
        text = QStringLiteral("The disk called for does not have sufficient room for the file.  "
                              "If you can rectify the situation (for example, by inserting a new "
                              "formatted diskette), then Retry after rectification.  Otherwise "
                              "Cancel to forego saving.");
        break;
    case BasicError::PermissionDenied:
        title = QStringLiteral("Disk Not Ready!");
        text = QStringLiteral("The disk called for is write-protected.  Retry after "
                              "rectification.  Otherwise Cancel to forego saving.");
        break;
    case BasicError::DiskNotReady:
        title = QStringLiteral("Disk Not Ready!");
        text = QStringLiteral("The disk called for cannot be accessed.  If you can rectify the "
                              "situation (for example, by inserting the correct diskette), then "
                              "Retry after rectification.  Otherwise Cancel to forego saving.");
        break;
    default:
        title = QStringLiteral("Data Not Saved!");
        text = QStringLiteral("The file ") + path + QStringLiteral(" could not be written (")
               + reasonOf(error)
               + QStringLiteral(").  The data have not been saved, and a file already under "
                                "that name is left as it was.  If you can rectify the situation, "
                                "then Retry after rectification.  Otherwise Cancel to forego "
                                "saving.");
        break;
    }
    return prompter().MsgBox(text, RetryCancel | Critical, title) == MsgBoxAnswer::Retry;
}

}  // namespace

DataEntry::DataEntry(Shell& shell, Problem& problem, Analysis& analysis, DataEntryNavigator& navigator,
                     GridVariant variant, const DataFileFormat& files)
    : shell(shell),
      problem(problem),
      analysis(analysis),
      navigator(navigator),
      options(GridVariantOptions(variant)),
      files_(files),
      gridData_(problem, state, files)
{
}

QStringList GridDataSet::acceptedTexts() const
{
    return problem_.scores.ScoreTexts;
}

DataFileContents DataEntry::readDataFile(const QString& path) const
{
    return files_.read(path);
}

void DataEntry::writeDataFile(const QString& path, const QStringList& texts) const
{
    files_.write(path, texts);
}

DataGridWindow* DataEntry::dataGridWindow() const
{
    return dataGridWindow_ && shell.windows.isLoaded(dataGridWindow_) ? dataGridWindow_.data() : nullptr;
}

DataGridWindow* DataEntry::show()
{
    ProblemFlags& flags = shell.flags;
    if (DataGridWindow* loaded = dataGridWindow(); loaded && flags.GridNeedsReload) {
        shell.windows.unload(loaded);
        dataGridWindow_ = nullptr;
        flags.GridNeedsReload = false;
    }
    if (DataGridWindow* loaded = dataGridWindow()) {
        loaded->show();
        loaded->raise();
        loaded->activateWindow();
        return loaded;
    }
    dataGridWindow_ = new DataGridWindow(*this);
    return dataGridWindow_;
}

// A save is refused while the window holds scores that Data OK has not
// accepted: the file would not hold what the window shows.
bool DataEntry::refuseUncheckedScores(const SavableDataSet& data)
{
    if (!data.scoresEditedSinceCheck())
        return false;
    prompter().MsgBox(QStringLiteral("The scores in the grid have changed since Data OK last "
                                     "accepted them.  Please click Data OK to check and accept "
                                     "them before the data are saved."),
                      OKOnly | Exclamation, QStringLiteral("Data Not Accepted!"));
    return true;
}

bool DataEntry::SaveDataFile()
{
    return SaveDataFile(gridData_);
}

bool DataEntry::SaveDataFile(const SavableDataSet& data)
{
    if (refuseUncheckedScores(data))
        return false;
    return SaveTextsAs(data.acceptedTexts(), data.fileFormat());
}

bool DataEntry::SaveTextsAs(const QStringList& texts)
{
    return SaveTextsAs(texts, files_);
}

bool DataEntry::SaveTextsAs(const QStringList& texts, const DataFileFormat& format)
{
    ProblemFlags& flags = shell.flags;
    CommonDialog& dialog = shell.helperWindow()->fileDialog(FileKind::Data);
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Save File (As)");
    dialog.Filter = QStringLiteral("Data Files (*.dat)| *.dat");
    dialog.Flags = 2070;
    dialog.HelpFile = shell.system.HelpFilePath;
    dialog.HelpContext = 70;
    dialog.DefaultExt = QStringLiteral("dat");
    if (!flags.DataFilePath.isEmpty())
        dialog.FileName = flags.DataFilePath;
    try {
        dialog.ShowSave();
    } catch (const BasicError&) {
        return false;  // cancelled: nothing is saved and nothing is said
    }
    flags.SavedFilePath = dialog.FileName;
    if (!writeWithRetry(flags.SavedFilePath, texts, true, format))
        return false;
    flags.DataSaved = true;
    flags.DataChanged = false;
    shell.flags.RecentFileIndex = 5;
    recordSavedFile();
    return true;
}

// Writes the data file, offering Retry after a failure; false when the user
// gave up. The "Saving" notice is up while the file is written.
bool DataEntry::writeWithRetry(const QString& path, const QStringList& texts, bool showIndicator,
                               const DataFileFormat& format)
{
    for (;;) {
        DataGridWindow* window = showIndicator ? dataGridWindow() : nullptr;
        if (window)
            window->showSavingIndicator(path);
        try {
            format.write(path, texts);
            return true;
        } catch (const BasicError& error) {
            if (window)
                window->takeDownSavingIndicator();
            busyPointer().showDefault();
            if (!retryFailedWrite(error, path))
                return false;
        }
    }
}

// Puts the saved file at the top of the recent-files list with the design.
void DataEntry::recordSavedFile()
{
    RecentFileList& recent = shell.recent;
    if (recent.RecentFileCount == 0)
        recent.RecentFileCount = 1;
    else if (shell.flags.SavedFilePath != recent.entry(1).Path)
        ++recent.RecentFileCount;
    UpdateRecentFiles(recent, navigator.currentDesignRecord(), shell.flags);
    StoreRecentFiles(shell.settings(), recent, true);
}

// Rewrites the saved file in place with the accepted scores, in the data
// set's layout (a header included).
bool DataEntry::rewriteSavedFile(const SavableDataSet& data)
{
    if (refuseUncheckedScores(data))
        return false;
    ProblemFlags& flags = shell.flags;
    if (flags.SavedFilePath.isEmpty())
        flags.SavedFilePath = flags.DataFilePath;
    return writeWithRetry(flags.SavedFilePath, data.acceptedTexts(), false, data.fileFormat());
}

void DataEntry::PromptSaveChanges()
{
    PromptSaveChanges(gridData_);
}

void DataEntry::PromptSaveChanges(const SavableDataSet& data)
{
    askToSave(shell.flags.ExitRequested ? QStringLiteral("Exit") : QStringLiteral("Restart"), data);
}

bool DataEntry::PromptSaveBeforeReplacing(const QString& title)
{
    ProblemFlags& flags = shell.flags;
    flags.ExitCancelled = false;
    askToSave(title, gridData_);
    // The grid is about to hold other scores, which are asked about again.
    flags.SavePromptAnswered = false;
    const bool stayed = flags.ExitCancelled;
    flags.ExitCancelled = false;
    return !stayed;
}

void DataEntry::askToSave(const QString& title, const SavableDataSet& data)
{
    ProblemFlags& flags = shell.flags;
    auto stay = [&flags] { flags.ExitCancelled = true; };
    // A save the user asked for: false when he stays.
    auto save = [&](bool update) {
        if (data.scoresEditedSinceCheck())
            return goOnWithoutSaving();
        return update ? rewriteSavedFile(data) : SaveDataFile(data);
    };

    if (!flags.DataFromFile && flags.NoDataAccepted)
        return;
    if (!flags.DataFromFile && !flags.DataSaved) {
        const int answer = prompter().MsgBox(
            QStringLiteral("The data have not been saved in a file.  Do you wish to save the "
                           "data?"),
            YesNoCancel, title);
        if (answer == MsgBoxAnswer::Cancel || (answer == MsgBoxAnswer::Yes && !save(false)))
            return stay();
        flags.SavePromptAnswered = true;
        return;
    }
    if (!flags.DataChanged)
        return;
    // Both questions about changed data can be cancelled, as the question
    // about data never saved can: the user stays with his data.
    const int answer = prompter().MsgBox(
        QStringLiteral("The data have changed since the last save.  Do you wish to update the "
                       "saved file?"),
        YesNoCancel, title);
    if (answer == MsgBoxAnswer::Cancel)
        return stay();
    if (answer == MsgBoxAnswer::Yes) {
        if (!save(true))
            return stay();
    } else {
        const int inNewFile = prompter().MsgBox(
            QStringLiteral("Do you want to save the changed data in a new file?"), YesNoCancel, title);
        if (inNewFile == MsgBoxAnswer::Cancel || (inNewFile == MsgBoxAnswer::Yes && !save(false)))
            return stay();
    }
    flags.SavePromptAnswered = true;
}

// The grid holds scores that Data OK has not accepted, so the save the user
// asked for cannot be made. He may go on without saving (true) or stay to
// press Data OK (false).
bool DataEntry::goOnWithoutSaving()
{
    return prompter().MsgBox(QStringLiteral("The scores in the grid have changed since Data OK last "
                                            "accepted them, so they cannot be saved until Data OK "
                                            "has checked and accepted them.")
                                 + QLatin1Char('\r')
                                 + QStringLiteral("   Do you want to go on without saving them?  "
                                                  "(No = Return to the data grid)"),
                             YesNo | Exclamation, QStringLiteral("Data Not Accepted!"))
        == MsgBoxAnswer::Yes;
}
