#pragma once
// The data entry subsystem of one program run: the data grid window and its
// dialogs, the data file's save question and writer, and the state they
// keep between the grid's openings. The program owns one; the shell reaches
// its save question through Shell::PromptSaveChanges.

#include "common/dataentry/datacheck.h"
#include "common/dataentry/datafile.h"
#include "common/shell/layout.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class Analysis;
class Form2;
class Shell;
struct Problem;
struct RecentFile;

// What the grid window keeps beyond the problem's scores.
struct DataEntryState {
    // The range of the accepted scores.
    double LargestScore = 0;
    double SmallestScore = 0;
    // The grid holds texts that Data OK has not accepted since they were
    // typed, pasted, edited or read from a file: saving them is refused
    // until Data OK has checked them.
    bool ScoresEditedSinceCheck = false;
};

// The windows of other subsystems that the grid leads to. An empty link
// leaves its command without effect until that window is part of the program.
struct DataEntryLinks {
    std::function<void()> showStartWindow;          // Restart; a recent file that cannot be read
    std::function<void()> showAnalysisDesign;  // "&Anova Design..."
    std::function<void()> resetAnalysisDesign;
    std::function<void()> showPlots;                // "Show Two-Way &Plots..."
    std::function<void()> showTables;               // "Show Two-&Way Tables..."
    // Data OK has accepted the scores: the last selection of factor pairs
    // or sources is forgotten.
    std::function<void()> scoresAccepted;
};

// How a program's grid window differs from the common one; the program
// sets these before the window first opens.
struct DataEntryOptions {
    // The window as the program designs it: the controls' positions in
    // twips, the height it loads with, and the captions of the two-way
    // commands. Empty or 0: the common design.
    std::span<const ControlPlace> places;
    double loadHeight = 0;
    QString tablesCaption;
    QString graphsCaption;
    // Scores may be marked as imputed (filled in for lost ones): a
    // double-click on a score cell turns its text red or back, any key typed
    // on a cell takes its mark off, and "X" or "x" may be typed into an
    // empty cell. Data OK counts the marks and keeps a marked score's text
    // with a trailing "I", as the data file holds it; a file's "I" comes
    // back as the red mark.
    bool imputedMarks = false;
    // Data OK: the message refusing a missing score (empty: the common one,
    // which names the row); the outlier screening run only while its
    // preference reads exactly "True" (rather than unless it reads "False")
    // and also on file data edited since they were read, with its variance
    // divisor; and the two-way tables and graphs enabled with the other
    // commands that need accepted data (and left so by "&Anova Design...",
    // since they depend on the accepted data alone).
    QString missingScoreMessage;
    bool strictOutlierCheck = false;
    OutlierDivisor outlierDivisor = OutlierDivisor::SquareLessOne;
    bool twoWayAfterDataOk = false;
    // The value in the outlier question written as Str writes a number: a
    // leading blank when it is not negative ("entered, 11.9,"); otherwise
    // with no blank ("entered,11.9,").
    bool outlierValueAsStr = false;
    // Clear All Data offers the paste again, so that a new list of scores
    // can be pasted into the emptied column.
    bool clearOffersPaste = false;
    // A paste is checked whole before any cell changes: a list that does
    // not fit the grid or holds a character that is not part of a score is
    // refused with the grid as it was, instead of stopping halfway with
    // the column emptied and partly filled.
    bool pasteWholeOrNothing = false;
    // The program's own reader and writer of its data file (same contract
    // as ReadDataFile and WriteDataFile); empty: the common ones.
    std::function<DataFileContents(const QString& path)> readDataFile;
    std::function<void(const QString& path, const QStringList& texts)> writeDataFile;
    // The transformation and screening windows. The texts they write back
    // into the grid start with a blank when the score is 1 or more (" 12.5",
    // "-3.25", "0.50"); the exponent a refused power names is written as
    // Str writes it (" .5", "-.5"); the transformation window has the usual
    // close box, which reverts; and their number boxes are read at every
    // change with a point as the decimal separator whatever the locale. A
    // box whose text is no number gives nothing to apply.
    bool signedScoreTexts = false;
    bool exponentAsStr = false;
    bool transformerCloseBox = false;
    bool boxesReadAtEveryChange = false;
    // The help topics a right click on the transformation window's Apply
    // and Revert buttons shows, as the program's help file numbers them.
    int applyHelpTopic = 210;
    int revertHelpTopic = 220;
    // Whether the transformation window's Finished marks the windows as
    // switching (the grid's resize then waits for the next window load), as
    // its Revert and the screening window's commands always do.
    bool transformerFinishedSwitches = true;
    // The help topics a right click on the grid window's buttons shows, as
    // the program's help file numbers them.
    struct ButtonTopics {
        int dataOk = 40;
        int transform = 50;
        int graphs = 460;
        int screen = 900;
    } buttonTopics;
};

class DataEntry {
public:
    DataEntry(Shell& shell, Problem& problem, Analysis& analysis);
    DataEntry(const DataEntry&) = delete;
    DataEntry& operator=(const DataEntry&) = delete;

    Shell& shell;
    Problem& problem;
    Analysis& analysis;
    DataEntryState state;
    DataEntryLinks links;
    DataEntryOptions options;
    // The current design as a recent-files record, for the list of recent
    // data files; set by the program.
    std::function<RecentFile()> currentDesignRecord;

    // Shows the data grid window, building it anew when none is loaded or
    // when a recent file could not be read into the last one. When the
    // design came from the recent-files list the new window reads its file.
    Form2* show();
    // The loaded grid window, or none.
    Form2* form2() const;

    // The save dialog and the writer of the data file. True when the data
    // were written; false when the user cancelled or the write failed.
    bool SaveDataFile();
    // The same dialog and writer for texts other than the accepted ones
    // (a data file copied under a new name).
    bool SaveTextsAs(const QStringList& texts);
    // The data file at `path` read, or written, by the program's own reader
    // or writer when it has one.
    DataFileContents readDataFile(const QString& path) const;
    void writeDataFile(const QString& path, const QStringList& texts) const;

    // The save question asked before the data are given up (exit, restart,
    // new problem). Sets ExitCancelled when the user chose to stay.
    void PromptSaveChanges();
    // The same question before a data file replaces the grid's scores, with
    // `title` as its title. False when the user chose to stay.
    bool PromptSaveBeforeReplacing(const QString& title);

private:
    void askToSave(const QString& title);
    bool goOnWithoutSaving();
    bool writeWithRetry(const QString& path, const QStringList& texts, bool showIndicator);
    bool refuseUncheckedScores();
    bool rewriteSavedFile();
    void recordSavedFile();

    QPointer<Form2> form2_;
};
