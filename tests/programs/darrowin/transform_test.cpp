// Darrowin's data through the shared transformation and screening windows:
// values against those worked out in the test over all groups, Revert back
// to the Data OK values, and the refusals that keep the scores.

#include "tests/programs/darrowin/darrowintest.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"

#include <cmath>

using startwindowdriver::Settle;

// Seven scores are typed into a grid for groups of 2, 3 and 2 and accepted by Data OK, then
// changed through the transformation or screening window and compared with values worked out by
// hand or in the test. accept comes first in each test, since it sets the grid that the later
// steps press buttons on. The changed scores are read from the analysis, the accepted ones from
// the problem. Changes build on one another until Revert or Finished.
class DarrowinTransformTest : public DarrowinTest {
protected:
    // Three groups of 2, 3 and 2 scores: 7 scores.
    void accept(const QStringList& typed)
    {
        // False because the group sizes differ; the results tests pass true here for equal sizes.
        grid = openGrid({2, 3, 2}, false);
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        for (const QString& t : typed)
            typeKeys(grid, t + QLatin1Char('\r'));
        grid->DataOK->click();
        ASSERT_TRUE(grid->Transform->isEnabled());
    }
    static void press(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // Nothing here empties the box, so a caller that uses it again clears it first where old text
    // could remain.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    TransformationDialog* openTransformer()
    {
        press(grid->Transform);
        return program->shell.windows.find<TransformationDialog>();
    }
    // The option is an index into the window's buttons: 0 logarithm, 1 ranks, 4 multiplication, 5
    // power. An empty constant leaves the box untouched, as ranks and logarithms take none.
    void apply(TransformationDialog* t, int option, const QString& constant = {})
    {
        QTest::mouseClick(t->transformationOptions[size_t(option)], Qt::LeftButton);
        if (!constant.isEmpty())
            typeInto(t->constantBox, constant);
        press(t->ApplyButton);
    }
    // Returned by value, so a result kept by a test stays as it was when later steps change the
    // scores.
    std::vector<double> working() const { return program->analysis.workingScores(); }

    DataGridWindow* grid = nullptr;
};

TEST_F(DarrowinTransformTest, TransformationsOverAllGroupsAndRevertRestoresTheAcceptedScores)
{
    accept({"4", "1", "2", "9", "2", "6", "4"});
    TransformationDialog* t = openTransformer();
    ASSERT_NE(t, nullptr);
    apply(t, 1);  // rank order over all groups
    // By hand: 1 -> 1; the 2s share 2 and 3 (2.5); the 4s share 4 and 5
    // (4.5); 6 -> 6; 9 -> 7.
    EXPECT_EQ(working(), (std::vector<double>{4.5, 1, 2.5, 7, 2.5, 6, 4.5}));
    // This multiplies the ranks, not the typed scores: the first score, 4, has become 4.5 and now
    // gives 9.
    apply(t, 4, QStringLiteral("2"));  // times 2
    EXPECT_EQ(working(), (std::vector<double>{9, 2, 5, 14, 5, 12, 9}));
    apply(t, 0);  // natural logarithm
    const double logs[] = {std::log(9.0), std::log(2.0), std::log(5.0), std::log(14.0),
                           std::log(5.0), std::log(12.0), std::log(9.0)};
    const std::vector<double> after = working();
    // The size is settled first, so that the loop cannot read past the end. Logarithms need a
    // tolerance, while the ranks and their doubles are exact in binary and compare with ==.
    ASSERT_EQ(after.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(after[i], logs[i], 1e-6) << i;
    EXPECT_TRUE(program->problem.scores.DataTransformed);
    // One Revert undoes all three transformations, not just the logarithm.
    press(t->CancelButton);  // Revert
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(program->problem.scores.DataTransformed);
    EXPECT_EQ(working(), (std::vector<double>{4, 1, 2, 9, 2, 6, 4}));
}

TEST_F(DarrowinTransformTest, ScreensReplaceTheScoresTheTestPicksAndRevertUndoesThem)
{
    accept({"1", "5", "9", "300", "5.1", "-2", "7"});
    press(grid->screenDataButton);
    auto* s = program->shell.windows.find<ScreeningDialog>();
    ASSERT_NE(s, nullptr);
    // Each screen starts from the result of the one before, so the order of the rows matters. The
    // zeros the first puts in for 9 and 300 also test the third: 0 is not below 0, so only -2
    // becomes 3.
    const struct {
        int option;
        const char* limit;
        const char* replacement;
        std::vector<double> after;
        const char* source;
    } screens[] = {
        {2, "8", "0", {1, 5, 0, 0, 5.1, -2, 7}, "> 8: 9 and 300"},
        {1, "5", "6", {1, 6, 0, 0, 5.1, -2, 7}, "= 5: 5.1 stays"},
        {0, "0", "3", {1, 6, 0, 0, 5.1, 3, 7}, "< 0: -2"},
    };
    for (const auto& c : screens) {
        SCOPED_TRACE(c.source);
        QTest::mouseClick(s->ruleOptions[size_t(c.option)], Qt::LeftButton);
        typeInto(s->firstLimitBox, QString::fromLatin1(c.limit));
        typeInto(s->replacementBox, QString::fromLatin1(c.replacement));
        press(s->ApplyButton);
        EXPECT_EQ(working(), c.after);
    }
    press(s->CancelButton);
    EXPECT_FALSE(program->problem.scores.DataTransformed);
    EXPECT_EQ(working(), (std::vector<double>{1, 5, 9, 300, 5.1, -2, 7}));
}

TEST_F(DarrowinTransformTest, AnEqualsScreenMatchesLargeScores)
{
    accept({"300", "300.5", "1", "2", "3", "4", "256"});
    press(grid->screenDataButton);
    auto* s = program->shell.windows.find<ScreeningDialog>();
    ASSERT_NE(s, nullptr);
    // The second round screens the scores the first left, and the result is checked once after
    // both: 300 and 256 become -9, while 300.5 is not taken for 300.
    for (const char* limit : {"300", "256"}) {
        QTest::mouseClick(s->ruleOptions[1], Qt::LeftButton);
        // Without this, 256 could be added to a 300 still in the box.
        s->firstLimitBox->clear();
        s->replacementBox->clear();
        typeInto(s->firstLimitBox, QString::fromLatin1(limit));
        typeInto(s->replacementBox, QStringLiteral("-9"));
        press(s->ApplyButton);
    }
    EXPECT_EQ(working(), (std::vector<double>{-9, 300.5, 1, 2, 3, 4, -9}));
}

// Reciprocals of reaction times, shown as "0.00" or "0.001" in the groups'
// grid, are accepted whole by the next Data OK, not as the texts shown.
TEST_F(DarrowinTransformTest, DataOkAfterFinishedTakesTheReciprocalsWhole)
{
    // The reciprocals run from 0.0002 to 0.0008, so two decimals lose them entirely.
    const std::vector<double> times{2500, 3125, 2000, 4000, 1600, 1250, 5000};
    QStringList typed;
    for (double x : times)
        typed << QString::number(x);
    accept(typed);
    TransformationDialog* t = openTransformer();
    ASSERT_NE(t, nullptr);
    apply(t, 5, QStringLiteral("-1"));
    press(t->FinishedButton);
    ASSERT_TRUE(grid->isVisible());
    // This makes the test meaningful: the first cell shows 0.00 for 1/2500 = 0.0004, and a Data OK
    // that read the text would accept 0.
    ASSERT_EQ(grid->scoresGrid->TextMatrix(0, grid->scoreColumn()), QStringLiteral("0.00"));
    grid->DataOK->click();
    const std::vector<double>& accepted = program->problem.scores.Scores;
    ASSERT_EQ(accepted.size(), times.size());
    // Doubles of this size lie about 1e-19 or less apart, so the tolerance allows a few rounding
    // steps but no shortened text.
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(accepted[i], 1.0 / times[i], 1e-18) << "score " << i + 1;
}

TEST_F(DarrowinTransformTest, APowerWithoutARealResultIsRefusedAndTheScoresStay)
{
    // (-2)^1.5 has no real value.
    accept({"-2", "1", "2", "3", "4", "5", "6"});
    // The answer is queued before Apply is pressed, because the message appears during that click.
    prompts.answer(MsgBoxAnswer::OK);
    TransformationDialog* t = openTransformer();
    ASSERT_NE(t, nullptr);
    apply(t, 5, QStringLiteral("1.5"));
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_TRUE(messageBoxes()[0].title.startsWith("Transformation Halted"));
    EXPECT_EQ(working(), (std::vector<double>{-2, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(program->problem.scores.DataTransformed);
}
