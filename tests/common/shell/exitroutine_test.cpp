/*
 * Checks the two ways a problem ends: ResetProblem, which clears windows and state for a new
 * problem and leaves the helper window, and ExitProgram, which also ends the program unless the
 * user cancels. Each test sets ExitRequested to match the routine before calling it. Windows are
 * deleted through deferred events, so a test that looks at the unload log calls deliverUnloads()
 * first. Questions to the user are answered in advance through the scripted prompter, and
 * TestShellProgram's hooks stand in for the program's own part.
 */
#include "common/shell/exitroutine.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"
#include "platform/wordstandin.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

ProgramProfile testProfile()
{
    ProgramProfile p;
    p.programName = QStringLiteral("Testprog");
    p.settingsApplication = QStringLiteral("Testprog_Setup");
    p.helpFileName = QStringLiteral("Testprog.html");
    p.maxScores = 16352;
    return p;
}

// A window that notes when it is unloaded.
class NotingWindow : public QWidget {
public:
    NotingWindow(const QString& name, QStringList& log) : name_(name), log_(log) {}
    ~NotingWindow() override { log_ << name_; }

private:
    QString name_;
    // A reference to the fixture's list, which must outlive the window.
    QStringList& log_;
};

class ExitTest : public ::testing::Test {
protected:
    ExitTest()
    {
        shell.loadHelperWindow();
        // Loaded after the helper window, in this order; the unload test expects the reverse.
        for (const char* name : {"first", "second", "third"}) {
            auto* w = new NotingWindow(QLatin1String(name), unloaded);
            shell.windows.loaded(w);
        }
    }
    // Windows still waiting for deletion write to the log, so they are deleted here, before the
    // members go.
    ~ExitTest() override { deliverUnloads(); }
    // No event loop runs in these tests, so deferred deletions happen only when sent by hand; the
    // null receiver means those of all objects.
    void deliverUnloads() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The save question as the data entry windows ask it: Yes / No / Cancel,
    // Cancel marking the exit cancelled.
    void installSaveQuestion()
    {
        shell.flags.NoDataAccepted = false;
        program.saveQuestion = [this] {
            ++saveQuestions;
            const int answer = prompter().MsgBox(QStringLiteral("Save?"), MsgBoxStyle::YesNoCancel,
                                                 QStringLiteral("Exit"));
            // No counts as answered just as Yes does; only Cancel stops the exit.
            if (answer == MsgBoxAnswer::Cancel)
                shell.flags.ExitCancelled = true;
            else
                shell.flags.SavePromptAnswered = true;
        };
    }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    // Declared before shell, and so destroyed after it, because the windows log into it.
    QStringList unloaded;
    bool ended = false;
    TestShellProgram program{&ended};
    Shell shell{testProfile(), program};
    int saveQuestions = 0;
};

}  // namespace

TEST_F(ExitTest, ANewProblemUnloadsEveryWindowButTheHelperLastFirst)
{
    shell.flags.ExitRequested = false;
    shell.helperWindow()->printerDialog.FileName = QStringLiteral("/d/old.dat");
    ResetProblem(shell);
    deliverUnloads();
    EXPECT_EQ(unloaded, (QStringList{QStringLiteral("third"), QStringLiteral("second"),
                                     QStringLiteral("first")}));
    EXPECT_EQ(shell.windows.windows(), QList<QWidget*>{shell.helperWindow()});
    EXPECT_EQ(shell.helperWindow()->printerDialog.FileName, QString());
    EXPECT_FALSE(ended);
}

// Every field starts with a value other than the one expected afterwards, so a field the reset
// skips makes its check fail.
TEST_F(ExitTest, TheResetClearsTheProblemsState)
{
    shell.flags.ExitRequested = false;
    shell.flags.DataFromFile = true;
    shell.flags.DataFilePath = QStringLiteral("/d/a.dat");
    shell.flags.SavedFilePath = QStringLiteral("/d/b.dat");
    shell.flags.DataChanged = true;
    shell.flags.SavePromptAnswered = true;
    shell.flags.GridNeedsReload = true;
    shell.flags.RecentFileIndex = 3;
    shell.flags.OpenedFromRecent = true;
    shell.results.NextButtonCaption = QStringLiteral("&Next Subject");
    // The flag and its text disagree on purpose: the text starts as "True" and has to come out as
    // "False", in line with the flag.
    shell.preferences.OutlierCheck = false;
    shell.preferences.OutlierCheckSetting = QStringLiteral("True");
    bool programPart = false;
    // The program's own share of the reset, expected to run within ResetProblem.
    program.reset = [&] { programPart = true; };
    ResetProblem(shell);
    EXPECT_FALSE(shell.flags.DataFromFile);
    EXPECT_EQ(shell.flags.DataFilePath, QString());
    EXPECT_EQ(shell.flags.SavedFilePath, QString());
    EXPECT_FALSE(shell.flags.DataChanged);
    EXPECT_FALSE(shell.flags.SavePromptAnswered);
    EXPECT_FALSE(shell.flags.GridNeedsReload);
    EXPECT_EQ(shell.flags.RecentFileIndex, 0);
    EXPECT_FALSE(shell.flags.OpenedFromRecent);
    EXPECT_EQ(shell.results.NextButtonCaption, QStringLiteral("&New Problem"));
    EXPECT_EQ(shell.preferences.OutlierCheckSetting, QStringLiteral("False"));
    EXPECT_TRUE(programPart);
}

TEST_F(ExitTest, ExitUnloadsEverythingAndEndsTheProgram)
{
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
    deliverUnloads();
    EXPECT_TRUE(shell.windows.windows().isEmpty());
    EXPECT_EQ(shell.helperWindow(), nullptr);
    EXPECT_TRUE(ended);
    // No save question is installed and no Word document is set, so the exit has nothing to ask.
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(ExitTest, CancelAtTheSaveQuestionKeepsTheProgramRunning)
{
    installSaveQuestion();
    prompts.answer(MsgBoxAnswer::Cancel);
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
    EXPECT_FALSE(ended);
    // The helper window and the three noting windows: a cancelled exit unloads none of them.
    EXPECT_EQ(shell.windows.windows().size(), 4);
    // The mark set by the Cancel answer is taken back by the exit routine, so it does not linger
    // into the next attempt.
    EXPECT_FALSE(shell.flags.ExitCancelled);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Exit")});
}

// Answering No sets SavePromptAnswered, and ResetProblem clears it again. Were it left set, the
// second problem's data could be dropped without a question. The count of 2 is one question from
// the direct call and one from ExitProgram.
TEST_F(ExitTest, EveryProblemWithUnsavedDataIsAskedAboutAgain)
{
    installSaveQuestion();
    prompts.answer(MsgBoxAnswer::No);  // at a restart: throw the data away
    shell.flags.ExitRequested = false;
    shell.program().PromptSaveChanges();
    ResetProblem(shell);
    // The next problem gets data again; the exit must ask once more.
    prompts.answer(MsgBoxAnswer::Cancel);
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
    EXPECT_EQ(saveQuestions, 2);
    EXPECT_FALSE(ended);
}

// The offer needs all three conditions: a version up to 7, a document name and an open session.
// The last two cases take version 6, which is asked otherwise, and remove one condition each.
TEST_F(ExitTest, WordIsOfferedToCloseOnlyForItsOlderVersionsWithADocumentOpen)
{
    struct Case {
        int version;
        bool document;
        bool session;
        bool asked;
    };
    const Case cases[] = {
        {6, true, true, true},   {7, true, true, true},   {2, true, true, true},
        {8, true, true, false},  {16, true, true, false}, {6, false, true, false},
        {6, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A prompter, program and shell for each case, so the boxes counted are that case's alone
        // and no state carries over.
        ScriptedPrompter local;
        TestShellProgram quiet;
        Shell s(testProfile(), quiet);
        s.loadHelperWindow();
        s.system.WordVersion = c.version;
        s.system.WordDocument = c.document ? QStringLiteral("/docs/results.docx") : QString();
        setWordSessionOpen(c.session);
        // Queued only where a box is expected.
        if (c.asked)
            local.answer(MsgBoxAnswer::Yes);
        s.flags.ExitRequested = true;
        ExitProgram(s);
        // Stops here on a wrong count, since the checks below read the first box.
        ASSERT_EQ(local.boxes().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(local.boxes()[0].title, QStringLiteral("Close Word for Windows?"));
            EXPECT_EQ(local.boxes()[0].prompt,
                      QStringLiteral("The current Winword document, /docs/results.docx, contains "
                                     "information saved by Testprog.  Do you want to close "
                                     "Winword now?"));
            EXPECT_FALSE(WordSessionOpen());  // Yes closed it
        }
        // The session mark is kept outside the shell, and cases that are not asked may leave it
        // set, so it is cleared before the next one.
        setWordSessionOpen(false);
    }
}

TEST_F(ExitTest, TheDecimalSeparatorOfTheStartIsGivenBack)
{
    shell.system.InitialDecimalSeparator = QStringLiteral(".");
    // Differs from the start value, so the point found afterwards can only have been put back by
    // the exit.
    setDecimalSeparator(QLatin1Char(','));
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
    EXPECT_EQ(decimalSeparator(), QLatin1Char('.'));
}

// With an empty start value there is nothing to give back, and the separator in force has to stay.
TEST_F(ExitTest, AnUnknownStartSeparatorIsNotForced)
{
    shell.system.InitialDecimalSeparator.clear();
    setDecimalSeparator(QLatin1Char(','));
    shell.flags.ExitRequested = true;
    ExitProgram(shell);
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    // The separator outlives the fixture, so the point is set again for the tests that follow.
    setDecimalSeparator(QLatin1Char('.'));
}
