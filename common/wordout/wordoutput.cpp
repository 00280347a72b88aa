#include "common/wordout/wordoutput.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/saving/fileinuse.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordprocess.h"

#include <QFileInfo>

namespace {

const QString kQuote = QStringLiteral("\"");

// Whether the file at `path` is there, may be written, and is held open by
// another program (an office suite's lock): the reason a save over it is
// refused that is no fault of the disk.
bool heldByAnotherProgram(const QString& path)
{
    return QFileInfo::exists(path) && !IsFileReadOnly(path) && IsFileLocked(path);
}

}  // namespace

void WordDocumentFolder(WordOutputState& state)
{
    const QString& path = state.WordDocument;
    const qsizetype slash = path.left(path.size() - 1).lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        state.WordDocumentDir = path.left(slash + 1);
    else if (path.endsWith(QLatin1Char('/')))
        state.WordDocumentDir = path.left(1);
}

word::DdeLink& wordConversation()
{
    static word::DdeLink link;
    return link;
}

WordOutput::WordOutput(WordOutputState& state, WordWindow window, bool existingDocument)
    : state_(state), window_(window), existing_(existingDocument)
{
}

// The word processor keeps the command's document open, but not its file:
// the next program's command may add to it, as the next command of this one
// may.
WordOutput::~WordOutput()
{
    if (word::WordProcess* word = word::WordProcess::running())
        word->letGoOfFiles();
}

WordOutput::Path WordOutput::path() const
{
    return WordInterfaceOf(state_.WordVersion);
}

void WordOutput::step(const std::function<void()>& action)
{
    for (;;) {
        try {
            action();
            return;
        } catch (const BasicError& error) {
            if (error.number() == BasicError::CancelError)
                discardUnsavedDocument();
            if (!ReportWordError(error))
                throw Ended{};
        }
    }
}

// Long work given up by the user (WorkProgress) leaves nothing half
// written: the document being written is closed unsaved, so that neither a
// later save nor a later command reopening it finds the part written. The
// application object's documents go with the object at the command's end.
void WordOutput::discardUnsavedDocument()
{
    if (path() == Path::Application)
        return;
    if (word::WordProcess* word = word::WordProcess::running(); word && word->activeDocument())
        word->closeActiveDocument();
}

void WordOutput::quitApplication()
{
    if (application_) {
        try {
            application_->Quit();
        } catch (const BasicError&) {
            // An instance that has quit already has nothing left to end.
        }
        application_.reset();
    }
}

bool WordOutput::ReportWordError(const BasicError& error)
{
    if (FolderStepActive == 1)
        WordDocumentFolder(state_);
    busyPointer().showDefault();
    const int number = error.number();
    const int version = state_.WordVersion;
    const int retryCancel = MsgBoxStyle::RetryCancel | MsgBoxStyle::Critical;
    const int stopOk = MsgBoxStyle::OKOnly | MsgBoxStyle::Critical;
    const bool applicationObject = path() == Path::Application
                                   && (existing_ ? WordObjectCreated == -1 : application_ != nullptr);
    switch (number) {
    case BasicError::DiskFull:
        return prompter().MsgBox(
                   QStringLiteral("The disk called for does not have sufficient room for the file.  If "
                                  "you can rectify the situation (for example, by inserting a new "
                                  "formatted diskette), then Retry after rectification.  Otherwise "
                                  "Cancel to forego saving."),
                   retryCancel, QStringLiteral("Disk Full!"))
               == MsgBoxAnswer::Retry;
    case BasicError::PermissionDenied:
        // The word processor refuses to save over a file that another
        // program holds open; through the "Word.Basic" object that is said
        // to be so, not laid to the disk.
        if (path() == Path::WordBasicObject && heldByAnotherProgram(state_.WordDocument)) {
            reportFileLocked();
            return false;
        }
        return prompter().MsgBox(QStringLiteral("The disk called is write-protected.  Retry after "
                                                "rectification.  Otherwise Cancel to forego saving."),
                                 retryCancel, QStringLiteral("Disk Not Ready!"))
               == MsgBoxAnswer::Retry;
    case BasicError::DiskNotReady:
        return prompter().MsgBox(
                   QStringLiteral("The disk called for cannot be accessed.  If you can rectify the "
                                  "situation (for example, by inserting a correctly formatted "
                                  "diskette), then Retry after rectification.  Otherwise Cancel to "
                                  "forego saving."),
                   retryCancel, QStringLiteral("Disk Not Ready!"))
               == MsgBoxAnswer::Retry;
    case WordError::FileNotFound:
        prompter().MsgBox(QStringLiteral("The file you are trying to open does not exist (check its "
                                         "extension?)"),
                          MsgBoxStyle::OKOnly, QStringLiteral("File Not Found!"));
        return false;
    case BasicError::CancelError:
        return false;
    case WordError::NotDocx:
        // Only a .docx package can be appended to; the file stays as it is.
        prompter().MsgBox(error.description()
                              + QStringLiteral("  Please choose a Word document in the .docx format."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation,
                          QStringLiteral("Not a .docx Document!"));
        return false;
    default: break;
    }
    if (number == WordError::CannotCreateObject && (path() == Path::WordBasicObject || path() == Path::Application)) {
        prompter().MsgBox(QStringLiteral("Unable to access Winword.  This usually results from reduced "
                                         "system resources.  Close as many applications as possible, "
                                         "restart Windows (save things first!), and try again."),
                          stopOk, QStringLiteral("System Problem!"));
        return false;
    }
    if (number == WordError::DocumentInUse && version >= 7) {
        prompter().MsgBox(QStringLiteral("This document,") + state_.WordDocument
                              + QStringLiteral(" is being used by another program.  Try using another "
                                               "file name."),
                          stopOk, QStringLiteral("File in Use Elsewhere?"));
        const bool quits = window_ == WordWindow::AnovaTable || window_ == WordWindow::SmallProgramTable
                           || (window_ == WordWindow::Plot && !existing_);
        if (quits && applicationObject)
            quitApplication();
        return false;
    }
    prompter().MsgBox(QStringLiteral("Could not save to ") + state_.WordDocument
                          + QStringLiteral(".  Please check whether ") + state_.WordDocumentDir
                          + QStringLiteral(" is a valid path name.") + QStringLiteral("\r\n")
                          + QStringLiteral("Error ")
                          + (window_ == WordWindow::SmallProgramTable ? Str(number) : QString())
                          + error.description(),
                      stopOk, QStringLiteral("Program Error"));
    if (applicationObject)
        quitApplication();
    return false;
}

void WordOutput::reportFileLocked()
{
    const QString& path = state_.WordDocument;
    busyPointer().showDefault();
    prompter().MsgBox(path + QStringLiteral(" is currently open and locked by another process.") + QLatin1Char('\r')
                          + QStringLiteral("Please either unlock ") + path
                          + QStringLiteral(" or select another document."),
                      MsgBoxStyle::OKOnly, QStringLiteral("File Locked!"));
}

QString WordOutput::InsertWordTextCommand(const QString& text)
{
    // WordBasic has no escape for a quote inside a text; a quote in the
    // text is joined in as Chr$(34), so that it cannot end the text early.
    QString quoted = text;
    quoted.replace(kQuote, QStringLiteral("\" + Chr$(34) + \""));
    return QStringLiteral("[Insert ") + kQuote + quoted + kQuote + QStringLiteral("]");
}

QString WordOutput::SetWordFontCommand()
{
    return QStringLiteral("[Font ") + kQuote + QStringLiteral("Courier New") + kQuote + QStringLiteral("]");
}

namespace {

// The plot, scale value and cell means windows read Word 2's save interval
// as a double and give it back as its text; the grid and table windows
// through Val and Str$.
bool convertsSaveIntervalExactly(WordWindow window)
{
    return window == WordWindow::Plot || window == WordWindow::ScaleValues || window == WordWindow::CellMeans;
}

}  // namespace

QString GuardSaveOptionsCommands(WordWindow window)
{
    const QString interval = convertsSaveIntervalExactly(window) ? QStringLiteral("[si = Cdbl(TOS.SaveInterval)]")
                                                                 : QStringLiteral("[si = Val(TOS.SaveInterval)]");
    return QStringLiteral("[Dim TOS as ToolsOptionsSave][GetCurValues TOS]"
                          "[sp = TOS.SummaryPrompt][asv = TOS.Autosave]")
           + interval
           + QStringLiteral("[If asv <> 0 then ToolsOptionsSave .Autosave = 0]"
                            "[If sp <> 0 then ToolsOptionsSave .SummaryPrompt = 0]");
}

QString EndWordSessionCommands()
{
    return QStringLiteral("[CurrentWindowNumber = Window()]"
                          "[CurrentWindowTitle$=WindowName$(CurrentWindowNumber)]"
                          "[If Left$(Right$(CurrentWindowTitle$,2),1) = Chr$(58) then DocClose]");
}

QString RestoreSaveOptionsCommands(WordWindow window)
{
    QString interval = QStringLiteral("Str$(si)");
    if (window == WordWindow::ScaleValues)
        interval = QStringLiteral("CStr(si)");
    else if (convertsSaveIntervalExactly(window))
        interval = QStringLiteral("Cstr(si)");
    return QStringLiteral("[If asv <> 0 then ToolsOptionsSave .Autosave = asv]"
                          "[If asv <> 0 then ToolsOptionsSave .SaveInterval = ")
           + interval
           + QStringLiteral("]"
                            "[If sp <> 0 then ToolsOptionsSave .SummaryPrompt = sp]");
}
