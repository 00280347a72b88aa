// The shared transformation and screening dialogs on the scores of the
// unequal cell sizes window: the flat list of scores in the score grid's
// order, against values worked out here from the typed scores; Finished
// shows the scores in force in the window's score column, Revert the
// scores as typed, and the imputed mark stays with its score throughout.

#include "tests/programs/brimmeck/sevenscorestest.h"

#include "common/dataentry/scoretext.h"
#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

// (A, B, replicate) of each score row: the cells in cell order, A fastest.
const int kRowLevels[7][3] = {{1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {2, 2, 2}, {2, 2, 3}};

}  // namespace

class UnequalTransformTest : public SevenScoresTest {
protected:
    // The seven scores accepted in a fresh run.
    CellSizeEntry* scoresAccepted()
    {
        if (program) {
            program.reset();
            form = nullptr;
            Settle();
            prompts.clear();
        }
        window = acceptedScores();
        return window;
    }
    template <class Dialog>
    Dialog* open(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<Dialog>();
    }
    static void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // The scores in force in the cell array, in the score grid's order.
    std::vector<double> cellValues()
    {
        std::vector<double> values;
        for (const auto& at : kRowLevels)
            values.push_back(data().FullCellArray.at({at[0], at[1], at[2]}));
        return values;
    }
    void expectScores(const std::vector<double>& expected)
    {
        const std::vector<double> inForce = UnequalScoresInForce(data());
        ASSERT_EQ(inForce.size(), expected.size());
        const std::vector<double> cells = cellValues();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(inForce[i], expected[i], 1e-12) << "score " << i + 1;
            EXPECT_NEAR(cells[i], expected[i], 1e-12) << "cell of score " << i + 1;
        }
    }
    // What no transformation may change: the design and the sizes.
    void expectDesignKept()
    {
        EXPECT_EQ(design().NumFactors, 3);
        EXPECT_EQ(design().FactorLevels[1], 2);
        EXPECT_EQ(design().FactorLevels[2], 2);
        EXPECT_EQ(design().FactorLevels[3], 4);
        EXPECT_EQ(design().NumScores, 7);
        EXPECT_EQ(choices().DesignatedFactor, 3);
        EXPECT_EQ(data().CellSizes, (std::vector<int>{2, 1, 1, 3}));
        EXPECT_EQ(data().ScoreTexts, (QStringList{"4.5", "6", "-2", "8", "3.25I", "7", "5"}));
    }

    CellSizeEntry* window = nullptr;
};

TEST_F(UnequalTransformTest, TransformationsWorkOnTheFlatListOfScores)
{
    // Expected values by hand from the typed scores 4.5, 6, -2, 8, 3.25, 7, 5.
    const struct {
        int option;
        const char* constant;
        std::vector<double> values;
        QStringList texts;
        const char* source;
    } cases[] = {
        {3, "2.5", {7, 8.5, 0.5, 10.5, 5.75, 9.5, 7.5}, {" 7", " 8.5", "0.50", " 10.5", " 5.75", " 9.5", " 7.5"},
         "plus 2.5"},
        {1, "", {3, 5, 1, 7, 2, 6, 4}, {" 3", " 5", " 1", " 7", " 2", " 6", " 4"},
         "ranks: -2 < 3.25 < 4.5 < 5 < 6 < 7 < 8"},
        {4, "-2", {-9, -12, 4, -16, -6.5, -14, -10}, {"-9", "-12", " 4", "-16", "-6.5", "-14", "-10"}, "times -2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_NE(scoresAccepted(), nullptr);
        auto* t = open<TransformationDialog>(window->TransformButton);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(window->isVisible());
        QTest::mouseClick(t->transformationOptions[size_t(c.option)], Qt::LeftButton);
        if (*c.constant)
            typeInto(t->constantBox, QLatin1String(c.constant));
        click(t->ApplyButton);
        EXPECT_TRUE(messageBoxes().isEmpty());
        expectScores(c.values);
        EXPECT_TRUE(data().DataTransformed);
        EXPECT_EQ(entries(window), kTyped);  // the grid waits for Finished
        click(t->FinishedButton);
        EXPECT_EQ(program->shell.windows.find<TransformationDialog>(), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(entries(window), c.texts);
        EXPECT_TRUE(window->imputedMark(4));
        expectScores(c.values);
        expectDesignKept();
    }
}

// Scores above 6 become 0; then a logarithm is refused, since 0 and -2
// have none, and the scores stay as screened.
TEST_F(UnequalTransformTest, ScreeningReplacesTheScoresThatMeetTheRule)
{
    ASSERT_NE(scoresAccepted(), nullptr);
    auto* s = open<ScreeningDialog>(window->DataScreenButton);
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ruleOptions[2], Qt::LeftButton);
    typeInto(s->firstLimitBox, "6");
    typeInto(s->replacementBox, "0");
    click(s->ApplyButton);
    EXPECT_TRUE(messageBoxes().isEmpty());
    const std::vector<double> screened{4.5, 6, -2, 0, 3.25, 0, 5};
    expectScores(screened);
    click(s->FinishedButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(entries(window), (QStringList{" 4.5", " 6", "-2", "0.00", " 3.25", "0.00", " 5"}));
    expectDesignKept();

    auto* t = open<TransformationDialog>(window->TransformButton);
    ASSERT_NE(t, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(t->transformationOptions[0], Qt::LeftButton);
    EXPECT_FALSE(t->ApplyButton->isEnabled());
    expectScores(screened);
}

// Revert puts the scores as typed back into the score column and the
// accepted values back in force, after a transformation finished earlier.
TEST_F(UnequalTransformTest, RevertBringsBackTheScoresAsTyped)
{
    ASSERT_NE(scoresAccepted(), nullptr);
    auto* t = open<TransformationDialog>(window->TransformButton);
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[3], Qt::LeftButton);
    typeInto(t->constantBox, "10");
    click(t->ApplyButton);
    click(t->FinishedButton);
    EXPECT_EQ(entries(window).first(), " 14.5");

    t = open<TransformationDialog>(window->TransformButton);
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[4], Qt::LeftButton);
    typeInto(t->constantBox, "2");
    click(t->ApplyButton);
    expectScores({29, 32, 16, 36, 26.5, 34, 30});
    click(t->CancelButton);
    EXPECT_EQ(program->shell.windows.find<TransformationDialog>(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(data().DataTransformed);
    EXPECT_EQ(entries(window), kTyped);
    EXPECT_TRUE(window->imputedMark(4));
    expectScores({4.5, 6, -2, 8, 3.25, 7, 5});
    expectDesignKept();
}

// The data file keeps the scores as typed while transformed ones are in
// force.
TEST_F(UnequalTransformTest, SavingTransformedScoresWritesTheScoresAsTyped)
{
    ASSERT_NE(scoresAccepted(), nullptr);
    auto* t = open<TransformationDialog>(window->TransformButton);
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[1], Qt::LeftButton);
    click(t->ApplyButton);
    click(t->FinishedButton);
    QTemporaryDir dir;
    const QString path = dir.filePath("typed.dat");
    prompts.answerFile(path);
    window->saveitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(readBytes(path),
              "Unequal N\r\n 3 \r\n 4 \r\n 2 \r\n 1 \r\n 1 \r\n 3 \r\n4.5\r\n6\r\n-2\r\n8\r\n3.25I\r\n7\r\n5\r\n");
}

// The analysis after Finished works on the transformed scores: times -2
// multiplies the within-cells sum of squares by 4. Within the cells of the
// typed scores: (4.5, 6) 1.125, (-2) 0, (8) 0, (3.25, 7, 5) 7.041667; in
// all 8.166667, so 32.666667 after the transformation.
TEST_F(UnequalTransformTest, TheAnalysisAfterFinishedUsesTheTransformedScores)
{
    ASSERT_NE(scoresAccepted(), nullptr);
    auto* t = open<TransformationDialog>(window->TransformButton);
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[4], Qt::LeftButton);
    typeInto(t->constantBox, QStringLiteral("-2"));
    click(t->ApplyButton);
    click(t->FinishedButton);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(window->AnovaButton->text(), "Anova &Table");
    click(window->AnovaButton);
    auto* table = program->shell.windows.find<BrimmeckTableWindow>();
    ASSERT_NE(table, nullptr);
    double within = NAN;
    for (int r = 1; r < table->tableGrid->Rows(); ++r)
        if (table->tableGrid->TextMatrix(r, 0).trimmed() == QLatin1String("Within"))
            within = table->tableGrid->TextMatrix(r, 2).trimmed().toDouble();
    EXPECT_NEAR(within, 32.666667, 0.005);
    expectDesignKept();
}

// Scores the window writes back rounded ("0.00" for 0.00045) are accepted
// with every digit when a typed score calls for Data OK again; the typed
// score is the score typed, and the imputed mark stays on its score.
TEST_F(UnequalTransformTest, AcceptingAgainKeepsTheWrittenBackScoresWhole)
{
    ASSERT_NE(scoresAccepted(), nullptr);
    auto* t = open<TransformationDialog>(window->TransformButton);
    ASSERT_NE(t, nullptr);
    QTest::mouseClick(t->transformationOptions[4], Qt::LeftButton);
    typeInto(t->constantBox, QStringLiteral("0.0001"));
    click(t->ApplyButton);
    click(t->FinishedButton);
    EXPECT_EQ(entries(window), (QStringList{"0.00", "0.001", "0.00", "0.001", "0.00", "0.001", "0.001"}));

    clickEntry(window, 2);
    type(window, QStringLiteral("\b\b\b\b9\r"));
    EXPECT_EQ(entries(window), (QStringList{"0.00", "0.001", "9", "0.001", "0.00", "0.001", "0.001"}));
    ASSERT_TRUE(window->DataOK->isEnabled());
    window->DataOK->click();
    Settle();
    EXPECT_FALSE(data().DataTransformed);
    const std::vector<double> expected{4.5e-4, 6e-4, 9, 8e-4, 3.25e-4, 7e-4, 5e-4};
    ASSERT_EQ(data().ScoreValues.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(data().ScoreValues[i], expected[i], 1e-15 * std::max(1.0, expected[i])) << "score " << i + 1;
    expectScores(expected);
    // The texts kept for the data file read back to the scores.
    ASSERT_EQ(data().ScoreTexts.size(), 7);
    EXPECT_EQ(data().ScoreTexts[2], QStringLiteral("9"));
    EXPECT_TRUE(data().ScoreTexts[4].endsWith(QLatin1Char('I')));
    for (int i = 0; i < 7; ++i) {
        QString text = data().ScoreTexts[i];
        if (text.endsWith(QLatin1Char('I')))
            text.chop(1);
        double value = 0;
        ASSERT_TRUE(ReadNumber(text, QLatin1Char('.'), value)) << text.toStdString();
        EXPECT_NEAR(value, expected[size_t(i)], 1e-15 * std::max(1.0, expected[size_t(i)])) << text.toStdString();
    }
    EXPECT_TRUE(window->imputedMark(4));
}
