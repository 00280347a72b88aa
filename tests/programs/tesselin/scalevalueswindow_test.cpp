// The scale values window: marginal means worked by hand, the steps through
// subjects and group, linear rescaling, coefficients, copy and print.

#include "tests/programs/tesselin/scalevaluestest.h"
#include "tests/support/printedpdf.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>

#include <cmath>

using namespace tesselin;

namespace {

// The tests open the values window from the design window, step through it with Next Factor, Next
// Subject and Group, and compare the grid's text with numbers worked by hand or by the helpers
// below. A box closes the factors of each subject and of the group, so its answer is queued in
// `prompts` before the click that raises it. Next Subject and Group stay disabled until the
// factors before them have been gone through. The rescaling and coefficient tests share
// RescaleButton, whose caption tells which step it performs.
const QString kDone = QStringLiteral(" have been displayed.");

// Orthonormal linear and quadratic contrasts over the values x by
// Gram-Schmidt on 1, x and x^2.
std::pair<std::vector<double>, std::vector<double>> gramSchmidt(const std::vector<double>& x)
{
    // At least three distinct values are needed. Equal values leave a zero norm for the linear
    // contrast, and with two distinct values x^2 is itself a line in x, so nothing is left to
    // scale for the quadratic.
    const double n = double(x.size());
    double mean = 0;
    for (double v : x)
        mean += v / n;
    std::vector<double> linear, quadratic;
    double norm = 0;
    for (double v : x) {
        linear.push_back(v - mean);
        norm += (v - mean) * (v - mean);
    }
    // The linear contrast must have unit length before the next loop, which uses it as a
    // projection direction without dividing by its norm again. For 4, 6, 12 the deviations from
    // 22/3 have squared length 34.6667 and become -0.5661, -0.2265, 0.7926.
    for (double& v : linear)
        v /= std::sqrt(norm);
    double onConstant = 0, onLinear = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        // The unit constant vector has 1/sqrt(n) in every place, so this sums the projection of
        // x^2 on it. For 4, 6, 12 it is 196 / sqrt(3).
        onConstant += x[i] * x[i] / std::sqrt(n);
        onLinear += x[i] * x[i] * linear[i];
    }
    norm = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        // What is left of x^2 after removing its constant and linear parts is orthogonal to both.
        // The second division by sqrt(n) turns the projection back into a plain mean, 196 / 3 for
        // 4, 6, 12.
        quadratic.push_back(x[i] * x[i] - onConstant / std::sqrt(n) - onLinear * linear[i]);
        norm += quadratic.back() * quadratic.back();
    }
    // For 4, 6, 12 the remainder is in the ratio 6 : -8 : 2, which at unit length is 0.5883,
    // -0.7845, 0.1961.
    for (double& v : quadratic)
        v /= std::sqrt(norm);
    return {linear, quadratic};
}

// The printed text as pdftotext lays it out in columns, without empty
// lines and trailing blanks.
QStringList printedLayout(const QString& pdf)
{
    QStringList lines;
    for (QString line : PrintedText(pdf).split(QLatin1Char('\n'))) {
        // Only the trailing blanks go. The leading ones carry the column positions that the print
        // test compares.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        // trimmed() takes off all white space, so a line holding nothing but a form feed is
        // dropped as well.
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

// The grid holds text, so expected coefficients are rounded to the window's four decimals and
// compared as strings, without a tolerance.
QStringList fourDecimals(const std::vector<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'f', 4);
    return texts;
}

}  // namespace

// Walks the whole path once without rescaling: two factors for each subject, then the same two for
// the group. The buttons' enabled states are checked along the way, since they enforce that order.
TEST_F(ScaleValuesTest, SubjectsThenTheGroupWithArithmeticMeans)
{
    ScaleValuesWindow* w = openScaleValues();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(designWindow->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Functional Scale Values"));
    EXPECT_EQ(w->valuesTitleLabel->text(), QStringLiteral("Marginal Means"));
    EXPECT_EQ(w->valuesOwnerLabel->text(), QStringLiteral("Subject 1"));
    // Subject 1, Dose: (2 + 4 + 4 + 6) / 4 = 4, (4 + 6 + 6 + 8) / 4 = 6, (8 + 14 + 10 + 16) / 4 = 12.
    EXPECT_EQ(column(w->valuesGrid, 0), (QStringList{"Dose", "1", "2", "3"}));
    // Row 0 is the heading row, blank above the values, so each expected list starts with an empty
    // text.
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "4.00", "6.00", "12.00"}));
    EXPECT_TRUE(w->NextSubjectButton->isVisible());
    // The button is on show from the start but stays disabled until Subject 1's last factor has
    // been passed.
    EXPECT_FALSE(w->NextSubjectButton->isEnabled());
    EXPECT_TRUE(w->GroupButton->isVisible());
    EXPECT_FALSE(w->GroupButton->isEnabled());
    EXPECT_TRUE(w->SkipButton->isVisible());
    EXPECT_TRUE(w->RescaleButton->isEnabled());

    // Subject 1, Time: (2 + 4 + 8 + 4 + 6 + 10) / 6 = 34 / 6, (4 + 6 + 14 + 6 + 8 + 16) / 6 = 9.
    w->NextFactorButton->click();
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "5.67", "9.00"}));
    prompts.answer(MsgBoxAnswer::OK);
    // Time is the last substantive factor, because Subject and Rep are designated otherwise. This
    // click therefore raises the closing box instead of showing another factor.
    w->NextFactorButton->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("All of the substantive factors for Subject 1") + kDone);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Finished!"));
    EXPECT_FALSE(w->NextFactorButton->isEnabled());
    EXPECT_TRUE(w->NextSubjectButton->isEnabled());

    // Subject 2, Dose: (1 + 3 + 3 + 5) / 4 = 3, 7, 11; Time: 6 and 8.
    w->NextSubjectButton->click();
    EXPECT_EQ(w->valuesOwnerLabel->text(), QStringLiteral("Subject 2"));
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "3.00", "7.00", "11.00"}));
    w->NextFactorButton->click();
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "6.00", "8.00"}));
    prompts.answer(MsgBoxAnswer::OK);
    w->NextFactorButton->click();
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("All of the substantive factors for the individual subjects") + kDone);
    // The flag is already set here, before Group is pressed, and is cleared again by the time the
    // window has been returned from.
    EXPECT_TRUE(program->shell.results.GroupValuesShown);
    ASSERT_TRUE(w->GroupButton->isEnabled());

    // The group: the means of the two subjects' means.
    w->GroupButton->click();
    EXPECT_EQ(w->valuesOwnerLabel->text(), QStringLiteral("Group (2 Subjects)"));
    // Dose 1 is (4 + 3) / 2 = 3.50, Dose 2 (6 + 7) / 2 = 6.50 and Dose 3 (12 + 11) / 2 = 11.50.
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "3.50", "6.50", "11.50"}));
    w->NextFactorButton->click();
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "5.83", "8.50"}));  // (34/6 + 6) / 2, (9 + 8) / 2
    prompts.answer(MsgBoxAnswer::OK);
    w->NextFactorButton->click();
    EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("All of the substantive factors for the group") + kDone);
    EXPECT_EQ(prompts.boxes().size(), 3);  // no warning without rescaling

    w->ReturnButton->click();
    settle();
    // Return takes the window out of the shell's windows and does not just hide it, so a later
    // opening starts afresh.
    EXPECT_EQ(program->shell.windows.find<ScaleValuesWindow>(), nullptr);
    EXPECT_TRUE(designWindow->isVisible());
    EXPECT_FALSE(program->shell.results.GroupValuesShown);
}

// The geometric mean is taken across subjects within each Time x Rep cell, and those cell values
// are then averaged arithmetically. Only the group's values change.
TEST_F(ScaleValuesTest, GeometricMeansAcrossSubjectsForTheGroup)
{
    designate(1);
    designWindow->Residual[1]->click();
    designWindow->Geomeans->click();  // every score is positive: no question
    ASSERT_TRUE(analysis().UseGeometricMeans);
    designWindow->ScaleValues->click();
    ScaleValuesWindow* w = scaleValues();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "4.00", "6.00", "12.00"}));  // subjects stay arithmetic
    for (int i = 0; i < 2; ++i) {
        w->NextFactorButton->click();
        prompts.answer(MsgBoxAnswer::OK);
        w->NextFactorButton->click();
        // Next Subject is pressed after Subject 1 only. After Subject 2 the way on is Group.
        if (i == 0)
            w->NextSubjectButton->click();
    }
    w->GroupButton->click();
    // Dose 1: the four Time x Rep cells' geometric means across the two
    // subjects, sqrt(2 x 1), sqrt(4 x 3), sqrt(4 x 3), sqrt(6 x 5), averaged.
    const double dose1 = (std::sqrt(2.0) + 2 * std::sqrt(12.0) + std::sqrt(30.0)) / 4;
    // Dose 3 pairs the subjects' scores 8 and 9, 14 and 11, 10 and 11, 16 and 13. The literal 6.48
    // for Dose 2 comes the same way from the products 20, 42, 42 and 72.
    const double dose3 = (std::sqrt(72.0) + std::sqrt(154.0) + std::sqrt(110.0) + std::sqrt(208.0)) / 4;
    EXPECT_EQ(column(w->valuesGrid, 1),
              (QStringList{"", QString::number(dose1, 'f', 2), "6.48", QString::number(dose3, 'f', 2)}));
    // The literal guards against a slip shared by the formula and the window. Arithmetic means
    // would show 3.50 here.
    EXPECT_EQ(column(w->valuesGrid, 1)[1], QStringLiteral("3.45"));
}

TEST_F(ScaleValuesTest, GeometricMeansOfScoresOfZeroOrBelowAreRefusedWithAMessage)
{
    designate(1);
    designWindow->Residual[1]->click();
    analysis().UseGeometricMeans = true;  // as if the scores had changed after the choice
    // One zero is enough for the refusal. It is written straight into the working cells after the
    // design was accepted, so the check has to happen when the values are computed.
    WorkingCellArray(program->engine)[3] = 0;
    prompts.answer(MsgBoxAnswer::OK);
    designWindow->ScaleValues->click();
    // The refusal leaves no values window behind, and the user stays on the design window.
    EXPECT_EQ(scaleValues(), nullptr);
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Scale values not computed!")});
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Error # 5: Geometric means need scores above zero."));
    EXPECT_TRUE(designWindow->isVisible());
}

TEST_F(ScaleValuesTest, RescalingThroughTwoTypedValuesAlsoReversed)
{
    designate(0);
    // Dose values 4, 6, 12: the line through (4, 0) and (12, 100) gives 25
    // at 6; through (4, 100) and (12, 0) it gives 75.
    const struct {
        QString first, third, second;
    } cases[] = {{"0", "100", "25.00"}, {"100", "0", "75.00"}};
    // Each pass opens the window again from the same design, so the second pair starts on a factor
    // not yet rescaled.
    for (const auto& c : cases) {
        designWindow->ScaleValues->click();
        ScaleValuesWindow* w = scaleValues();
        ASSERT_NE(w, nullptr);
        // Boxes from the previous pass are dropped, so the index 0 and the count of 1 below refer
        // to this pass alone.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        w->RescaleButton->click();
        ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Enter two values")});
        EXPECT_TRUE(prompts.boxes()[0].prompt.startsWith(QStringLiteral("     Enter two arbitrarily assigned numbers")));
        EXPECT_EQ(w->valuesGrid->TextMatrix(0, 2), QStringLiteral("Rescaled Value"));
        EXPECT_EQ(w->RescaleButton->text(), QStringLiteral("&Inputs OK"));
        // The same button starts the entry and then accepts it. It is disabled until something has
        // been typed, and Next Factor is locked meanwhile so that a half-entered factor cannot be
        // left.
        EXPECT_FALSE(w->RescaleButton->isEnabled());
        EXPECT_FALSE(w->NextFactorButton->isEnabled());

        typeAt(w->valuesGrid, 1, 2, c.first);
        // One entry already enables the button. Whether there are exactly two is checked when it
        // is pressed.
        EXPECT_TRUE(w->RescaleButton->isEnabled());
        typeAt(w->valuesGrid, 3, 2, c.third);
        w->RescaleButton->click();
        // The typed ends keep their text as entered, while the level between is computed and shown
        // with two decimals: 0 + 100 x (6 - 4) / (12 - 4) = 25.00.
        EXPECT_EQ(column(w->valuesGrid, 2), (QStringList{"Rescaled Value", c.first, c.second, c.third}));
        EXPECT_EQ(w->RescaleButton->text(), QStringLiteral("&Linear Rescaling"));
        EXPECT_FALSE(w->RescaleButton->isEnabled());
        EXPECT_TRUE(w->NextFactorButton->isEnabled());
        EXPECT_EQ(prompts.boxes().size(), 1);
        w->ReturnButton->click();
        settle();
    }
}

// Every refusal empties the column and stays in entry mode. Each case relies on that, because it
// types only its own values into a column the case before must have left blank.
TEST_F(ScaleValuesTest, RefusesValuesThatAreTooCloseOrNotNumbers)
{
    ScaleValuesWindow* w = openScaleValues();
    ASSERT_NE(w, nullptr);
    prompts.answer(MsgBoxAnswer::OK);
    w->RescaleButton->click();
    const struct {
        QString first, third, message;
    } cases[] = {
        {"5", "5.005", "The two entered rescaled values must be different from each other,"},
        {"-", "1", "The entered rescaled values must be numbers."},
        {"1.2.3", "1", "The entered rescaled values must be numbers."},
        {"", "1", "In the Rescaled Values column, there must be two entries."},
    };
    // Three entries come first, since two fix the line and a third could contradict it. Their
    // refusal also clears row 2 for the cases below.
    typeAt(w->valuesGrid, 1, 2, QStringLiteral("1"));
    typeAt(w->valuesGrid, 2, 2, QStringLiteral("2"));
    typeAt(w->valuesGrid, 3, 2, QStringLiteral("3"));
    prompts.answer(MsgBoxAnswer::OK);
    w->RescaleButton->click();
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("In the Rescaled Values column, there must be exactly two entries."));
    EXPECT_EQ(prompts.boxes().last().title, QStringLiteral("Error!"));
    EXPECT_EQ(prompts.boxes().last().buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
    for (const auto& c : cases) {
        // With no first value, row 1 is left untouched and blank, so the third level's entry is
        // the only one.
        if (!c.first.isEmpty())
            typeAt(w->valuesGrid, 1, 2, c.first);
        typeAt(w->valuesGrid, 3, 2, c.third);
        prompts.answer(MsgBoxAnswer::OK);
        w->RescaleButton->click();
        EXPECT_EQ(prompts.boxes().last().prompt, c.message);
        EXPECT_EQ(column(w->valuesGrid, 2), (QStringList{"Rescaled Value", "", "", ""}));
        // The factor cannot be left after a refusal. The user has to enter a valid pair first.
        EXPECT_FALSE(w->NextFactorButton->isEnabled());
        EXPECT_EQ(w->RescaleButton->text(), QStringLiteral("&Inputs OK"));
    }
}

// The pairs typed for Subject 1 are remembered for each factor and applied to Subject 2 without
// asking. The group then averages the subjects' rescaled values, which is what the warning
// explains.
TEST_F(ScaleValuesTest, LaterSubjectsFollowTheFirstPairAndTheGroupIsWarned)
{
    ScaleValuesWindow* w = openScaleValues();
    ASSERT_NE(w, nullptr);
    rescaleDose(w, QStringLiteral("0"), QStringLiteral("100"));
    prompts.answer(MsgBoxAnswer::OK);  // the request for Time
    w->NextFactorButton->click();
    EXPECT_TRUE(prompts.boxes().last().prompt.startsWith(QStringLiteral("     As before, please enter")));
    // Time has only two levels, so both are typed and nothing is left to interpolate.
    typeAt(w->valuesGrid, 1, 2, QStringLiteral("0"));
    typeAt(w->valuesGrid, 2, 2, QStringLiteral("10"));
    w->RescaleButton->click();
    prompts.answer(MsgBoxAnswer::OK);
    w->NextFactorButton->click();
    w->NextSubjectButton->click();
    // Subject 2's Dose values 3, 7, 11 on the first subject's pair: level 2
    // lies halfway, 50.
    EXPECT_EQ(column(w->valuesGrid, 2), (QStringList{"Rescaled Value", "0", "50.00", "100"}));
    w->NextFactorButton->click();
    // Both levels are ends of the remembered line, so they show the typed texts and not computed
    // decimals.
    EXPECT_EQ(column(w->valuesGrid, 2), (QStringList{"Rescaled Value", "0", "10"}));
    prompts.answer(MsgBoxAnswer::OK);
    w->NextFactorButton->click();
    // The count is taken just before Group is pressed, so the check below proves that this click
    // raises exactly one box.
    const qsizetype before = prompts.boxes().size();
    prompts.answer(MsgBoxAnswer::OK);
    w->GroupButton->click();
    ASSERT_EQ(prompts.boxes().size(), before + 1);
    EXPECT_EQ(prompts.boxes().last().title, QStringLiteral("Warning!"));
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("   The group rescaled values are the means of the rescaled values for the individual "
                             "subjects.  These are not in general the same values as a rescaling of the group "
                             "means would produce.  To achieve a true group rescaling, select the Group analysis "
                             "only option from the specification window."));
    // Subject 1 had 25 at level 2 (6 between 4 and 12), subject 2 had 50.
    EXPECT_EQ(column(w->valuesGrid, 2), (QStringList{"Rescaled Value", "0", "37.50", "100"}));
}

TEST_F(ScaleValuesTest, AFactorSkippedWhileRescalingIsPassedForLaterSubjects)
{
    ScaleValuesWindow* w = openScaleValues();
    ASSERT_NE(w, nullptr);
    rescaleDose(w, QStringLiteral("0"), QStringLiteral("100"));
    // Cancel declines the entry for Time, so the window goes back to its ordinary state with Skip
    // and Linear Rescaling available.
    prompts.answer(MsgBoxAnswer::Cancel);  // no values for Time
    w->NextFactorButton->click();
    EXPECT_TRUE(w->SkipButton->isEnabled());
    EXPECT_EQ(w->RescaleButton->text(), QStringLiteral("&Linear Rescaling"));
    EXPECT_TRUE(w->RescaleButton->isEnabled());
    prompts.answer(MsgBoxAnswer::OK);
    // Skipping the last factor ends the subject with the same box as Next Factor would.
    w->SkipButton->click();
    EXPECT_EQ(prompts.boxes().last().prompt, QStringLiteral("All of the substantive factors for Subject 1") + kDone);
    EXPECT_FALSE(w->SkipButton->isEnabled());
    // Subject 2 gets Dose rescaled on the first subject's pair, then the
    // skipped Time is passed straight to the end of the factors.
    w->NextSubjectButton->click();
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "3.00", "7.00", "11.00"}));
    EXPECT_EQ(column(w->valuesGrid, 2), (QStringList{"Rescaled Value", "0", "50.00", "100"}));
    const qsizetype before = prompts.boxes().size();
    prompts.answer(MsgBoxAnswer::OK);
    w->NextFactorButton->click();
    ASSERT_EQ(prompts.boxes().size(), before + 1);
    EXPECT_EQ(prompts.boxes().last().prompt,
              QStringLiteral("All of the substantive factors for the individual subjects") + kDone);
    // Dose is still on the screen. Had Time been shown, the column would read 6.00 and 8.00.
    EXPECT_EQ(column(w->valuesGrid, 1), (QStringList{"", "3.00", "7.00", "11.00"}));
}

// Coefficients appear in the same window class as the scale values, with Skip hidden and
// RescaleButton turned into the step from linear to quadratic.
TEST_F(ScaleValuesTest, CoefficientsOfTheMarginalMeansBasisAgreeWithGramSchmidt)
{
    designate(1);
    designWindow->Residual[1]->click();
    designWindow->Coefftype[0]->click();
    // click() works on a hidden button too, so whether the user could reach it has to be checked
    // separately.
    ASSERT_TRUE(designWindow->Coeffbutton->isVisible());
    designWindow->Coeffbutton->click();
    ScaleValuesWindow* w = scaleValues();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Coefficients Based on Marginal Means"));
    EXPECT_EQ(w->valuesTitleLabel->text(), QStringLiteral("Linear Coefficients"));
    EXPECT_FALSE(w->SkipButton->isVisible());
    EXPECT_EQ(w->RescaleButton->text(), QStringLiteral("&Show Quadratic"));
    // Subject 1's Dose values 4, 6, 12 (worked out above).
    const auto [linear, quadratic] = gramSchmidt({4, 6, 12});
    // mid(1) drops the heading row. The values expected are -0.5661, -0.2265 and 0.7926.
    EXPECT_EQ(column(w->valuesGrid, 1).mid(1), fourDecimals(linear));
    w->RescaleButton->click();
    EXPECT_EQ(w->valuesTitleLabel->text(), QStringLiteral("Quad Coefficients"));
    EXPECT_EQ(column(w->valuesGrid, 1).mid(1), fourDecimals(quadratic));
    EXPECT_FALSE(w->RescaleButton->isEnabled());  // three levels end at the quadratic
    w->NextFactorButton->click();
    EXPECT_EQ(w->valuesTitleLabel->text(), QStringLiteral("Linear Coefficients"));
    // Two distinct levels always give -1/sqrt(2) and 1/sqrt(2), whatever their means, and leave no
    // quadratic to show.
    EXPECT_EQ(column(w->valuesGrid, 1).mid(1), (QStringList{"-0.7071", "0.7071"}));
    EXPECT_FALSE(w->RescaleButton->isEnabled());
}

TEST_F(ScaleValuesTest, CopiesTheValuesShownAsTabbedText)
{
    ScaleValuesWindow* w = openScaleValues();
    ASSERT_NE(w, nullptr);
    w->Copyitem->trigger();
    // Every cell is followed by a tab, blank ones and the last in a row included, so the heading
    // row ends in two tabs. The rescaled column is copied only once it exists.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Pilot\nMarginal Means\nSubject 1\nDose\t\t\n1\t4.00\t\n2\t6.00\t\n3\t12.00\t\n"));

    rescaleDose(w, QStringLiteral("0"), QStringLiteral("100"));
    w->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Pilot\nMarginal Means\nSubject 1\nDose\t\tRescaled Value\t\n1\t4.00\t0\t\n"
                             "2\t6.00\t25.00\t\n3\t12.00\t100\t\n"));
}

TEST_F(ScaleValuesTest, PrintsTheHeadingsAndTheGridInColumns)
{
    ScaleValuesWindow* w = openScaleValues();
    ASSERT_NE(w, nullptr);
    const QString pdf = sandbox.filePath(QStringLiteral("values.pdf"));
    // The target must be set before the print item is triggered.
    PrintToPdf(pdf);
    prompts.answerPrinter(true);
    w->printitem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Print Scale Values"));
    // The headings stand 15 characters in, the grid's rows 2, each value
    // 11 characters after its row's start.
    const QStringList lines = printedLayout(pdf);
    QStringList simplified;
    for (const QString& line : lines)
        simplified << line.simplified();
    // Runs of blanks are collapsed here to check the words alone. The positions are checked below
    // on the lines as printed.
    EXPECT_EQ(simplified, (QStringList{"Marginal Means", "Subject 1", "Dose", "1 4.00", "2 6.00", "3 12.00"}));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_GT(lines[0].indexOf(QLatin1Char('M')), lines[2].indexOf(QLatin1Char('D')));
    EXPECT_EQ(lines[3].indexOf(QLatin1Char('4')), lines[4].indexOf(QLatin1Char('6')));
    // Searching for "12" finds the start of the value, so equal positions show that the column is
    // aligned on the left: 4.00, 6.00 and 12.00 begin at the same place.
    EXPECT_EQ(lines[3].indexOf(QLatin1Char('4')), lines[5].indexOf(QStringLiteral("12")));

    prompts.answerPrinter(false);
    // The file of the first print is removed, so that its absence after the declined dialog shows
    // nothing was printed.
    QFile::remove(pdf);
    w->printitem->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    // Environment variables belong to the whole process and would otherwise carry over into later
    // tests.
    qunsetenv("PRINTER_PDF");
}

// Version 8 gets captions naming it, version 3 the plain ones, and -1 hides the item while its
// plain caption stays.
TEST_F(ScaleValuesTest, WordItemsAreCaptionedForTheWordVersion)
{
    designate(0);
    const struct {
        int version;
        bool visible;
        QString newCaption, existingCaption;
    } cases[] = {
        {8, true, "Print On-Screen Values to &New Winword 8.0 Document",
         "Append On-Screen Values to &Existing Winword 8.0 Document"},
        {3, true, "Print &New", "Print &Existing"},
        {-1, false, "Print &New", "Print &Existing"},
    };
    for (const auto& c : cases) {
        // The version is set before the window opens, and each pass returns from the window so
        // that the next one opens it under the new version.
        program->shell.system.WordVersion = c.version;
        designWindow->ScaleValues->click();
        ScaleValuesWindow* w = scaleValues();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->NewWinword->isVisible(), c.visible);
        EXPECT_EQ(w->NewWinword->text(), c.newCaption);
        EXPECT_EQ(w->ExistingWinword->text(), c.existingCaption);
        w->ReturnButton->click();
        settle();
    }
}
