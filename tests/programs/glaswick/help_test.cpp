// Glaswick's help file against what its windows open: every help topic
// its windows and the shared output can show has its anchor, the contents
// list every section, and Online Information finds its questions.

#include "tests/programs/glaswick/glaswicktest.h"

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

namespace {

QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/glaswick/Glaswick.html")));
}

}  // namespace

TEST(GlaswickHelp, EveryTopicTheWindowsOpenIsInTheHelpFile)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QString root = SourceRoot();
    const QSet<int> topics = helptopics::TopicsInSources(
        {root + "/platform", root + "/common/output", root + "/common/wordout", root + "/programs/glaswick"});
    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
    EXPECT_TRUE(html.contains("name=\"questions\""));
    EXPECT_TRUE(html.contains("name=\"contents\""));
}

TEST(GlaswickHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// What the help says of the two boxes holds in the window: a typed n may
// pass the arrows' 1000, and the n box refuses Backspace with its message,
// so a new number is typed after a click into the box.
TEST_F(GlaswickTest, TheHelpSaysWhatTheBoxesTake)
{
    const QString help = helptopics::PlainText(helpFile());
    EXPECT_TRUE(help.contains("the arrows go up to 1000; a typed number may be larger, up to 32766"));
    EXPECT_TRUE(help.contains("the second takes digits only, and refuses Backspace too: click into it to type a "
                              "new number."));
    startSeeded();
    display(2, 1500);
    EXPECT_EQ(form->permutationGrid->Rows(), 1501);
    EXPECT_TRUE(messageBoxes().isEmpty());
    QTest::mouseClick(form->permutationsBox, Qt::LeftButton);
    QTest::keyClicks(form->permutationsBox, "12");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClick(form->permutationsBox, Qt::Key_Backspace);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "Only numeric characters are permitted here");
    EXPECT_EQ(form->permutationsBox->text(), "");
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(GlaswickTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
