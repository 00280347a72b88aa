/*
 * Lets the user set the limits and the tie approach of a monotone transformation and controls when
 * it may be calculated and its results opened. The parameter boxes are closed at first;
 * Adjustbutton opens them, applies them and restores the defaults in turn, with its caption as the
 * state. Accepted values go to parameters_, and the tie approach also to engine_.transform.
 * Changing the settings or the sources ends in resetRun, which drops the run so far, and turns the
 * result buttons off.
 */
#include "programs/tesselin/monanovawindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/helpwindow.h"
#include "platform/prompter.h"
#include "programs/tesselin/arrayoption.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/sourceselectiondialog.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// Designed positions in twips; the options are placed in their frame.
constexpr ControlPlace kMonanovaPlaces[] = {
    // name               left   top  width  height
    {"Instructions",       240,  120,  7335,  3135},
    {"minimumStressLabel",             240, 3360,  3135,   300},
    {"minimumStressBox",             3480, 3315,  1215,   360},
    {"stressChangeLabel",             240, 3840,  3135,   300},
    {"stressChangeBox",             3480, 3795,  1215,   360},
    {"maximumIterationsLabel",             240, 4320,  3135,   300},
    {"maximumIterationsBox",             3480, 4275,  1215,   360},
    {"tiesFrame",            4920, 3300,  2655,  1335},
    {"Ties(0)",            120,  360,  2295,   300},
    {"Ties(1)",            120,  780,  2295,   300},
    {"CalculateButton",    240, 4860,  2295,   420},
    {"ViewButton",        2760, 4860,  2295,   420},
    {"AnovaButton",        240, 5400,  2295,   420},
    {"PlotsButton",       2760, 5400,  2295,   420},
    {"Adjustbutton",      5280, 4860,  2295,   420},
    {"ReductionButton",   5280, 5400,  2295,   420},
    {"CancelButton",       240, 5940,  7335,   420},
};

constexpr double kMonanovaDesignWidth = 7875;
constexpr double kMonanovaLoadHeight = 7400;

// The help topics a right click shows.
constexpr int kMinimumStressTopic = 441;
constexpr int kTiesTopic = 442;
constexpr int kMonanovaPlotsTopic = 443;
constexpr int kViewTopic = 444;

// The captions of Adjustbutton double as its state, because onAdjustClicked compares the button's
// text with them. A caption set from some other string would land in its last branch, which
// neither opens nor closes the boxes.
const QString kAdjust = QStringLiteral("&Adjust Parameters");
const QString kApplyAdjustment = QStringLiteral("&Apply Adjustment");
const QString kApplyDefaults = QStringLiteral("&Apply Defaults");
const QString kMonanovaCalculate = QStringLiteral("&Calculate");

// Only the sentence about interactions depends on the count, as two factors have a single
// interaction and more factors have several.
QString instructionText(int substantiveFactors)
{
    const QString breakLine = QStringLiteral("\n\r");
    return QStringLiteral("   MONANOVA transforms the data toward additivity using a non-metric analysis.  ")
        + (substantiveFactors == 2 ? QStringLiteral("The interaction is reduced.  ")
                                   : QStringLiteral("All interactions among the specified factors are reduced.  "))
        + QStringLiteral("The statistical impact of the transformation, in terms of df, is unknown and is ignored.")
        + breakLine
        + QStringLiteral("   The stopping rule is affected by three parameters, whose values may be changed from the "
                         "defaults appearing below.")
        + breakLine + QStringLiteral("(1) sets the smallest acceptable stress.") + breakLine
        + QStringLiteral("(2) controls how slowly the stress values must be changing before the program presumes a "
                         "local minimum.")
        + breakLine + QStringLiteral("(3) stops after a specified number of iterations.") + breakLine
        + QStringLiteral("The primary approach to ties achieves greater reduction of interaction.");
}

// "0.01" in the separator in force; another separator keeps the box's text.
void setDecimalText(QLineEdit* box, const char* digits)
{
    const QChar separator = decimalSeparator();
    if (separator == QLatin1Char('.') || separator == QLatin1Char(','))
        box->setText(QStringLiteral("0") + separator + QLatin1String(digits));
}

}  // namespace

// The controls have to be made before finishLoading, since connectEvents and loadWindow, which are
// handed to it, work on their pointers.
MonanovaWindow::MonanovaWindow(TesselinProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      engine_(program.step),
      windows_(program.analysisWindows),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Monanova"));
    setWindowTitle(QStringLiteral("MONANOVA - Monotone Transformation"));
    createControls();
    Fileitem = createMenu(QStringLiteral("&File"),
                          {{&Exititem, "E&xit                           Alt + F4", "", MenuCommand::Exit}});
    // The close box does what Return does.
    finishLoading(&MonanovaWindow::connectEvents, &MonanovaWindow::loadWindow, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); });
}

void MonanovaWindow::createControls()
{
    QWidget* area = centralWidget();
    Instructions = MakeInstructionsLabel(area);
    minimumStressLabel = Named(new QLabel(QStringLiteral("(1) Minimum Stress:"), area), "minimumStressLabel");
    stressChangeLabel = Named(new QLabel(QStringLiteral("(2) Rate of Stress Change:"), area), "stressChangeLabel");
    maximumIterationsLabel = Named(new QLabel(QStringLiteral("(3) Maximum Iterations:"), area), "maximumIterationsLabel");
    minimumStressBox = Named(new QLineEdit(area), "minimumStressBox");
    stressChangeBox = Named(new QLineEdit(area), "stressChangeBox");
    maximumIterationsBox = Named(new QLineEdit(area), "maximumIterationsBox");
    tiesFrame = Named(new QGroupBox(QStringLiteral("Approach to Ties:"), area), "tiesFrame");
    Ties[0] = ArrayOption(tiesFrame, QStringLiteral("Primary"), "Ties", 0);
    Ties[1] = ArrayOption(tiesFrame, QStringLiteral("Secondary"), "Ties", 1);
    CalculateButton = Named(new QPushButton(kMonanovaCalculate, area), "CalculateButton");
    ViewButton = Named(new QPushButton(QStringLiteral("&View Transformation"), area), "ViewButton");
    AnovaButton = Named(new QPushButton(QStringLiteral("Anova &Table"), area), "AnovaButton");
    PlotsButton = Named(new QPushButton(QStringLiteral("&Plots"), area), "PlotsButton");
    Adjustbutton = Named(new QPushButton(kAdjust, area), "Adjustbutton");
    ReductionButton = Named(new QPushButton(QStringLiteral("Change &Factors"), area), "ReductionButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area), "CancelButton");
    for (QPushButton* b : {CalculateButton, ViewButton, AnovaButton, PlotsButton, Adjustbutton, ReductionButton,
                           CancelButton})
        b->setAutoDefault(true);
    // Hidden for the case of two factors, where there is just one interaction to reduce;
    // loadWindow shows it for other counts.
    ReductionButton->hide();
    setResultsEnabled(false);
    // The boxes are watched for key presses, which withdraw Calculate, and the other controls for
    // right clicks, which open help.
    for (QWidget* w : std::initializer_list<QWidget*>{minimumStressBox, stressChangeBox, maximumIterationsBox, tiesFrame, Ties[0], Ties[1], PlotsButton,
                                                       ViewButton})
        w->installEventFilter(this);
}

void MonanovaWindow::connectEvents()
{
    for (int i = 0; i < 2; ++i)
        connect(Ties[size_t(i)], &QRadioButton::clicked, this, [this, i] { onTiesClicked(i); });
    connect(CalculateButton, &QPushButton::clicked, this, &MonanovaWindow::onCalculateClicked);
    connect(ViewButton, &QPushButton::clicked, this, &MonanovaWindow::onViewClicked);
    connect(AnovaButton, &QPushButton::clicked, this, &MonanovaWindow::onAnovaClicked);
    connect(PlotsButton, &QPushButton::clicked, this, &MonanovaWindow::onPlotsClicked);
    connect(Adjustbutton, &QPushButton::clicked, this, &MonanovaWindow::onAdjustClicked);
    connect(ReductionButton, &QPushButton::clicked, this, &MonanovaWindow::onReductionClicked);
    connect(CancelButton, &QPushButton::clicked, this, &MonanovaWindow::onCancelClicked);
}

void MonanovaWindow::loadWindow()
{
    // The instructions are given before the layout, which fits the label's
    // font to its text.
    const int substantive = engine_.analysis.NumSubstantiveFactors;
    Instructions->setText(instructionText(substantive));
    layout_.load(shell_.windowDesign(kMonanovaDesignWidth, kMonanovaLoadHeight, false), kMonanovaPlaces);
    // Fills the boxes while they are still to be closed by the next line; from then on the values
    // can be edited only by way of Adjustbutton.
    applyDefaults();
    setParametersOpen(false);
    if (substantive == 2) {
        PlotsButton->setText(QStringLiteral("&Plot"));
    } else {
        ReductionButton->show();
        // With at most one source in the step, Calculate waits, and onReductionClicked enables it
        // once a source has been chosen. The tab order then leads from the factor button straight
        // to Calculate.
        if (engine_.transform.SourcesToReduceCount <= 1) {
            CalculateButton->setEnabled(false);
            setTabOrder(ReductionButton, CalculateButton);
        }
    }
}

void MonanovaWindow::onResized()
{
    // Resize events of the central widget arrive here through eventFilter; they are ignored while
    // the layout has resizing suppressed.
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

// The parameters and the option of the window's load.
void MonanovaWindow::applyDefaults()
{
    // Checking the option from code does not emit clicked(), so onTiesClicked is not run and the
    // step's tie approach has to be written on the next line.
    Ties[0]->setChecked(true);
    engine_.transform.TieApproach = stats::TieApproach::Primary;
    // The digits follow a leading zero, so the two boxes read 0.01 and 0.999, or 0,01 and 0,999
    // with a comma as the separator.
    setDecimalText(minimumStressBox, "01");
    setDecimalText(stressChangeBox, "999");
    maximumIterationsBox->setText(Str(100));
    // The record goes back to its own initial values and is not read from the boxes, so a default
    // that is changed must be changed both here and in MonanovaParameters.
    parameters_ = MonanovaParameters{};
}

void MonanovaWindow::setParametersOpen(bool open)
{
    // Disabling the frame also disables the two tie options inside it, so they need no entry of
    // their own.
    for (QWidget* w : std::initializer_list<QWidget*>{minimumStressBox, stressChangeBox, maximumIterationsBox, tiesFrame})
        w->setEnabled(open);
}

void MonanovaWindow::setResultsEnabled(bool enabled)
{
    for (QPushButton* b : {ViewButton, PlotsButton, AnovaButton})
        b->setEnabled(enabled);
}

// Puts the step back to where no transformation has been carried out: the cells first, then the
// record of the run and the stress, which returns to 1.0. Callers use it after a change that makes
// the earlier iterations meaningless.
void MonanovaWindow::resetRun()
{
    untransformedCells();
    ResetMonanovaRun(run_);
    engine_.transform.MonanovaStress = 1.0;
}

// A step of the whole design takes the problem's cells, which hold the
// untransformed scores, in place of a run's transformed ones.
void MonanovaWindow::untransformedCells()
{
    // A step with an extracted subject keeps its own cells, because the problem's cells cover the
    // whole design and not that subject.
    if (!engine_.analysis.SubjectExtracted)
        WorkingCellArray(engine_) = WorkingCellArray(program_.engine);
}

// With individual analyses the step becomes the whole problem again, with
// the transformation's settings kept, so that the stepping starts again
// from the first subject.
void MonanovaWindow::startFromTheProblem()
{
    const ::AnalysisChoice choice = engine_.analysis.AnalysisChoice;
    if (choice != ::AnalysisChoice::Individual && choice != ::AnalysisChoice::IndividualAndGroup)
        return;
    // The new step is put together in a copy, so the problem itself is not altered. The transform
    // settings must be carried over before the assignment, or the sources and the tie approach
    // just chosen would be lost.
    EngineState whole = program_.engine;
    whole.transform = engine_.transform;
    // engine_ is a reference to the program's step, so this replaces the state for other users of
    // the step as well, not just for this window.
    engine_ = std::move(whole);
}

// Moves through three captions: Adjust Parameters opens the boxes, Apply Adjustment checks and
// stores them, and Apply Defaults restores the initial values and leads back to Adjust Parameters.
// Results are turned off on every click, since the run they belong to is being given up.
void MonanovaWindow::onAdjustClicked()
{
    CalculateButton->setEnabled(true);
    setResultsEnabled(false);
    // Taken before the branches below set a new caption, so that one click performs one step of
    // the cycle.
    const QString caption = Adjustbutton->text();
    if (caption == kAdjust) {
        setParametersOpen(true);
        // Undoes the enabling above: while the boxes are open, their text has not yet been checked
        // or copied to parameters_.
        CalculateButton->setEnabled(false);
        Adjustbutton->setText(kApplyAdjustment);
        resetRun();
    } else if (caption == kApplyAdjustment) {
        // Turned off ahead of the check, so that a refusal returns with Calculate disabled, the
        // boxes still open and the caption still at Apply Adjustment.
        CalculateButton->setEnabled(false);
        if (!parametersAccepted())
            return;
        parameters_.Ties = Ties[0]->isChecked() ? stats::TieApproach::Primary : stats::TieApproach::Secondary;
        engine_.transform.TieApproach = parameters_.Ties;
        setParametersOpen(false);
        Adjustbutton->setText(kApplyDefaults);
        CalculateButton->setEnabled(true);
        CalculateButton->setText(kMonanovaCalculate);
        // Goes before resetRun, which looks at SubjectExtracted in the step; for individual
        // analyses it should see the restored problem and not the last subject.
        startFromTheProblem();
        resetRun();
    } else if (caption == kApplyDefaults) {
        applyDefaults();
        setParametersOpen(false);
        Adjustbutton->setText(kAdjust);
        CalculateButton->setText(kMonanovaCalculate);
        CalculateButton->setEnabled(true);
        startFromTheProblem();
        resetRun();
    } else {
        resetRun();
    }
}

// Reads the three boxes in order; the first that fails is refused. Text
// that is no number at all is refused like a value out of range, and so is
// a count of iterations beyond what the counter holds.
bool MonanovaWindow::parametersAccepted()
{
    double minimum = 0;
    // Both ends are excluded, so 0 and 1 themselves are refused. The range is written as a negated
    // test, which also turns away a value that is not a number.
    if (!TryCDbl(minimumStressBox->text(), minimum) || !(minimum > 0 && minimum < 1)) {
        refuseParameter(minimumStressBox, QStringLiteral("The Minimum Stress must be greater than 0 and less than 1!"));
        return false;
    }
    double rate = 0;
    if (!TryCDbl(stressChangeBox->text(), rate) || !(rate > 0 && rate < 1)) {
        refuseParameter(stressChangeBox, QStringLiteral("The Stress Change Rate must be greater then 0 and less than 1!"));
        return false;
    }
    double iterations = 0;
    // The limit is tested before CInt rounds to a whole number: 32767.4 still becomes 32767, while
    // 32767.5 would round past the largest count allowed.
    if (!TryCDbl(maximumIterationsBox->text(), iterations) || !(iterations < 32767.5)) {
        refuseParameter(maximumIterationsBox, QStringLiteral("The Maximum Iterations must be a whole number up to 32767!"));
        return false;
    }
    // Very low numbers are turned into 0 without being passed to CInt, and the check below then
    // refuses them. So -40000 becomes 0, 0.4 rounds to 0, and both get the message about at least
    // one iteration.
    const int maximum = iterations < -32768.5 ? 0 : CInt(iterations);
    if (maximum < 1) {
        refuseParameter(maximumIterationsBox, QStringLiteral("The algorithm must carry out at least one iteration!"));
        return false;
    }
    // Stored only after all three boxes have passed, so a refusal leaves the whole earlier set in
    // parameters_ and never a mixture.
    parameters_.MinimumStress = minimum;
    parameters_.StressChangeRate = rate;
    parameters_.MaximumIterations = maximum;
    return true;
}

void MonanovaWindow::refuseParameter(QLineEdit* box, const QString& text)
{
    prompter().MsgBox(text, OKOnly | Critical, QStringLiteral("Incorrect Parameter"));
    box->clear();
    // Focus is asked for only when the box is on screen, as the check can also run while the
    // window is not shown.
    if (box->isVisible())
        box->setFocus();
    // The emptied box cannot be applied again as it stands; a key press in one of the three boxes
    // enables the button through onParameterKeyPressed.
    Adjustbutton->setEnabled(false);
}

// Runs on a key press in a box, before the box itself handles the key, and so also for keys that
// change no text. Calculate goes off because the text may no longer match parameters_, and
// applying is made possible again.
void MonanovaWindow::onParameterKeyPressed()
{
    CalculateButton->setEnabled(false);
    Adjustbutton->setEnabled(true);
}

// Takes effect at once in both places that hold the tie approach, without waiting for Apply
// Adjustment. If a box is refused afterwards, the choice made here still stands.
void MonanovaWindow::onTiesClicked(int index)
{
    parameters_.Ties = index == 0 ? stats::TieApproach::Primary : stats::TieApproach::Secondary;
    engine_.transform.TieApproach = parameters_.Ties;
    resetRun();
    CalculateButton->setEnabled(true);
    setResultsEnabled(false);
}

void MonanovaWindow::onReductionClicked()
{
    (new SourceSelectionDialog(program_, engine_))->exec();  // unloads itself when it closes
    // Without a source, Calculate is left in whatever state it had. The focus moves to it only
    // when it is visible.
    if (engine_.transform.SourcesToReduceCount > 0) {
        CalculateButton->setEnabled(true);
        if (CalculateButton->isVisible())
            CalculateButton->setFocus();
    }
    // Done whatever the dialog's outcome, so earlier results are withdrawn even when the same
    // sources are chosen again.
    setResultsEnabled(false);
    resetRun();
}

bool MonanovaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        // This branch and the key branch do their work and then fall through to the base class, so
        // the key press is not swallowed here.
        onResized();
    } else if (event->type() == QEvent::KeyPress && (watched == minimumStressBox || watched == stressChangeBox || watched == maximumIterationsBox)) {
        onParameterKeyPressed();
    } else if (event->type() == QEvent::MouseButtonRelease && watched != centralWidget()
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Built once and looked up by object name, so the keys must match the names given in
        // createControls; a renamed control would lose its help without an error.
        static const std::map<QString, int> kTopics = {
            {QStringLiteral("minimumStressBox"), kMinimumStressTopic}, {QStringLiteral("tiesFrame"), kTiesTopic},
            {QStringLiteral("Ties(0)"), kTiesTopic},        {QStringLiteral("Ties(1)"), kTiesTopic},
            {QStringLiteral("PlotsButton"), kMonanovaPlotsTopic},   {QStringLiteral("ViewButton"), kViewTopic}};
        const auto topic = kTopics.find(watched->objectName());
        // A watched control without an entry, such as stressChangeBox, is left to the base class.
        if (topic != kTopics.end()) {
            ShowWhatsThisTopic(static_cast<QWidget*>(watched), shell_.system.HelpFilePath, topic->second);
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

MonanovaWindow* ShowMonanovaWindow(TesselinProgram& program)
{
    // An open window is brought to the front with its parameters and its run kept. Only when there
    // is none is a new one built, which then loads with the defaults.
    MonanovaWindow* window = program.shell.windows.find<MonanovaWindow>();
    if (!window)
        window = new MonanovaWindow(program);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace tesselin
