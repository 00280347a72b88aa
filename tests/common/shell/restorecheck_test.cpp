// The screen tests' restore check (CheckOpenedMaximizedAndRestored): the
// one list of the windows whose resize has a look of its own, and every
// window off it expected back from a maximize and restore exactly as it
// opened.

#include "tests/support/screensizes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QStringList>

#include <memory>

namespace {

// A window whose label counts the resizes it has had: maximized and
// restored it shows another count than it opened with.
class ResizeCountingWindow : public QMainWindow {
public:
    ResizeCountingWindow()
    {
        setObjectName(QStringLiteral("ResizeCountingWindow"));
        count_ = new QLabel(QStringLiteral("0"), this);
        setCentralWidget(count_);
        resize(300, 200);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QMainWindow::resizeEvent(event);
        if (isVisible())
            count_->setText(QString::number(++resizes_));
    }

private:
    QLabel* count_;
    int resizes_ = 0;
};

QWidget* countingWindow = nullptr;

}  // namespace

// The windows named with their resize's difference, each by the object name
// its window has: Glaswick's permutation window, Darrowin's Tukey window,
// Hollendt's test window and Quendle's cell and group means window.
TEST(RestoreCheck, ListsTheWindowsWhoseResizeHasALookOfItsOwn)
{
    QStringList windows;
    for (const resizelooks::ResizeLook& look : resizelooks::kResizeLooks) {
        windows << QString::fromLatin1(look.window);
        EXPECT_GT(std::string(look.difference).size(), 20u) << look.window;
    }
    EXPECT_EQ(windows, (QStringList{QStringLiteral("RandomPermutation"), QStringLiteral("Tukey"),
                                    QStringLiteral("SchumannAndBradleyTest"),
                                    QStringLiteral("FittedCellMeansWindow")}));
}

// A window off the list that comes back from its maximize and restore
// otherwise than it opened fails the check, naming the window.
TEST(RestoreCheck, ExpectsAWindowOffTheListBackAsItOpened)
{
    auto window = std::make_unique<ResizeCountingWindow>();
    window->show();
    ASSERT_EQ(resizelooks::resizeLookOf(*window), nullptr);
    countingWindow = window.get();
    EXPECT_NONFATAL_FAILURE(ExpectRestoredAsOpened(countingWindow, "counting"),
                            "ResizeCountingWindow, counting on 800 x 600, restored: not as it opened");
    countingWindow = nullptr;
}
