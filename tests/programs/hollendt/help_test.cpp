// Hollendt's help file against what its windows open: every help topic
// its windows and the shared output can show has its anchor, the contents
// list every section, and Online Information finds its questions.

#include "tests/programs/hollendt/hollendttest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

#include <QSet>
#include <QWindow>

namespace {

// A window manager that frames windows late: until the test frames a
// window, the platform reports no frame for it (as on X11 before the
// window manager has said what frame it gave the window), though the
// window has its frame on the screen. Framing a window moves it by the
// frame's top left corner, as a window manager does that keeps the
// frame's corner where it placed the window.
class LateFrames {
public:
    LateFrames()
    {
        SetWindowFrameReader(
            [this](const QWindow& window) { return framed_.contains(&window) ? window.frameMargins() : QMargins(); });
    }
    ~LateFrames() { SetWindowFrameReader({}); }
    LateFrames(const LateFrames&) = delete;
    LateFrames& operator=(const LateFrames&) = delete;

    void frame(QWindow* window)
    {
        framed_.insert(window);
        const QMargins frame = window->frameMargins();
        window->setPosition(window->position() + QPoint(frame.left(), frame.top()));
    }

private:
    QSet<const QWindow*> framed_;
};

QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/hollendt/Hollendt.html")));
}

}  // namespace

TEST(HollendtHelp, EveryTopicTheWindowsOpenIsInTheHelpFile)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QString root = SourceRoot();
    const QSet<int> topics = helptopics::TopicsInSources(
        {root + "/platform", root + "/common/output", root + "/common/wordout", root + "/programs/hollendt"});
    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
    EXPECT_TRUE(html.contains("name=\"questions\""));
    EXPECT_TRUE(html.contains("name=\"contents\""));
}

TEST(HollendtHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(HollendtTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}

// On a screen of each size the screen tests run on, the help's contents
// opened at once after the program's window, before the window manager
// has said what frame it gave either: the help window, on the screen with
// no frame known, ends whole and centred once its frame is known.
TEST_F(HollendtTest, ScreenSizesPlaceTheHelpForTheFrameItIsGivenLate)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    LateFrames frames;
    start();
    form->contentsItem->trigger();
    HelpWindow* help = currentHelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    Settle();
    frames.frame(form->windowHandle());
    frames.frame(help->windowHandle());
    // The window manager's moves handled, and whatever placing they bring.
    const QRect free = help->screen()->availableGeometry();
    (void)QTest::qWaitFor([&] { return help->frameGeometry().center() == free.center(); }, 5000);
    Settle();
    ExpectHelpWindowWholeAndCentred(help);
    WinHelp(nullptr, help->helpFile(), HelpCommand::HELP_QUIT);
    Settle();
}
