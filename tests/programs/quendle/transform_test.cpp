// Quendle's data through the shared transformation and screening windows:
// values against those worked out in the test, Revert back to the Data OK
// values, and a save after Finished that waits for Data OK instead of
// writing texts the grid no longer shows.

#include "tests/programs/quendle/quendletest.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"

#include <QAction>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>

using startwindowdriver::Settle;

// Drives a Quendle grid with simulated keys and clicks through the transformation and screening
// windows and checks three views of the scores: the working values of the analysis, the texts in
// the grid and the bytes of a saved file. Each test starts with accept(), which sets the grid
// pointer that the other helpers use and leaves accepted scores for the windows to work on.
// Answers to message boxes and file prompts are queued before the click that raises them.
class QuendleTransformTest : public QuendleTest {
protected:
    // A 2-group design, 2 periods, subjects of 2 and 1 scores: 6 scores.
    void accept(const QStringList& typed)
    {
        // One group factor with 2 levels, 2 periods and 2 + 1 subjects give 2 x 3 = 6 scores, so
        // each caller passes six texts.
        grid = openGrid({{2}, 2, {2, 1}});
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        for (const QString& t : typed)
            typeKeys(grid, t + QLatin1Char('\r'));
        grid->DataOK->click();
        ASSERT_TRUE(grid->Transform->isEnabled());
    }
    static void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // The keys go in without clearing the box first. A second constant typed in the same window
    // comes out right only if the window has emptied or selected the earlier text by then.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // The option is an index into transformationOptions: 0 logarithm, 1 ranks, 3 add, 4 multiply,
    // 5 power. An empty constant leaves the box untouched, as for logarithms and ranks. The result
    // is null when the window did not open, so callers assert on it before using it.
    TransformationDialog* transform(int option, const QString& constant = {})
    {
        click(grid->Transform);
        auto* t = program->shell.windows.find<TransformationDialog>();
        if (!t)
            return nullptr;
        QTest::mouseClick(t->transformationOptions[size_t(option)], Qt::LeftButton);
        if (!constant.isEmpty())
            typeInto(t->constantBox, constant);
        click(t->ApplyButton);
        return t;
    }
    // Row 0 already holds a score here, so the list has one text per score and no heading.
    QStringList gridTexts() const
    {
        QStringList texts;
        for (int r = 0; r < grid->scoresGrid->Rows(); ++r)
            texts << grid->scoresGrid->TextMatrix(r, grid->scoreColumn());
        return texts;
    }
    std::vector<double> working() const { return program->analysis.workingScores(); }

    DataGridWindow* grid = nullptr;
};

TEST_F(QuendleTransformTest, TransformationsAccumulateAndRevertRestoresTheAcceptedScores)
{
    accept({"1", "2", "2", "5", "4", "8"});
    TransformationDialog* t = transform(1);  // rank order
    ASSERT_NE(t, nullptr);
    // Ranks by hand: 1 is first, the two 2s share 2 and 3, then 4, 5, 8.
    EXPECT_EQ(working(), (std::vector<double>{1, 2.5, 2.5, 5, 4, 6}));
    // The window is still open, so the next steps use it directly instead of transform(), which
    // would press the grid's button again. Each step works on the last result: a tied 2 becomes
    // rank 2.5, then 1.5, then about 1.2247.
    QTest::mouseClick(t->transformationOptions[3], Qt::LeftButton);  // add a constant
    typeInto(t->constantBox, "-1");
    click(t->ApplyButton);
    EXPECT_EQ(working(), (std::vector<double>{0, 1.5, 1.5, 4, 3, 5}));
    QTest::mouseClick(t->transformationOptions[5], Qt::LeftButton);  // a power: the square root
    typeInto(t->constantBox, ".5");
    click(t->ApplyButton);
    const std::vector<double> roots = working();
    const double expected[] = {0, std::sqrt(1.5), std::sqrt(1.5), 2, std::sqrt(3.0), std::sqrt(5.0)};
    ASSERT_EQ(roots.size(), 6u);
    // Ranks and whole-number shifts are exact in binary and were compared with ==; square roots
    // need a tolerance.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(roots[i], expected[i], 1e-12) << i;
    EXPECT_TRUE(program->problem.scores.DataTransformed);
    // One Revert undoes all three steps, not just the last.
    click(t->CancelButton);  // Revert
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(program->problem.scores.DataTransformed);
    EXPECT_EQ(working(), (std::vector<double>{1, 2, 2, 5, 4, 8}));
    EXPECT_EQ(gridTexts(), QStringList({"1", "2", "2", "5", "4", "8"}));
}

TEST_F(QuendleTransformTest, ScreensReplaceTheScoresTheTestPicksAndRevertUndoesThem)
{
    accept({"1", "5", "9", "300", "5.1", "-2"});
    click(grid->screenDataButton);
    auto* s = program->shell.windows.find<ScreeningDialog>();
    ASSERT_NE(s, nullptr);
    // The order of the rows matters, because each screen runs on what the one before left. The
    // zeros put in for 9 and 300 are still there in the later rows, and "< 0" passes over them
    // because the comparison is strict.
    const struct {
        int option;
        const char* limit;
        const char* replacement;
        std::vector<double> after;
        const char* source;
    } screens[] = {
        {2, "8", "0", {1, 5, 9 * 0, 0, 5.1, -2}, "> 8: 9 and 300"},
        {1, "5", "6", {1, 6, 0, 0, 5.1, -2}, "= 5: 5.1 stays"},
        {0, "0", "7", {1, 6, 0, 0, 5.1, 7}, "< 0: -2"},
    };
    for (const auto& c : screens) {
        SCOPED_TRACE(c.source);
        QTest::mouseClick(s->ruleOptions[size_t(c.option)], Qt::LeftButton);
        typeInto(s->firstLimitBox, QString::fromLatin1(c.limit));
        typeInto(s->replacementBox, QString::fromLatin1(c.replacement));
        click(s->ApplyButton);
        EXPECT_EQ(working(), c.after);
    }
    click(s->CancelButton);
    EXPECT_FALSE(program->problem.scores.DataTransformed);
    EXPECT_EQ(working(), (std::vector<double>{1, 5, 9, 300, 5.1, -2}));
}

// 300.5 must stay, so a match on rounded or truncated values would fail here.
TEST_F(QuendleTransformTest, AnEqualsScreenMatchesScoresOfThreeHundred)
{
    accept({"300", "300.5", "1", "2", "3", "4"});
    click(grid->screenDataButton);
    auto* s = program->shell.windows.find<ScreeningDialog>();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ruleOptions[1], Qt::LeftButton);
    typeInto(s->firstLimitBox, "300");
    typeInto(s->replacementBox, "-9");
    click(s->ApplyButton);
    EXPECT_EQ(working(), (std::vector<double>{-9, 300.5, 1, 2, 3, 4}));
}

TEST_F(QuendleTransformTest, ASaveAfterFinishedWaitsForDataOkToAcceptTheShownScores)
{
    accept({"1", "2", "3", "4", "5", "6"});
    QTemporaryDir dir;
    const QString path = dir.filePath("doubled.dat");
    TransformationDialog* t = transform(4, "2");  // times 2
    ASSERT_NE(t, nullptr);
    click(t->FinishedButton);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(gridTexts(), QStringList({"2", "4", "6", "8", "10", "12"}));

    // Emptied first so that the count below covers only the boxes this save raises.
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    grid->SaveItem->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Data Not Accepted!");
    EXPECT_FALSE(QFile::exists(path));  // the typed scores were not written as if shown

    grid->DataOK->click();
    prompts.clear();
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    // One score to a line, each ended by CR LF, the last included.
    EXPECT_EQ(readBytes(path), QByteArray("2\r\n4\r\n6\r\n8\r\n10\r\n12\r\n"));
}

// Logarithms shown to three decimals or seven digits are accepted whole by
// Data OK, and saved with the digits that read back to them.
TEST_F(QuendleTransformTest, DataOkAfterFinishedTakesTheLogarithmsWhole)
{
    accept({"1", "2", "3", "4", "5", "6"});
    TransformationDialog* t = transform(0);  // natural logarithm
    ASSERT_NE(t, nullptr);
    click(t->FinishedButton);
    ASSERT_EQ(gridTexts().value(1), QStringLiteral("0.693"));
    grid->DataOK->click();
    const std::vector<double> accepted = program->problem.scores.Scores;
    ASSERT_EQ(accepted.size(), 6u);
    // Reading the shown text back would give 0.693 for ln 2, off by about 0.00015 and far outside
    // this tolerance.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(accepted[size_t(i)], std::log(double(i + 1)), 1e-15) << "score " << i + 1;

    QTemporaryDir dir;
    const QString path = dir.filePath("logs.dat");
    prompts.clear();
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    const QList<QByteArray> lines = readBytes(path).split('\n');
    ASSERT_EQ(lines.size(), 7);  // six lines and the empty rest after the last line end
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off
    // before the conversion. Seven saved digits would miss ln 6 by about 5e-7 and fail.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(lines[i].trimmed().toDouble(), std::log(double(i + 1)), 1e-14) << lines[i].toStdString();
}

TEST_F(QuendleTransformTest, APowerWithoutARealResultIsRefusedAndTheScoresStay)
{
    // (-2)^1.5 has no real value; 0^-1 none at all.
    const struct {
        QStringList typed;
        const char* exponent;
    } cases[] = {
        {{"-2", "1", "2", "3", "4", "5"}, "1.5"},
        {{"0", "1", "2", "3", "4", "5"}, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exponent);
        // Each case starts from a fresh program, so scores and flags of the previous one cannot
        // carry over.
        program.reset();
        form = nullptr;
        prompts.clear();
        accept(c.typed);
        std::vector<double> typed;
        for (const QString& t : c.typed)
            typed.push_back(t.toDouble());
        // Queued before transform(), since the box comes up during its click on Apply.
        prompts.answer(MsgBoxAnswer::OK);
        TransformationDialog* t = transform(5, QString::fromLatin1(c.exponent));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_TRUE(messageBoxes()[0].title.startsWith("Transformation Halted"));
        // Refusal is all or nothing: 1 to 5 do have real powers, yet they stay as typed along with
        // the score that has none.
        EXPECT_EQ(working(), typed);
        EXPECT_FALSE(program->problem.scores.DataTransformed);
    }
}
