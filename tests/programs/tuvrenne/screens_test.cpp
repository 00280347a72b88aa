// Tuvrenne's window on the screens researchers use, from 640 to 1920
// pixels wide: every caption, the size box and the square's cells show
// their texts whole.

#include "tests/programs/tuvrenne/tuvrennetest.h"

#include "tests/support/cuttexts.h"
#include "tests/support/screensizes.h"
#include "tests/support/qstringprint.h"
#include "tests/support/smallprogramscreens.h"

#include <QLabel>

using namespace tuvrenne;

TEST_F(TuvrenneTest, EveryTextShowsWholeOnEveryScreen)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        startOnScreen(screen);
        ASSERT_NE(form, nullptr);
        QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << "at start: " << cut.join(" | ").toStdString();
        typeSize("12");
        clickSquare();
        clickSquare();
        cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << "randomized: " << cut.join(" | ").toStdString();
        restart();
    }
}

// Six digits typed: the box keeps the four it shows whole, and the square
// command refuses them as above the largest square.
TEST_F(TuvrenneTest, TheSizeBoxShowsWholeWhatItHolds)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        startOnScreen(screen);
        ASSERT_NE(form, nullptr);
        typeSize("999999");
        EXPECT_EQ(form->sizeBox->text(), "9999");
        const QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
        prompts.answer(MsgBoxAnswer::OK);
        form->squareButton->click();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].prompt, "The maximum size of the square is 50 rows and columns.");
        EXPECT_EQ(form->sizeBox->text(), "3");
        restart();
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the size question, then the square the first answer randomizes.
TEST_F(TuvrenneTest, ScreenSizesShowTheWindowWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    startSeeded();
    ExpectWholeOpenedAndMaximized(form, "the size question");
    typeSize("12");
    clickSquare();
    ExpectWholeOpenedAndMaximized(form, "the square");
}
