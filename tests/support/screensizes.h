#pragma once
// The window tests on the screens researchers use, as a real screen gives
// the windows their sizes. ctest starts a program's window tests once more
// for each screen size below, on an offscreen screen of that size whose
// windows have a frame around them (screen-test entries of the program's
// test list): the program measures that screen at its start as it measures
// a real one, so that its windows open at the size a real screen gives
// them, and a window maximized fills that screen, less its frame, in the
// font a maximized window takes. On the tests' usual 800 x 600 screen
// these tests have nothing to do.

#include "platform/helpwindow.h"
#include "tests/support/cuttexts.h"
#include "tests/support/resizelooks.h"
#include "tests/support/windowgrabs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

// The screen sizes the screen-test entries start the tests on.
inline constexpr QSize kScreenTestSizes[] = {{640, 480}, {1024, 768}, {1920, 1080}, {1920, 1200}};

// Whether this run's screen is one of kScreenTestSizes.
inline bool OnScreenTestSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    for (const QSize size : kScreenTestSizes)
        if (screen->size() == size)
            return true;
    return false;
}

// Skips the test on a screen that is none of kScreenTestSizes.
#define SKIP_UNLESS_ON_SCREEN_TEST_SIZE()                                                       \
    do {                                                                                        \
        if (!OnScreenTestSize())                                                                \
            GTEST_SKIP() << "run by the screen-test entries, on the screens of their sizes";    \
    } while (false)

namespace screensizes {

inline void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void expectWhole(const QWidget& window, const std::string& where)
{
    const QStringList cut = CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << where << ": " << cut.join(QStringLiteral(" | ")).toStdString();
}

// Expects `window` back from its maximize and restore as `opened` shows it,
// and keeps both pictures of a difference where SCREEN_TEST_IMAGES asks
// for them.
inline void expectRestoredAsOpened(QWidget& window, const std::string& where, const windowgrabs::WindowGrab& opened)
{
    const windowgrabs::WindowGrab restored = windowgrabs::grabWindow(window);
    const std::string difference = windowgrabs::differenceBetween(window, opened, restored);
    if (!difference.empty())
        windowgrabs::saveForLooking(where, opened, restored);
    EXPECT_EQ(difference, "") << where << ", restored: not as it opened";
}

// Resizes `window` to `size` and lets the resize's events, and what they
// post in turn, run.
inline void resizeTo(QWidget& window, QSize size)
{
    window.resize(size);
    (void)QTest::qWaitFor([&] { return window.size() == size; }, 5000);
    settle();
    settle();
}

// Expects `window`, whose resize has a look of its own, back from its
// maximize and restore in that look: as `look` checks it, and showing the
// picture a resize to its normal size from another size gives it (a caret
// aside), so that whatever the look leaves alone comes back as the resize
// steps lay it out at that size. Keeps both pictures of a difference where
// SCREEN_TEST_IMAGES asks for them.
inline void expectRestoredInResizeLook(QWidget& window, const std::string& where, const resizelooks::ResizeLook& look)
{
    const std::string restoredAt = where + ", restored in its resize look (" + look.difference + ")";
    if (look.check)
        look.check(window, restoredAt);
    const windowgrabs::WindowGrab restored = windowgrabs::grabWindow(window);
    const QSize normal = window.size();
    resizeTo(window, normal + QSize(16, 12));
    resizeTo(window, normal);
    const windowgrabs::WindowGrab resized = windowgrabs::grabWindow(window);
    const std::string difference =
        windowgrabs::differenceBetween(window, resized, restored, "the window resized to its size");
    if (!difference.empty())
        windowgrabs::saveForLooking(where, resized, restored);
    EXPECT_EQ(difference, "") << restoredAt << ": not as a resize to its size shows it";
}

}  // namespace screensizes

// Runs `check`, given where the window stands ("... on 640 x 480,
// opened"), on `window` as it opened, then maximized by the user, then back
// at its normal size; back at its normal size the window shows exactly the
// picture it showed as it opened (a caret aside): its fonts, wrapped
// labels, names and options are computed from its size alone, never from
// the size it stood at before. A window whose resize has a look of its own
// (resizelooks::kResizeLooks) comes back in that look instead.
template <class Check>
void CheckOpenedMaximizedAndRestored(QWidget* window, const char* stage, Check check)
{
    using namespace screensizes;
    ASSERT_NE(window, nullptr) << stage;
    settle();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const std::string where = window->objectName().toStdString() + ", " + stage + " on "
                              + std::to_string(screen.width()) + " x " + std::to_string(screen.height());
    ASSERT_TRUE(window->isVisible()) << where;
    // Under a window manager a window is drawn as active (its selections in
    // the active colours) only once the manager has made it so; both
    // pictures are taken of the window active, as the user sees it.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 5000);
    settle();
    const QSize opened = window->size();
    const windowgrabs::WindowGrab openedGrab = windowgrabs::grabWindow(*window);
    check(where + ", opened");
    // A window manager maximizes a window in its own time; offscreen, at once.
    window->showMaximized();
    (void)QTest::qWaitFor([&] { return window->isMaximized() && window->width() > screen.width() * 9 / 10; }, 5000);
    settle();
    EXPECT_TRUE(window->isMaximized()) << where;
    EXPECT_GT(window->width(), screen.width() * 9 / 10) << where << ": not maximized";
    check(where + ", maximized");
    const QSize maximized = window->size();
    window->showNormal();
    (void)QTest::qWaitFor([&] { return !window->isMaximized() && window->size() != maximized; }, 5000);
    // A window manager may give the normal size back in more than one step.
    (void)QTest::qWaitFor([&] { return window->size() == opened; }, 5000);
    // The restore's events, then what they post in turn (a layout's
    // request, a deferred repaint), before the picture is taken.
    (void)QTest::qWaitForWindowActive(window, 5000);
    settle();
    settle();
    if (const resizelooks::ResizeLook* look = resizelooks::resizeLookOf(*window))
        expectRestoredInResizeLook(*window, where, *look);
    else
        expectRestoredAsOpened(*window, where, openedGrab);
    check(where + ", restored");
}

// Checks that `window` comes back from a maximize and restore exactly as it
// opened (CheckOpenedMaximizedAndRestored), where nothing else of it is
// checked.
inline void ExpectRestoredAsOpened(QWidget* window, const char* stage)
{
    CheckOpenedMaximizedAndRestored(window, stage, [](const std::string&) {});
}

// Checks every text and mark of `window` (CutTexts) as it opened, then
// maximized by the user, then back at its normal size.
inline void ExpectWholeOpenedAndMaximized(QWidget* window, const char* stage)
{
    CheckOpenedMaximizedAndRestored(window, stage,
                                    [window](const std::string& where) { screensizes::expectWhole(*window, where); });
}

// Checks that every option of each of `frames` of `window` stands clear of
// its frame's lines (OptionsCloseToFrameLines), as the window opened, then
// maximized by the user, then back at its normal size.
inline void ExpectOptionsClearOfFrameLines(QWidget* window, const std::vector<const QGroupBox*>& frames,
                                           const char* stage)
{
    CheckOpenedMaximizedAndRestored(window, stage, [&frames](const std::string& where) {
        for (const QGroupBox* frame : frames) {
            EXPECT_TRUE(frame->isVisible()) << where << ": " << frame->objectName().toStdString() << " not shown";
            const QStringList close = OptionsCloseToFrameLines(*frame);
            EXPECT_TRUE(close.isEmpty()) << where << ": " << close.join(QStringLiteral(" | ")).toStdString();
        }
    });
}

// A step of a user's road through a window: the option chosen (none for
// the window as it stands) and the frames of options the window then shows.
struct FramesStep {
    const char* stage;
    QAbstractButton* choice;
    std::vector<const QGroupBox*> frames;
};

// Takes `steps` in turn on `window`, each one's choice clicked and its
// frames then checked as ExpectOptionsClearOfFrameLines checks them.
inline void ExpectOptionsClearOfFrameLinesAlong(QWidget* window, const std::vector<FramesStep>& steps)
{
    for (const FramesStep& step : steps) {
        if (step.choice)
            step.choice->click();
        ExpectOptionsClearOfFrameLines(window, step.frames, step.stage);
    }
}

// A start window's journey checked as ExpectWholeOpenedAndMaximized checks
// a window: as it opens, once `answer` has answered its questions, and the
// window `next` gives after the user clicks `proceed`.
template <class Answer, class Next>
void ExpectStartWindowAndNextWhole(QWidget* start, Answer answer, QAbstractButton* proceed, Next next)
{
    ExpectWholeOpenedAndMaximized(start, "the questions");
    answer();
    ExpectWholeOpenedAndMaximized(start, "the answers");
    QTest::mouseClick(proceed, Qt::LeftButton);
    screensizes::settle();
    ExpectWholeOpenedAndMaximized(next(), "the window after the answers");
}

// The help window on this run's screen: within the screen's free area, its
// frame and the title bar's buttons with it, centred in that area, showing
// its buttons and texts whole.
inline void ExpectHelpWindowWholeAndCentred(HelpWindow* help)
{
    using namespace screensizes;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    const QRect free = help->screen()->availableGeometry();
    const QRect frame = help->frameGeometry();
    const std::string where = "on " + std::to_string(free.width()) + " x " + std::to_string(free.height());
    ASSERT_NE(frame, help->geometry()) << where << ": the help window has no frame";
    const std::string at = ": the help window's frame at " + std::to_string(frame.x()) + ", "
                           + std::to_string(frame.y()) + ", " + std::to_string(frame.width()) + " x "
                           + std::to_string(frame.height());
    EXPECT_TRUE(free.contains(frame)) << where << at;
    EXPECT_LE(std::abs(frame.center().x() - free.center().x()), 1) << where << at << ", off centre";
    EXPECT_LE(std::abs(frame.center().y() - free.center().y()), 1) << where << at << ", off centre";
    expectWhole(*help, where + ", the help window");
}

// Help > Contents of `window` on this run's screen: the help window opens
// whole and centred in the screen's free area
// (ExpectHelpWindowWholeAndCentred); it is closed again.
inline void ExpectHelpContentsWithinTheScreen(QMainWindow* window)
{
    using namespace screensizes;
    ASSERT_NE(window, nullptr);
    QAction* contents = nullptr;
    for (const QAction* menu : window->menuBar()->actions())
        if (menu->menu() && menu->text() == QLatin1String("&Help"))
            for (QAction* item : menu->menu()->actions())
                if (item->text() == QLatin1String("&Contents..."))
                    contents = item;
    ASSERT_NE(contents, nullptr) << "no Help > Contents";
    contents->trigger();
    settle();
    HelpWindow* help = currentHelpWindow();
    // A window manager frames the window once it is on the screen, and the
    // window is placed again for that frame: what the user sees is the
    // window once that is done (offscreen, at once).
    if (help && QTest::qWaitForWindowExposed(help)) {
        const QRect free = help->screen()->availableGeometry();
        (void)QTest::qWaitFor(
            [&] { return (help->frameGeometry().center() - free.center()).manhattanLength() <= 2; }, 5000);
    }
    ExpectHelpWindowWholeAndCentred(help);
    if (help)
        WinHelp(nullptr, help->helpFile(), HelpCommand::HELP_QUIT);
    settle();
}
