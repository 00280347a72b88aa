// Glaswick's window on the screens researchers use, from 640 to 1920
// pixels wide: its questions, the counts in their boxes and a table of a
// hundred orderings show every text whole.

#include "tests/programs/glaswick/glaswicktest.h"

#include "tests/support/cuttexts.h"
#include "tests/support/largescreen.h"

using namespace glaswick;

namespace {

const QSize kScreens[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {1920, 1080}};

}  // namespace

TEST_F(GlaswickTest, EveryTextShowsWholeOnEveryScreen)
{
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        startSeeded();
        UseScreen(program->shell.layout, screen.width(), screen.height());
        program->shell.windows.unload(form);
        Settle();
        program->showStartWindow();
        form = program->startWindow;
        Settle();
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
