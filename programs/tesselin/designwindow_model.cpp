// The design window's algebraic model and what follows it: the refusal of
// a model without two substantive factors, the pairs that cannot be tested
// multiplicatively, and the transformation toward additivity or the test of
// deviations.

#include "programs/tesselin/designwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// The deviations' options as the additive model shows them (as designed,
// under "No adjustment") and as the multiplicative model shows them
// (higher, where "No adjustment" stood, and a sixth taller): tops at 0.592
// and 0.82 of the designed ones, heights at 1.167 of the designed one. In
// twips of the frame, as the window's table of designed positions.
constexpr ControlPlace kAdditiveResidualPlaces[] = {
    // name         left   top  width  height
    {"Residual(0)",  120,  720,  2100,   300},
    {"Residual(1)",  120, 1080,  2100,   300},
};
constexpr ControlPlace kMultiplicativeResidualPlaces[] = {
    {"Residual(0)",  120,  426,  2100,   350},
    {"Residual(1)",  120,  886,  2100,   350},
};

const QString kTestDeviations = QStringLiteral("Test Deviations:");
const QString kIncreaseAdditivity = QStringLiteral("Increase Additivity?");

const char kTwoByTwoEnd[] =
    ", both have only two levels and thus cannot be tested in a multiplicative combination.  If "
    "you choose OK to go on, the program will test for a multiplicative relation among the pairs "
    "of factors for which at least one member has more than two levels.";
const char kNotTestable1[] =
    "   There are no pairs of factors which can be tested in a multiplicative combination.  A "
    "multiplicative model cannot be evaluated.";
const char kNotTestable2[] =
    "    Further analysis of these data may be carried out only if you choose to explore an "
    "additive model.";
const char kKelvornImpossible[] =
    "Because each order of the polynomial transformation consumes 1 df, the Kelvorn algorithm "
    "requires at least 3 df in a source in order for it to be reduced.  In the current design, "
    "none of the interactions among substantive sources has 3 or more df, so none qualifies for "
    "reduction.";

// Help topics of the Residual options in their two layouts.
constexpr int kDesignModelKelvornTopic = 370;
constexpr int kMonanovaTopic = 440;
constexpr int kResidualTopic = 490;
constexpr int kComponentsTopic = 320;

bool substantive(const AnalysisSpec& a, int factor)
{
    return factor != a.SubjectsFactor && factor != a.ReplicatesFactor;
}

}  // namespace

void DesignWindow::onModelClicked(int index)
{
    AnalysisSpec& a = engine_.analysis;
    TransformationState& t = engine_.transform;
    t.KelvornActive = false;
    t.PolynomialDegree = 0;
    t.MonanovaActive = false;
    if (a.NumSubstantiveFactors < 2) {
        refuseTooFewSubstantive();
        return;
    }
    const Design& d = engine_.design;
    a.MaxLevels = 2;
    for (int f = 1; f <= d.NumFactors; ++f)
        if (substantive(a, f))
            a.MaxLevels = std::max(a.MaxLevels, d.FactorLevels[size_t(f)]);
    if (index == 0) {
        additiveModel();
    } else if (!multiplicativeModel()) {
        return;
    }
    Deselect(Residual[0]);
    Deselect(Residual[1]);
    ScaleValues->setEnabled(true);
    deviationsFrame->setEnabled(true);
}

// Subjects and Replicates leave fewer than two factors for a model: back to
// the Subjects question, with the designations open for a new answer.
void DesignWindow::refuseTooFewSubstantive()
{
    AnalysisSpec& a = engine_.analysis;
    prompter().MsgBox(QStringLiteral("There must be at least two substantive factors for a "
                                     "Functional Measurement analysis.")
                          + QLatin1Char('\r')
                          + QStringLiteral("Subjects and Replicates are not substantive factors."),
                      OKOnly | Critical, QStringLiteral("Can't be done!"));
    AnovType[0]->hide();
    AnovType[1]->hide();
    analysesFrame->hide();
    structureFrame->hide();
    modelFrame->hide();
    a.NumSubstantiveFactors = engine_.design.NumFactors;
    askSubjectsQuestion();
    setDesignationFrameEnabled(true);
    for (int f = 1; f <= engine_.design.NumFactors && f <= 6; ++f) {
        Designate[size_t(f - 1)]->show();
        Deselect(Designate[size_t(f - 1)]);
    }
    Deselect(Designate[6]);
    for (QRadioButton* b : {Model[0], Model[1], Structype[0], Structype[1]})
        Deselect(b);
}

void DesignWindow::additiveModel()
{
    engine_.analysis.ModelType = ModelKind::Additive;
    Calculate->setEnabled(true);
    if (Calculate->isVisible())
        Calculate->setFocus();
    coefficientsFrame->hide();
    deviationsFrame->setTitle(kIncreaseAdditivity);
    Residual[0]->setText(QStringLiteral("Kelvorn"));
    setHelpTopic(Residual[0], kDesignModelKelvornTopic);
    Residual[1]->setText(QStringLiteral("MONANOVA"));
    setHelpTopic(Residual[1], kMonanovaTopic);
    layout_.setDesignedPlaces(kAdditiveResidualPlaces);
    Residual[2]->show();
    Select(Residual[2]);
    deviationsFrame->show();
    shell_.results.EnablePlotsOnReturn = true;
    CancelButton->setText(QStringLiteral("&Return to Grid (Draw Graphs?)"));
}

// False when the model cannot be tested here: the user cancelled at a pair
// that cannot be tested (the window starts again) or no pair can be.
bool DesignWindow::multiplicativeModel()
{
    AnalysisSpec& a = engine_.analysis;
    TransformationButton->hide();
    a.ModelType = ModelKind::Multiplicative;
    deviationsFrame->hide();
    if (!warnTwoByTwoPairs())
        return false;
    deviationsFrame->setTitle(kTestDeviations);
    Residual[2]->hide();
    Residual[0]->setText(QStringLiteral("Residual"));
    setHelpTopic(Residual[0], kResidualTopic);
    Residual[0]->setEnabled(!a.IsNested);
    Residual[1]->setText(QStringLiteral("Components"));
    setHelpTopic(Residual[1], kComponentsTopic);
    deviationsFrame->show();
    Calculate->setEnabled(false);
    layout_.setDesignedPlaces(kMultiplicativeResidualPlaces);
    shell_.results.EnablePlotsOnReturn = false;
    CancelButton->setText(QStringLiteral("&Return to Grid"));
    CancelButton->show();
    return true;
}

// Announces every pair of substantive factors with two levels each, which
// has no multiplicative component to test.
bool DesignWindow::warnTwoByTwoPairs()
{
    const AnalysisSpec& a = engine_.analysis;
    const Design& d = engine_.design;
    int pairs = 0;
    int twoByTwo = 0;
    for (int f = 1; f <= d.NumFactors; ++f) {
        for (int g = f + 1; g <= d.NumFactors; ++g) {
            if (!substantive(a, f) || !substantive(a, g))
                continue;
            ++pairs;
            if (d.FactorLevels[size_t(f)] >= 3 || d.FactorLevels[size_t(g)] >= 3)
                continue;
            ++twoByTwo;
            const QString text = QStringLiteral("Factor") + Str(f) + QStringLiteral(", ")
                + d.FactorNames[size_t(f)] + QStringLiteral(", and Factor") + Str(g)
                + QStringLiteral(", ") + d.FactorNames[size_t(g)] + QString::fromLatin1(kTwoByTwoEnd);
            if (prompter().MsgBox(text, OKCancel | Exclamation, QStringLiteral("Can't be done!"))
                == MsgBoxAnswer::Cancel) {
                startOver();
                return false;
            }
        }
    }
    if (twoByTwo < pairs)
        return true;
    prompter().MsgBox(QString::fromLatin1(kNotTestable1) + QLatin1Char('\r')
                          + QString::fromLatin1(kNotTestable2),
                      OKOnly | Critical, QStringLiteral("A multiplicative model is not testable!"));
    Deselect(Model[1]);
    return false;
}

// A new window in place of this one, from the first question.
void DesignWindow::startOver()
{
    unloadSelf();
    ShowDesignWindow(program_);
}

void DesignWindow::onDeviationsClicked(int index)
{
    AnalysisSpec& a = engine_.analysis;
    const QString caption = deviationsFrame->title();
    if (caption == kTestDeviations) {
        a.DeviationTest = index == 0;
        coefficientsFrame->show();
        for (QRadioButton* b : Coefftype)
            Deselect(b);
        Geomeans->setEnabled(a.GroupAnalysis);
        Calculate->setEnabled(false);
        Coeffbutton->hide();
    } else if (caption == kIncreaseAdditivity) {
        additivityChoice(index);
    }
}

void DesignWindow::additivityChoice(int index)
{
    TransformationState& t = engine_.transform;
    shell_.results.NextButtonCaption = QStringLiteral("&New Problem");
    coefficientsFrame->hide();
    t.KelvornActive = false;
    t.MonanovaActive = false;
    switch (index) {
    case 0: {
        // Each degree of the polynomial takes one df from the sources it
        // reduces, so some interaction must have at least 3.
        const Design& d = engine_.design;
        int product = 1;
        for (int f = 1; f <= d.NumFactors; ++f)
            if (substantive(engine_.analysis, f))
                product *= d.FactorLevels[size_t(f)] - 1;
        if (product > 2) {
            t.KelvornActive = true;
            ScaleValues->setEnabled(false);
            CancelButton->hide();
            TransformationButton->show();
            TransformationButton->setFocus();
            Calculate->setEnabled(false);
        } else {
            prompter().MsgBox(QString::fromLatin1(kKelvornImpossible), OKOnly | Critical,
                              QStringLiteral("Transformation not possible!"));
            Deselect(Residual[0]);
            Residual[0]->setEnabled(false);
        }
        break;
    }
    case 1:
        t.MonanovaActive = true;
        t.PolynomialDegree = 0;
        Calculate->setEnabled(false);
        ScaleValues->setEnabled(false);
        CancelButton->hide();
        TransformationButton->show();
        TransformationButton->setFocus();
        break;
    default:
        CancelButton->show();
        ScaleValues->setEnabled(true);
        Calculate->setEnabled(true);
        t.PolynomialDegree = 0;
        break;
    }
}

}  // namespace tesselin
