// Orvandel's windows on the screens researchers use, from 640 to 1920
// pixels wide: the input window with both options and the protection
// panel open, and the table with a further level and a further number of
// tests, show every text whole, the table's numbers clear of the grid
// lines.

#include "tests/programs/orvandel/orvandeltest.h"

#include "tests/support/cuttexts.h"
#include "tests/support/screensizes.h"
#include "tests/support/smallprogramscreens.h"

#include <QLabel>

using namespace orvandel;

// The user's table: a level of .025 and 40 tests; its headings and each
// level's column show whole on every screen.
TEST_F(OrvandelTest, TheTableWithBothOptionsShowsWholeOnEveryScreen)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        askExtraLevel(".025");
        askSpecificTests("40");
        ProbabilityTableWindow* table = display();
        ASSERT_NE(table, nullptr);
        const FlexGrid* grid = table->probabilityGrid;
        ASSERT_EQ(grid->Rows(), 34);
        EXPECT_EQ(gridRow(grid, 0), (QStringList{"Number of tests", "Sig. Level", " .05", " .01", " .025"}));
        const QStringList cut = CutTexts(*table);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
        // Each level's numbers stand centred, at least a blank's width clear
        // of the grid lines on either side.
        const QFontMetrics metrics(grid->font());
        const double twips = grid->twipsPerPixelX();
        for (int c = 2; c <= 4; ++c) {
            EXPECT_EQ(grid->ColAlignment(c), FlexAlign::CenterCenter) << "column " << c;
            const double room = grid->ColWidth(c) / twips - metrics.horizontalAdvance(grid->TextMatrix(1, c));
            EXPECT_GE(room, 2 * metrics.horizontalAdvance(QLatin1Char(' '))) << "column " << c;
        }
        restart();
    }
}

// The input window loaded anew by the table's Restart, on the same screen:
// its captions, both option boxes and the protection panel with its answer.
TEST_F(OrvandelTest, TheInputWindowShowsWholeOnEveryScreen)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        ProbabilityTableWindow* table = display();
        ASSERT_NE(table, nullptr);
        click(table->restartButton);
        Settle();
        ASSERT_NE(program->startWindow, nullptr);
        form = program->startWindow;
        askExtraLevel(".025");
        askSpecificTests("40");
        click(form->protectionLevelButton);
        type(form->overallProbabilityBox, ".05");
        type(form->protectionTestsBox, "10");
        click(form->protectionButton);
        EXPECT_EQ(form->perTestLevelLabel->text(), "Alpha = .005");
        const QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
        restart();
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the input window, then the table its answers display.
TEST_F(OrvandelTest, ScreenSizesShowBothWindowsWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectWholeOpenedAndMaximized(form, "the input window");
    askExtraLevel(".025");
    askSpecificTests("40");
    ExpectWholeOpenedAndMaximized(display(), "the table");
}
