// The y-axis mode dialog as the user meets it, from "Show Two-Way &Plots..."
// with all pairs chosen: its text in two paragraphs and its options lettered
// like its text.

#include "tests/programs/tesselin/twowayplotstest.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>

using namespace tesselin;

namespace {

class YAxisModeDialogTest : public TwoWayPlotsTest {
protected:
    // Runs `look` on the dialog as it opens before the plots of all pairs,
    // then shows the graphs.
    void openDialog(std::function<void(YAxisModeDialog*)> look)
    {
        enterData({3, 4, 2}, {"Dose", "Time", "Light"}, betweenScores());
        analyse(AnalysisChoice::Group);
        whenShown<PairSelectionDialog>([](PairSelectionDialog* dialog) {
            dialog->choiceList->item(0)->setSelected(true);
            dialog->OKButton->click();
        });
        whenShown<YAxisModeDialog>([look](YAxisModeDialog* dialog) {
            look(dialog);
            dialog->GraphButton->click();
        });
        QTest::mouseClick(grid->Graphs, Qt::LeftButton);
        settle();
    }
};

}  // namespace

TEST_F(YAxisModeDialogTest, TheTextShowsAsTwoParagraphs)
{
    QStringList lines;
    openDialog([&lines](YAxisModeDialog* dialog) { lines = dialog->explanationLabel->text().split(QLatin1Char('\n')); });
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral(
                               "    Because more than one plot will be drawn for this data set, you may wish to depart "
                               "from the standard method used to specify the Y-axis. The standard approach uses the "
                               "range of the cell means being plotted to determine the range for a plot.  This method "
                               "allows each plot to have a scale keyed to the values in it."),
                           QStringLiteral(
                               "    The other two methods force all of the plots to use the same range.  These methods "
                               "facilitate comparison across plots.  You may either use the overall range of the data "
                               "to determine the range for the plots, or you may specify particular values to "
                               "determine the range (for example, the end points of a response scale might be "
                               "used).")}));
}

// The options, the frame's caption and the text are lettered at one size,
// as the dialog opens and when it is made larger.
TEST_F(YAxisModeDialogTest, TheOptionsAreLetteredAtTheSizeOfTheText)
{
    struct Lettering {
        QString name;
        int opened, enlarged;
    };
    QList<Lettering> seen;
    openDialog([&seen](YAxisModeDialog* dialog) {
        const QList<QWidget*> lettered{dialog->explanationLabel, dialog->rangeMethodFrame, dialog->rangeMethodOptions[0], dialog->rangeMethodOptions[1],
                                       dialog->rangeMethodOptions[2]};
        for (QWidget* w : lettered)
            seen << Lettering{w->objectName(), QFontInfo(w->font()).pixelSize(), 0};
        dialog->resize(dialog->size() * 3 / 2);
        QCoreApplication::processEvents();
        for (qsizetype i = 0; i < lettered.size(); ++i)
            seen[i].enlarged = QFontInfo(lettered[i]->font()).pixelSize();
    });
    ASSERT_EQ(seen.size(), 5);
    EXPECT_GT(seen[0].enlarged, seen[0].opened);
    for (const Lettering& l : seen) {
        SCOPED_TRACE(l.name.toStdString());
        EXPECT_EQ(l.opened, seen[0].opened);
        EXPECT_EQ(l.enlarged, seen[0].enlarged);
    }
}
