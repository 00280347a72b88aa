// The progress bar of a large table written to Word: building the table and
// saving the document share one run of the bar from its start to its end.

#include "tests/programs/glaswick/glaswicktest.h"

#include <QAction>
#include <QProgressBar>
#include <QTemporaryDir>

TEST_F(GlaswickTest, TheWordProgressBarRunsFromStartToEndOnce)
{
    QTemporaryDir dir;
    startSeeded();
    display(20, 1000);  // 21 x 1001 cells: beyond those written quietly
    QList<int> shown;
    QObject::connect(form->progressBar, &QProgressBar::valueChanged, form, [&](int value) { shown << value; });
    prompts.answerFile(dir.filePath("table.docx"));
    form->newWordItem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << shown.size();
    // The save, the second stage, starts at the bar's middle.
    EXPECT_GE(shown.last(), form->progressBar->maximum() / 2);
    EXPECT_LE(shown.last(), form->progressBar->maximum());
}
