/*
 * Gathers the settings of a polynomial transformation and hands them to the run. The settings
 * travel in engine_.transform, which is the program's step state: the sources come from
 * chooseTheOnlyInteraction or the selection dialog, the rule from onCriterionClicked, and the
 * value is stored only once onReturnClicked has had it checked. Controls appear in stages, so the
 * rule and view options stay hidden until there is a source to reduce. A successful Calculate
 * stores the settings before it unloads the window and starts the run, while Cancel returns to the
 * design window.
 */
#include "programs/tesselin/kelvornwindow.h"

#include "common/problem/factornames.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/helpwindow.h"
#include "platform/prompter.h"
#include "programs/tesselin/arrayoption.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/designwindow.h"
#include "programs/tesselin/polynomialrun.h"
#include "programs/tesselin/sourceselectiondialog.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// Designed positions in twips; the options are placed in their frames.
constexpr ControlPlace kKelvornPlaces[] = {
    // name               left   top  width  height
    {"Instructions",       240,  120,  6735,  2895},
    {"SelectButton",       240, 3135,  3375,   420},
    {"criterionFrame",             240, 3675,  3615,  1455},
    {"Criterion(0)",       120,  300,  3375,   300},
    {"Criterion(1)",       120,  660,  3375,   300},
    {"Criterion(2)",       120, 1020,  3375,   300},
    {"criterionValueLabel",            4080, 3735,  2895,   300},
    {"CriterionValue",    4080, 4095,  1575,   360},
    {"viewFrame",             240, 5250,  3615,  1035},
    {"View(0)",            120,  300,  3375,   300},
    {"View(1)",            120,  630,  3375,   300},
    {"ReturnButton",      4080, 5310,  2415,   420},
    {"CancelButton",      4080, 5850,  2415,   420},
};

constexpr double kKelvornDesignWidth = 7215;
constexpr double kKelvornLoadHeight = 7164;
// A limit on top of the df of the sources: with 30 df, degrees 26 to 30 pass the df check and are
// stopped by this one. The instructions spell out the same 25 by hand, so the two must be changed
// together.
constexpr int kKelvornHighestDegree = 25;
// The help topic the options, frames and value box show on a right click.
constexpr int kKelvornKelvornTopic = 370;

const QString kIncorrectInput = QStringLiteral("Incorrect input value!");

QString instructionText()
{
    const QString breakLine = QStringLiteral("\n\r");
    return QStringLiteral("   Kelvorn transforms the data toward additivity using polynomials of successively "
                          "higher degree.  One df is lost for each degree.  Choose the source(s) to reduce.")
        + breakLine + QStringLiteral("   The stopping rule may be expressed in one of three ways:") + breakLine
        + QStringLiteral("(1) is a significance level criterion, in which the F-ratio for the selected source is "
                         "brought to nonsignificance.")
        + breakLine
        + QStringLiteral("(2) the proportion of variance accounted for by the selected sources to be below the "
                         "criterion value.")
        + breakLine
        + QStringLiteral("(3) stops after a specified order of the polynomial, or when the df for the sources are "
                         "used up (max 25).");
}

// "0.05" or ".05" in the separator in force.
QString decimalText(const char* digitsAfterPoint, bool leadingZero)
{
    return (leadingZero ? QStringLiteral("0") : QString()) + decimalSeparator() + QLatin1String(digitsAfterPoint);
}

}  // namespace

// The layout_ initializer calls MakeInnerArea before the body runs, and createControls then builds
// on centralWidget(). The controls must exist before finishLoading, because connectEvents and
// loadWindow, which are passed to it, use their pointers.
KelvornWindow::KelvornWindow(TesselinProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      engine_(program.step),
      windows_(program.analysisWindows),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Kelvorn"));
    setWindowTitle(QStringLiteral("Kelvorn - Polynomial transformation"));
    createControls();
    createMenus();
    // The close box does what Cancel does.
    finishLoading(&KelvornWindow::connectEvents, &KelvornWindow::loadWindow, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); });
}

void KelvornWindow::createControls()
{
    QWidget* area = centralWidget();
    Instructions = MakeInstructionsLabel(area);
    SelectButton = Named(new QPushButton(QStringLiteral("&Select Source(s) to Reduce..."), area), "SelectButton");
    criterionFrame = Named(new QGroupBox(QStringLiteral("Choose Stopping Rule Criterion:"), area), "criterionFrame");
    Criterion[0] = ArrayOption(criterionFrame, QStringLiteral("Significance Level"), "Criterion", 0);
    Criterion[1] = ArrayOption(criterionFrame, QStringLiteral("Proportion of Variance"), "Criterion", 1);
    Criterion[2] = ArrayOption(criterionFrame, QStringLiteral("N-th order Polynomial"), "Criterion", 2);
    criterionValueLabel = Named(new QLabel(QStringLiteral("Enter Criterion Value:"), area), "criterionValueLabel");
    CriterionValue = Named(new QLineEdit(area), "CriterionValue");
    viewFrame = Named(new QGroupBox(QStringLiteral("View Polynomials:"), area), "viewFrame");
    View[0] = ArrayOption(viewFrame, QStringLiteral("Show Each "), "View", 0);
    View[1] = ArrayOption(viewFrame, QStringLiteral("Final Step Only"), "View", 1);
    ReturnButton = Named(new QPushButton(QStringLiteral("&Calculate"), area), "ReturnButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    for (QPushButton* b : {SelectButton, ReturnButton, CancelButton})
        b->setAutoDefault(true);
    // These stay hidden until a source is known; showRuleControls and the show() of viewFrame
    // bring them up. The list type is spelled out because the pointers have different types, from
    // which a plain braced list could not be deduced.
    for (QWidget* hidden : std::initializer_list<QWidget*>{criterionFrame, criterionValueLabel, CriterionValue, viewFrame})
        hidden->hide();
    // Calculate has nothing to work on until a source is chosen, so it is enabled along with the
    // first choice of sources.
    ReturnButton->setEnabled(false);
    // Lets eventFilter catch right clicks on the options, the frames and the value box and answer
    // them with the help topic.
    for (QWidget* w : std::initializer_list<QWidget*>{Criterion[0], Criterion[1], Criterion[2], View[0], View[1],
                                                       CriterionValue, criterionFrame, viewFrame})
        w->installEventFilter(this);
}

void KelvornWindow::createMenus()
{
    Fileitem = createMenu(QStringLiteral("&File"),
                          {{&Exititem, "E&xit                    Alt + F4", "", MenuCommand::Exit}});
    createHelpMenu({&Helpitem, &Contentsitem, &Searchitem, &Howtoitem, "&Search..."});
}

void KelvornWindow::connectEvents()
{
    // The lambda carries the option's position, so one handler serves the whole group; 0, 1 and 2
    // are the numbers onCriterionClicked switches on.
    for (int i = 0; i < 3; ++i)
        connect(Criterion[size_t(i)], &QRadioButton::clicked, this, [this, i] { onCriterionClicked(i); });
    for (int i = 0; i < 2; ++i)
        connect(View[size_t(i)], &QRadioButton::clicked, this, [this, i] { onViewClicked(i); });
    connect(SelectButton, &QPushButton::clicked, this, &KelvornWindow::onSelectClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &KelvornWindow::onReturnClicked);
    connect(CancelButton, &QPushButton::clicked, this, &KelvornWindow::onCancelClicked);
}

void KelvornWindow::loadWindow()
{
    // The instructions are given before the layout, which fits the label's
    // font to its text. Where the window's own font needs a little more
    // height than the label's place, as on a maximized window under a
    // title bar, the label runs on into the gap above the select button
    // rather than showing its text a font size smaller.
    Instructions->setText(instructionText());
    ProportionalLayout::Design design = shell_.windowDesign(kKelvornDesignWidth, kKelvornLoadHeight, false);
    design.growIntoRoomBelow = {QStringLiteral("Instructions")};
    layout_.load(design, kKelvornPlaces);
    // Clears a rule left in the step by earlier work. This has to come before
    // chooseTheOnlyInteraction, whose select() sets a rule of its own; in the other order that
    // rule would be wiped and Calculate would ask for one although an option is checked.
    engine_.transform.StoppingRule = StoppingRule::NotChosen;
    if (engine_.analysis.NumSubstantiveFactors == 2)
        chooseTheOnlyInteraction();
}

// Reached from eventFilter when the central widget changes size. While the layout reports resizing
// as suppressed, the event is dropped and nothing is rescaled.
void KelvornWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

// With two substantive factors their interaction is the one source.
void KelvornWindow::chooseTheOnlyInteraction()
{
    const Design& d = engine_.design;
    const AnalysisSpec& a = engine_.analysis;
    // Factors are numbered from 1, and the subjects and replicates factors are passed over. With
    // three factors of which the first is the subjects factor, the list becomes 2 and 3.
    QList<int> factors;
    for (int f = 1; f <= d.NumFactors; ++f)
        if (f != a.SubjectsFactor && f != a.ReplicatesFactor)
            factors << f;
    // The two reads below need both entries. The assertion checks this in debug builds only;
    // otherwise it rests on the caller's test that NumSubstantiveFactors is 2.
    Q_ASSERT(factors.size() == 2);
    const int first = factors[0];
    const int second = factors[1];
    const QString name = ListedFactorName(d, first) + QStringLiteral(" x ") + ListedFactorName(d, second);
    TransformationState& t = engine_.transform;
    // Entry 0 of these lists is a filler, since the sources are counted from 1; the count of 1
    // refers to entry 1 alone.
    t.SourcesToReduce = QStringList{QString(), name};
    t.SourcesToReduceCount = 1;
    // The code is one past the substantive factors, which gives 3 here, as this method runs only
    // with two of them.
    t.SourcesToReduceCodes = {0, a.NumSubstantiveFactors + 1};
    // One bit for each factor in the interaction, with factor f at bit f - 1. Factors 2 and 3 give
    // 2 | 4 = 6.
    t.SourcesToReduceFactors = {0, (1u << (first - 1)) | (1u << (second - 1))};
    // The df of an interaction is the product of its factors' df: 3 and 5 levels give 2 * 4 = 8.
    // This number later caps the degree in criterionAccepted and fills the box for the third rule.
    t.SourcesToReduceDf = (d.FactorLevels[size_t(first)] - 1) * (d.FactorLevels[size_t(second)] - 1);
    // The same choice is recorded again in the window state and the shell's results, with the same
    // filler at entry 0, so these must stay in step with the lists above.
    windows_.SelectedItems = QStringList{QString(), name};
    shell_.results.NumSelectedItems = 1;
    windows_.PairFirstFactors = {0, first};
    windows_.PairSecondFactors = {0, second};

    showRuleControls();
    SelectButton->setEnabled(false);
    // Enabled before the option is selected, because onCriterionClicked may turn the significance
    // level down when no F-ratios were asked for. The rule then stays NotChosen and
    // onReturnClicked asks for another.
    ReturnButton->setEnabled(true);
    criterionValueLabel->setText(QStringLiteral("Enter Significance Level:"));
    CriterionValue->setText(decimalText("05", true));
    select(Criterion[0]);
    viewFrame->show();
    select(View[0]);
}

// Leaves out viewFrame, which both callers show themselves once a rule has been selected.
void KelvornWindow::showRuleControls()
{
    criterionFrame->show();
    CriterionValue->show();
    criterionValueLabel->show();
}

// Selects an option as a click on it would.
void KelvornWindow::select(QRadioButton* option)
{
    // setChecked() does not emit clicked(), so the handler that a real click would reach is called
    // by hand below. Without that call the option would look chosen while the rule or the view
    // setting stayed as it was.
    option->setChecked(true);
    for (size_t i = 0; i < Criterion.size(); ++i)
        if (Criterion[i] == option)
            onCriterionClicked(int(i));
    for (size_t i = 0; i < View.size(); ++i)
        if (View[i] == option)
            onViewClicked(int(i));
}

void KelvornWindow::onSelectClicked()
{
    (new SourceSelectionDialog(program_, engine_))->exec();  // unloads itself when it closes
    // Read after exec() has returned, so the count is the one in the step once the dialog has
    // closed.
    const TransformationState& t = engine_.transform;
    // With no source the window stays as it was: the rule controls are not shown, and the select
    // button keeps the focus for another try.
    if (t.SourcesToReduceCount == 0) {
        prompter().MsgBox(QStringLiteral("If you wish to use a Kelvorn transformation, you must select one or more "
                                         "sources to be reduced."),
                          OKOnly | Critical, QStringLiteral("Selection Error!"));
        SelectButton->setFocus();
        return;
    }
    showRuleControls();
    // One source starts on the significance level, several on the proportion of variance. In a
    // nested analysis with several sources the significance option is also disabled, so only the
    // other two rules can be clicked.
    if (t.SourcesToReduceCount == 1) {
        criterionValueLabel->setText(QStringLiteral("Enter Significance Level:"));
        CriterionValue->setText(decimalText("05", true));
        select(Criterion[0]);
    } else {
        if (engine_.analysis.IsNested)
            Criterion[0]->setEnabled(false);
        criterionValueLabel->setText(QStringLiteral("Enter Proportion of Variance:"));
        // The box is not filled in this branch, since the click handler called through select()
        // puts 0.05 there.
        select(Criterion[1]);
    }
    viewFrame->show();
    select(View[0]);
    // This window does not enable the button again, so its sources are fixed from here on; other
    // sources need the window opened anew.
    SelectButton->setEnabled(false);
    ReturnButton->setEnabled(true);
    // Comes after setEnabled(true), since a disabled widget cannot take the focus.
    ReturnButton->setFocus();
}

// Each accepted click replaces the contents of the value box with the default for that rule, so a
// number typed for one rule is not carried over to another.
void KelvornWindow::onCriterionClicked(int index)
{
    TransformationState& t = engine_.transform;
    if (index == 0 && engine_.analysis.AnalysisMode == ErrorTerm::None) {
        prompter().MsgBox(QStringLiteral("Because you have previously designated the no F-ratios option, the "
                                         "program cannot utilize an F-ratio criterion here.  Please choose "
                                         "another criterion."),
                          OKOnly | Critical, QStringLiteral("Impossible choice!"));
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusivity is lifted for the moment it takes to clear the option and then restored.
        Criterion[0]->setAutoExclusive(false);
        Criterion[0]->setChecked(false);
        Criterion[0]->setAutoExclusive(true);
        return;
    }
    switch (index) {
    case 0:
        t.StoppingRule = StoppingRule::SignificanceLevel;
        criterionValueLabel->setText(QStringLiteral("Enter Significance Level:"));
        CriterionValue->setText(decimalText("05", true));
        break;
    case 1:
        t.StoppingRule = StoppingRule::VarianceProportion;
        criterionValueLabel->setText(QStringLiteral("Enter Proportion of Variance:"));
        CriterionValue->setText(decimalText("05", true));
        break;
    default:
        // Option 2 lands here. The box starts at the highest degree the df allow, so sources with
        // 8 df put 8 in it.
        t.StoppingRule = StoppingRule::Degree;
        criterionValueLabel->setText(QStringLiteral("Enter N:"));
        CriterionValue->setText(Str(t.SourcesToReduceDf));
        break;
    }
    ReturnButton->setEnabled(true);
}

void KelvornWindow::onViewClicked(int index)
{
    // Kept in windows_, which StartPolynomialRun is given, and not with the rule in
    // engine_.transform.
    windows_.ShowEachStep = index == 0;
}

void KelvornWindow::onReturnClicked()
{
    TransformationState& t = engine_.transform;
    // Can happen although Calculate is enabled, for example when the significance level chosen on
    // loading was turned down for want of F-ratios.
    if (t.StoppingRule == StoppingRule::NotChosen) {
        prompter().MsgBox(QStringLiteral("Please select a stopping rule criterion.  The customary significance "
                                         "level for ANOVA, set at .05, is usually a sensible choice."),
                          OKOnly | Critical, QStringLiteral("Value not selected!"));
        return;
    }
    double value = 0.0;
    // A box that holds no number is refused as a value out of range.
    const bool number = TryCDbl(CriterionValue->text(), value);
    // Picks a number that the rule in force is bound to refuse, so the user gets that rule's own
    // message: 0 is below the 2 df a degree needs, and -1 is below the lowest level or proportion.
    if (!number)
        value = t.StoppingRule == StoppingRule::Degree ? 0.0 : -1.0;
    if (!criterionAccepted(value))
        return;
    // Nothing is written until the value has passed, so a refusal leaves the window open and the
    // step's CriterionValue and KelvornActive untouched.
    t.CriterionValue = value;
    t.KelvornActive = true;
    shell_.windows.unload(this);
    StartPolynomialRun(windows_);
}

// The value's checks of the rule in force; a refusal rewrites the box.
bool KelvornWindow::criterionAccepted(double value)
{
    const TransformationState& t = engine_.transform;
    if (t.StoppingRule == StoppingRule::SignificanceLevel || t.StoppingRule == StoppingRule::VarianceProportion) {
        // Both ends are included, and the range is a little narrower than the message says: 0.99
        // passes, while 0.995 and 0.000001 are refused.
        if (value >= 0.00001 && value <= 0.99)
            return true;
        refuseValue(t.StoppingRule == StoppingRule::SignificanceLevel
                        ? QStringLiteral("The significance level must be between zero and one.")
                        : QStringLiteral("The proportion of variance must be between zero and one."),
                    YesNo | Critical, decimalText("05", false));
        return false;
    }
    // The checks for a degree run from the lower limit to the df and then to the fixed cap. With 8
    // df, 1 is refused here, 2 to 8 pass, and 9 is refused by the next check.
    if (value < 2) {
        refuseValue(QStringLiteral("There must be at least 2 df for the polynomial."), OKOnly | Critical, Str(10));
        return false;
    }
    if (value > t.SourcesToReduceDf) {
        refuseValue(QStringLiteral("The maximum allowable degree for the polynomial is ") + Str(t.SourcesToReduceDf)
                        + QStringLiteral(", which is the number of df for the sources to be reduced."),
                    OKOnly | Critical, Str(t.SourcesToReduceDf));
        return false;
    }
    // Reached only when the df allow more than 25. With 30 df, a degree of 28 comes this far and
    // the box is set back to 25.
    if (value > kKelvornHighestDegree) {
        refuseValue(QStringLiteral("The maximum allowable degree for the polynomial is ") + Str(kKelvornHighestDegree)
                        + QStringLiteral("."),
                    OKOnly | Critical, Str(kKelvornHighestDegree));
        return false;
    }
    return true;
}

// Only the box is rewritten; the rule in force stays selected, so Calculate can be pressed again
// straight away.
void KelvornWindow::refuseValue(const QString& text, int buttons, const QString& reset)
{
    prompter().MsgBox(text, buttons, kIncorrectInput);
    CriterionValue->setText(reset);
}

// Leaves CriterionValue and KelvornActive alone, as only an accepted Calculate sets them.
void KelvornWindow::onCancelClicked()
{
    shell_.windows.unload(this);
    program_.engine.transform.SourcesToReduceCount = 0;
    windows_.navigator.showDesignWindow();
}

bool KelvornWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A resize is acted on and then still passed to the base class, whereas a handled right click
    // ends here with true. The event type is tested before the cast to QMouseEvent, which is valid
    // only for mouse events.
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        onResized();
    } else if (event->type() == QEvent::MouseButtonRelease && watched != centralWidget()
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowWhatsThisTopic(static_cast<QWidget*>(watched), shell_.system.HelpFilePath, kKelvornKelvornTopic);
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

KelvornWindow* ShowKelvornWindow(TesselinProgram& program)
{
    // An open window is replaced and not merely raised, so that loadWindow runs again for the
    // current factors and starts with no rule chosen.
    if (KelvornWindow* loaded = program.shell.windows.find<KelvornWindow>())
        program.shell.windows.unload(loaded);
    auto* window = new KelvornWindow(program);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace tesselin
