// Choosing the document, the failures and their messages, and what stays of
// the word processor after a command.

#include "tests/common/wordout/wordouttest.h"

#include "common/wordout/textgridword.h"
#include "common/wordout/titledtableword.h"
#include "platform/saving/fileinuse.h"
#include "platform/word/wordprocess.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace docxtest;
using namespace wordouttest;

namespace {

const QString kOldDocText = QStringLiteral("P:Experiment 3: Pilot results");

// A user who answers each message box through a function of the box.
class AnsweringPrompter : public Prompter {
public:
    explicit AnsweringPrompter(std::function<int(const QString& title)> answer) : answer_(std::move(answer))
    {
        installPrompter(this);
    }
    ~AnsweringPrompter() override { installPrompter(nullptr); }
    int MsgBox(const QString&, int, const QString& title) override
    {
        titles << title;
        return answer_(title);
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QStringList titles;

private:
    std::function<int(const QString&)> answer_;
};

class WordOutFlow : public WordOutTest {};

// Another program of the suite running beside this one, as a child
// process: it runs each of its steps when told to and, between them and
// after the last, keeps running with whatever its Word stand-in holds,
// until it is ended. The two take turns through pipes, so nothing depends
// on timing.
class OtherProgram {
public:
    // Each step gives whether it went through.
    explicit OtherProgram(const std::vector<std::function<bool()>>& steps)
    {
        int toChild[2] = {-1, -1};
        int fromChild[2] = {-1, -1};
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            runSteps(steps, toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        tell_ = toChild[1];
        hear_ = fromChild[0];
    }
    ~OtherProgram()
    {
        ::close(tell_);  // the child ends when it reads the end of its pipe
        ::close(hear_);
        int status = 0;
        if (child_ > 0)
            ::waitpid(child_, &status, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Has the program run its next step; true when the step went through.
    bool runStep()
    {
        char go = 1;
        char done = 0;
        return ::write(tell_, &go, 1) == 1 && ::read(hear_, &done, 1) == 1 && done == 1;
    }

private:
    [[noreturn]] static void runSteps(const std::vector<std::function<bool()>>& steps, int told, int tells)
    {
        char signal = 0;
        for (const auto& step : steps) {
            if (::read(told, &signal, 1) != 1)
                ::_exit(0);
            char done = 0;
            try {
                done = step() ? 1 : 0;
            } catch (const std::exception&) {
                done = 0;  // an unexpected message box
            }
            if (::write(tells, &done, 1) != 1)
                ::_exit(1);
        }
        while (::read(told, &signal, 1) == 1) {
        }
        ::_exit(0);
    }

    pid_t child_ = -1;
    int tell_ = -1;
    int hear_ = -1;
};

// A small program's table of `number`'s orderings of three numbers, as
// the permutation window sends it: its title, and the rows as
// tab-separated lines for Word 6 and 7.
TitledTableWordView orderingsTable(int number)
{
    TitledTableWordView view;
    view.title = QStringLiteral("Orderings %1\r\n").arg(number);
    view.paragraphsAfterTitle = 1;
    view.table.cells = {{"1", "1", "2", "3"}, {"2", "2", "3", "1"}, {"3", "3", "1", "2"}};
    view.tabTitle = view.title;
    view.tabRows = TabbedGridLines(view.table);
    view.rowBlocks = TitledTableRowBlocks(view.table);
    return view;
}

// The index of the first line of `lines` from `from` on that contains
// `text`; -1 when none does.
qsizetype lineHolding(const QStringList& lines, const QString& text, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

}  // namespace

// One Word served every program, so a researcher adds to one document from
// each program in turn: one program makes a document, another appends its
// ANOVA table while the first keeps running, and the first appends again,
// and so on. Each program's word processor holds the document only while
// its command writes it, and reads it again before adding to it, so that
// nothing the other added is lost.
TEST_F(WordOutFlow, ProgramsTakeTurnsAppendingToOneDocument)
{
    for (const int version : {6, 7}) {
        SCOPED_TRACE(version);
        const QString path = file(QStringLiteral("shared%1.docx").arg(version));
        const auto anovaAppended = [&] {
            WordOutputState state = stateFor(version);
            AnovaTableToExistingWordDocument(state, anovaView(), choose(path));
            return user.boxes().isEmpty();
        };
        OtherProgram other({anovaAppended, anovaAppended});
        WordOutputState state = stateFor(version, path);
        TitledTableToWordDocument(state, orderingsTable(1), choose(path), false);
        ASSERT_TRUE(other.runStep());
        TitledTableToWordDocument(state, orderingsTable(2), choose(path), true);
        EXPECT_EQ(user.titles(), QStringList{QStringLiteral("File name needed!")});
        ASSERT_TRUE(other.runStep());
        // Both tables of each program, in the order they were written.
        const QStringList lines = outline(*reopen(path));
        const qsizetype first = lineHolding(lines, QStringLiteral("Orderings 1"));
        const qsizetype anova = lineHolding(lines, QStringLiteral("Total"), first + 1);
        const qsizetype second = lineHolding(lines, QStringLiteral("Orderings 2"), anova + 1);
        const qsizetype anovaAgain = lineHolding(lines, QStringLiteral("Total"), second + 1);
        EXPECT_TRUE(first >= 0 && anova > first && second > anova && anovaAgain > second)
            << lines.join(QLatin1Char('\n')).toStdString();
        checkOfficePdf(path, [](const OfficePdf& converted) {
            for (const char* text : {"Orderings 1", "Orderings 2", "Source"})
                EXPECT_TRUE(converted.text.contains(QLatin1String(text))) << text;
        });
        user.clear();
        closeWord();
    }
}

// Through the "Word.Basic" object, a document that another program holds
// open cannot be saved over: the message says that it is locked, as Word 8
// and later say before they open one, not that the disk is write-protected,
// and the file is left as it was.
TEST_F(WordOutFlow, SavingOverADocumentAnotherProgramHoldsSaysItIsLocked)
{
    for (const int version : {6, 7}) {
        SCOPED_TRACE(version);
        const QString path = copyOfFixture(QStringLiteral("held%1.docx").arg(version));
        const QByteArray before = fileBytes(path);
        HeldLock lock(path);
        ASSERT_TRUE(lock.held());
        WordOutputState state = stateFor(version, path);
        user.answer(MsgBoxAnswer::Yes);  // overwrite it
        user.answer(MsgBoxAnswer::OK);
        DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
        ASSERT_EQ(user.titles(), (QStringList{QStringLiteral("File name needed!"), QStringLiteral("File already exists!"),
                                              QStringLiteral("File Locked!")}));
        EXPECT_EQ(user.boxes()[2].prompt, path + QStringLiteral(" is currently open and locked by another process."
                                                                "\rPlease either unlock ")
                                              + path + QStringLiteral(" or select another document."));
        EXPECT_EQ(user.boxes()[2].buttonsAndIcon, MsgBoxStyle::OKOnly);
        lock.release();
        EXPECT_EQ(fileBytes(path), before);
        user.clear();
        closeWord();
    }
}

TEST_F(WordOutFlow, TypedNameWithoutExtensionBecomesDocx)
{
    const QString typed = file(QStringLiteral("report"));
    WordOutputState state = stateFor(6, typed);
    DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
    EXPECT_EQ(state.WordDocument, typed + QStringLiteral(".docx"));
    EXPECT_EQ(state.WordDocumentDir, dir.path());
    ASSERT_EQ(user.boxes().size(), 1);
    EXPECT_EQ(user.boxes()[0].prompt,
              QStringLiteral("What would you like to name the Winword6 document?\r\nPlease include the entire "
                             "path name (e.g. c:\\word6\\docs\\myfile.doc or a:myfile.doc)."));
    EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral(".docx")));
}

TEST_F(WordOutFlow, MissingFolderIsCreatedOnYesAndAskedAgainOnNo)
{
    const QString inNewFolder = file(QStringLiteral("new/report.docx"));
    WordOutputState state = stateFor(7, inNewFolder);
    user.answer(MsgBoxAnswer::Yes);
    DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
    EXPECT_TRUE(QFileInfo::exists(inNewFolder));
    ASSERT_EQ(user.titles(), (QStringList{QStringLiteral("File name needed!"), QStringLiteral("Cannot find directory!")}));
    EXPECT_EQ(user.boxes()[1].prompt,
              QStringLiteral("That path/directory does not exist.  Would you like to create it?"));
    EXPECT_EQ(user.boxes()[1].buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation);
    user.clear();

    const QString second = file(QStringLiteral("second.docx"));
    state = stateFor(7, file(QStringLiteral("other/report.docx")));
    user.answer(MsgBoxAnswer::No);
    user.answerInput(second);
    DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("other"))));
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(state.WordDocument, second);
}

TEST_F(WordOutFlow, AFolderWhoseParentIsMissingEndsInTheProgramError)
{
    // The folder is made one level only; the message names the folder as
    // derived again from the document, with its trailing "/".
    const QString path = file(QStringLiteral("a/b/report.docx"));
    WordOutputState state = stateFor(6, path);
    user.answer(MsgBoxAnswer::Yes);
    user.answer(MsgBoxAnswer::OK);
    DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
    ASSERT_EQ(user.titles(), (QStringList{QStringLiteral("File name needed!"), QStringLiteral("Cannot find directory!"),
                                          QStringLiteral("Program Error")}));
    EXPECT_TRUE(user.boxes()[2].prompt.startsWith(QStringLiteral("Could not save to ") + path
                                                  + QStringLiteral(".  Please check whether ")
                                                  + file(QStringLiteral("a/b/")) + QStringLiteral(" is a valid")));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("a"))));
    EXPECT_FALSE(WordSessionOpen());
}

TEST_F(WordOutFlow, PageViewIsLeftForTheOutputAndPutBack)
{
    const QString path = copyOfFixture(QStringLiteral("paged.docx"));
    word::WordProcess& word = word::WordProcess::start(path);
    word.activeDocument()->pageView = true;
    WordOutputState state = stateFor(7);
    DataGridToExistingWordDocument(state, dataGrid(), 0, choose(path));
    EXPECT_TRUE(word::WordProcess::running()->find(path)->pageView);
    EXPECT_EQ(outline(*reopen(path)).value(6), QStringLiteral("P:   Raw Data"));
}

TEST_F(WordOutFlow, AnExistingFileIsOverwrittenOnlyOnYes)
{
    const QString path = copyOfFixture(QStringLiteral("old.docx"));
    const QByteArray before = fileBytes(path);
    // Cancel: back to the menu, nothing written, no document remembered.
    WordOutputState state = stateFor(6, path);
    user.answer(MsgBoxAnswer::Cancel);
    DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(state.WordDocument, QString());
    ASSERT_EQ(user.boxes().size(), 2);
    EXPECT_EQ(user.boxes()[1].title, QStringLiteral("File already exists!"));
    EXPECT_EQ(user.boxes()[1].prompt,
              QStringLiteral("There is currently a file with that name.  Do you wish to overwrite the file?\n\rA "
                             "'No' response will allow you to enter another name for a new file, while 'Cancel' "
                             "will allow you to return to the menu to add to an existing file."));
    EXPECT_EQ(user.boxes()[1].buttonsAndIcon, 307);
    // No asks for another name; Yes replaces the old document.
    user.clear();
    state = stateFor(6, path);
    user.answer(MsgBoxAnswer::No);
    user.answerInput(path);
    user.answer(MsgBoxAnswer::Yes);
    DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
    EXPECT_TRUE(user.allAnswersUsed());
    const QStringList lines = outline(*reopen(path));
    EXPECT_FALSE(lines.contains(kOldDocText));
    EXPECT_EQ(lines.value(1), QStringLiteral("P:   Raw Data"));
}

TEST_F(WordOutFlow, OverwritingADocumentWordHasOpenClearsAndSavesItInPlace)
{
    for (int version : {2, 6}) {
        SCOPED_TRACE(version);
        const QString path = file(QStringLiteral("twice%1.docx").arg(version));
        WordOutputState state = stateFor(version, path);
        DataGridToNewWordDocument(state, dataGrid(), 0, cancelDialog());
        ASSERT_TRUE(word::WordProcess::running());
        EXPECT_NE(word::WordProcess::running()->find(path), nullptr);
        state = stateFor(version, path);
        user.answer(MsgBoxAnswer::Yes);
        DataGridToNewWordDocument(state, dataGrid(), -1, cancelDialog());
        const QStringList lines = outline(*reopen(path));
        EXPECT_TRUE(lines.contains(QStringLiteral("P:   Transformed Data")));
        EXPECT_FALSE(lines.contains(QStringLiteral("P:   Raw Data")));
        user.clear();
        closeWord();
    }
}

TEST_F(WordOutFlow, CancelledDialogsEndSilently)
{
    WordOutputState state = stateFor(9);
    state.WordDocument = QStringLiteral("/earlier/report.docx");
    FileDialogRequest seen;
    const FileChooser cancel = [&](const FileDialogRequest& request) {
        seen = request;
        return std::optional<QString>();
    };
    AnovaTableToNewWordDocument(state, anovaView(), cancel);
    EXPECT_EQ(seen.title, QStringLiteral("Save As"));
    EXPECT_EQ(seen.filter, QStringLiteral("Word Documents (*.docx)|*.docx"));
    EXPECT_EQ(seen.defaultExt, QStringLiteral("docx"));
    AnovaTableToExistingWordDocument(state, anovaView(), cancel);
    EXPECT_EQ(seen.title, QStringLiteral("Open File"));
    EXPECT_EQ(state.WordDocument, QStringLiteral("/earlier/report.docx"));
    EXPECT_TRUE(user.boxes().isEmpty());
    EXPECT_FALSE(WordSessionOpen());
}

TEST_F(WordOutFlow, ABinaryDocIsRefusedOnEveryPath)
{
    const QByteArray binary = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\x01');
    // Word 2 twice: started with the document, and already running.
    for (int version : {2, 2, 6, 7, 8, 16}) {
        SCOPED_TRACE(version);
        const bool running = version == 2 && word::WordProcess::running();
        const QString path = file(QStringLiteral("old%1%2.doc").arg(version).arg(running));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(binary);
        f.close();
        WordOutputState state = stateFor(version);
        user.answer(MsgBoxAnswer::OK);
        AnovaTableToExistingWordDocument(state, anovaView(), choose(path));
        EXPECT_EQ(user.titles(), QStringList{QStringLiteral("Not a .docx Document!")});
        EXPECT_TRUE(user.boxes().value(0).prompt.contains(QLatin1String("binary format")));
        EXPECT_EQ(fileBytes(path), binary);
        EXPECT_EQ(state.WordDocument, path);
        user.clear();
        if (running || version != 2)
            closeWord();
        else
            word::WordProcess::start();
    }
}

TEST_F(WordOutFlow, ALockedDocumentIsLeftAsItWas)
{
    struct Case {
        int version;
        const char* title;
    };
    for (const Case& c : {Case{16, "File Locked!"}, Case{8, "File Locked!"}, Case{7, "File in Use Elsewhere?"},
                          Case{6, "Program Error"}, Case{2, "Program Error"}}) {
        SCOPED_TRACE(c.version);
        const QString path = copyOfFixture(QStringLiteral("locked%1.docx").arg(c.version));
        const QByteArray before = fileBytes(path);
        HeldLock lock(path);
        ASSERT_TRUE(lock.held());
        WordOutputState state = stateFor(c.version);
        user.answer(MsgBoxAnswer::OK);
        DataGridToExistingWordDocument(state, dataGrid(), 0, choose(path));
        EXPECT_EQ(user.titles(), QStringList{QLatin1String(c.title)});
        if (c.version >= 8) {
            EXPECT_EQ(user.boxes()[0].prompt, path + QStringLiteral(" is currently open and locked by another "
                                                                    "process.\rPlease either unlock ")
                                                  + path + QStringLiteral(" or select another document."));
        }
        if (c.version == 7) {
            EXPECT_EQ(user.boxes()[0].prompt, QStringLiteral("This document,") + path
                                                  + QStringLiteral(" is being used by another program.  Try "
                                                                   "using another file name."));
        }
        lock.release();
        EXPECT_EQ(fileBytes(path), before);
        if (c.version >= 8) {
            EXPECT_FALSE(WordSessionOpen());
        }
        user.clear();
        closeWord();
    }
}

// A document no one holds but that may not be written is said to be
// write-protected on every version's path, never locked or in use, and is
// left as it was.
TEST_F(WordOutFlow, AReadOnlyDocumentIsWriteProtectedNotLocked)
{
    for (const int version : {16, 8, 7, 6, 2}) {
        SCOPED_TRACE(version);
        const QString path = copyOfFixture(QStringLiteral("readonly%1.docx").arg(version));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = fileBytes(path);
        WordOutputState state = stateFor(version);
        user.answer(MsgBoxAnswer::Cancel);
        DataGridToExistingWordDocument(state, dataGrid(), 0, choose(path));
        ASSERT_EQ(user.titles(), QStringList{QStringLiteral("Disk Not Ready!")});
        EXPECT_EQ(user.boxes()[0].prompt, QStringLiteral("The disk called is write-protected.  Retry after "
                                                         "rectification.  Otherwise Cancel to forego saving."));
        EXPECT_EQ(fileBytes(path), before);
        user.clear();
        closeWord();
    }
}

TEST_F(WordOutFlow, RetryAfterTheOtherProgramLetsGoSavesTheDocument)
{
    const QString path = copyOfFixture(QStringLiteral("busy.docx"));
    const QByteArray before = fileBytes(path);
    // Cancel at the save: the old file stays.
    {
        HeldLock lock(path);
        AnsweringPrompter cancel([](const QString&) { return MsgBoxAnswer::Cancel; });
        WordOutputState state = stateFor(16);
        AnovaTableToNewWordDocument(state, anovaView(), choose(path));
        EXPECT_EQ(cancel.titles, QStringList{QStringLiteral("Disk Not Ready!")});
        EXPECT_EQ(fileBytes(path), before);
    }
    // Retry once the lock is gone: only the save runs again, and succeeds.
    HeldLock lock(path);
    AnsweringPrompter retry([&](const QString&) {
        lock.release();
        return MsgBoxAnswer::Retry;
    });
    WordOutputState state = stateFor(16);
    AnovaTableToNewWordDocument(state, anovaView(), choose(path));
    EXPECT_EQ(retry.titles, QStringList{QStringLiteral("Disk Not Ready!")});
    const QStringList lines = outline(*reopen(path));
    EXPECT_EQ(lines.value(0), QStringLiteral("P:     Problem 1  Group"));
    EXPECT_EQ(lines.count(QStringLiteral("P:     Problem 1  Group")), 1);
}

TEST_F(WordOutFlow, AnUnwritableFolderGivesTheProgramErrorNamingIt)
{
    const QString folder = file(QStringLiteral("sealed"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString existing = folder + QStringLiteral("/old.docx");
    ASSERT_TRUE(QFile::copy(fixturePath(), existing));
    const QByteArray before = fileBytes(existing);
    const bool root = ::geteuid() == 0;
    if (!(root ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0
               : QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner)))
        GTEST_SKIP() << "cannot make a folder unwritable here";
    const QString path = folder + QStringLiteral("/report.docx");
    WordOutputState state = stateFor(8);
    user.answer(MsgBoxAnswer::OK);
    DataGridToNewWordDocument(state, dataGrid(), 0, choose(path));
    state = stateFor(16);
    user.answer(MsgBoxAnswer::OK);
    AnovaTableToExistingWordDocument(state, anovaView(), choose(existing));
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    else
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(user.titles(), (QStringList{QStringLiteral("Program Error"), QStringLiteral("Program Error")}));
    EXPECT_TRUE(user.boxes()[0].prompt.startsWith(QStringLiteral("Could not save to ") + path
                                                  + QStringLiteral(".  Please check whether ") + folder
                                                  + QStringLiteral(" is a valid path name.\r\nError ")));
    // The error names the folder as what cannot be written, for the new
    // document and for the writable one already in it.
    for (const RecordedBox& box : user.boxes())
        EXPECT_TRUE(box.prompt.endsWith(QStringLiteral("The folder ") + folder + QStringLiteral(" cannot be written")))
            << box.prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(fileBytes(existing), before);
    EXPECT_FALSE(WordSessionOpen());
}

TEST_F(WordOutFlow, WordStaysRunningOnlyForVersionsThatKeepDocumentsOpen)
{
    struct Case {
        int version;
        bool running;
    };
    for (const Case& c : {Case{2, true}, Case{6, true}, Case{7, true}, Case{8, false}, Case{16, false}}) {
        SCOPED_TRACE(c.version);
        const QString path = file(QStringLiteral("s%1.docx").arg(c.version));
        WordOutputState state = stateFor(c.version, path);
        AnovaTableToNewWordDocument(state, anovaView(), choose(path));
        EXPECT_EQ(WordSessionOpen(), c.running);
        EXPECT_EQ(word::WordProcess::running() && word::WordProcess::running()->find(path), c.running);
        closeWord();
    }
}

// Without a Word version the program writes through, a Word command says so
// before any name is asked for or any folder made, and writes nothing.
TEST_F(WordOutFlow, WithoutAWordVersionNothingIsAskedOrCreated)
{
    for (const int version : {kNoWord, 1, 3, 4, 5}) {
        SCOPED_TRACE(version);
        const QString inNewFolder = file(QStringLiteral("new%1/report.docx").arg(version + 1));
        WordOutputState state = stateFor(version);
        user.answer(MsgBoxAnswer::OK);
        user.answer(MsgBoxAnswer::OK);
        int dialogs = 0;
        const FileChooser counted = [&](const FileDialogRequest&) {
            ++dialogs;
            return std::optional<QString>(inNewFolder);
        };
        DataGridToNewWordDocument(state, dataGrid(), 0, counted);
        AnovaTableToExistingWordDocument(state, anovaView(), counted);
        ASSERT_EQ(user.boxes().size(), 2);
        for (const RecordedBox& box : user.boxes()) {
            EXPECT_EQ(box.title, QStringLiteral("Word Not Available!"));
            EXPECT_EQ(box.prompt, QStringLiteral("No version of Word for Windows that this program can write "
                                                 "to was found.  Nothing has been written."));
        }
        EXPECT_EQ(dialogs, 0);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(inNewFolder).path()));
        EXPECT_FALSE(WordSessionOpen());
        user.clear();
    }
}

TEST_F(WordOutFlow, ALargeDataGridWrittenToANewDocumentCanBeAppendedTo)
{
    // 600 rows, whose cells repeat the same formatting: the document's text
    // unpacks to more than a megabyte and packs far better than ordinary
    // text does. The table written next goes after the grid.
    TextGrid grid;
    for (int i = 0; i < 600; ++i)
        grid.cells.append({QStringLiteral("A"), QString::number(1 + i % 2), QStringLiteral("B"),
                           QString::number(1 + i % 3), QStringLiteral("3.5")});
    const QString path = file(QStringLiteral("large.docx"));
    WordOutputState state = stateFor(16);
    DataGridToNewWordDocument(state, grid, 0, choose(path));
    ASSERT_GT(unzip({QStringLiteral("-p"), path, QStringLiteral("word/document.xml")}).size(), qsizetype(1) << 20);
    state = stateFor(16);
    AnovaTableToExistingWordDocument(state, anovaView(), choose(path));
    EXPECT_EQ(user.titles(), QStringList());
    const QStringList lines = outline(*reopen(path));
    const qsizetype gridAt =
        lines.indexOf(QRegularExpression(QStringLiteral("^T:A\\|1\\|B\\|1\\|3\\.5/A\\|2\\|B\\|2\\|3\\.5/.*")));
    const qsizetype tableAt = lines.indexOf(QRegularExpression(QStringLiteral("^T:Source\\|df\\|.*")));
    EXPECT_GE(gridAt, 0);
    EXPECT_GT(tableAt, gridAt) << lines.join(QLatin1Char('\n')).right(400).toStdString();
}
