// The design window on the screens researchers use: at the end of a road
// a user takes through its questions, the window comes back from a
// maximize and restore exactly as it opened.

#include "tests/programs/tesselin/designtest.h"

#include "tests/support/screensizes.h"

#include <QRadioButton>

using namespace tesselin;

class DesignScreensTest : public DesignTest {
protected:
    // A 3 x 3 x 2 design whose first factor is the Subjects factor, with no
    // replicates, opened from "Anova Design..." of the grid: the structure
    // question ("Design is:") stands in the analyses' frame without its
    // caption. "Fully crossed" is answered.
    void answerFullyCrossed()
    {
        enterProblem(QStringLiteral("Pilot"), {3, 3, 2}, {"A", "B", "C"}, counting(18));
        designWindow->Designate[0]->click();
        designWindow->Designate[6]->click();
        designWindow->Structype[0]->click();
        ASSERT_TRUE(designWindow->Structype[1]->isVisible());
    }
};

// A tester found "Nested" two pixels lower than it opened after a
// maximize and restore at 640 x 480.
TEST_F(DesignScreensTest, ScreenSizesRestoreTheStructureQuestionAsItOpened)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    answerFullyCrossed();
    ExpectRestoredAsOpened(designWindow, "fully crossed");
}

// The multiplicative model and its test of the residual: the road to the
// coefficients' basis.
TEST_F(DesignScreensTest, ScreenSizesRestoreTheCoefficientsBasisAsItOpened)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    answerFullyCrossed();
    designWindow->Model[1]->click();
    designWindow->Residual[0]->click();
    ASSERT_TRUE(designWindow->Geomeans->isVisible());
    ExpectRestoredAsOpened(designWindow, "fully crossed, the coefficients' basis");
}
