// Hollendt's window on the screens researchers use, from 640 to 1920
// pixels wide, at each step of a test: the questions, both frames with
// their options, the entry fields of F ratios and of R-squared values, and
// the result text show every text whole.

#include "tests/programs/hollendt/hollendttest.h"

#include "tests/support/cuttexts.h"
#include "tests/support/largescreen.h"

using namespace hollendt;

namespace {

const QSize kScreens[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {1920, 1080}};

}  // namespace

class HollendtScreensTest : public HollendtTest {
protected:
    // The window loaded anew as on a screen of `screen` pixels.
    void startOnScreen(QSize screen)
    {
        start();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        program->shell.windows.unload(form);
        Settle();
        program->showStartWindow();
        form = program->startWindow;
        Settle();
    }
    void expectWhole(const char* step)
    {
        const QStringList cut = CutTexts(*form);
        EXPECT_TRUE(cut.isEmpty()) << step << ": " << cut.join(" | ").toStdString();
    }
};

// "Repeated- measures" among them, once F-Ratios is chosen.
TEST_F(HollendtScreensTest, FRatiosShowWholeOnEveryScreen)
{
    for (const QSize screen : kScreens) {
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
        form->testButton->click();
        Settle();
        ASSERT_TRUE(form->resultsText->isVisible());
        expectWhole("the result");
        restart();
    }
}

TEST_F(HollendtScreensTest, RSquaredValuesShowWholeOnEveryScreen)
{
    for (const QSize screen : kScreens) {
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
        form->testButton->click();
        Settle();
        ASSERT_TRUE(form->resultsText->isVisible());
        expectWhole("the result");
        restart();
    }
}
