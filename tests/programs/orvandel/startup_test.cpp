// The small programs' start-up through Orvandel's own Main: the program's
// settings and help file named after it, the one preference it keeps (only
// the exact text "True" runs maximized), the preference switched from the
// menu, and the end of the run, which leaves no window loaded.

#include "tests/programs/orvandel/orvandeltest.h"

#include "common/shell/aboutbox.h"
#include "common/shell/hiddenhelperwindow.h"
#include "platform/settingsstore.h"
#include "tests/support/filebytes.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>

using namespace orvandel;

TEST_F(OrvandelTest, StartUpNamesTheSettingsAndHelpAfterTheProgram)
{
    start();
    const Shell& shell = program->shell;
    EXPECT_EQ(shell.profile.settingsApplication, "Orvandel_Setup");
    EXPECT_EQ(shell.system.HelpFilePath, QCoreApplication::applicationDirPath() + "/Orvandel.html");
    EXPECT_EQ(shell.system.WindowsPlatform, "NT");
    // The offscreen screen of the tests is 800 pixels wide.
    EXPECT_FLOAT_EQ(shell.layout.LayoutScale, 0.75f);
    EXPECT_EQ(shell.layout.UIFontName, "MS Sans Serif");
    ASSERT_FALSE(shell.windows.windows().isEmpty());
    EXPECT_NE(qobject_cast<HiddenHelperWindow*>(shell.windows.windows().first()), nullptr)
        << "the hidden helper window is loaded first";
}

TEST_F(OrvandelTest, OnlyTheExactTextTrueRunsMaximized)
{
    const struct {
        const char* stored;
        bool maximized;
    } cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"False", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setValue("Run_Maximized", c.stored);
        ProbabilityInputWindow* w = start();
        EXPECT_EQ(w->isMaximized(), c.maximized);
        EXPECT_EQ(w->maxItem->isChecked(), c.maximized);
        restart();
    }
}

TEST_F(OrvandelTest, RunMaximizedIsSwitchedAndStoredFromTheMenu)
{
    ProbabilityInputWindow* w = start();
    w->maxItem->trigger();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(store().value("Run_Maximized"), "True");
    // The table window opens maximized too.
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isMaximized());
    restart();
    w = start();
    EXPECT_TRUE(w->maxItem->isChecked());
    w->maxItem->trigger();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(store().value("Run_Maximized"), "False");
}

TEST_F(OrvandelTest, ExitUnloadsEveryWindowAndEndsTheRun)
{
    ProbabilityInputWindow* w = start();
    w->aboutItem->trigger();
    Settle();
    AboutBox* about = program->shell.windows.find<AboutBox>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Orvandel");
    EXPECT_EQ(about->versionLabel->text(), "Version 2.3");
    about->okButton->click();
    w->exitItem->trigger();
    Settle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(program->shell.windows.windows().isEmpty());
}

// Alt+F4 ends the program from the input window as Exit does.
TEST_F(OrvandelTest, AltF4EndsTheRun)
{
    ProbabilityInputWindow* w = start();
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::sendEvent(w->displayTableButton, &altF4);
    Settle();
    EXPECT_TRUE(ended);
}

// Resized, every control keeps its share of the window and the dividing
// line stays between Display table and the protection level's button.
TEST_F(OrvandelTest, TheInputWindowFollowsItsSize)
{
    ProbabilityInputWindow* w = start();
    click(w->protectionLevelButton);
    const QSize loaded = w->centralWidget()->size();
    const QRect button = w->displayTableButton->geometry();
    w->resize(w->size() * 3 / 2);
    Settle();
    const QSize grown = w->centralWidget()->size();
    const QRect moved = w->displayTableButton->geometry();
    EXPECT_NEAR(double(moved.left()) / grown.width(), double(button.left()) / loaded.width(), 0.01);
    EXPECT_NEAR(double(moved.width()) / grown.width(), double(button.width()) / loaded.width(), 0.01);
    EXPECT_NEAR(double(moved.top()) / grown.height(), double(button.top()) / loaded.height(), 0.01);
    const int line = w->dividerLine->geometry().center().y();
    EXPECT_GT(line, moved.bottom());
    EXPECT_LT(line, w->protectionButton->y());
    EXPECT_EQ(w->dividerLine->width(), grown.width());
    EXPECT_EQ(w->explanationLabel->font().family(), QFont("MS Sans Serif").family());
    EXPECT_TRUE(w->explanationLabel->font().bold());
}

// A settings file the store cannot read (here one past its bound) is
// reported once as the program starts, as in every program of the suite;
// the program runs on its defaults and leaves the file as it was.
TEST_F(OrvandelTest, AnUnreadableSettingsFileIsReportedOnceAndLeftAlone)
{
    const QString path = sandbox.filePath(QStringLiteral("Orvandel_Setup.ini"));
    writeBytes(path, "[Settings]\nRun_Maximized=True\n");
    ASSERT_TRUE(QFile::resize(path, kLargestSettingsFile + 1));
    prompts.answer(MsgBoxAnswer::OK);
    ProbabilityInputWindow* w = start();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Settings Not Read!")});
    EXPECT_TRUE(messageBoxes().first().prompt.contains(path));
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(QFileInfo(path).size(), kLargestSettingsFile + 1);
}
