// Tesselin's help file against what its windows open: each help topic that
// the program's windows and the shared windows it uses can show has its
// anchor, and the contents list every section.

#include "tests/programs/tesselin/designtest.h"

#include <QGroupBox>
#include <QRadioButton>

#include "tests/support/helptopics.h"
#include "tests/support/screensizes.h"
#include "tests/support/sourcefiles.h"

using namespace tesselin;

namespace {

// The help file that the build puts beside the program.
QString helpFile()
{
    return helptopics::ReadText(SourcePath(QStringLiteral("programs/tesselin/Tesselin.html")));
}

}  // namespace

TEST_F(TesselinTest, EveryHelpTopicTheWindowsOpenIsInTheHelpFile)
{
    start();
    const QString html = helpFile();
    ASSERT_FALSE(html.isEmpty());
    const QSet<int> topics = helptopics::ProgramTopics(
        SourceRoot(), QStringLiteral("programs/tesselin"),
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

namespace {

// A help caption as the reader sees it: without its access key.
QString shown(const QString& caption)
{
    return QString(caption).remove(QLatin1Char('&'));
}

}  // namespace

// The help says what the window does once a transformation is chosen: the
// return to the grid is hidden, and comes back with no adjustment.
TEST_F(DesignTest, TheHelpSaysWhenReturnToGridIsHidden)
{
    openOn({3, 3, 2}, {"Alpha", "Beta", "Rep"}, counting(18));
    designWindow->Designate[6]->click();
    designWindow->Designate[2]->click();
    designWindow->AnovType[2]->click();
    designWindow->Model[0]->click();
    const QString returnCaption = shown(designWindow->CancelButton->text()).section(QLatin1Char(' '), 0, 2);
    QRadioButton* const* options = designWindow->Residual.data();
    const QString help = helptopics::PlainText(helpFile());
    EXPECT_TRUE(help.contains(QStringLiteral("Once ") + options[0]->text() + QStringLiteral(" or ") + options[1]->text()
                              + QStringLiteral(" is chosen under ") + designWindow->deviationsFrame->title()
                              + QStringLiteral(", ") + returnCaption + QStringLiteral(" is hidden")))
        << help.toStdString();
    EXPECT_TRUE(help.contains(returnCaption + QStringLiteral(" is hidden until ") + options[2]->text()
                              + QStringLiteral(" is chosen there instead")));
    for (int transformation : {0, 1}) {
        options[transformation]->click();
        EXPECT_TRUE(designWindow->CancelButton->isHidden()) << transformation;
        options[2]->click();
        EXPECT_FALSE(designWindow->CancelButton->isHidden()) << transformation;
    }
}

// The help says when the plot's Use Functional Scale Values and Assign
// Number of Ticks can be chosen.
TEST(TesselinHelp, TheHelpSaysWhenScaleValuesAndTicksAreOffered)
{
    const QString help = helptopics::PlainText(helpFile());
    EXPECT_TRUE(help.contains(QStringLiteral("Use Functional Scale Values is available only when the analysis "
                                             "specified is the multiplicative model with coefficients based on "
                                             "Marginal Means")));
    EXPECT_TRUE(help.contains(QStringLiteral("Assign Number of Ticks (counting both end ticks, at least three; "
                                             "available at once when all plots share one range, and for a plot "
                                             "with its own range once Designate Min and Max has fixed its ends)")));
}

// On a screen of each size the screen tests run on, the help's contents
// open from the start window within the screen.
TEST_F(TesselinTest, ScreenSizesOpenTheHelpContentsWithinTheScreen)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    ExpectHelpContentsWithinTheScreen(form);
}
