// The transformation and screening dialogs on scores that are not the data
// grid's: a program with scores of its own gives the dialogs an adaptor, and
// the dialogs read, change and hand back only through it.

#include "tests/common/dataentry/datagridtest.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/scorevector.h"
#include "common/dataentry/transformationdialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Scores held in a plain list, as a program with groups of scores might
// hold them, with the accepted ones to go back to.
class ListedScores final : public ScoreVector {
public:
    explicit ListedScores(std::vector<double> accepted) : accepted(accepted), inForce(accepted) {}

    std::vector<double> scoresInForce() const override { return inForce; }
    void useAdjustedScores(const std::vector<double>& values) override { inForce = values; }
    void returnFrom(QWidget* dialog, bool revert, bool) override
    {
        if (revert)
            inForce = accepted;
        returns << (revert ? QStringLiteral("revert") : QStringLiteral("finished"));
        dialog->deleteLater();
    }

    std::vector<double> accepted;
    std::vector<double> inForce;
    QStringList returns;
};

}  // namespace

class ScoreVectorTest : public DataGridTest {};

TEST_F(ScoreVectorTest, TheTransformationDialogWorksOnAProgramsOwnScores)
{
    ListedScores scores({1, 4, 9, 16});
    auto* t = new TransformationDialog(shell, scores, GridVariantOptions(GridVariant::Standard));
    t->show();
    QTest::mouseClick(t->transformationOptions[5], Qt::LeftButton);  // a power: square roots
    t->constantBox->setFocus();
    QTest::keyClicks(t->constantBox, ".5");
    t->ApplyButton->click();
    EXPECT_EQ(scores.inForce, (std::vector<double>{1, 2, 3, 4}));
    t->FinishedButton->click();
    settle();
    EXPECT_EQ(scores.returns, QStringList({"finished"}));
    EXPECT_EQ(scores.inForce, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(ScoreVectorTest, TheScreeningDialogWorksOnAProgramsOwnScoresAndReverts)
{
    ListedScores scores({-1, 5, 7, 300});
    auto* s = new ScreeningDialog(shell, scores, GridVariantOptions(GridVariant::Standard));
    s->show();
    QTest::mouseClick(s->ruleOptions[0], Qt::LeftButton);  // below 0
    s->firstLimitBox->setFocus();
    QTest::keyClicks(s->firstLimitBox, "0");
    s->replacementBox->setFocus();
    QTest::keyClicks(s->replacementBox, "99");
    s->ApplyButton->click();
    EXPECT_EQ(scores.inForce, (std::vector<double>{99, 5, 7, 300}));
    s->CancelButton->click();
    settle();
    EXPECT_EQ(scores.returns, QStringList({"revert"}));
    EXPECT_EQ(scores.inForce, (std::vector<double>{-1, 5, 7, 300}));
}
