// The small programs' start-up through Orvandel's own Main: the program's
// settings and help file named after it, the one preference it keeps (only
// the exact text "True" runs maximized), the preference switched from the
// menu, and the end of the run, which leaves no window loaded.

#include "tests/programs/orvandel/orvandeltest.h"

#include "common/shell/aboutbox.h"
#include "common/shell/hiddenhelperwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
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
