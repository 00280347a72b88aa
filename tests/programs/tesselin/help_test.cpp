// Tesselin's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/tesselin/tesselintest.h"

#include "common/dataentry/dataentry.h"
#include "tests/support/helptopics.h"

#include <algorithm>

namespace {

std::string Listed(const QSet<int>& numbers)
{
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (int n : sorted)
        text += std::to_string(n) + " ";
    return text;
}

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
    QSet<int> topics = helptopics::TopicsInSources(
        {QStringLiteral(SOURCE_ROOT "/platform"), QStringLiteral(SOURCE_ROOT "/common"),
         QStringLiteral(SOURCE_ROOT "/programs/tesselin")});
    // The data grid's topics are those of Tesselin's grid.
    const DataEntryOptions& grid = program->dataEntry.options;
    topics += {grid.applyHelpTopic, grid.revertHelpTopic, grid.buttonTopics.dataOk,
               grid.buttonTopics.transform, grid.buttonTopics.graphs, grid.buttonTopics.screen};
    // The reading finds topics in each of their forms: a number passed to
    // a start window box's or the grid's help, a list and a single constant.
    for (int known : {10, 80, 150, 610})
        EXPECT_TRUE(topics.contains(known)) << known;

    const QSet<int> missing = topics - helptopics::TopicAnchors(html);
    EXPECT_TRUE(missing.isEmpty()) << "no anchor for topics " << Listed(missing);
}

TEST(TesselinHelp, TheContentsListEverySection)
{
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QStringList faults = helptopics::ContentsFaults(html);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}
