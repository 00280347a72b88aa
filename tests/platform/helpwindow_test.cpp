/*
 * Checks a help viewer that works from a single HTML file: reading its contents, keywords and
 * popups, driving its window by commands, showing a popup by number, and placing the window on a
 * screen. The sample page is parsed directly as a string or written to a sandbox directory and
 * opened by path. The window and the number of the last popup are state kept outside the tests, so
 * the commands sent to the window build on one another until the quit command ends it. The
 * placement test is pure arithmetic on rectangles and opens no window.
 */
#include "platform/helpwindow.h"

#include "platform/scriptedprompter.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMargins>
#include <QRect>

namespace {

// The tests rely on details of this page: the link text broken over two lines, the keywords out of
// order, two keywords that share one target, and the bold word inside a popup. The number in a
// "topic-N" anchor is what the popup is looked up by.
const char kHelp[] = R"(<html><body>
<h1>Help</h1>
<ul class="contents">
<li><a href="#first">First topic</a></li>
<li><a href="#second">Second
   topic</a></li>
</ul>
<h2><a name="first"></a>First topic</h2><p>One.</p>
<h2><a name="second"></a>Second topic</h2><p>Two.</p>
<div class="popup"><a name="topic-10"></a>Popup ten.</div>
<div class="popup"><a name="topic-20"></a>Popup <b>twenty</b>.</div>
<ul class="index">
<li><a href="#second">zebra</a></li>
<li><a href="#first">Apple</a></li>
<li><a href="#second">apricot</a></li>
</ul>
</body></html>)";

// The QFile is closed when it goes out of scope on return, so the text is on disk before a caller
// opens the path.
QString writeHelp(const SettingsSandbox& dir)
{
    const QString path = dir.filePath(QStringLiteral("Test.html"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(kHelp);
    return path;
}

}  // namespace

TEST(ReadHelpFileIndex, FindsContentsKeywordsAndPopups)
{
    const HelpFileIndex index = ReadHelpFileIndex(QString::fromUtf8(kHelp));
    ASSERT_EQ(index.contents.size(), 2);
    EXPECT_EQ(index.contents[0].anchor, QStringLiteral("first"));
    // The line break and the indentation inside the link are folded into a single space.
    EXPECT_EQ(index.contents[1].title, QStringLiteral("Second topic"));
    ASSERT_EQ(index.keywords.size(), 3);
    EXPECT_EQ(index.keywords[0].title, QStringLiteral("Apple"));  // sorted without case
    EXPECT_EQ(index.keywords[1].title, QStringLiteral("apricot"));
    EXPECT_EQ(index.keywords[2].title, QStringLiteral("zebra"));
    EXPECT_EQ(index.popups.value(10), QStringLiteral("Popup ten."));
    // The popup's own markup is kept, but the anchor that carries its number is taken out of the
    // text.
    EXPECT_EQ(index.popups.value(20), QStringLiteral("Popup <b>twenty</b>."));
}

TEST(WinHelp, ContentsSearchHelpOnHelpAndQuit)
{
    SettingsSandbox dir;
    const QString path = writeHelp(dir);
    using namespace HelpCommand;
    // A result other than 0 means the command was carried out; the contents page is the one with
    // an empty anchor.
    EXPECT_NE(WinHelp(nullptr, path, HELP_CONTENTS), 0);
    HelpWindow* window = currentHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentAnchor(), QString());

    // The partial key is matched from the start of the keyword: "apr" passes over "Apple" and
    // selects "apricot".
    EXPECT_NE(WinHelp(nullptr, path, HELP_PARTIALKEY, QStringLiteral("apr")), 0);
    EXPECT_EQ(window->selectedKeyword(), QStringLiteral("apricot"));
    auto* search = window->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    // Setting the text from code is enough to move the selection. Return then follows the selected
    // keyword, "zebra", to its target "second".
    search->setText(QStringLiteral("z"));
    EXPECT_EQ(window->selectedKeyword(), QStringLiteral("zebra"));
    emit search->returnPressed();
    EXPECT_EQ(window->currentAnchor(), QStringLiteral("second"));

    EXPECT_NE(WinHelp(nullptr, path, HELP_HELPONHELP), 0);
    EXPECT_EQ(window->currentAnchor(), QStringLiteral("using-help"));

    // The context number 20 becomes the anchor "topic-20".
    EXPECT_NE(WinHelp(nullptr, path, HELP_CONTEXT, {}, 20), 0);
    EXPECT_EQ(window->currentAnchor(), QStringLiteral("topic-20"));

    EXPECT_NE(WinHelp(nullptr, path, HELP_QUIT), 0);
    QApplication::processEvents();
    // Outside a running event loop, processEvents leaves deferred deletions waiting, so they are
    // sent explicitly before the check. The window pointer must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(currentHelpWindow(), nullptr);
}

TEST(WinHelp, AMissingHelpFileIsReported)
{
    ScriptedPrompter prompts;
    // The answer is queued first because the message comes up inside the WinHelp call.
    prompts.answer(1);
    EXPECT_EQ(WinHelp(nullptr, QStringLiteral("/nowhere/Missing.html"),
                      HelpCommand::HELP_CONTENTS),
              0);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_TRUE(prompts.boxes()[0].prompt.contains(QStringLiteral("/nowhere/Missing.html")));
}

TEST(ShowWhatsThisTopic, ShowsThePopupOfItsNumber)
{
    SettingsSandbox dir;
    const QString path = writeHelp(dir);
    QWidget box;
    EXPECT_TRUE(ShowWhatsThisTopic(&box, path, 10));
    EXPECT_EQ(lastPopupTopic(), 10);
    // The page has no topic 30. A failed lookup returns false and leaves the last shown number at
    // 10.
    EXPECT_FALSE(ShowWhatsThisTopic(&box, path, 30));
    EXPECT_EQ(lastPopupTopic(), 10);
}

// Where the help window's client area goes, worked out by hand from the
// screen's free area, the window's own 760 x 560 and the frame the window
// manager puts around it: the frame (client grown by left, top, right,
// bottom) centred in the free area, rounding down, with the client shrunk
// where the framed window would not fit. 1, 20, 1, 1 is a usual window
// manager's frame (a 20-pixel title bar), 0 no frame at all, 2 on every side
// the offscreen platform's, 4, 28, 4, 4 a thick theme's.
static void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
}

struct PlacementCase {
    QRect freeArea;
    QMargins frame;
    QRect client;
    const char* source;
};
// For 800 x 600 with frame 1, 20, 1, 1 the framed window is 762 x 581. Its corner is at (800 -
// 762) / 2 = 19 and (600 - 581) / 2 = 9, rounded down, and the client starts one frame edge
// further in, at 20, 29. In the free area 640 x 456 starting at y 24, the frame fills everything,
// leaving a client of 638 x 435 at 1, 44.
const PlacementCase kPlacements[] = {
    {{0, 0, 640, 480}, {1, 20, 1, 1}, {1, 20, 638, 459}, "640 x 480: frame 640 x 480 fills the screen"},
    {{0, 0, 640, 480}, {0, 0, 0, 0}, {0, 0, 640, 480}, "640 x 480, no frame"},
    {{0, 0, 640, 480}, {2, 2, 2, 2}, {2, 2, 636, 476}, "640 x 480, offscreen frame"},
    {{0, 0, 640, 456}, {1, 20, 1, 1}, {1, 20, 638, 435}, "640 x 480, 24-pixel panel below"},
    {{0, 24, 640, 456}, {1, 20, 1, 1}, {1, 44, 638, 435}, "640 x 480, 24-pixel panel above"},
    {{0, 0, 800, 600}, {1, 20, 1, 1}, {20, 29, 760, 560}, "800 x 600: frame 762 x 581 at 19, 9"},
    {{0, 0, 800, 600}, {0, 0, 0, 0}, {20, 20, 760, 560}, "800 x 600, no frame"},
    {{0, 0, 1024, 768}, {1, 20, 1, 1}, {132, 113, 760, 560}, "1024 x 768: frame at 131, 93"},
    {{0, 0, 1024, 768}, {0, 0, 0, 0}, {132, 104, 760, 560}, "1024 x 768, no frame"},
    {{0, 0, 1024, 768}, {4, 28, 4, 4}, {132, 116, 760, 560}, "1024 x 768: frame 768 x 592 at 128, 88"},
    {{1920, 0, 1024, 768}, {1, 20, 1, 1}, {2052, 113, 760, 560}, "1024 x 768 right of a 1920 screen"},
    {{0, 0, 1920, 1080}, {1, 20, 1, 1}, {580, 269, 760, 560}, "1920 x 1080: frame at 579, 249"},
    {{0, 0, 1920, 1080}, {0, 0, 0, 0}, {580, 260, 760, 560}, "1920 x 1080, no frame"},
    {{0, 0, 1920, 1200}, {1, 20, 1, 1}, {580, 329, 760, 560}, "1920 x 1200: frame at 579, 309"},
    {{0, 0, 1920, 1200}, {0, 0, 0, 0}, {580, 320, 760, 560}, "1920 x 1200, no frame"},
};

TEST(HelpWindowGeometry, PutsTheWholeFrameCentredInTheFreeArea)
{
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.source);
        const QRect client = HelpWindowGeometry(c.freeArea, QSize(760, 560), c.frame);
        EXPECT_EQ(client, c.client);
        // Holds whatever the expected numbers say: growing the client by its frame must stay
        // inside the free area, or the title bar could end up off the screen. Shared edges count
        // as inside, so a frame that fills the area exactly passes.
        EXPECT_TRUE(c.freeArea.contains(client.marginsAdded(c.frame)));
    }
}
