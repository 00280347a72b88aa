// Brimmeck's transformation and screening windows, driven the user's way
// from the start window through the data grid: each transformation and
// screen against values worked out in the test from the typed scores, the
// result too large to hold, Revert and Finished with the texts they write,
// the imputed-score marks kept, and texts that are no number in the boxes.

#include "tests/programs/brimmeck/brimmecktest.h"
#include "tests/support/optiongroups.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"
#include "platform/basic.h"
#include "platform/helpwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>

using startwindowdriver::Settle;

namespace {

constexpr double kPi = std::numbers::pi;

// The decimal separator for the length of a test.
class SeparatorScope {
public:
    explicit SeparatorScope(QChar separator) : saved_(decimalSeparator())
    {
        setDecimalSeparator(separator);
    }
    ~SeparatorScope() { setDecimalSeparator(saved_); }

private:
    QChar saved_;
};

}  // namespace

class TransformTest : public BrimmeckTest {
protected:
    // A new problem of the given levels whose grid holds `scores`, typed
    // key by key and accepted by Data OK.
    DataGridWindow* accepted(const QList<int>& levels, const QStringList& scores)
    {
        if (program) {
            program.reset();
            Settle();
            form = nullptr;
        }
        grid = openGrid(levels);
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return nullptr;
        // Scores far apart on purpose: the outlier question stays away.
        program->shell.preferences.OutlierCheckSetting = QStringLiteral("False");
        for (const QString& score : scores)
            typeKeys(grid, score + QLatin1Char('\r'));
        grid->DataOK->click();
        EXPECT_TRUE(grid->Transform->isEnabled());
        return grid;
    }
    TransformationDialog* openTransformationDialog()
    {
        QTest::mouseClick(grid->Transform, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<TransformationDialog>();
    }
    ScreeningDialog* openScreen()
    {
        QTest::mouseClick(grid->screenDataButton, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<ScreeningDialog>();
    }
    // The user clicks the option's mark and caption.
    static void choose(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, optiongroups::ClickPoint(option));
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    static void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // Chooses an option, types its constant when it has one, and applies.
    static void apply(TransformationDialog* t, int option, const QString& constant = {})
    {
        choose(t->transformationOptions[size_t(option)]);
        if (!constant.isEmpty())
            typeInto(t->constantBox, constant);
        click(t->ApplyButton);
    }
    // A screen: condition, test value (and upper limit), replacement.
    static void screen(ScreeningDialog* s, int condition, const QString& limit, const QString& upper,
                       const QString& replacement)
    {
        choose(s->ruleOptions[size_t(condition)]);
        typeInto(s->firstLimitBox, limit);
        if (!upper.isEmpty())
            typeInto(s->secondLimitBox, upper);
        typeInto(s->replacementBox, replacement);
        click(s->ApplyButton);
    }
    // The working cell array of the analysis, in grid order.
    std::vector<double> cells() const { return program->analysis.cells().values(); }
    QStringList gridTexts() const
    {
        QStringList texts;
        for (int r = 0; r < program->problem.design.NumScores; ++r)
            texts << grid->scoresGrid->TextMatrix(r, grid->scoreColumn());
        return texts;
    }
    ScoreData& scores() { return program->problem.scores; }

    DataGridWindow* grid = nullptr;
};

static void expectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i])))
            << "score " << i + 1;
}

TEST_F(TransformTest, EachTransformationGivesTheValuesWorkedOutFromTheTypedScores)
{
    // Expected values by hand from the typed scores; the grid texts are
    // those values to seven significant digits with a blank before the
    // non-negative ones of 1 and more, two or three decimals below 1.
    struct Case {
        int option;
        const char* constant;
        QStringList typed;
        std::vector<double> values;
        QStringList texts;
        const char* source;
    };
    const Case cases[] = {
        {0, "", {"1", "2.718281828459045", "10", ".5"},
         {0, 1, 2.302585092994046, -0.6931471805599453},
         {"0.00", " 1", " 2.302585", "-0.693"}, "ln 1 = 0, ln e = 1, ln 10, ln 1/2 = -ln 2"},
        {1, "", {"5", "3", "5", "1"}, {3.5, 2, 3.5, 1}, {" 3.5", " 2", " 3.5", " 1"},
         "the two 5s share ranks 3 and 4"},
        {1, "", {"7", "7", "7", "7"}, {2.5, 2.5, 2.5, 2.5}, {" 2.5", " 2.5", " 2.5", " 2.5"},
         "all equal: (N + 1) / 2"},
        {2, "", {"0", ".5", "1", ".7071067811865476"}, {0, kPi / 3, kPi, kPi / 2},
         {"0.00", " 1.047198", " 3.141593", " 1.570796"},
         "2 asin x: sin(pi/6) = 1/2, sin(pi/2) = 1, sin(pi/4) = 1/sqrt 2"},
        {3, "-2.5", {"1", "2.5", "-4", "10"}, {-1.5, 0, -6.5, 7.5}, {"-1.5", "0.00", "-6.5", " 7.5"},
         "a negative constant subtracts"},
        {4, "3", {"1", "-2", ".1", "4"}, {3, -6, 0.3, 12}, {" 3", "-6", "0.30", " 12"}, "times 3"},
        {4, "0", {"1", "-2", ".1", "4"}, {0, 0, 0, 0}, {"0.00", "0.00", "0.00", "0.00"}, "times 0"},
        {5, "2", {"-3", "0", ".5", "12"}, {9, 0, 0.25, 144}, {" 9", "0.00", "0.25", " 144"},
         "a whole power of a negative score is carried out"},
        {5, ".5", {"4", "9", "16", "2.25"}, {2, 3, 4, 1.5}, {" 2", " 3", " 4", " 1.5"},
         "square roots"},
        {5, "-1", {"2", "4", "-5", "8"}, {0.5, 0.25, -0.2, 0.125},
         {"0.50", "0.25", "-0.20", "0.125"}, "reciprocals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_NE(accepted({2, 2}, c.typed), nullptr);
        TransformationDialog* t = openTransformationDialog();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(grid->isVisible());
        apply(t, c.option, QLatin1String(c.constant));
        EXPECT_TRUE(prompts.boxes().isEmpty());
        expectValues(cells(), c.values);
        EXPECT_TRUE(scores().DataTransformed);
        EXPECT_TRUE(program->shell.flags.DataChanged);
        EXPECT_EQ(gridTexts(), c.typed);  // the grid waits for Finished
        click(t->FinishedButton);
        EXPECT_EQ(program->shell.windows.find<TransformationDialog>(), nullptr);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(gridTexts(), c.texts);
        EXPECT_EQ(scores().ScoreTexts, c.typed);  // accepted until the next Data OK
        EXPECT_TRUE(scores().DataTransformed);
    }
}

TEST_F(TransformTest, TransformationsAccumulateOnAnEightFactorDesign)
{
    // 256 scores, all different: 3 + (37 r mod 256) / 4 for row r (37 is
    // prime to 256). Logarithm, then multiply by 2: 2 ln x. Then
    // Rank-Order: the rank of a score is one more than the number of
    // scores below it, worked out by counting.
    const QList<int> levels{2, 2, 2, 2, 2, 2, 2, 2};
    std::vector<double> typed;
    QStringList texts;
    for (int r = 0; r < 256; ++r) {
        const int q = 37 * r % 256;
        typed.push_back(3 + q / 4.0);
        texts << QString::number(3 + q / 4) + QStringLiteral(".") + QString::number(q % 4 * 25);
    }
    ASSERT_NE(accepted(levels, texts), nullptr);
    expectValues(cells(), typed);
    TransformationDialog* t = openTransformationDialog();
    apply(t, 0);
    apply(t, 4, QStringLiteral("2"));
    std::vector<double> doubledLogs;
    for (double x : typed)
        doubledLogs.push_back(std::log(x * x));  // 2 ln x = ln x^2
    expectValues(cells(), doubledLogs);

    apply(t, 1);
    std::vector<double> ranks;
    for (double x : typed)
        ranks.push_back(1.0 + double(std::count_if(typed.begin(), typed.end(),
                                                   [x](double y) { return y < x; })));
    expectValues(cells(), ranks);
    click(t->FinishedButton);
    QStringList rankTexts;
    for (double rank : ranks)
        rankTexts << QLatin1Char(' ') + QString::number(int(rank));
    EXPECT_EQ(gridTexts(), rankTexts);
}

TEST_F(TransformTest, AResultTooLargeForAScoreRevertsWithItsMessage)
{
    // 1e30 times 1e10 is 1e40: a double holds it, a score (single
    // precision, up to about 3.4e38) does not.
    const QString big = QStringLiteral("1") + QString(30, QLatin1Char('0'));
    ASSERT_NE(accepted({2, 2}, {big, "2", "3", "4"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    apply(t, 3, QStringLiteral("1"));  // 1e30 + 1, 3, 4, 5
    program->shell.flags.DataChanged = false;
    prompts.answer(MsgBoxAnswer::OK);
    apply(t, 4, QStringLiteral("10000000000"));
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Program Limitation!"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("   The transformation cannot be applied because a resulting value "
                             "is too large for the computer's limited mind to comprehend (roughly "
                             "1.79 to the 308th power).\r   The program will restore the raw "
                             "data values; you may try another transformation."));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
    EXPECT_EQ(program->shell.windows.find<TransformationDialog>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
    expectValues(cells(), {1e30, 2, 3, 4});
    EXPECT_EQ(gridTexts(), (QStringList{" 1E+30", " 2", " 3", " 4"}));
    EXPECT_FALSE(scores().DataTransformed);
    EXPECT_TRUE(program->shell.flags.DataChanged);
}

TEST_F(TransformTest, PowersWithoutARealResultAreRefusedWithTheExponentAsStrWritesIt)
{
    struct Case {
        QStringList typed;
        const char* exponent;
        const char* ending;
    };
    const Case cases[] = {
        {{"-1", "4", "9", "16"}, ".5", "all scores must be >0 for an exponent of .5)"},
        {{"-1", "0", "9", "16"}, "-.5", "all scores must be >0 for an exponent of-.5)"},
        {{"-1", "4", "9", "16"}, "1.5", "all scores must be >0 for an exponent of 1.5)"},
        {{"0", "4", "9", "16"}, "-1", "zero cannot be taken to a negative power)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent);
        ASSERT_NE(accepted({2, 2}, c.typed), nullptr);
        prompts.clear();
        TransformationDialog* t = openTransformationDialog();
        prompts.answer(MsgBoxAnswer::OK);
        apply(t, 5, QLatin1String(c.exponent));
        ASSERT_EQ(prompts.boxes().size(), 1);  // one message, however many faults
        EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Transformation Halted"));
        EXPECT_EQ(prompts.boxes()[0].prompt,
                  QStringLiteral("The transformation cannot be carried out for these data (")
                      + QLatin1String(c.ending));
        EXPECT_FALSE(scores().DataTransformed);
        EXPECT_EQ(gridTexts(), c.typed);
        EXPECT_FALSE(t->constantBox->isVisible());
        EXPECT_TRUE(t->FinishedButton->isEnabled());
        EXPECT_FALSE(t->ApplyButton->isEnabled());
        EXPECT_FALSE(t->transformationOptions[5]->isChecked());
    }
}

TEST_F(TransformTest, PowerZeroAsksAndYesMakesEveryScoreOne)
{
    ASSERT_NE(accepted({2, 2}, {"0", "-3", "2.5", "7"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    prompts.answer(MsgBoxAnswer::No);
    apply(t, 5, QStringLiteral("0"));
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Wait")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("Raising to the zero power will transform all scores to 1.  Do you "
                             "really want to do that?"));
    expectValues(cells(), {0, -3, 2.5, 7});
    EXPECT_FALSE(scores().DataTransformed);
    EXPECT_FALSE(t->constantBox->isVisible());
    EXPECT_TRUE(t->constantBox->text().isEmpty());
    EXPECT_TRUE(t->FinishedButton->isEnabled());

    prompts.answer(MsgBoxAnswer::Yes);
    apply(t, 5, QStringLiteral("0"));
    expectValues(cells(), {1, 1, 1, 1});  // 0 to the power 0 included
}

TEST_F(TransformTest, LogarithmAndArcsinAreJudgedOnTheScoresAsTheyStand)
{
    ASSERT_NE(accepted({2, 2}, {"0", ".25", "1.01", ".5"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    prompts.answer(MsgBoxAnswer::No);
    choose(t->transformationOptions[0]);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Transformation Halted!"));
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The transformation cannot be carried out for these data (all "
                             "scores must be >0).  Do you want additional information from the "
                             "help system?"));
    EXPECT_FALSE(t->transformationOptions[0]->isEnabled());
    EXPECT_TRUE(t->FinishedButton->isEnabled());
    choose(t->transformationOptions[2]);  // after a refusal a choice only clears the options
    EXPECT_EQ(prompts.boxes().size(), 1);
    prompts.answer(MsgBoxAnswer::No);
    choose(t->transformationOptions[2]);
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].prompt,
              QStringLiteral("The transformation cannot be carried out for these data (all "
                             "scores must be >=0 and <=1 ).  Do you want additional information "
                             "from the help system?"));
    EXPECT_FALSE(t->transformationOptions[2]->isEnabled());

    // Multiplied by 0.5 every score lies within 0 and 1: 0, .125, .505,
    // .25. The logarithm stays refused (a 0 is left), the arcsine passes.
    choose(t->transformationOptions[4]);  // clears
    apply(t, 4, QStringLiteral(".5"));
    EXPECT_TRUE(t->transformationOptions[0]->isEnabled());
    EXPECT_TRUE(t->transformationOptions[2]->isEnabled());
    prompts.answer(MsgBoxAnswer::No);
    choose(t->transformationOptions[0]);
    EXPECT_EQ(prompts.boxes().size(), 3);
    choose(t->transformationOptions[2]);  // clears
    choose(t->transformationOptions[2]);
    EXPECT_EQ(prompts.boxes().size(), 3);
    ASSERT_TRUE(t->ApplyButton->isEnabled());
    click(t->ApplyButton);
    // 2 asin x by Python's math.asin.
    expectValues(cells(), {0, 0.2506556623361308, 1.0587639306432979, 0.5053605102841573});
}

TEST_F(TransformTest, TheConstantBoxOffersApplyOnlyForANumber)
{
    ASSERT_NE(accepted({2, 2}, {"1", "2", "3", "4"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    choose(t->transformationOptions[3]);
    EXPECT_TRUE(t->constantBox->isVisible());
    EXPECT_EQ(t->constantLabel->text(), QStringLiteral("Enter constant:"));
    // Each row: the whole text of the box, and whether Apply is offered.
    struct BoxCase {
        const char* text;
        bool number;
    };
    const BoxCase boxCases[] = {
        {"-", false},  {"-2", true},  {"-2a", false}, {"", false},  {"5.", true},
        {"5.5.", false}, {"x", false}, {"1e2", true},  {"2.5", true},
    };
    for (const BoxCase& c : boxCases) {
        SCOPED_TRACE(c.text);
        t->constantBox->clear();
        typeInto(t->constantBox, QLatin1String(c.text));
        EXPECT_EQ(t->ApplyButton->isEnabled(), c.number);
    }
    click(t->ApplyButton);
    expectValues(cells(), {3.5, 4.5, 5.5, 6.5});

    // The box reads a point whatever the locale's separator.
    const SeparatorScope comma(QLatin1Char(','));
    choose(t->transformationOptions[4]);
    typeInto(t->constantBox, QStringLiteral("0.5"));
    EXPECT_TRUE(t->ApplyButton->isEnabled());
    click(t->ApplyButton);
    expectValues(cells(), {1.75, 2.25, 2.75, 3.25});
    choose(t->transformationOptions[5]);
    EXPECT_EQ(t->constantLabel->text(), QStringLiteral("Enter exponent:"));
    typeInto(t->constantBox, QStringLiteral("0,5"));
    EXPECT_FALSE(t->ApplyButton->isEnabled());
}

TEST_F(TransformTest, ScreensReplaceTheScoresAnIndependentTestPicks)
{
    // Each row: the screen typed, and the test that picks the scores it
    // replaces, written out on its own.
    struct ScreenCase {
        int condition;
        const char* limit;
        const char* upper;
        const char* replacement;
        double value;
        bool (*replaced)(double x);
        const char* source;
    };
    const ScreenCase cases[] = {
        {0, "0", "", "0", 0, [](double x) { return x < 0; }, "< 0: a score of 0 stays"},
        {1, "5", "", "-1", -1,
         [](double x) { return x == 5 || x == 4.999995 || x == 5.000005; },
         "= 5 within 0.00001 either side"},
        {2, "4.99", "", "99", 99, [](double x) { return x > 4.99; }, "> 4.99"},
        {3, "2", "5", "3", 3, [](double x) { return x > 2 && x < 5; },
         "between 2 and 5: the limits stay"},
    };
    const QStringList typed{"-2", "0", "2",       "2.5",      "4.99",    "5",
                            "4.999995", "5.000005", "4.99998", "5.00002", "-.5", "7"};
    std::vector<double> values;
    for (const QString& text : typed)
        values.push_back(text.toDouble());
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_NE(accepted({3, 4}, typed), nullptr);
        ScreeningDialog* s = openScreen();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(grid->isVisible());
        screen(s, c.condition, QLatin1String(c.limit), QLatin1String(c.upper),
               QLatin1String(c.replacement));
        std::vector<double> expected = values;
        for (double& x : expected)
            if (c.replaced(x))
                x = c.value;
        expectValues(cells(), expected);
        EXPECT_TRUE(scores().DataTransformed);
        EXPECT_TRUE(program->shell.flags.DataChanged);
        EXPECT_TRUE(prompts.boxes().isEmpty());
        EXPECT_EQ(gridTexts(), typed);
        EXPECT_FALSE(s->ApplyButton->isEnabled());
        EXPECT_TRUE(s->FinishedButton->isEnabled());
        click(s->FinishedButton);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(program->shell.windows.find<ScreeningDialog>(), nullptr);
        EXPECT_EQ(scores().ScoreTexts, typed);
    }
}

TEST_F(TransformTest, EqualMatchesAMissingScoreCodeOfAnyMagnitude)
{
    // 999 as single-precision bounds 999 -+ 0.00001 would collapse onto 999
    // itself and match nothing; the screen allows a millionth of the value
    // either side (0.000999 here).
    ASSERT_NE(accepted({2, 3}, {"999", "998.99", "-999", "999.01", "999", "1000"}), nullptr);
    ScreeningDialog* s = openScreen();
    // The boxes read a point whatever the locale's separator.
    const SeparatorScope comma(QLatin1Char(','));
    screen(s, 1, "999.0", "", "-.5");
    expectValues(cells(), {-0.5, 998.99, -999, 999.01, -0.5, 1000});
    // A comma there is refused as a letter is, and the box emptied.
    choose(s->ruleOptions[0]);
    prompts.answer(MsgBoxAnswer::OK);
    typeInto(s->firstLimitBox, QStringLiteral("0,"));
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Error!")});
    EXPECT_EQ(s->firstLimitBox->text(), QString());
    typeInto(s->replacementBox, QStringLiteral("1"));
    EXPECT_FALSE(s->ApplyButton->isEnabled());
}

TEST_F(TransformTest, TwoScreensInARowActOnTheFirstOnesResult)
{
    ASSERT_NE(accepted({2, 3}, {"-4", "0", "3", "-.5", "2", "0"}), nullptr);
    ScreeningDialog* s = openScreen();
    screen(s, 0, "0", "", "0");  // every negative score becomes 0 ...
    screen(s, 1, "0", "", "1");  // ... and every 0 then becomes 1
    expectValues(cells(), {1, 1, 3, 1, 2, 1});
    click(s->FinishedButton);
    EXPECT_EQ(gridTexts(), (QStringList{" 1", " 1", " 3", " 1", " 2", " 1"}));
}

TEST_F(TransformTest, ScreeningBoxesRefuseTextsThatAreNoNumber)
{
    ASSERT_NE(accepted({2, 2}, {"1", "2", "3", "4"}), nullptr);
    ScreeningDialog* s = openScreen();
    choose(s->ruleOptions[3]);
    EXPECT_TRUE(s->secondLimitBox->isVisible());
    // Each letter is refused with a message and the box emptied.
    for (int i = 0; i < 4; ++i)
        prompts.answer(MsgBoxAnswer::OK);
    typeInto(s->firstLimitBox, QStringLiteral("abc"));
    EXPECT_EQ(s->firstLimitBox->text(), QString());
    EXPECT_FALSE(s->secondLimitBox->isEnabled());  // the upper limit waits for a lower one
    typeInto(s->firstLimitBox, QStringLiteral("1.5"));
    typeInto(s->secondLimitBox, QStringLiteral("3.5"));
    typeInto(s->replacementBox, QStringLiteral("9x"));
    EXPECT_EQ(s->replacementBox->text(), QString());
    EXPECT_FALSE(s->ApplyButton->isEnabled());
    ASSERT_EQ(prompts.boxes().size(), 4);
    EXPECT_EQ(prompts.boxes()[3].prompt, QStringLiteral("Only numeric characters are permitted here"));
    prompts.clear();
    typeInto(s->replacementBox, QStringLiteral("9"));
    EXPECT_TRUE(s->ApplyButton->isEnabled());
    click(s->ApplyButton);
    expectValues(cells(), {1, 9, 9, 4});

    // Reversed limits: the message at every key in the replacement box, and
    // a screen that replaces nothing.
    choose(s->ruleOptions[3]);
    typeInto(s->firstLimitBox, QStringLiteral("5"));
    typeInto(s->secondLimitBox, QStringLiteral("0"));
    prompts.answer(MsgBoxAnswer::OK);
    typeInto(s->replacementBox, QStringLiteral("7"));
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Limits Reversed!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("Please enter the lower limit in the left (>) box and the upper "
                             "limit in the right (<) box."));
    click(s->ApplyButton);
    expectValues(cells(), {1, 9, 9, 4});
}

TEST_F(TransformTest, RevertWritesTheAcceptedScoresInTheScoreTextForm)
{
    // Revert with no Apply: the typed texts come back as the window writes
    // numbers: a blank before 1 and more, two or three decimals below 1.
    ASSERT_NE(accepted({2, 3}, {"7", ".5", "-1", "0", "1", "-3.25"}), nullptr);
    program->shell.flags.DataChanged = false;
    TransformationDialog* t = openTransformationDialog();
    click(t->CancelButton);
    EXPECT_EQ(gridTexts(), (QStringList{" 7", "0.50", "-1", "0.00", " 1", "-3.25"}));
    EXPECT_FALSE(scores().DataTransformed);
    EXPECT_FALSE(program->shell.flags.DataChanged);
    EXPECT_TRUE(grid->isVisible());
    // The rewrite leaves the grid's current cell on the last score.
    EXPECT_EQ(grid->scoresGrid->Row(), 5);
    EXPECT_EQ(grid->scoresGrid->Col(), grid->scoreColumn());

    // The close box of either window reverts too.
    t = openTransformationDialog();
    EXPECT_FALSE(t->windowFlags().testFlag(Qt::CustomizeWindowHint));  // the usual title bar
    apply(t, 3, QStringLiteral("10"));
    t->close();
    Settle();
    EXPECT_EQ(program->shell.windows.find<TransformationDialog>(), nullptr);
    expectValues(cells(), {7, 0.5, -1, 0, 1, -3.25});
    EXPECT_FALSE(scores().DataTransformed);
    EXPECT_TRUE(program->shell.flags.DataChanged);  // still changed for the save question
    EXPECT_TRUE(grid->isVisible());
    ScreeningDialog* s = openScreen();
    screen(s, 2, "0", "", "0");
    s->close();
    Settle();
    expectValues(cells(), {7, 0.5, -1, 0, 1, -3.25});
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(TransformTest, RevertGoesBackToTheLastDataOkNotToAnEarlierFinished)
{
    ASSERT_NE(accepted({2, 2}, {"1", "2", "3", "4"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    apply(t, 4, QStringLiteral("10"));
    click(t->FinishedButton);
    EXPECT_EQ(gridTexts(), (QStringList{" 10", " 20", " 30", " 40"}));
    // Finished leaves the switching mark as the window's load left it
    // (cleared), so the grid's resize works at once; Revert sets it.
    EXPECT_FALSE(program->shell.layout.FormSwitching);

    // A screen in a later visit, then Revert: the scores of the last Data
    // OK, not those the first visit left.
    ScreeningDialog* s = openScreen();
    screen(s, 2, "25", "", "0");
    expectValues(cells(), {10, 20, 0, 0});
    click(s->CancelButton);
    EXPECT_TRUE(program->shell.layout.FormSwitching);
    expectValues(cells(), {1, 2, 3, 4});
    EXPECT_EQ(gridTexts(), (QStringList{" 1", " 2", " 3", " 4"}));
    EXPECT_FALSE(scores().DataTransformed);

    // Finished then Data OK: the scores shown become the accepted scores
    // with every digit (the grid shows them rounded), and a later Revert
    // returns to them.
    t = openTransformationDialog();
    apply(t, 0);
    click(t->FinishedButton);
    EXPECT_EQ(gridTexts(), (QStringList{"0.00", "0.693", " 1.098612", " 1.386294"}));
    grid->DataOK->click();
    EXPECT_EQ(scores().ScoreTexts,
              (QStringList{"0.00", "0.693147180559945", "1.09861228866811", "1.38629436111989"}));
    EXPECT_FALSE(scores().DataTransformed);
    t = openTransformationDialog();
    apply(t, 3, QStringLiteral("100"));
    click(t->CancelButton);
    expectValues(cells(), {0, std::log(2.0), std::log(3.0), std::log(4.0)});
    EXPECT_EQ(gridTexts(), (QStringList{"0.00", "0.693", " 1.098612", " 1.386294"}));
}

// Reaction times in milliseconds and their reciprocals, which the grid
// shows as "0.00" or "0.001": Data OK takes the reciprocals themselves, not the texts
// shown, and the data file receives texts that read back to them. A score
// typed into the column is the score typed; the others keep theirs as they
// move with Insert.
TEST_F(TransformTest, AcceptingWrittenBackScoresAgainKeepsEveryDigit)
{
    ASSERT_NE(accepted({2, 2}, {"2500", "3125", "2000", "4000"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    apply(t, 5, QStringLiteral("-1"));
    click(t->FinishedButton);
    const QStringList shown{"0.00", "0.00", "0.001", "0.00"};
    EXPECT_EQ(gridTexts(), shown);
    grid->DataOK->click();
    Settle();
    EXPECT_FALSE(scores().DataTransformed);
    expectValues(scores().Scores, {0.0004, 0.00032, 0.0005, 0.00025});
    expectValues(cells(), {0.0004, 0.00032, 0.0005, 0.00025});
    EXPECT_EQ(scores().ScoreTexts, (QStringList{"0.0004", "0.00032", "0.0005", "0.00025"}));
    EXPECT_EQ(gridTexts(), shown);

    QTemporaryDir dir;
    const QString path = dir.filePath("reciprocals.dat");
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    EXPECT_EQ(readBytes(path), QByteArray("0.0004\r\n0.00032\r\n0.0005\r\n0.00025\r\n"));

    clickScore(grid, 1);
    grid->InsertItem->trigger();
    typeKeys(grid, QStringLiteral("7\r"));
    EXPECT_EQ(gridTexts(), (QStringList{"0.00", "7", "0.00", "0.001"}));
    grid->DataOK->click();
    Settle();
    expectValues(scores().Scores, {0.0004, 7, 0.00032, 0.0005});
    EXPECT_EQ(scores().ScoreTexts, (QStringList{"0.0004", "7", "0.00032", "0.0005"}));
}

TEST_F(TransformTest, ImputedMarksStayThroughTransformationScreeningRevertAndDataOk)
{
    ASSERT_NE(accepted({2, 2}, {"4", "5", "6", "7"}), nullptr);
    clickScore(grid, 1, true);  // score 2 was filled in for a lost one
    ASSERT_TRUE(grid->imputedMark(1));
    grid->DataOK->click();
    ASSERT_EQ(scores().ScoreTexts, (QStringList{"4", "5I", "6", "7"}));
    ASSERT_EQ(scores().ImputedScoreCount, 1);

    // The marked score is transformed like the others and its cell stays
    // red; the accepted texts keep their mark.
    TransformationDialog* t = openTransformationDialog();
    apply(t, 4, QStringLiteral("2"));
    expectValues(cells(), {8, 10, 12, 14});
    click(t->FinishedButton);
    EXPECT_EQ(gridTexts(), (QStringList{" 8", " 10", " 12", " 14"}));
    EXPECT_TRUE(grid->imputedMark(1));
    EXPECT_FALSE(grid->imputedMark(0));
    EXPECT_EQ(scores().ScoreTexts, (QStringList{"4", "5I", "6", "7"}));

    // The design window and back: the grid and its mark as they were.
    click(grid->AnovaButton);
    EXPECT_NE(program->shell.windows.find<brimmeck::DesignWindow>(), nullptr);
    program->shell.windows.find<brimmeck::DesignWindow>()->CancelButton->click();
    Settle();
    grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(gridTexts(), (QStringList{" 8", " 10", " 12", " 14"}));
    EXPECT_TRUE(grid->imputedMark(1));

    // Screened, then reverted: the accepted scores, the mark still on.
    ScreeningDialog* s = openScreen();
    screen(s, 2, "9", "", "0");
    click(s->CancelButton);
    EXPECT_EQ(gridTexts(), (QStringList{" 4", " 5", " 6", " 7"}));
    EXPECT_TRUE(grid->imputedMark(1));
    EXPECT_EQ(scores().ImputedScoreCount, 1);

    // Transformed, finished and accepted: the new text carries the mark.
    t = openTransformationDialog();
    apply(t, 3, QStringLiteral("-4.5"));
    click(t->FinishedButton);
    EXPECT_TRUE(grid->imputedMark(1));
    grid->DataOK->click();
    EXPECT_EQ(scores().ScoreTexts, (QStringList{"-0.50", "0.50I", " 1.5", " 2.5"}));
    EXPECT_EQ(scores().ImputedScoreCount, 1);
    expectValues(cells(), {-0.5, 0.5, 1.5, 2.5});
}

TEST_F(TransformTest, RightClicksShowBrimmecksNotesOnTheOptionsAndButtons)
{
    ASSERT_NE(accepted({2, 2}, {"1", "2", "3", "4"}), nullptr);
    TransformationDialog* t = openTransformationDialog();
    const struct {
        QWidget* control;
        int topic;
    } controls[] = {
        {t->transformationOptions[0], 150}, {t->transformationOptions[1], 160}, {t->transformationOptions[2], 170},
        {t->transformationOptions[3], 180}, {t->transformationOptions[4], 190}, {t->transformationOptions[5], 200},
        {t->ApplyButton, 230}, {t->CancelButton, 240},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.topic);
        QTest::mouseClick(c.control, Qt::RightButton);
        EXPECT_EQ(lastPopupTopic(), c.topic);
    }
    EXPECT_TRUE(prompts.boxes().isEmpty());
    expectValues(cells(), {1, 2, 3, 4});  // a right click chooses nothing
}

// Each button's note is one of Brimmeck's help file (a topic missing from
// it shows nothing and leaves the last topic as it was).
TEST_F(TransformTest, RightClicksOnTheGridsButtonsShowBrimmecksOwnNotes)
{
    ASSERT_NE(accepted({2, 2}, {"1", "2", "3", "4"}), nullptr);
    const struct {
        QPushButton* button;
        int topic;
    } buttons[] = {
        {grid->DataOK, 250}, {grid->Transform, 260}, {grid->Graphs, 270}, {grid->screenDataButton, 900},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.topic);
        QTest::mouseClick(b.button, Qt::RightButton);
        EXPECT_EQ(lastPopupTopic(), b.topic);
    }
    EXPECT_TRUE(grid->isVisible());
}
