// Tesselin's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/tesselin/tesselintest.h"

#include "tests/support/helptopics.h"

using namespace tesselin;

namespace {

// The help file that the build puts beside the program.
QString helpFile()
{
    return helptopics::ReadText(QStringLiteral(SOURCE_ROOT "/programs/tesselin/Tesselin.html"));
}

}  // namespace

TEST_F(TesselinTest, EveryHelpTopicTheWindowsOpenIsInTheHelpFile)
{
    start();
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QSet<int> topics = helptopics::ProgramTopics(
        QStringLiteral(SOURCE_ROOT), QStringLiteral("programs/tesselin"),
        program->dataEntry.options);
    // The reading finds topics in each of their forms: a number passed to
    // a start window box's or the grid's help, a list and a single constant.
    for (int known : {10, 80, 150, 610})
        EXPECT_TRUE(topics.contains(known)) << known;

    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << helptopics::Listed(missing);
}

TEST(TesselinHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}
