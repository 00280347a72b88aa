/*
 * Checks the file, font and printer dialogs without a user, and beside them the documents folder,
 * the filter translation and the help button. Most tests queue answers in a ScriptedPrompter, call
 * a Show method, then compare the dialog's fields and the boxes the prompter recorded. The
 * prompter is never handed to the dialog, so it has to exist before a Show method is called.
 * Answers are used up in the order they were queued.
 */
#include "platform/commondialog.h"

#include "platform/basicerror.h"
#include "platform/guiprompter.h"
#include "platform/helpwindow.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

TEST(CommonDialog, ACancelWithCancelErrorRaisesError32755)
{
    ScriptedPrompter prompts;
    prompts.answerFile(std::nullopt);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Save File As");
    try {
        dialog.ShowSave();
        // Reached only when ShowSave returns normally. FAIL leaves the test at once, so the checks
        // below run only after the error was caught.
        FAIL() << "no error raised";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.number(), 32755);
    }
    // Stops the test here if no box was recorded, since the next lines index the first one.
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].kind, RecordedBox::SaveFile);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Save File As"));
}

// The font dialog starts from the font given and hands back the one
// chosen; a cancel raises 32755 and leaves the font as it was.
TEST(CommonDialog, TheFontDialogReturnsTheChosenFontAndACancelKeepsTheOldOne)
{
    ScriptedPrompter prompts;
    // The first ShowFont gets this font, the second gets the cancel queued after it.
    prompts.answerFont(ChosenFont{QStringLiteral("DejaVu Serif"), 12, false, true});
    prompts.answerFont(std::nullopt);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Select Font:");
    dialog.FontName = QStringLiteral("Arial");
    dialog.FontSize = 10;
    // Bold starts true and italic keeps its default, the reverse of the queued answer, so both
    // flags have to change for the checks below to pass.
    dialog.FontBold = true;
    dialog.ShowFont();
    ASSERT_EQ(prompts.fontRequests().size(), 1);
    EXPECT_EQ(prompts.fontRequests()[0].name, QStringLiteral("Arial"));
    EXPECT_EQ(prompts.fontRequests()[0].size, 10.0);
    EXPECT_TRUE(prompts.fontRequests()[0].bold);
    EXPECT_FALSE(prompts.fontRequests()[0].italic);
    EXPECT_EQ(dialog.FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dialog.FontSize, 12.0);
    EXPECT_FALSE(dialog.FontBold);
    EXPECT_TRUE(dialog.FontItalic);
    try {
        dialog.ShowFont();
        FAIL() << "no error raised";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.number(), 32755);
    }
    // The font from the first call must survive, not the Arial set at the start: a cancel undoes
    // nothing that an earlier choice stored.
    EXPECT_EQ(dialog.FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(prompts.boxes().last().kind, RecordedBox::Font);
}

// With CancelError left at its default, a cancel is silent: ShowOpen returns normally and the
// caller sees only an unchanged FileName.
TEST(CommonDialog, ACancelWithoutCancelErrorKeepsTheFileName)
{
    ScriptedPrompter prompts;
    prompts.answerFile(std::nullopt);
    CommonDialog dialog;
    dialog.FileName = QStringLiteral("/data/old.dat");
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, QStringLiteral("/data/old.dat"));
}

TEST(CommonDialog, TheChosenNameIsProposedByTheNextDialog)
{
    ScriptedPrompter prompts;
    prompts.answerFile(QStringLiteral("/data/exp1.dat"));
    prompts.answerFile(QStringLiteral("/data/exp2.dat"));
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Data Files (*.dat)|*.dat");
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, QStringLiteral("/data/exp1.dat"));
    // FileName still holds the name chosen by ShowOpen, and that is what the second box must offer
    // as its initial name.
    dialog.ShowSave();
    EXPECT_EQ(prompts.boxes()[1].initial, QStringLiteral("/data/exp1.dat"));
    EXPECT_EQ(prompts.boxes()[1].filter, QStringLiteral("Data Files (*.dat)|*.dat"));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/data/exp2.dat"));
}

// Only a dot in the last part of the path counts as an extension. "/data/study.v2" therefore stays
// as typed, while "/data.2024/studyA" gets ".dat" because its dot belongs to the folder.
TEST(CommonDialog, ASavedNameWithoutExtensionGetsTheDefaultOne)
{
    struct Case {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"/data/studyA", "/data/studyA.dat"},
        {"/data/studyA.dat", "/data/studyA.dat"},
        {"/data/study.v2", "/data/study.v2"},
        {"/data.2024/studyA", "/data.2024/studyA.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh prompter for each case keeps answers and recorded boxes from carrying over.
        ScriptedPrompter prompts;
        prompts.answerFile(QString::fromLatin1(c.typed));
        CommonDialog dialog;
        dialog.DefaultExt = QStringLiteral("dat");
        dialog.ShowSave();
        EXPECT_EQ(dialog.FileName, QString::fromLatin1(c.saved));
    }
}

TEST(CommonDialog, TheNextDialogOpensInTheFolderChosenLast)
{
    ScriptedPrompter prompts;
    prompts.answerFile(QStringLiteral("/data/exp/exp1.dat"));
    prompts.answerFile(std::nullopt);
    CommonDialog dialog;
    dialog.InitDir = QStringLiteral("/start");
    dialog.ShowOpen();
    // With the name emptied, the folder expected below cannot come from FileName; the dialog has
    // to remember it from the last choice. It also takes precedence over InitDir, which still says
    // "/start".
    dialog.FileName.clear();
    dialog.ShowSave();
    EXPECT_EQ(prompts.boxes()[0].directory, QStringLiteral("/start"));
    EXPECT_EQ(prompts.boxes()[1].directory, QStringLiteral("/data/exp"));
    EXPECT_EQ(prompts.boxes()[1].initial, QString());
}

// Runs against a temporary home, so the result does not depend on the account that runs the test.
// The folder is asked for twice, before and after "Documents" is created.
TEST(DocumentsFolder, IsTheUsersDocumentsFolderOrElseHome)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The configuration folder moves too, because a user-dirs.dirs file in the real one could name
    // another documents folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString withoutDocuments = DocumentsFolder();
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = DocumentsFolder();
    // Both answers are already stored, so the environment can go back before they are compared.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // Comparing as QDir rather than as text lets two spellings of the same folder match.
    EXPECT_EQ(QDir(withoutDocuments), QDir(home.path()));
    EXPECT_EQ(QDir(withDocuments), QDir(home.filePath(QStringLiteral("Documents"))));
}

TEST(CommonDialog, PrinterDialogReportsCancelAsError)
{
    ScriptedPrompter prompts;
    // True stands for a confirmed dialog and false for a cancelled one, matching the two
    // ShowPrinter calls below in that order.
    prompts.answerPrinter(true);
    prompts.answerPrinter(false);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.Flags = PrinterDialogFlags::PrintSetup;
    EXPECT_NO_THROW(dialog.ShowPrinter());
    EXPECT_THROW(dialog.ShowPrinter(), BasicError);
    EXPECT_EQ(prompts.boxes()[0].kind, RecordedBox::Printer);
    // The flags set on the dialog must reach the prompter unchanged; PrintSetup is 64.
    EXPECT_EQ(prompts.boxes()[0].flags, 64);
}

TEST(CommonDialog, ADialogNoOneAnswersFailsTheTest)
{
    ScriptedPrompter prompts;
    CommonDialog dialog;
    // CancelError is not set, so the exception cannot be a cancel: it comes from the prompter
    // having no answer queued.
    EXPECT_THROW(dialog.ShowOpen(), UnexpectedPrompt);
}

TEST(QtFileFilter, TranslatesDescriptionPatternPairs)
{
    // "*.*" becomes "*", since Qt would otherwise match only names that contain a dot. A
    // description that already shows its patterns in brackets does not get them twice.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*")),
              QStringLiteral("Data Files (*.dat);;All Files (*)"));
    // Here the description has no brackets, so the patterns are added, separated by blanks instead
    // of semicolons.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Text|*.txt;*.csv")),
              QStringLiteral("Text (*.txt *.csv)"));
}

TEST(CommonDialog, TheHelpButtonShowsTheDialogsTopic)
{
    QTemporaryDir dir;
    const QString helpFile = dir.filePath(QStringLiteral("Help.html"));
    QFile file(helpFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The anchor's number has to match the helpContext of 70 given below, as the window is
    // expected to land on "topic-70".
    file.write("<html><body><p><a name=\"topic-70\"></a>Saving data.</p></body></html>");
    file.close();
    struct Case {
        int flags;
        QString helpFile;
        bool hasHelp;
    };
    // 2070 and 2054 differ only by 16. The button is expected only when that bit is set and a help
    // file is named; the other two cases each lack one of these.
    for (const Case& c : {Case{2070, helpFile, true}, Case{2054, helpFile, false}, Case{2070, {}, false}}) {
        SCOPED_TRACE(c.flags);
        QFileDialog dialog;
        FileDialogRequest request;
        request.flags = c.flags;
        request.helpFile = c.helpFile;
        request.helpContext = 70;
        AddFileDialogHelp(dialog, request);
        QPushButton* help = nullptr;
        // A dialog without a button box leaves help null, which counts as having no help button.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            help = buttons->button(QDialogButtonBox::Help);
        // An assertion, so that a missing button ends the test before click is called on a null
        // pointer.
        ASSERT_EQ(help != nullptr, c.hasHelp);
        if (!help)
            continue;
        help->click();
        ASSERT_NE(currentHelpWindow(), nullptr);
        EXPECT_EQ(currentHelpWindow()->currentAnchor(), QStringLiteral("topic-70"));
        // The help window is reached through a global function and outlives this dialog, so it is
        // told to quit before the next case or test.
        WinHelp(nullptr, helpFile, HelpCommand::HELP_QUIT);
    }
}
