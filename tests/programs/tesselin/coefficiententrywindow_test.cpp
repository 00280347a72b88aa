// The coefficient entry window, opened by the design window's Manual Entry
// and driven while it runs modally.

#include "tests/programs/tesselin/scalevaluestest.h"

#include "programs/tesselin/coefficiententrywindow.h"
#include "platform/beep.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace tesselin;

namespace {

const QString kInputError = QStringLiteral("Input Error!");

}  // namespace

class CoefficientEntryTest : public ScaleValuesTest {
protected:
    // Chooses Manual Entry; `drive` runs on the entry window while it is
    // open, and must close it.
    void enterManually(const std::function<void(CoefficientEntryWindow*)>& drive)
    {
        designate(1);
        designWindow->Residual[1]->click();
        bool driven = false;
        QTimer::singleShot(0, [&] {
            CoefficientEntryWindow* form = program->shell.windows.find<CoefficientEntryWindow>();
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(designWindow->isVisible());
            driven = true;
            drive(form);
        });
        designWindow->Coefftype[2]->click();
        EXPECT_TRUE(driven);
        settle();
    }

    // The user types one degree's set, level by level, and asks for the
    // next degree.
    static void enterSet(CoefficientEntryWindow* form, const QStringList& set)
    {
        for (int level = 1; level <= set.size(); ++level)
            typeAt(form->coefficientGrid, level, 1, set[level - 1]);
        form->Nextdegreebutton->click();
    }
};

TEST_F(CoefficientEntryTest, RefusesImproperSetsAndStoresAcceptedOnesAtUnitLength)
{
    QStringList headings;
    enterManually([&](CoefficientEntryWindow* form) {
        headings << form->headingLabel->text();
        EXPECT_FALSE(form->NextFactorButton->isEnabled());
        EXPECT_FALSE(form->ReturnButton->isEnabled());
        const struct {
            QStringList set;
            QString reason;
        } refused[] = {
            {{"1", "1", "1"}, "the sum of the coefficients must be zero"},
            {{"0", "0", "0"}, "the coefficients cannot all be zero"},
            {{"-", "0", "1"}, "every coefficient must be a number"},
        };
        for (const auto& r : refused) {
            prompts.answer(MsgBoxAnswer::OK);
            enterSet(form, r.set);
            EXPECT_EQ(prompts.boxes().last().title, kInputError);
            EXPECT_EQ(prompts.boxes().last().prompt,
                      QStringLiteral("The set of coefficients entered is not a proper comparison (") + r.reason
                          + QStringLiteral(").  Please re-enter as needed."));
            EXPECT_EQ(form->EntryDegree, 1);
        }
        enterSet(form, {"-1", "0", "1"});
        headings << form->headingLabel->text();
        EXPECT_EQ(column(form->coefficientGrid, 1), (QStringList{"Coefficient", "", "", ""}));
        // Not orthogonal to the linear set: -1 + 0 - 2 = -3.
        prompts.answer(MsgBoxAnswer::OK);
        enterSet(form, {"1", "1", "-2"});
        EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("All of the coefficients for Dose have been entered."));
        EXPECT_TRUE(form->NextFactorButton->isEnabled());
        prompts.answer(MsgBoxAnswer::OK);
        form->NextFactorButton->click();
        EXPECT_EQ(prompts.boxes().last().title, QStringLiteral("Nonorthogonal comparisons!"));
        EXPECT_EQ(prompts.boxes().last().prompt,
                  QStringLiteral("The coefficients for Factor Dose, Linear and Quad are not orthogonal.  Please "
                                 "correct this (or cancel to return to the specification window and then choose "
                                 "another method for supplying coefficients)."));
        // Back at the linear set, the stored values shown again.
        EXPECT_EQ(form->headingLabel->text(), QStringLiteral("Factor: Dose,  Linear"));
        EXPECT_EQ(column(form->coefficientGrid, 1), (QStringList{"Coefficient", "-1", "0", "1"}));
        form->Nextdegreebutton->click();
        EXPECT_EQ(column(form->coefficientGrid, 1), (QStringList{"Coefficient", "1", "1", "-2"}));
        prompts.answer(MsgBoxAnswer::OK);
        enterSet(form, {"1", "-2", "1"});
        form->NextFactorButton->click();  // orthogonal now: on to Time without a word
        headings << form->headingLabel->text();
        prompts.answer(MsgBoxAnswer::OK);  // Time has two levels: one set
        enterSet(form, {"1", "-1"});
        prompts.answer(MsgBoxAnswer::OK);
        form->NextFactorButton->click();
        EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("Coefficients for all of the factors have been entered."));
        ASSERT_TRUE(form->ReturnButton->isEnabled());
        form->ReturnButton->click();
    });
    EXPECT_EQ(headings, (QStringList{"Factor: Dose,  Linear", "Factor: Dose,  Quad", "Factor: Time,  Linear"}));
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_FALSE(program->shell.results.CoefficientEntryCancelled);
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_TRUE(designWindow->Coefftype[2]->isChecked());
    EXPECT_TRUE(designWindow->Calculate->isEnabled());

    // Each set divided by its length: sqrt 2 for (-1, 0, 1) and (1, -1),
    // sqrt 6 for (1, -2, 1); alike for both subjects and the group.
    const AnalysisSpec& a = analysis();
    const double r2 = 1 / std::sqrt(2.0), r6 = 1 / std::sqrt(6.0);
    for (const auto* tables : {&a.SubjectCoefficients[1], &a.SubjectCoefficients[2], &a.GroupCoefficients}) {
        const CoefficientTable& dose = (*tables)[1];
        EXPECT_NEAR(dose[1][1], -r2, 1e-15);
        EXPECT_NEAR(dose[2][1], 0, 1e-15);
        EXPECT_NEAR(dose[3][1], r2, 1e-15);
        EXPECT_NEAR(dose[1][2], r6, 1e-15);
        EXPECT_NEAR(dose[2][2], -2 * r6, 1e-15);
        EXPECT_NEAR(dose[3][2], r6, 1e-15);
        EXPECT_NEAR((*tables)[2][1][1], r2, 1e-15);
        EXPECT_NEAR((*tables)[2][2][1], -r2, 1e-15);
    }
}

TEST_F(CoefficientEntryTest, KeysTypeTheSetLevelByLevel)
{
    enterManually([&](CoefficientEntryWindow* form) {
        FlexGrid* grid = form->coefficientGrid;
        typeAt(grid, 1, 1, QString());  // a click on level 1
        const int beeps = beepCount();
        // Enter moves down; a second minus sign stays but beeps; Backspace
        // takes the last character; letters are ignored without a sound.
        QTest::keyClicks(grid, QStringLiteral("-1-"));
        EXPECT_EQ(beepCount(), beeps + 1);
        QTest::keyClick(grid, Qt::Key_Backspace);
        QTest::keyClicks(grid, QStringLiteral("x"));
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClicks(grid, QStringLiteral("0.5"));
        QTest::keyClick(grid, Qt::Key_Backspace);
        QTest::keyClick(grid, Qt::Key_Backspace);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Backspace);  // empty: beeps
        EXPECT_EQ(beepCount(), beeps + 2);
        QTest::keyClicks(grid, QStringLiteral("2"));
        EXPECT_EQ(column(grid, 1), (QStringList{"Coefficient", "-1", "0", "2"}));
        // Delete empties the cell; Home goes to the heading, which takes no
        // typing; End comes back to the last level.
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClicks(grid, QStringLiteral("7"));
        QTest::keyClick(grid, Qt::Key_End);
        QTest::keyClicks(grid, QStringLiteral("1"));
        EXPECT_EQ(column(grid, 1), (QStringList{"Coefficient", "-1", "0", "1"}));
        // Enter past the last level leaves the cursor on the heading and
        // the focus on Next Degree, which takes the set.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), form->Nextdegreebutton);
        form->Nextdegreebutton->click();
        EXPECT_EQ(form->headingLabel->text(), QStringLiteral("Factor: Dose,  Quad"));
        form->CancelButton->click();
    });
}

TEST_F(CoefficientEntryTest, CancelWithdrawsTheManualEntryChoice)
{
    enterManually([](CoefficientEntryWindow* form) { form->CancelButton->click(); });
    EXPECT_TRUE(program->shell.results.CoefficientEntryCancelled);
    EXPECT_FALSE(designWindow->Coefftype[2]->isChecked());
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_EQ(program->shell.windows.find<CoefficientEntryWindow>(), nullptr);
}

TEST_F(CoefficientEntryTest, CancelAtTheOrthogonalityCheckEndsTheEntry)
{
    enterManually([&](CoefficientEntryWindow* form) {
        enterSet(form, {"-1", "0", "1"});
        prompts.answer(MsgBoxAnswer::OK);
        enterSet(form, {"1", "0", "-1"});
        prompts.answer(MsgBoxAnswer::Cancel);
        form->NextFactorButton->click();
    });
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Nonorthogonal comparisons!"));
    EXPECT_TRUE(program->shell.results.CoefficientEntryCancelled);
    EXPECT_FALSE(designWindow->Coefftype[2]->isChecked());
}
