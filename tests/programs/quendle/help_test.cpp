// Quendle's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/quendle/quendletest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

namespace {

QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/quendle/Quendle.html")));
}

}  // namespace

TEST_F(QuendleTest, EveryHelpTopicTheWindowsOpenIsInTheHelpFile)
{
    start();
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QSet<int> topics = helptopics::ProgramTopics(
        SourceRoot(), QStringLiteral("programs/quendle"), program->dataEntry.options);
    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
}

TEST(QuendleHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(QuendleTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
