// Darrowin's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/darrowin/darrowintest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"

#include "platform/helpwindow.h"
#include "tests/support/sourcefiles.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/darrowin/Darrowin.html")));
}

}  // namespace

TEST_F(DarrowinTest, EveryHelpTopicTheWindowsOpenIsInTheHelpFile)
{
    start();
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QString root = SourceRoot();
    const QSet<int> topics = helptopics::TopicsInSources(
        {root + QStringLiteral("/platform"), root + QStringLiteral("/common"),
         root + QStringLiteral("/programs/darrowin")});
    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
}

TEST(DarrowinHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// F1 on a highlighted item of the preferences menu opens that item's help
// topic; on the open menu with nothing highlighted, the menu's own.
TEST_F(DarrowinTest, F1OnAPreferenceItemOpensItsHelpTopic)
{
    darrowin::DarrowinStartWindow* w = start();
    ASSERT_NE(w, nullptr);
    QMenu* menu = w->preferencesMenu;
    const struct {
        QAction* item;
        const char* anchor;
    } cases[] = {{w->outlierCheckAction, "topic-600"}, {w->meanResponseAction, "topic-260"}, {w->showSmallFsAction, "topic-753"},
                 {nullptr, "topic-5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        menu->popup(w->mapToGlobal(QPoint(0, 0)));
        startwindowdriver::Settle();
        menu->setActiveAction(c.item);
        QTest::keyClick(menu, Qt::Key_F1);
        startwindowdriver::Settle();
        HelpWindow* help = currentHelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->currentAnchor(), QLatin1String(c.anchor));
        EXPECT_FALSE(menu->isVisible());
        WinHelp(nullptr, help->helpFile(), HelpCommand::HELP_QUIT);
    }
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(DarrowinTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
