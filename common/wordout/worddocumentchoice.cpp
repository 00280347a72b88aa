#include "common/wordout/worddocumentchoice.h"

#include "platform/basicerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString kWordFilter = QStringLiteral("Word Documents (*.docx)|*.docx");

// The folder of the document without its trailing "/".
void setFolderWithoutSlash(WordOutputState& state)
{
    WordDocumentFolder(state);
    if (state.WordDocumentDir.endsWith(QLatin1Char('/')))
        state.WordDocumentDir.chop(1);
}

// A directory search for the name, directories included: true when a file
// or folder of that name exists; an empty name looks at the current folder,
// which passes when it holds anything.
bool folderFound(const QString& folder)
{
    if (folder.isEmpty())
        return !QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    return QFileInfo::exists(folder);
}

// Creates the folder, one level only: its parent must exist.
void makeFolder(const QString& folder)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0)
        throw BasicError(BasicError::fromErrno(errno),
                         QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
}

// A file search that skips hidden files (names starting with ".") and
// folders.
bool visibleFileFound(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

QString namePrompt(int version)
{
    const QString v = QString::number(version);
    return QStringLiteral("What would you like to name the Winword") + v + QStringLiteral(" document?")
           + QStringLiteral("\r\n") + QStringLiteral("Please include the entire path name (e.g. c:\\word")
           + v + QStringLiteral("\\docs\\myfile.doc or a:myfile.doc).");
}

enum class Outcome { Accepted, Again, End };

// One pass of the typed-name flow.
Outcome askForName(WordOutput& output)
{
    WordOutputState& state = output.state();
    state.WordDocument = prompter()
                             .InputBox(namePrompt(state.WordVersion), QStringLiteral("File name needed!"), QString())
                             .value_or(QString());
    if (state.WordDocument.isEmpty())
        return Outcome::End;
    if (!state.WordDocument.contains(QLatin1Char('.')))
        state.WordDocument += QStringLiteral(".docx");
    state.WordDocumentDir.clear();
    WordDocumentFolder(state);
    output.FolderStepActive = 1;
    output.step([&] {
        if (state.WordDocumentDir.endsWith(QLatin1Char('/')))
            state.WordDocumentDir.chop(1);
    });
    bool create = false;
    output.step([&] {
        if (folderFound(state.WordDocumentDir))
            return;
        create = prompter().MsgBox(QStringLiteral("That path/directory does not exist.  Would you like "
                                                  "to create it?"),
                                   MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation,
                                   QStringLiteral("Cannot find directory!"))
                 == MsgBoxAnswer::Yes;
        if (!create)
            return;
        makeFolder(state.WordDocumentDir);
    });
    if (!create && !folderFound(state.WordDocumentDir)) {
        state.WordDocument.clear();
        return Outcome::Again;
    }
    output.FolderStepActive = 0;
    if (!visibleFileFound(state.WordDocument))
        return Outcome::Accepted;
    const int answer = prompter().MsgBox(
        QStringLiteral("There is currently a file with that name.  Do you wish to overwrite the file?")
            + QStringLiteral("\n\r")
            + QStringLiteral("A 'No' response will allow you to enter another name for a new file, while "
                             "'Cancel' will allow you to return to the menu to add to an existing file."),
        MsgBoxStyle::YesNoCancel | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
        QStringLiteral("File already exists!"));
    if (answer == MsgBoxAnswer::Yes) {
        output.OverwriteExisting = -1;
        return Outcome::Accepted;
    }
    state.WordDocument.clear();
    return answer == MsgBoxAnswer::No ? Outcome::Again : Outcome::End;
}

}  // namespace

FileDialogRequest NewWordDocumentDialog()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = kWordFilter;
    request.defaultExt = QStringLiteral("docx");
    request.flags = 2099218;  // overwrite prompt, help button, existing path, long names
    request.helpContext = 60;
    return request;
}

FileDialogRequest ExistingWordDocumentDialog()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open File");
    request.filter = kWordFilter;
    request.defaultExt = QStringLiteral("docx");
    request.flags = 4100;  // the file must exist; no read-only box
    return request;
}

namespace {

// Without a Word version the program can write through (none found, or one
// it cannot drive) there is no document to choose: the command says so
// before anything is asked or created, and ends.
bool refusedWithoutWord(const WordOutputState& state)
{
    if (WordInterfaceOf(state.WordVersion) != WordInterface::None)
        return false;
    prompter().MsgBox(QStringLiteral("No version of Word for Windows that this program can write to was "
                                     "found.  Nothing has been written."),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation, QStringLiteral("Word Not Available!"));
    return true;
}

}  // namespace

bool ChooseNewWordDocument(WordOutput& output, const FileChooser& saveDialog)
{
    WordOutputState& state = output.state();
    if (refusedWithoutWord(state))
        return false;
    if (WordInterfaceOf(state.WordVersion) == WordInterface::Application) {
        const std::optional<QString> chosen = saveDialog(NewWordDocumentDialog());
        if (!chosen)
            return false;
        state.WordDocument = *chosen;
        setFolderWithoutSlash(state);
        return true;
    }
    for (;;) {
        switch (askForName(output)) {
        case Outcome::Accepted: return true;
        case Outcome::End: return false;
        case Outcome::Again: break;
        }
    }
}

bool ChooseExistingWordDocument(WordOutput& output, const FileChooser& openDialog)
{
    WordOutputState& state = output.state();
    if (refusedWithoutWord(state))
        return false;
    const std::optional<QString> chosen = openDialog(ExistingWordDocumentDialog());
    if (!chosen)
        return false;
    state.WordDocument = *chosen;
    if (state.WordDocument.isEmpty())
        return false;
    setFolderWithoutSlash(state);
    return true;
}
