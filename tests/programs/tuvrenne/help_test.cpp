// Tuvrenne's help file against what its windows open: every help topic
// its windows and the shared output can show has its anchor, the contents
// list every section, and Online Information finds its questions.

#include "tests/programs/tuvrenne/tuvrennetest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

namespace {

QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/tuvrenne/Tuvrenne.html")));
}

}  // namespace

TEST(TuvrenneHelp, EveryTopicTheWindowsOpenIsInTheHelpFile)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QString root = SourceRoot();
    const QSet<int> topics = helptopics::TopicsInSources(
        {root + "/platform", root + "/common/output", root + "/common/wordout", root + "/programs/tuvrenne"});
    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
    EXPECT_TRUE(html.contains("name=\"questions\""));
    EXPECT_TRUE(html.contains("name=\"contents\""));
}

TEST(TuvrenneHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// The Purpose box warns that a square above 20 can take a long, long time;
// the help takes that warning up and says what the program does.
TEST_F(TuvrenneTest, TheHelpTakesUpThePurposeWarningOnLargeSquares)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->purposeItem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_TRUE(messageBoxes()[0].prompt.contains("if K is > 20 it can take a long, long time"));
    const QString help = helptopics::PlainText(helpFile());
    EXPECT_TRUE(help.contains("Help, Purpose says that for K above 20 creating the square can take a long, long "
                              "time. Does it? Not in Tuvrenne: every size up to 50 takes well under a second."))
        << help.toStdString();
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(TuvrenneTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
