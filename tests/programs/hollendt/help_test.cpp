// Hollendt's help file against what its windows open: every help topic
// its windows and the shared output can show has its anchor, the contents
// list every section, and Online Information finds its questions.

#include "tests/programs/hollendt/hollendttest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

namespace {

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
