// Glaswick's window on the screens researchers use, from 640 to 1920
// pixels wide: its questions, the counts in their boxes and a table of a
// hundred orderings show every text whole.

#include "tests/programs/glaswick/glaswicktest.h"

#include "tests/support/cuttexts.h"
#include "tests/support/screensizes.h"
#include "tests/support/smallprogramscreens.h"

using namespace glaswick;

TEST_F(GlaswickTest, EveryTextShowsWholeOnEveryScreen)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        startSeeded();
        form = ReloadStartWindowFor(*program, screen);
        ASSERT_NE(form, nullptr);
        QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << "at start: " << cut.join(" | ").toStdString();
        display(20, 100);
        ASSERT_TRUE(form->permutationGrid->isVisible());
        cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << "with the table: " << cut.join(" | ").toStdString();
        restart();
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the questions, then the table the first answers display.
TEST_F(GlaswickTest, ScreenSizesShowTheWindowWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    startSeeded();
    ExpectWholeOpenedAndMaximized(form, "the questions");
    display(20, 100);
    ExpectWholeOpenedAndMaximized(form, "the table");
}
