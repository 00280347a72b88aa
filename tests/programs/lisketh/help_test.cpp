// Lisketh's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/lisketh/liskethtest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

namespace {

QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/lisketh/Lisketh.html")));
}

}  // namespace

TEST(LiskethHelp, EveryHelpTopicTheWindowsOpenIsInTheHelpFile)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QString root = SourceRoot();
    const QSet<int> topics = helptopics::TopicsInSources(
        {root + QStringLiteral("/platform"), root + QStringLiteral("/common/shell"),
         root + QStringLiteral("/common/dataentry"), root + QStringLiteral("/common/output"),
         root + QStringLiteral("/programs/lisketh")});
    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
}

TEST(LiskethHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// The help describes the program as it is: every command it names works,
// none is said to be missing from this version.
TEST(LiskethHelp, NoCommandIsSaidToBeMissing)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    EXPECT_FALSE(html.contains(QStringLiteral("not part of"))) << "the help says a command is missing";
    EXPECT_FALSE(html.contains(QStringLiteral("this version")));
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(LiskethTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
