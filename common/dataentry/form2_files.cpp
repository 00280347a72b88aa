// The data grid's data files: the recent file read when the window loads,
// the Open command, the Save command and the "Saving" notice.

#include "common/dataentry/datafile.h"
#include "common/dataentry/datafiledialog.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
#include "common/dataentry/namingconflict.h"
#include "common/dataentry/scoretext.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace MsgBoxStyle;

const QString kRectify = QStringLiteral(
    "  If you can rectify the situation (for example, by inserting the correct diskette), then "
    "Retry after rectification.  Otherwise Cancel to start over.");

// Refuses a file whose parameters are not right: one cut short, or no data
// file at all (a device, a pipe, a file larger than any design can fill).
void reportNotDataFile()
{
    prompter().MsgBox(kNotDataFileText, OKOnly | Critical, kNotDataFileTitle);
}

// The message for a recent data file that cannot be read; true when the
// user asked to try again.
bool retryRecentFile(const BasicError& error, const QString& path)
{
    switch (error.number()) {
    case BasicError::FileNotFound:
    case BasicError::PathFileAccessError:
    case BasicError::PathNotFound:
        return prompter().MsgBox(QStringLiteral("The file called for cannot be found.") + kRectify,
                                 RetryCancel | Critical, QStringLiteral("File Not Found!"))
               == MsgBoxAnswer::Retry;
    case BasicError::DiskNotReady:
        return prompter().MsgBox(QStringLiteral("The disk called for cannot be accessed.")
                                     + kRectify,
                                 RetryCancel | Critical, QStringLiteral("Disk Not Ready!"))
               == MsgBoxAnswer::Retry;
    case BasicError::InputPastEndOfFile:
        reportNotDataFile();
        return false;
    default:
        prompter().MsgBox(QStringLiteral("The file ") + path
                              + QStringLiteral(" could not be read (")
                              + BasicError::standardText(error.number())
                              + QStringLiteral(").  You will have to start over."),
                          OKOnly | Critical, QStringLiteral("File Not Read!"));
        return false;
    }
}

// The same data file seen by the Open command: a read failure ends the
// command with a message.
void reportUnreadableFile(const BasicError& error, const QString& path)
{
    prompter().MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" could not be read (")
                          + BasicError::standardText(error.number())
                          + QStringLiteral(").  No score has been taken from it."),
                      OKOnly | Critical, QStringLiteral("File Not Read!"));
}

QString wrongCountMessage(const QString& path, int count, int n)
{
    return QStringLiteral("The number of scores in ") + path + QStringLiteral(" is") + Str(count)
           + QStringLiteral(", while the design calls for") + Str(n) + QStringLiteral(" scores.");
}

// Asks about a file whose number of scores differs from the design's;
// true when the user chose to read it all the same.
bool takeWrongCount(const QString& path, int count, int n)
{
    const int answer = prompter().MsgBox(wrongCountMessage(path, count, n),
                                         AbortRetryIgnore | Critical,
                                         QStringLiteral("Wrong file selected?"));
    if (answer == MsgBoxAnswer::Abort)
        return false;
    return answer != MsgBoxAnswer::Retry
           || prompter().MsgBox(QStringLiteral("This is not likely to be the correct file.  If "
                                               "you choose to ignore the warning, the program "
                                               "will input from the file as many scores as will "
                                               "fit in the grid."),
                                OKCancel | Exclamation, QStringLiteral("Danger!"))
                  != MsgBoxAnswer::Cancel;
}

}  // namespace

// Reads the recent data file named by DataFilePath into the score column.
// False when the file could not be used: the user has been told and the
// start window is shown again.
bool Form2::fillFromRecentFile()
{
    ProblemFlags& flags = shell_.flags;
    flags.GridNeedsReload = false;
    const QString path = flags.DataFilePath;
    DataFileContents contents;
    for (;;) {
        try {
            contents = dataEntry_.readDataFile(path);
            break;
        } catch (const BasicError& error) {
            busyPointer().showDefault();
            EnableFormWindow(this);
            if (!retryRecentFile(error, path)) {
                giveUpRecentFile();
                return false;
            }
        }
    }
    const int n = design_.NumScores;
    if (contents.notDataFile || contents.badLine || contents.items.size() != n) {
        busyPointer().showDefault();
        EnableFormWindow(this);
        if (contents.notDataFile)
            reportNotDataFile();
        else if (contents.badLine)
            prompter().MsgBox(BadDataFileLineMessage(path, contents), OKOnly | Critical,
                              QStringLiteral("File Corrupted!"));
        else
            reportRecentFileCount();
        giveUpRecentFile();
        return false;
    }
    for (int i = 0; i < n; ++i)
        putFileScore(i, contents.items[i]);
    fileReadState();
    Openitem->setEnabled(false);
    return true;
}

void Form2::reportRecentFileCount()
{
    const DataEntryOptions& options = dataEntry_.options;
    if (!options.recentCountMessage.isEmpty()) {
        prompter().MsgBox(options.recentCountMessage, OKOnly | Critical, options.recentCountTitle);
        return;
    }
    prompter().MsgBox(QStringLiteral("   The File specification does not match the file.  The number "
                                     "of scores in the file is not equal to the number generated by "
                                     "the factorial structure.  You will have to start over.")
                          + QStringLiteral("\n\r")
                          + QStringLiteral("   If the design calls for unequal group sizes, please "
                                           "click the appropriate Unequal Cell Size option before "
                                           "trying to invoke the recent Files list."),
                      OKOnly | Critical, QStringLiteral("File corrupted?!"));
}

void Form2::giveUpRecentFile()
{
    shell_.flags.GridNeedsReload = true;
    hide();
    busyPointer().showDefault();
    EnableFormWindow(this);
    dataEntry_.navigator.showStartWindow();
}

// The states once a data file has filled the grid: its scores are not
// accepted until Data OK has checked them.
void Form2::fileReadState()
{
    Label1->hide();
    for (QAction* a : {Clearitem, InsertItem, RemovalItem})
        a->setEnabled(true);
    shell_.flags.DataFromFile = true;
    dataEntry_.state.ScoresEditedSinceCheck = true;
    for (QPushButton* b : {Transform, DatascreenButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
    DataOK->setEnabled(true);
    DataOK->setFocus();
}

void Form2::SaveItem_Click()
{
    dataEntry_.SaveDataFile();
}

// Checks a chosen data file against the design recorded for it in the
// recent-files list. False when the command is to end (cancelled, or the
// copy under a new name was not saved); `conflict` tells whether the
// recorded design differed.
bool Form2::resolveNamingConflict(const QString& chosen, bool& conflict)
{
    const RecentFile current = dataEntry_.navigator.currentDesignRecord();
    const RecentFileList& recent = shell_.recent;
    conflict = ListedWithOtherDesign(recent, chosen, current);
    if (!conflict)
        return true;

    ProblemFlags& flags = shell_.flags;
    const int answer = AskFileNamingConflict();
    if (answer == MsgBoxAnswer::Cancel) {
        flags.DataFilePath.clear();
        Grid1->setFocus();
        return false;
    }
    if (answer == MsgBoxAnswer::No) {
        UpdateRecentFiles(shell_.recent, current, flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
        return true;
    }
    return copyUnderNewName(chosen);  // Yes
}

// Copies the chosen data file, score for score, under a name the user gives,
// which then becomes the data file. False when nothing was copied.
bool Form2::copyUnderNewName(const QString& chosen)
{
    DataFileContents contents;
    try {
        contents = dataEntry_.readDataFile(chosen);
    } catch (const BasicError& error) {
        reportUnreadableFile(error, chosen);
        return false;
    }
    const int n = design_.NumScores;
    if (contents.notDataFile) {
        reportNotDataFile();
        return false;
    }
    if (contents.badLine) {
        prompter().MsgBox(BadDataFileLineMessage(chosen, contents), OKOnly | Critical,
                          QStringLiteral("File Corrupted!"));
        return false;
    }
    if (contents.items.size() < n) {
        prompter().MsgBox(wrongCountMessage(chosen, int(contents.items.size()), n),
                          OKOnly | Critical, QStringLiteral("Wrong file selected?"));
        return false;
    }
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << contents.items[i].text + (contents.items[i].imputed ? QStringLiteral("I") : QString());
    if (!dataEntry_.SaveTextsAs(texts))
        return false;
    shell_.flags.DataFilePath = shell_.flags.SavedFilePath;
    return true;
}

// Shows the open dialog; false when the user cancelled it.
bool Form2::chooseDataFile()
{
    if (ChooseDataFileToOpen(shell_))
        return true;
    Grid1->setFocus();
    Label1->show();
    busyPointer().showDefault();
    return false;
}

// Puts an opened file at the top of the recent-files list unless it is
// there already or its recorded design was kept apart from the current one.
void Form2::recordOpenedFile(bool conflict)
{
    RecentFileList& recent = shell_.recent;
    const bool listed = recent.entry(1).Path == shell_.flags.DataFilePath;
    if (recent.RecentFileCount < RecentFileList::kMaxEntries && !listed)
        ++recent.RecentFileCount;
    if (!conflict && !listed) {
        UpdateRecentFiles(recent, dataEntry_.navigator.currentDesignRecord(), shell_.flags);
        StoreRecentFiles(shell_.settings(), recent);
    }
}

void Form2::Openitem_Click()
{
    if (!dataEntry_.PromptSaveBeforeReplacing(QStringLiteral("Open File"))) {
        Grid1->setFocus();
        return;
    }
    if (!chooseDataFile())
        return;
    const QString chosen = shell_.flags.DataFilePath;
    bool conflict = false;
    if (!resolveNamingConflict(chosen, conflict))
        return;

    const QString path = shell_.flags.DataFilePath;
    busyPointer().showBusy();
    DataFileContents contents;
    try {
        contents = dataEntry_.readDataFile(path);
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        return reportUnreadableFile(error, path);
    }
    busyPointer().showDefault();
    if (contents.notDataFile)
        return reportNotDataFile();
    if (contents.badLine) {
        prompter().MsgBox(BadDataFileLineMessage(path, contents), OKOnly | Critical,
                          QStringLiteral("File Corrupted!"));
        return;
    }
    const int count = int(contents.items.size());
    if (count != design_.NumScores && !takeWrongCount(chosen, count, design_.NumScores))
        return;
    fillFromFile(contents.items);
    recordOpenedFile(conflict);
    busyPointer().showDefault();
}

// Puts the file's values into the score column from row 0 on, as many as
// there are rows; with fewer values the cursor waits on the first row left
// unfilled, whose text and those after it stay as they were.
void Form2::fillFromFile(const QList<DataFileItem>& items)
{
    busyPointer().showBusy();
    const int n = design_.NumScores;
    const int count = int(items.size());
    for (int i = 0; i < n; ++i) {
        if (i >= count) {
            CurrentRow = count;
            GridTopRow = n - VisibleGridRows < count - 2 ? n - VisibleGridRows : count - 2;
            assignTopRow();
            Grid1->setRow(CurrentRow);
            break;
        }
        putFileScore(i, items[i]);
    }
    fileReadState();
}

// A score read from a data file into the score cell of `row`, with its
// imputed mark where the program marks them.
void Form2::putFileScore(int row, const DataFileItem& item)
{
    Grid1->setTextMatrix(row, scoreColumn(), FileScoreText(item.value));
    if (dataEntry_.options.imputedMarks)
        setImputedMark(row, item.imputed);
}

void Form2::showSavingIndicator(const QString& path)
{
    Label1->setText(QStringLiteral("   Saving ") + path);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x40, 0x40));
    Label1->setPalette(palette);
    Label1->setWordWrap(true);
    Label1->resize(Label1->width(), Label1->height() * 2);
    Grid1->hide();
    shell_.flags.SavingShown = true;
    Label1->show();
    Image1->show();
    Timer1->start();
}

void Form2::takeDownSavingIndicator()
{
    busyPointer().showDefault();
    Label1->hide();
    if (shell_.flags.SavingShown)
        Label1->resize(Label1->width(), Label1->height() / 2);
    shell_.flags.SavingShown = false;
    Grid1->show();
    Image1->hide();
    Timer1->stop();
}
