#pragma once
// The Word output: one session with the installed word processor per output
// command, in the form the word processor's version calls for (a document
// that stays open in the word processor is held only while its command
// writes it):
//   2        WordBasic command text sent in one execute of a DDE conversation;
//   6, 7     WordBasic commands called on the "Word.Basic" object;
//   8 and up the application object ("Word.Application").
// Any other version writes nothing. Every failure goes to ReportWordError,
// which shows the message for its number and either repeats the failed
// step (Retry) or ends the command.

#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/wordstandin.h"
#include "platform/word/ddelink.h"
#include "platform/word/wordapplication.h"
#include "platform/word/wordbasic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the Word output commands share with the rest of the program: the
// version found at start-up and the document of the last Word output
// command with its folder.
struct WordOutputState {
    int WordVersion = kNoWord;
    QString WordDocument;
    QString WordDocumentDir;
};

// A grid's texts as its window shows them, row by row.
struct TextGrid {
    QList<QStringList> cells;
    int Rows() const { return int(cells.size()); }
    int Cols() const { return cells.isEmpty() ? 0 : int(cells.first().size()); }
    QString Text(int row, int column) const { return cells.value(row).value(column); }
};

// Whether a Word table's first row heads its columns, and so repeats at the
// top of every page the table runs onto. A table of values alone (a Latin
// square, the data grid's rows) has no heading row and repeats none.
enum class TableHeading { None, FirstRow };

// Shows a file dialog with these settings and gives the chosen path, or no
// value when the user cancels.
using FileChooser = std::function<std::optional<QString>(const FileDialogRequest&)>;

// The windows whose Word commands differ in small points (the time-out of
// the DDE execute, the quit after "File in Use Elsewhere?", how Word 2's
// save interval is read and given back). The table window of a program
// that leaves Word running after "File in Use Elsewhere?" is
// AnovaTableKeepingWord; otherwise it is the AnovaTable window. Quendle's
// cell means window reads and gives back Word 2's save interval as the grid
// does (QuendleCellMeans); otherwise it is the CellMeans window. A plot
// window whose new document is written as the data grid writes its own
// (Word 2's save interval through Val and Str$, Word left running after
// "File in Use Elsewhere?") is MeansPlot. The table window of a small
// program writes as the AnovaTable window does, its "Program Error"
// message giving the error's number before its description
// (SmallProgramTable).
enum class WordWindow { DataGrid, AnovaTable, Plot, ScaleValues, CellMeans, AnovaTableKeepingWord, QuendleCellMeans,
                        MeansPlot, SmallProgramTable };

// A table window: either variant of the ANOVA table's, or a small
// program's.
constexpr bool IsAnovaTableWindow(WordWindow window)
{
    return window == WordWindow::AnovaTable || window == WordWindow::AnovaTableKeepingWord
           || window == WordWindow::SmallProgramTable;
}

// `WordDocumentDir` := the part of `WordDocument` up to and including its
// last "/" (among all but its last character); unchanged without one.
void WordDocumentFolder(WordOutputState& state);

class WordOutput {
public:
    using Path = WordInterface;
    // Thrown to end the command after its message has been shown.
    struct Ended {};

    WordOutput(WordOutputState& state, WordWindow window, bool existingDocument);
    ~WordOutput();

    Path path() const;
    WordOutputState& state() { return state_; }
    bool existingDocument() const { return existing_; }

    // Runs one step under ReportWordError: a failure shows its message, and
    // Retry runs the step again; otherwise Ended is thrown. Long work given
    // up (BasicError 32755 from a WorkProgress) ends the command silently
    // with the document it was writing closed unsaved.
    void step(const std::function<void()>& action);
    // The message for a failure; true when the user chose Retry.
    bool ReportWordError(const BasicError& error);

    // The session, run in the order its path requires; the payload writes
    // the window's content between the opening and the closing of the text.
    struct Payload {
        // Text in "Courier New": Word's font is read before the payload, the
        // fixed-pitch font set and a paragraph begun, and the font put back
        // after it. A picture goes in without.
        bool fixedPitchText = true;
        std::function<QString()> ddeCommands;                  // Word 2 body part
        std::function<void(word::WordBasic&)> wordBasic;       // Word 6 and 7
        std::function<void(word::om::Application&)> application;  // Word 8 and later
    };
    // False when the session ended without writing and without a failure:
    // the document to append to was locked.
    bool run(const Payload& payload);

    // The state of one command.
    int OverwriteExisting = 0;
    int FolderStepActive = 0;
    int WordObjectCreated = 0;
    QString PriorWordFont;
    int PageViewWasOn = 0;

    // The WordBasic text of the session operations on the DDE path.
    static QString InsertWordTextCommand(const QString& text);
    static QString SetWordFontCommand();
    static QString InsertWordParagraphCommand() { return QStringLiteral("[InsertPara]"); }
    static QString RestoreWordFontCommand() { return QStringLiteral("[Font CurrentFont$]"); }

private:
    void discardUnsavedDocument();
    void runDde(const Payload& payload);
    void runWordBasic(const Payload& payload);
    bool runApplication(const Payload& payload);
    void openConversation(const QString& topic);
    void createDdeDocument();
    void openDdeDocument();
    void createWordBasicDocument();
    void createApplicationDocument();
    bool openApplicationDocument();
    void leavePageView();
    void restorePageView();
    void quitApplication();
    // The "File Locked!" box for the document, the pointer back to the
    // default first.
    void reportFileLocked();

    WordOutputState& state_;
    WordWindow window_;
    bool existing_;
    std::unique_ptr<word::WordBasic> basic_;
    std::unique_ptr<word::om::Application> application_;
};

// The conversation of the hidden helper window's text box, which stays as
// the last command left it.
word::DdeLink& wordConversation();

// The exact command text sent for Word 2's save-option guard, the
// window-title test and the restore.
QString GuardSaveOptionsCommands(WordWindow window = WordWindow::DataGrid);
QString EndWordSessionCommands();
QString RestoreSaveOptionsCommands(WordWindow window = WordWindow::DataGrid);
