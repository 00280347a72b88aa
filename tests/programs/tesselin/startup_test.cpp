// Start-up, and the start window's layout on the 800 x 600 test screen.

#include "tests/programs/tesselin/tesselintest.h"

#include "common/shell/hiddenhelperwindow.h"
#include "platform/saving/atomicfile.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/updown.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>

using namespace tesselin;

TEST_F(TesselinTest, AnEmptyStoreStartsWithTheDefaults)
{
    start();
    const Shell& shell = program->shell;
    EXPECT_TRUE(shell.system.AppFolder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(shell.system.HelpFilePath, shell.system.AppFolder + QStringLiteral("Tesselin.html"));
    EXPECT_EQ(shell.system.WindowsPlatform, QStringLiteral("NT"));
    EXPECT_EQ(shell.system.WordVersion, 16);
    EXPECT_FLOAT_EQ(shell.layout.LayoutScale, 0.75f);  // 800 pixels wide
    EXPECT_EQ(shell.layout.UIFontName, QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(shell.layout.UIFontSize, 9.75f);
    EXPECT_EQ(shell.preferences.RunMaximizedSetting, QStringLiteral("False"));
    EXPECT_TRUE(shell.preferences.OutlierCheck);
    EXPECT_FALSE(shell.preferences.ShowSmallFs);
    EXPECT_FALSE(shell.preferences.LevelLabelsPreference);
    EXPECT_EQ(shell.recent.RecentFileCount, 0);
    // The helper window is loaded first and never shown; the start window
    // follows it.
    ASSERT_EQ(shell.windows.windows().size(), 2);
    EXPECT_EQ(shell.windows.windows()[0], shell.helperWindow());
    EXPECT_EQ(shell.helperWindow()->windowTitle(), QStringLiteral("Dummy Form"));
    EXPECT_FALSE(shell.helperWindow()->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_TRUE(shell.flags.ExitRequested);
    EXPECT_TRUE(shell.flags.NoDataAccepted);
}

// The start window is designed 8040 twips wide and loads 6528 twips high;
// at LayoutScale 0.75 and 15 twips to the pixel that is 6030 x 4896 twips,
// 402 x 326 pixels. Every control stands at 0.75 of its designed place.
TEST_F(TesselinTest, TheStartWindowIsLaidOutForTheScreen)
{
    start();
    EXPECT_EQ(form->size(), QSize(402, 326));
    EXPECT_EQ(form->pos(), QPoint(199, 137));  // centred: (800 - 402) / 2, (600 - 326) / 2
    // OK is designed at 6480, 3425, 1092 x 612 twips.
    EXPECT_EQ(form->okButton->geometry(), QRect(324, 171, 55, 31));
    // The problem label box at 3000, 120, 4695 x 375.
    EXPECT_EQ(form->problemLabelBox->geometry(), QRect(150, 6, 235, 19));
    EXPECT_DOUBLE_EQ(form->okButton->font().pointSizeF(), 7.3125);  // 0.75 x 9.75
    EXPECT_EQ(form->okButton->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(form->okButton->font().bold());
    EXPECT_EQ(form->countUpDown->height(), form->countBox->height());
}

// Every caption and box takes the interface font in bold at 0.75 of 9.75
// points, the menu bar the plain interface font at 9.75; the spin buttons
// keep the window's own font. Making the controls in those fonts leaves the
// application's font as it was.
TEST_F(TesselinTest, TheStartWindowShowsItsTextsInTheInterfaceFonts)
{
    const QFont applicationFont = QApplication::font();
    start();
    EXPECT_EQ(QApplication::font(), applicationFont);
    const QWidget* controls[] = {form->problemLabelPrompt, form->problemLabelBox, form->countQuestionLabel, form->countBox,
                                 form->hintLabel, form->cyclingNoteLabel, form->answerQuestionLabel, form->answerBox,
                                 form->nameQuestionLabel, form->nameBox, form->okButton, form->confirmationLabel,
                                 form->proceedButton, form->adjustButton, form->StartOverButton};
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 7.3125);
        EXPECT_TRUE(control->font().bold());
    }
    EXPECT_EQ(form->countUpDown->font(), form->font());
    EXPECT_EQ(form->answerUpDown->font(), form->font());
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(form->font().pointSizeF(), 9.75);
    EXPECT_TRUE(form->font().bold());
    const QFont menuFont = form->menuBar()->font();
    EXPECT_EQ(menuFont.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(menuFont.pointSizeF(), 9.75);
    EXPECT_FALSE(menuFont.bold());
}

TEST_F(TesselinTest, DoublingTheWidthKeepsTheProportions)
{
    start();
    ASSERT_FALSE(program->shell.layout.LoadingForm);
    form->resize(804, 326);
    settle();
    EXPECT_DOUBLE_EQ(form->layout().FontFactor, 1.7);  // 0.7 x 2 + 0.3 x 1
    const QRect ok = form->okButton->geometry();
    EXPECT_EQ(ok.left(), 648);   // twice 324
    EXPECT_EQ(ok.width(), 109);  // twice 54.6
    EXPECT_EQ(ok.top(), 171);    // heights unchanged
    EXPECT_EQ(ok.height(), 31);
    EXPECT_DOUBLE_EQ(form->okButton->font().pointSizeF(), 1.7 * 7.3125);
    EXPECT_EQ(form->okButton->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->answerUpDown->height(), form->answerBox->height());
}

TEST_F(TesselinTest, AMaximizedStartWindowUsesArial)
{
    start();
    form->runMaximizedAction->trigger();
    settle();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->okButton->font().family(), QStringLiteral("Arial"));
    form->runMaximizedAction->trigger();
    settle();
    EXPECT_EQ(form->okButton->font().family(), QStringLiteral("MS Sans Serif"));
}

// A file that outgrows the user's file-size limit is a failed write, as on
// a full disk, and the program goes on: the writer removes its temporary
// file and the caller can tell the user.
TEST_F(TesselinTest, AFileOverTheSizeLimitFailsWithoutEndingTheProgram)
{
    std::signal(SIGXFSZ, SIG_DFL);  // as a new process starts
    start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.dat"));
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int number = 0;
    try {
        WriteFileAtomically(path, QByteArray(8192, '7'));
    } catch (const BasicError& error) {
        number = error.number();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(number, BasicError::DiskFull);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
