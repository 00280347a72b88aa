// The unequal cell sizes window's commands on its entries and its grid:
// Insert and Remove Single Entry, a paste over accepted entries, Planned
// Scores Per Cell, Widen Entry Column, and the grid on the printer and in
// Word documents as it stands.

#include "tests/programs/brimmeck/cellsizestest.h"
#include "tests/support/samplereport.h"

#include "tests/common/output/windowoutputtest.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

const QStringList kTypedScores{"4.5", "6", "-2", "8", "3.25", "7", "5"};

}  // namespace

class UnequalCommandsTest : public CellSizesTest {
protected:
    // Unweighted means on A (2) x B (2) with Replicates (4) as factor 3:
    // the sizes 2, 1, 1, 3 accepted and the score grid laid out.
    CellSizeEntry* sizesAccepted()
    {
        CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
        if (!w)
            return nullptr;
        skipOutlierCheck();
        typeEntries(w, {"2", "1", "1", "3"});
        w->DataOK->click();
        return w;
    }
    // ... and the seven scores typed and accepted, the fifth imputed.
    CellSizeEntry* scoresAccepted()
    {
        CellSizeEntry* w = sizesAccepted();
        if (!w)
            return nullptr;
        w->AnovaButton->click();
        typeEntries(w, kTypedScores);
        clickEntry(w, 4, true);
        w->DataOK->click();
        return w;
    }
    // Ends the run before a table's next case starts a fresh one.
    void closeProgram()
    {
        program.reset();
        form = nullptr;
        Settle();
        prompts.clear();
    }
    QList<bool> marks(CellSizeEntry* w)
    {
        QList<bool> m;
        for (int r = 0; r < w->entryGrid->Rows(); ++r)
            m << w->imputedMark(r);
        return m;
    }
};

// Insert opens an empty entry at the clicked row and drops the last one;
// Remove takes the clicked entry out and leaves the last row empty. The
// imputed mark travels with its score. Either way the scores must pass
// Data OK again before the analysis button works.
TEST_F(UnequalCommandsTest, InsertAndRemoveMoveTheEntriesWithTheirMarks)
{
    const struct {
        int row;
        bool insert;
        QStringList entries;
        int markedRow;
    } cases[] = {
        {2, true, {"4.5", "6", "", "-2", "8", "3.25", "7"}, 5},
        {0, true, {"", "4.5", "6", "-2", "8", "3.25", "7"}, 5},
        {6, true, {"4.5", "6", "-2", "8", "3.25", "7", ""}, 4},
        {2, false, {"4.5", "6", "8", "3.25", "7", "5", ""}, 3},
        {6, false, {"4.5", "6", "-2", "8", "3.25", "7", ""}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.insert ? "insert at " : "remove at ") << c.row);
        CellSizeEntry* w = scoresAccepted();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->AnovaButton->text(), "Anova &Table");
        clickEntry(w, c.row);
        (c.insert ? w->insertitem : w->Removalitem)->trigger();
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_EQ(entries(w), c.entries);
        QList<bool> expectedMarks(7, false);
        expectedMarks[c.markedRow] = true;
        EXPECT_EQ(marks(w), expectedMarks);
        EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
        EXPECT_FALSE(w->AnovaButton->isEnabled());
        EXPECT_FALSE(w->TransformButton->isEnabled());
        EXPECT_FALSE(w->saveitem->isEnabled());
        EXPECT_TRUE(w->DataOK->isEnabled());
        EXPECT_EQ(design().NumScores, 7);
        EXPECT_EQ(design().FactorLevels[3], 4);
        EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 1, 1, 3}));
        closeProgram();
    }
}

// The score grid laid out again from its own scores would read them as
// sizes: after an insert the analysis button waits for Data OK.
TEST_F(UnequalCommandsTest, AfterAnInsertDataOkAcceptsTheScoresAgain)
{
    CellSizeEntry* w = scoresAccepted();
    ASSERT_NE(w, nullptr);
    clickEntry(w, 6);
    w->insertitem->trigger();
    type(w, "9\r");
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "9"}));
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_TRUE(w->AnovaButton->isEnabled());
}

// Sizes accepted, then changed by the Edit menu: the score grid waits for
// Data OK to check the changed sizes, as it waits after typing. A pasted
// 40000 would otherwise be laid out unchecked (beyond what a size holds),
// and an inserted or removed entry would leave a cell of no scores.
TEST_F(UnequalCommandsTest, SizesChangedByTheEditMenuWaitForDataOk)
{
    const struct {
        const char* what;
        std::function<void(CellSizeEntry*)> change;
        QStringList entries;
        const char* refusal;
    } cases[] = {
        {"paste",
         [](CellSizeEntry* w) {
             QGuiApplication::clipboard()->setText(QStringLiteral("40000\n1\n1\n1\n"));
             w->Pasteitem->trigger();
         },
         {"40000", "1", "1", "1"}, "Too many scores specified!"},
        {"insert",
         [this](CellSizeEntry* w) {
             clickEntry(w, 1);
             w->insertitem->trigger();
         },
         {"2", "", "1", "1"}, "Data Entry Error!"},
        {"remove",
         [this](CellSizeEntry* w) {
             clickEntry(w, 1);
             w->Removalitem->trigger();
         },
         {"2", "1", "3", ""}, "Data Entry Error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CellSizeEntry* w = sizesAccepted();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->AnovaButton->isEnabled());
        const QString caption = w->AnovaButton->text();
        c.change(w);
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_EQ(entries(w), c.entries);
        EXPECT_FALSE(w->AnovaButton->isEnabled());
        EXPECT_EQ(w->AnovaButton->text(), caption);
        EXPECT_TRUE(w->DataOK->isEnabled());
        QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
        EXPECT_FALSE(w->scoreGrid());
        prompts.answer(MsgBoxAnswer::OK);
        w->DataOK->click();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, c.refusal);
        EXPECT_FALSE(w->scoreGrid());
        EXPECT_FALSE(w->AnovaButton->isEnabled());
        closeProgram();
    }
}

// Scores pasted over accepted ones are checked by Data OK before the
// analysis reads them, as after an insert.
TEST_F(UnequalCommandsTest, ScoresPastedOverAcceptedOnesWaitForDataOk)
{
    CellSizeEntry* w = scoresAccepted();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->AnovaButton->text(), "Anova &Table");
    ASSERT_TRUE(w->AnovaButton->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n"));
    w->Pasteitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(entries(w), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
    EXPECT_FALSE(w->AnovaButton->isEnabled());
    EXPECT_FALSE(w->TransformButton->isEnabled());
    EXPECT_TRUE(w->DataOK->isEnabled());
    w->DataOK->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(data().ScoreTexts, (QStringList{"1", "2", "3", "4", "5I", "6", "7"}));
    EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
    EXPECT_TRUE(w->AnovaButton->isEnabled());
}

TEST_F(UnequalCommandsTest, InsertAndRemoveRefuseWhenTheCursorLeftTheClickedRow)
{
    const struct {
        bool insert;
        const char* message;
    } cases[] = {
        {true, "You must select a score before which the new score will be inserted."},
        {false, "You must select a score to be removed."},
    };
    for (const auto& c : cases) {
        CellSizeEntry* w = scoresAccepted();
        ASSERT_NE(w, nullptr);
        clickEntry(w, 2);
        QTest::keyClick(w->entryGrid, Qt::Key_Down);
        prompts.answer(MsgBoxAnswer::OK);
        (c.insert ? w->insertitem : w->Removalitem)->trigger();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Wait");
        EXPECT_EQ(messageBoxes()[0].prompt, c.message);
        EXPECT_EQ(entries(w), kTypedScores);
        EXPECT_EQ(w->AnovaButton->text(), "Enter &Data for Unweighted Means Anova");
        closeProgram();
    }
}

// In the size phase the sizes move; the caption stays that of the sizes.
TEST_F(UnequalCommandsTest, InsertInTheSizePhaseMovesTheSizes)
{
    CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
    ASSERT_NE(w, nullptr);
    typeEntries(w, {"2", "1", "1", "3"});
    const QString caption = w->AnovaButton->text();
    clickEntry(w, 1);
    w->insertitem->trigger();
    EXPECT_EQ(entries(w), (QStringList{"2", "", "1", "1"}));
    EXPECT_EQ(w->AnovaButton->text(), caption);
}

TEST_F(UnequalCommandsTest, PlannedScoresSetTheReplicatesLevels)
{
    const struct {
        std::optional<QString> answer;
        int levels;      // of the Replicates factor afterwards
        bool refused;
        const char* why;
    } cases[] = {
        {std::nullopt, 4, false, "Cancel changes nothing"},
        {QString(), 4, false, "an empty answer takes the default, 4"},
        {QString("5.5"), 6, false, "5.5 rounds to 6"},
        {QString("4.5"), 4, false, "4.5 rounds to the even 4"},
        {QString("0"), 4, true, "0 is refused"},
        {QString("abc"), 4, true, "a text without a number is refused"},
        {QString("40000"), 4, true, "beyond 32767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CellSizeEntry* w = openSizes(&BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4}, {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
        ASSERT_NE(w, nullptr);
        prompts.clear();
        prompts.answerInput(c.answer);
        prompts.answer(MsgBoxAnswer::OK);
        w->Planneditem->trigger();
        ASSERT_FALSE(prompts.boxes().isEmpty());
        EXPECT_EQ(prompts.boxes()[0].title, "Planned Scores Per Cell?");
        EXPECT_EQ(prompts.boxes()[0].prompt,
                  "   The program default is the value you entered for the number of replicates,  4.\n\r"
                  "  If you prefer a different number, such as the number of scores you hoped to obtain for "
                  "all cells, enter it here.");
        EXPECT_EQ(messageBoxes().size(), c.refused ? 1 : 0);
        EXPECT_EQ(design().FactorLevels[3], c.levels);
        EXPECT_EQ(design().NumScores, 2 * 2 * c.levels);
        EXPECT_EQ(data().PlannedScoresPerCell, c.levels);
        EXPECT_EQ(design().FactorLevels[1], 2);
        EXPECT_EQ(design().FactorLevels[2], 2);
        closeProgram();
    }
}

TEST_F(UnequalCommandsTest, WidenGrowsTheEntryColumnByMostOfADigit)
{
    CellSizeEntry* w = sizesAccepted();
    ASSERT_NE(w, nullptr);
    const int last = w->entryGrid->Cols() - 1;
    const int before = w->entryGrid->ColWidth(last);
    const double digit = QFontMetricsF(w->entryGrid->font()).horizontalAdvance("8") * w->entryGrid->twipsPerPixelX();
    w->Widenitem->trigger();
    EXPECT_EQ(w->entryGrid->ColWidth(last), int(std::lround(before + 0.7 * digit)));
    EXPECT_EQ(entries(w), (QStringList{"2", "1", "1", "3"}));
}

// Every row and column as the grid shows it, each cell followed by a
// blank; the problem label is not set here, so one empty line leads.
TEST_F(UnequalCommandsTest, PrintDataPrintsTheScoreGridAsItStands)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("scores.pdf");
    outputtest::printToPdf(pdf);
    CellSizeEntry* w = scoresAccepted();
    ASSERT_NE(w, nullptr);
    prompts.clear();
    prompts.answerPrinter(true);
    w->PrintItem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList({"Print Data"}));
    EXPECT_EQ(outputtest::printedLines(pdf),
              QStringList({"A 1 B 1 Score 1 4.5", "A 1 B 1 Score 2 6", "A 2 B 1 Score 1 -2", "A 1 B 2 Score 1 8",
                           "A 2 B 2 Score 1 3.25", "A 2 B 2 Score 2 7", "A 2 B 2 Score 3 5"}));
    EXPECT_EQ(w->entryGrid->Row(), 6);
    EXPECT_EQ(w->entryGrid->Col(), 6);
    EXPECT_EQ(design().NumScores, 7);
}

namespace {

class UnequalWordTest : public UnequalCommandsTest, public ::testing::WithParamInterface<int> {};

// The grid's rows as Word 6 lines: every cell followed by a tab, nothing
// indented, appended or new.
QStringList word6Rows()
{
    return {"P:A\t1\tB\t1\tScore\t1\t4.5\t", "P:A\t1\tB\t1\tScore\t2\t6\t", "P:A\t2\tB\t1\tScore\t1\t-2\t",
            "P:A\t1\tB\t2\tScore\t1\t8\t",   "P:A\t2\tB\t2\tScore\t1\t3.25\t", "P:A\t2\tB\t2\tScore\t2\t7\t",
            "P:A\t2\tB\t2\tScore\t3\t5\t"};
}

const QString kWordTable = QStringLiteral(
    "T:A|1|B|1|Score|1|4.5/A|1|B|1|Score|2|6/A|2|B|1|Score|1|-2/A|1|B|2|Score|1|8/A|2|B|2|Score|1|3.25/"
    "A|2|B|2|Score|2|7/A|2|B|2|Score|3|5");

}  // namespace

TEST_P(UnequalWordTest, TheGridGoesToANewDocumentAndIsAppendedToAnExistingOne)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    QTemporaryDir dir;
    CellSizeEntry* w = scoresAccepted();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NewWinword->text(), "Print Data to &New Winword " + QString::number(version) + ".0 Document");

    const QString fresh = dir.filePath("scores.docx");
    prompts.clear();
    AnswerNewDocumentName(prompts, version, fresh);
    w->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(fresh));
    const QStringList created = docxtest::outline(*docxtest::reopen(fresh));
    EXPECT_TRUE(created.contains("P:   Raw Data")) << created.join('\n').toStdString();
    if (version <= 7) {
        const qsizetype first = created.indexOf(word6Rows()[0]);
        ASSERT_GT(first, 0) << created.join('\n').toStdString();
        EXPECT_EQ(created.mid(first, 7), word6Rows());
    } else {
        EXPECT_TRUE(created.contains(kWordTable)) << created.join('\n').toStdString();
    }

    const AppendedReport report =
        AppendToSampleReport(prompts, dir.filePath("report.docx"), [w] { w->ExistingWinword->trigger(); });
    ASSERT_TRUE(report.copied);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(report.problems, QStringList());
    ASSERT_TRUE(KeepsTheReportAndAdds(report));
    const QStringList& appended = report.appended;
    if (version <= 7) {
        const qsizetype first = appended.indexOf(word6Rows()[0]);
        ASSERT_GT(first, 0) << appended.join('\n').toStdString();
        EXPECT_EQ(appended.mid(first, 7), word6Rows());
    } else {
        EXPECT_TRUE(appended.contains(kWordTable)) << appended.join('\n').toStdString();
    }
    EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
    EXPECT_EQ(design().NumScores, 7);
}

INSTANTIATE_TEST_SUITE_P(Versions, UnequalWordTest, ::testing::Values(6, 8, 16));

// A dialog cancelled leaves the entries, their marks, the accepted scores,
// the sizes and the design as they were.
TEST_F(UnequalCommandsTest, CancelledDialogsChangeNothing)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 8);
    const std::function<void(CellSizeEntry*, ScriptedPrompter&)> commands[] = {
        [](CellSizeEntry* w, ScriptedPrompter& p) {
            p.answerPrinter(false);
            w->PrintItem->trigger();
        },
        [](CellSizeEntry* w, ScriptedPrompter& p) {
            p.answerFile(std::nullopt);
            w->NewWinword->trigger();
        },
        [](CellSizeEntry* w, ScriptedPrompter& p) {
            p.answerFile(std::nullopt);
            w->ExistingWinword->trigger();
        },
        [](CellSizeEntry* w, ScriptedPrompter& p) {
            p.answerInput(std::nullopt);
            w->Planneditem->trigger();
        },
    };
    for (size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(i);
        CellSizeEntry* w = scoresAccepted();
        ASSERT_NE(w, nullptr);
        const Design before = design();
        prompts.clear();
        commands[i](w, prompts);
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_EQ(entries(w), kTypedScores);
        EXPECT_EQ(marks(w), (QList<bool>{false, false, false, false, true, false, false}));
        EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
        EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 1, 1, 3}));
        EXPECT_EQ(design().NumScores, before.NumScores);
        EXPECT_EQ(design().FactorLevels, before.FactorLevels);
        EXPECT_EQ(design().FactorNames, before.FactorNames);
        EXPECT_EQ(choices().DesignatedFactor, 3);
        EXPECT_EQ(w->AnovaButton->text(), "Anova &Table");
        EXPECT_TRUE(w->AnovaButton->isEnabled());
        closeProgram();
    }
}
