// Hollendt's window on the screens researchers use, from 640 to 1920
// pixels wide, at each step of a test: the questions, both frames with
// their options, the entry fields of F ratios and of R-squared values, and
// the result text show every text whole.

#include "tests/programs/hollendt/hollendttest.h"

#include "tests/support/cuttexts.h"
#include "tests/support/screensizes.h"
#include "tests/support/smallprogramscreens.h"

using namespace hollendt;

class HollendtScreensTest : public HollendtTest {
protected:
    // The window loaded anew as on a screen of `screen` pixels.
    void startOnScreen(QSize screen)
    {
        start();
        form = ReloadStartWindowFor(*program, screen);
    }
    void expectWhole(const char* step)
    {
        const QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << step << ": " << cut.join(" | ").toStdString();
    }
    // The test carried out on the values accepted, and its result.
    void expectResultWhole()
    {
        form->testButton->click();
        Settle();
        EXPECT_TRUE(form->resultsText->isVisible());
        expectWhole("the result");
    }
};

// "Repeated- measures" among them, once F-Ratios is chosen.
TEST_F(HollendtScreensTest, FRatiosShowWholeOnEveryScreen)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        startOnScreen(screen);
        ASSERT_NE(form, nullptr);
        expectWhole("the first question");
        form->fRatiosOption->click();
        expectWhole("the design question");
        form->repeatedOption->click();
        typeInto(form->largerBox, "123456.5");
        typeInto(form->smallerBox, "2.5");
        typeInto(form->numeratorBox, "3");
        typeInto(form->denominatorBox, "1000");
        expectWhole("the F ratios");
        form->okButton->click();
        expectResultWhole();
        restart();
    }
}

TEST_F(HollendtScreensTest, RSquaredValuesShowWholeOnEveryScreen)
{
    for (const QSize screen : kTestedScreens) {
        SCOPED_TRACE(screen.width());
        startOnScreen(screen);
        ASSERT_NE(form, nullptr);
        form->multipleROption->click();
        typeInto(form->largerBox, ".65");
        typeInto(form->numeratorBox, "3");
        typeInto(form->denominatorBox, "1000");
        expectWhole("the larger R-squared");
        form->okButton->click();
        typeInto(form->largerBox, ".45");
        typeInto(form->numeratorBox, "5");
        typeInto(form->denominatorBox, "120");
        expectWhole("the smaller R-squared");
        form->okButton->click();
        expectResultWhole();
        restart();
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the first question with its frame of options, and the entry of F ratios
// after the first answers.
TEST_F(HollendtTest, ScreenSizesShowTheQuestionsWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectWholeOpenedAndMaximized(form, "the first question");
    form->fRatiosOption->click();
    form->independentOption->click();
    ExpectWholeOpenedAndMaximized(form, "the F ratios");
}

// On a screen of each size the screen tests run on, the options of the
// first question's frame, and of the design's frame the F ratios add,
// stand clear of their frames' lines, opened, maximized and restored. A
// tester found "Multiple R's" on the foot of "Test a pair of:" at 640 x 480
// and a pixel above it at 1920 x 1080 maximized.
TEST_F(HollendtTest, ScreenSizesKeepTheOptionsClearOfTheirFrameLines)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    const std::vector<FramesStep> steps = {
        {"the first question", nullptr, {form->pairTypeFrame}},
        {"the design question", form->fRatiosOption, {form->pairTypeFrame, form->designFrame}},
    };
    ExpectOptionsClearOfFrameLinesAlong(form, steps);
}

// On a screen of each size the screen tests run on, the result of a test
// of two F ratios comes back from a maximize and restore printed again, as
// every resize prints it: its 13 lines, one empty line fewer before the
// critical values than the test printed, the window as a resize to its
// size shows it.
TEST_F(HollendtTest, ScreenSizesRestoreTheResultPrintedAgain)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    ASSERT_TRUE(form->resultsText->isVisible());
    ExpectRestoredAsOpened(form, "the result");
}

// On a screen of each size the screen tests run on, after a test, a second
// maximize shows the window as the first did: the result label stands at
// its place whatever it showed before the resize, the test's 14 lines
// before the first maximize or a resize's 13 before the second.
TEST_F(HollendtTest, ScreenSizesMaximizeTheResultAlikeEachTime)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    Settle();
    ASSERT_TRUE(form->resultsText->isVisible());
    const QSize opened = form->size();
    const auto maximize = [this] {
        form->showMaximized();
        (void)QTest::qWaitFor([this] { return form->isMaximized(); }, 5000);
        screensizes::settle();
        screensizes::settle();
        return windowgrabs::grabWindow(*form);
    };
    const windowgrabs::WindowGrab first = maximize();
    const QRect firstPlace = form->resultsText->geometry();
    form->showNormal();
    (void)QTest::qWaitFor([&] { return !form->isMaximized() && form->size() == opened; }, 5000);
    screensizes::settle();
    const windowgrabs::WindowGrab second = maximize();
    const QRect secondPlace = form->resultsText->geometry();
    EXPECT_EQ(secondPlace, firstPlace) << "the result label";
    EXPECT_EQ(windowgrabs::differenceBetween(*form, first, second, "the first maximize"), "");
}

// On a screen of each size the screen tests run on, a test carried out in
// the maximized window shows its result whole: the test prints one line
// more than a resize does, for which the result's place may lack room (at
// 1920 x 1080 the last line lost its foot).
TEST_F(HollendtTest, ScreenSizesShowTheResultOfATestInTheMaximizedWindowWhole)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    form->showMaximized();
    (void)QTest::qWaitFor([this] { return form->isMaximized(); }, 5000);
    screensizes::settle();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    screensizes::settle();
    ASSERT_EQ(shownLines().size(), 14);
    screensizes::expectWhole(*form, "the test's result, maximized");
}
