// Brimmeck's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

namespace {

// The help file that the build puts beside the program.
QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/brimmeck/Brimmeck.html")));
}

}  // namespace

TEST_F(BrimmeckTest, EveryHelpTopicTheWindowsOpenIsInTheHelpFile)
{
    start();
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QSet<int> topics = helptopics::ProgramTopics(
        SourceRoot(), QStringLiteral("programs/brimmeck"),
        program->dataEntry.options);
    // The reading finds topics in each of their forms: a number passed to
    // a start window box's or the grid's help, a list and a single constant.
    for (int known : {10, 80, 150, 210})
        EXPECT_TRUE(topics.contains(known)) << known;

    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
}

TEST(BrimmeckHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(BrimmeckTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
