// Brimmeck's level labels and its two-way views from the data grid, driven
// the user's way: labels typed into the labels dialog that the start window
// or the design window opens, and the grid's "Show Two-Way &Graphs" and
// "Show Two-&Way Tables" after Data OK.

#include "tests/programs/brimmeck/twowaytest.h"

#include "common/plot/yaxismodedialog.h"
#include "common/plot/plotwindow.h"
#include "common/plot/pairselectiondialog.h"
#include "common/results/cellmeanswindow.h"
#include "common/shell/levellabelsdialog.h"
#include "platform/chartcontrol.h"
#include "platform/helpwindow.h"
#include "programs/brimmeck/design/nestingdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

using startwindowdriver::TypeInto;

class LabelsTwoWayTest : public TwoWayTest {
protected:
    // The labels dialog on the screen.
    LevelLabelsDialog* labeler() { return program->shell.windows.find<LevelLabelsDialog>(); }

    // A label typed into the dialog's box and Enter.
    void enterLabel(const QString& label)
    {
        TypeInto(labeler()->labelBox, label);
        QTest::keyClick(labeler()->labelBox, Qt::Key_Return);
    }
};

// ---------------------------------------------------------------- labels

TEST_F(LabelsTwoWayTest, LabelsTypedAtTheStartAreShownInTheGridAndKeptWithTheRecentFile)
{
    store().setValue("Use_Level_Labels", "True");
    start();
    answerDesign({2, 3}, {"Age", "Block"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    ASSERT_NE(labeler(), nullptr);
    EXPECT_EQ(labeler()->questionLabel->text(), "For Factor  1, Age, what is the label for level  1?");
    enterLabel("y");
    EXPECT_EQ(labeler()->questionLabel->text(), "Please enter a label for Factor 1, Age, Level  2.");
    enterLabel("o");
    EXPECT_EQ(labeler()->questionLabel->text(), "Please enter a label for Factor 2, Block, Level  1.");
    for (const char* label : {"b1", "b2", " 3"})
        enterLabel(QString::fromLatin1(label));
    EXPECT_TRUE(labeler()->questionLabel->text().isEmpty());
    EXPECT_TRUE(labeler()->FinishedButton->isEnabled());
    EXPECT_FALSE(labeler()->OKButton->isEnabled());
    QTest::mouseClick(labeler()->FinishedButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(labeler(), nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->proceedButton->text(), "&Proceed to Data Entry");
    EXPECT_TRUE(prompts.boxes().isEmpty());

    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    // Row r: Age at level r mod 2 + 1, Block at r / 2 + 1.
    const QStringList age{"y", "o"};
    const QStringList block{"b1", "b2", " 3"};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(grid->scoresGrid->TextMatrix(r, 1), age[r % 2]) << "row " << r;
        EXPECT_EQ(grid->scoresGrid->TextMatrix(r, 3), block[r / 2]) << "row " << r;
    }

    // Saved, the design goes to the recent files with its labels.
    program->shell.preferences.OutlierCheckSetting = QStringLiteral("False");
    typeKeys(grid, "1\r2\r3\r4\r5\r6\r");
    grid->DataOK->click();
    QTemporaryDir dir;
    prompts.answerFile(dir.filePath("labelled.dat"));
    grid->SaveItem->trigger();
    Settle();
    SettingsStore saved(QStringLiteral("Brimmeck_Setup"));
    EXPECT_EQ(saved.value("Recent_File1_LevLabels"), "True");
    EXPECT_EQ(saved.value("Recent_File1_LevelLabels"), "y,o,b1,b2, 3");
}

TEST_F(LabelsTwoWayTest, CommasLongLabelsEmptyBoxesAndEqualLabelsAreRefused)
{
    store().setValue("Use_Level_Labels", "True");
    start();
    answerDesign({2, 2}, {"Age", "Block"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    ASSERT_NE(labeler(), nullptr);
    QLineEdit* box = labeler()->labelBox;

    struct Refusal {
        const char* typed;
        const char* left;  // in the box after the message
        const char* title;
        const char* message;
    };
    const Refusal refusals[] = {
        {"a,", "a", "Label Error!", "A level label cannot contain a comma."},
        {"abc", "", "Label Error!", "The length of a label is limited to two characters."},
        {"", "", "Value Missing!", "Please enter a label for Factor 1, Age, Level  1."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        TypeInto(box, QString::fromLatin1(r.typed));
        if (QByteArray(r.typed).isEmpty())
            QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_EQ(prompts.boxes()[0].title, r.title);
        EXPECT_EQ(prompts.boxes()[0].prompt, r.message);
        EXPECT_EQ(box->text(), r.left);
        EXPECT_EQ(labeler()->CurrentFactor, 1);
        EXPECT_EQ(labeler()->CurrentLevel, 1);
    }
    EXPECT_TRUE(design().LevelLabels[1].value(1).isEmpty());

    // Equal labels within a factor; "a" and "A" differ.
    prompts.clear();
    for (const char* label : {"a", "A", "x", "x"})
        enterLabel(QString::fromLatin1(label));
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(labeler()->FinishedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Error");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "Two or more of the levels for Factor  2, Block, have the same label.  Please correct.");
    ASSERT_NE(labeler(), nullptr);
    EXPECT_EQ(labeler()->questionLabel->text(), "For Factor  2, Block, what is the label for level  1?");
    EXPECT_EQ(box->text(), "x");
    EXPECT_FALSE(labeler()->cellIndicesButton->isEnabled());
    enterLabel("x");
    enterLabel("z");
    EXPECT_TRUE(labeler()->FinishedButton->isEnabled());
    QTest::mouseClick(labeler()->FinishedButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(labeler(), nullptr);
    EXPECT_TRUE(design().UseLevelLabels);
    EXPECT_EQ(design().LevelLabels[1].mid(1, 2), (QStringList{"a", "A"}));
    EXPECT_EQ(design().LevelLabels[2].mid(1, 2), (QStringList{"x", "z"}));
}

TEST_F(LabelsTwoWayTest, TheDesignatedFactorGetsNoLabelsWithUnequalCellSizes)
{
    // The design window asks for the labels once a factor is designated;
    // each factor in turn as the designated one.
    struct Case {
        int designated;
        const char* opening;    // the first prompt
        const char* afterOne;   // after the first factor asked was indexed
    };
    const Case cases[] = {
        {1, "For Factor  2, Block, what is the label for level  1?",
         "Please enter a label for Factor 3, Cases, Level  1"},
        {2, "For Factor  1, Age, what is the label for level  1?",
         "Please enter a label for Factor 3, Cases, Level  1"},
        {3, "For Factor  1, Age, what is the label for level  1?",
         "Please enter a label for Factor 2, Block, Level  1"},
    };
    store().setValue("Use_Level_Labels", "True");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designated);
        program.reset();
        Settle();
        start();
        DesignWindow* design = confirmInMode(form->proportionalCellSizeAction, {"Age", "Block", "Cases"});
        ASSERT_NE(design, nullptr);
        design->Designate[size_t(c.designated - 1)]->click();
        QTest::mouseClick(design->Calculate, Qt::LeftButton);
        Settle();
        ASSERT_NE(labeler(), nullptr);
        EXPECT_EQ(labeler()->questionLabel->text(), c.opening);
        QTest::mouseClick(labeler()->cellIndicesButton, Qt::LeftButton);
        EXPECT_EQ(labeler()->questionLabel->text(), c.afterOne);
        QTest::mouseClick(labeler()->RestartButton, Qt::LeftButton);
        EXPECT_EQ(labeler()->questionLabel->text(),
                  QString::fromLatin1(c.opening).startsWith("For Factor  2")
                      ? "Please enter a label for Factor 2, Block, Level  1."
                      : "Please enter a label for Factor 1, Age, Level  1.");
        // Equal labels in the first factor asked, the other one indexed.
        enterLabel("p");
        enterLabel("p");
        if (!labeler()->FinishedButton->isEnabled())
            QTest::mouseClick(labeler()->cellIndicesButton, Qt::LeftButton);
        ASSERT_TRUE(labeler()->FinishedButton->isEnabled());
        prompts.answer(MsgBoxAnswer::OK);
        QTest::mouseClick(labeler()->FinishedButton, Qt::LeftButton);
        ASSERT_EQ(prompts.boxes().size(), 1);
        // The corrected factor alone is asked again, whatever follows it.
        enterLabel("p");
        enterLabel("q");
        EXPECT_TRUE(labeler()->FinishedButton->isEnabled());
        EXPECT_TRUE(labeler()->questionLabel->text().isEmpty());
        QTest::mouseClick(labeler()->FinishedButton, Qt::LeftButton);
        Settle();
        EXPECT_EQ(labeler(), nullptr);
        EXPECT_TRUE(design->isVisible());
        EXPECT_EQ(design->Calculate->text(), "&Enter Cell n's");
        for (int f = 1; f <= 3; ++f) {
            const QString first = program->problem.design.LevelLabels[size_t(f)].value(1);
            EXPECT_EQ(first.isEmpty(), f == c.designated) << "factor " << f;
        }
        prompts.clear();
    }
}

// ------------------------------------------------------------- two-way views

TEST_F(LabelsTwoWayTest, TwoFactorsShowTheirPairWithoutAskingAndReturnToTheGrid)
{
    enterData({2, 3}, {"Dose", "Time"});
    expectPlotAndReturn(showGraphs(), {{1, 2}});
    EXPECT_EQ(program->shell.windows.find<PairSelectionDialog>(), nullptr);

    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(grid->isVisible());
    // The factor with more levels runs down the rows.
    expectTableMeans(table, 1, 2);
    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(program->shell.windows.find<CellMeansWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

// A right click on Flip, and on Revert once the graph is flipped, shows
// Brimmeck's own note on the two, not a note of the data grid.
TEST_F(LabelsTwoWayTest, RightClicksOnFlipAndRevertShowBrimmecksNote)
{
    enterData({2, 3}, {"Dose", "Time"});
    PlotWindow* plot = showGraphs();
    ASSERT_NE(plot, nullptr);
    QList<int> topics;
    for (int turn = 0; turn < 2; ++turn) {
        QTest::mouseClick(plot->Flip, Qt::RightButton);
        topics << lastPopupTopic();
        plot->Flip->click();
    }
    EXPECT_EQ(topics, (QList<int>{350, 350}));
}

TEST_F(LabelsTwoWayTest, ThreeCrossedFactorsOfferEveryPairAndShowTheOnesChosen)
{
    enterData({2, 3, 2}, {"Dose", "Time", "Light"});
    QStringList offered;
    choosePairs({2}, true, &offered);
    expectPlotAndReturn(showGraphs(), {{1, 3}});
    EXPECT_EQ(offered, (QStringList{"All pairs", "Dose x Time", "Dose x Light", "Time x Light"}));

    // All pairs, for tables: each pair in turn.
    choosePairs({0}, false);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(pairList(), (Pairs{{1, 2}, {1, 3}, {2, 3}}));
    expectTableMeans(table, 1, 2);
    ASSERT_TRUE(table->Nextpair->isEnabled());
    table->Nextpair->click();
    expectTableMeans(table, 1, 3);
    table->Nextpair->click();
    expectTableMeans(table, 2, 3);
    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(grid->isVisible());

    // Cancelled: nothing opens and the grid stays usable.
    choosePairs({}, true);
    EXPECT_EQ(showGraphs(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(grid->Graphs->isEnabled());
    choosePairs({}, false);
    EXPECT_EQ(showTables(), nullptr);
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(LabelsTwoWayTest, NestedPairsAndTheReplicatesFactorAreLeftOutOfGraphsOnly)
{
    // Cues nested under Block, Dose the Replicates factor: three factors
    // not nested under another, so the pairs are asked for. The grid has
    // cut the names to three letters.
    enterData({2, 2, 2, 3}, {"Age", "Block", "Cues", "Dose"});
    nest(4, {"Cue nested under Blo"});
    QStringList offered;
    choosePairs({0}, true, &offered);
    expectPlotAndReturn(showGraphs(), {{1, 2}, {1, 3}});
    EXPECT_EQ(offered, (QStringList{"All pairs", "Age x Block", "Age x Cues"}));

    // "All pairs" for tables takes every pair, nesting not consulted.
    choosePairs({0}, false);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(pairList(), (Pairs{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
    QTest::mouseClick(table->CancelButton, Qt::LeftButton);
    Settle();

    // One pair chosen: no y-axis question.
    choosePairs({2}, true);
    expectPlotAndReturn(showGraphs(), {{1, 3}});
}

TEST_F(LabelsTwoWayTest, TwoFactorsLeftOutsideTheNestingAreShownWithoutAsking)
{
    // Block nested under Age, Cues the Replicates factor: Age and Cues.
    enterData({2, 3, 2}, {"Age", "Block", "Cues"});
    nest(3, {"B nested under A"});
    expectPlotAndReturn(showGraphs(), {{1, 3}});
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(pairList(), (Pairs{{1, 3}}));
    expectTableMeans(table, 1, 3);
}

TEST_F(LabelsTwoWayTest, AnEditTurnsTheTwoWayButtonsOffUntilDataOk)
{
    enterData({2, 2}, {"Dose", "Time"});
    clickScore(grid, 1);
    typeKeys(grid, "5");
    EXPECT_FALSE(grid->Graphs->isEnabled());
    EXPECT_FALSE(grid->Tables->isEnabled());
    QTest::mouseClick(grid->Graphs, Qt::LeftButton);
    Settle();
    EXPECT_EQ(program->shell.windows.find<PlotWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());

    grid->DataOK->click();
    EXPECT_TRUE(grid->Graphs->isEnabled());
    EXPECT_TRUE(grid->Tables->isEnabled());
}

TEST_F(LabelsTwoWayTest, ASinglePairLeftToListIsShownWithoutAskingForTheYAxis)
{
    // Dose nested under both Age and Block, Cues the Replicates factor:
    // three factors not nested under another, but only Age x Block may be
    // listed.
    enterData({2, 2, 3, 2}, {"Age", "Block", "Cues", "Dose"});
    nest(3, {"Dos nested under Age", "Dos nested under Blo"});
    // The statements name the factors as the narrow grid showed them; the
    // design keeps the names as entered.
    const Design& d = program->problem.design;
    EXPECT_EQ((QStringList{d.FactorNames[1], d.FactorNames[2], d.FactorNames[3], d.FactorNames[4]}),
              (QStringList{"Age", "Block", "Cues", "Dose"}));
    EXPECT_FALSE(d.NamesShortened);
    bool asked = false;
    whenShown<PairSelectionDialog>([&asked](PairSelectionDialog* dialog) {
        asked = true;
        dialog->CancelButton->click();
    });
    expectPlotAndReturn(showGraphs(), {{1, 2}});
    EXPECT_EQ(program->plots.YAxisRangeMethod, YAxisRange::OwnRange);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(pairList(), (Pairs{{1, 2}}));
    expectTableMeans(table, 1, 2);
    EXPECT_FALSE(asked);
}
