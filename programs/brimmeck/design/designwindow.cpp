#include "programs/brimmeck/design/designwindow.h"

#include "common/problem/problem.h"
#include "common/shell/formevents.h"
#include "common/shell/optionframes.h"
#include "common/shell/shell.h"
#include "platform/helpwindow.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace brimmeck {

namespace {

// Designed positions in twips; the controls in a frame are placed in it.
constexpr ControlPlace kDesignPlaces[] = {
    // name                left   top  width  height
    {"anovaTypeFrame",             240,    0,  5655,  1755},
    {"structureFrame",             120,  360,  2292,  1176},
    {"Structype(0)",       120,  300,  2052,   345},
    {"Structype(1)",       120,  720,  2052,   345},
    {"AnovType(0)",       2760,  300,  2772,   345},
    {"AnovType(1)",       2760,  720,  2772,   345},
    {"AnovType(2)",       2760, 1140,  2772,   345},
    {"designationFrame",             240, 1950,  7575,  1215},
    {"Designate(0)",       240,  360,  1695,   345},
    {"Designate(1)",      2040,  360,  1695,   345},
    {"Designate(2)",      3840,  360,  1695,   345},
    {"Designate(3)",      5760,  360,  1695,   345},
    {"Designate(4)",       240,  830,  1695,   345},
    {"Designate(5)",      2040,  830,  1695,   345},
    {"Designate(6)",      3840,  830,  1695,   345},
    {"Designate(7)",      5760,  830,  1695,   345},
    {"Explanation",       6120,  600,  1695,   495},
    {"NestButton",         120, 3480,  1575,   495},
    {"Calculate",         1800, 3480,  2052,   495},
    {"SimpleButton",      3960, 3480,  1932,   495},
    {"CancelButton",      6000, 3480,  1935,   495},
};

constexpr double kDesignWidth = 8040;
constexpr double kDesignLoadHeight = 5300;

// Help topics of the right-click help.
constexpr int kAnovTypeTopic = 40;
constexpr int kStructypeTopic = 50;
constexpr int kCalculateTopic = 90;
constexpr int kNestButtonTopic = 100;
constexpr int kSimpleButtonTopic = 110;

}  // namespace

QString DesignationCaption(const QString& name)
{
    return name.size() <= 9 ? name : name.left(3);
}

DesignWindow::DesignWindow(BrimmeckProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      design_(program.problem.design),
      choices_(program.choices),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("DesignWindow"));
    setWindowTitle(QStringLiteral("Design Specification"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    finishLoading(&DesignWindow::connectEvents, &DesignWindow::loadWindow, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); },
                  {Calculate, NestButton, SimpleButton, AnovType[0], AnovType[1], AnovType[2],
                   Structype[0], Structype[1]});
}

void DesignWindow::createControls()
{
    QWidget* area = centralWidget();
    anovaTypeFrame = MakeFrame(area, "anovaTypeFrame", QStringLiteral("Select Anova Type:"));
    anovaTypeFrame->setAutoFillBackground(true);
    QPalette white = anovaTypeFrame->palette();
    white.setColor(QPalette::Window, Qt::white);
    anovaTypeFrame->setPalette(white);
    structureFrame = MakeFrame(anovaTypeFrame, "structureFrame", QString());
    Structype[0] = MakeOption(structureFrame, QStringLiteral("Fully crossed"), "Structype", 0);
    Structype[1] = MakeOption(structureFrame, QStringLiteral("Nested"), "Structype", 1);
    AnovType[0] = MakeOption(anovaTypeFrame, QStringLiteral("Independent groups"), "AnovType", 0);
    AnovType[1] = MakeOption(anovaTypeFrame, QStringLiteral("Repeated-measures"), "AnovType", 1);
    AnovType[2] = MakeOption(anovaTypeFrame, QStringLiteral("No F-ratios"), "AnovType", 2);
    KeepTextColour(anovaTypeFrame);
    KeepTextColour(structureFrame);
    designationFrame = MakeFrame(area, "designationFrame", QStringLiteral("Frame2"));
    for (int i = 0; i < 8; ++i) {
        Designate[size_t(i)] = MakeOption(designationFrame, QStringLiteral("Option%1").arg(i), "Designate", i);
        Designate[size_t(i)]->setVisible(i < 2);
    }
    KeepTextColour(designationFrame);
    Explanation = Named(new QPushButton(QStringLiteral("&Explanation"), area), "Explanation");
    NestButton = Named(new QPushButton(QStringLiteral("&Nesting..."), area), "NestButton");
    Calculate = Named(new QPushButton(QStringLiteral("&Prepare Table"), area), "Calculate");
    SimpleButton = Named(new QPushButton(QStringLiteral("&Simple Effects"), area), "SimpleButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    for (QPushButton* b : {Explanation, NestButton, Calculate, SimpleButton, CancelButton})
        b->setAutoDefault(true);
    for (QPushButton* b : {NestButton, Calculate, SimpleButton})
        b->setEnabled(false);

    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
    setPlainMenuFont();
}

void DesignWindow::connectEvents()
{
    ConnectOptionArray(this, AnovType, &DesignWindow::onAnovaTypeClicked);
    ConnectOptionArray(this, Designate, &DesignWindow::onDesignationClicked);
    ConnectOptionArray(this, Structype, &DesignWindow::onStructureClicked);
    connect(NestButton, &QPushButton::clicked, this, &DesignWindow::onNestClicked);
    connect(Explanation, &QPushButton::clicked, this, &DesignWindow::onExplanationClicked);
    connect(Calculate, &QPushButton::clicked, this, &DesignWindow::onCalculateClicked);
    connect(CancelButton, &QPushButton::clicked, this, &DesignWindow::onCancelClicked);
    connect(SimpleButton, &QPushButton::clicked, this, &DesignWindow::onSimpleEffectsClicked);
}

// Turning an option on runs its click command; one already on runs nothing.
void DesignWindow::turnOn(QRadioButton* option)
{
    option->setChecked(true);
}

void DesignWindow::designationsOff()
{
    for (QRadioButton* option : Designate)
        DeselectOption(option);
}

// Shows an option on or off without running its click command: the load
// shows choices already made, it does not make them again.
void DesignWindow::showOption(QRadioButton* option, bool on)
{
    if (!on) {
        DeselectOption(option);
        return;
    }
    const QSignalBlocker blocker(option);
    option->setChecked(true);
}

// The window shows the choices the problem holds and writes none of them
// back: a window loaded again (by the grid's Anova Design, after the cell
// sizes or after simple effects) shows the kind, structure and designated
// factor the user chose, so that what it offers is what Prepare Table and
// Simple Effects compute. A fresh problem holds no choice yet, so a fresh
// window shows no kind and no factor on.
void DesignWindow::loadWindow()
{
    const ProportionalLayout::Design layoutDesign =
        shell_.windowDesign(kDesignWidth, kDesignLoadHeight, true);
    layout_.load(layoutDesign, kDesignPlaces);
    choices_.MeansWindowVisited = false;
    calculateWidth_ = Calculate->width();
    const std::array<QString, kFactorSlots> names = DesignationNames(program_);
    for (int i = 1; i <= design_.NumFactors && i <= int(Designate.size()); ++i) {
        QRadioButton* option = Designate[size_t(i - 1)];
        option->setText(DesignationCaption(names[size_t(i)]));
        option->setVisible(true);
    }
    if (design_.NumFactors == 2)
        structureFrame->hide();
    choices_.AnovaCompleted = false;
    if (choices_.unequalCellSizes())
        takeModeChoices();
    showChoices();
    if (choices_.unequalCellSizes())
        loadUnequalModes();
    loadSimpleEffects();
    if (program_.comparisons.PlannedComparisonsMode)
        Calculate->setText(QStringLiteral("Set up &Comparisons"));
    if (program_.comparisons.TrendTestsMode)
        Calculate->setText(QStringLiteral("Set up &Trend Tests"));
    if (shell_.preferences.RunMaximizedSetting == QLatin1String("True")) {
        showMaximized();
        shell_.layout.LoadingForm = false;
    }
}

// The kind and structure an unequal cell size mode fixes: independent
// groups for the test for random attrition, unweighted means and
// proportional cell sizes; repeated measures on a nested design for
// unequal group sizes, whose nesting is confirmed again before the sizes.
void DesignWindow::takeModeChoices()
{
    if (choices_.groupSizeMode()) {
        choices_.AnovaType = AnovaKind::RepeatedMeasures;
        if (!choices_.CellSizesEntered)
            choices_.NestedStructureChosen = false;
        return;
    }
    choices_.AnovaType = AnovaKind::IndependentGroups;
    if (choices_.ProportionalOrGroupMode && !choices_.CellSizesEntered)
        choices_.NestingSpecified = false;
}

// The kind (once one is chosen: a designated factor or a kind other than
// independent groups), the structure and the designated factor, and what
// they allow next, as choosing them in that order leaves the window.
void DesignWindow::showChoices()
{
    const AnovaKind kind = choices_.AnovaType;
    const bool noFRatios = kind == AnovaKind::NoFRatios;
    const bool nested = choices_.NestingSpecified;
    int designated = noFRatios ? 0 : choices_.DesignatedFactor;
    if (designated > design_.NumFactors || designated > int(Designate.size()))
        designated = 0;
    const bool kindChosen = kind != AnovaKind::IndependentGroups || designated > 0;
    for (int k = 0; k < int(AnovType.size()); ++k)
        showOption(AnovType[size_t(k)], kindChosen && k == int(kind) - 1);
    designationFrame->setTitle(kind == AnovaKind::RepeatedMeasures ? QStringLiteral("Designate the Subjects Factor:")
                                                         : QStringLiteral("Designate the Replicates Factor:"));
    designationFrame->setVisible(!noFRatios);
    Structype[1]->setEnabled(!noFRatios);
    showOption(Structype[nested ? 1 : 0], true);
    showOption(Structype[nested ? 0 : 1], false);
    NestButton->setVisible(nested);
    for (int i = 1; i <= int(Designate.size()); ++i)
        showOption(Designate[size_t(i - 1)], i == designated);
    NestButton->setEnabled(nested && designated > 0);
    Calculate->setEnabled(noFRatios || (designated > 0 && (!nested || choices_.NestedStructureChosen)));
}

// The load's steps in the unequal cell size modes: the kinds the mode
// allows, the sizes to enter next, and the design locked once they are
// given.
void DesignWindow::loadUnequalModes()
{
    if (choices_.AttritionTestMode || choices_.UnweightedMeansMode) {
        AnovType[1]->hide();
        AnovType[2]->hide();
    }
    if (!choices_.CellSizesEntered) {
        std::int32_t scores = 1;
        for (int f = 1; f <= design_.NumFactors; ++f)
            scores *= design_.FactorLevels[size_t(f)];
        design_.NumScores = scores;
        Calculate->setText(QStringLiteral("&Enter Cell n's"));
        if (choices_.ProportionalOrGroupMode) {
            showOption(AnovType[int(choices_.AnovaType) - 1], true);
            if (choices_.NestingSpecified) {
                Calculate->setText(QStringLiteral("&Enter Group Sizes"));
                Calculate->resize(int(calculateWidth_ * 1.5), Calculate->height());
            }
            SimpleButton->hide();
            anovaTypeFrame->setEnabled(false);
        }
        CancelButton->setText(QStringLiteral("&Restart"));
    } else if (!choices_.UnweightedMeansMode) {
        showOption(AnovType[int(choices_.AnovaType) - 1], true);
        for (QWidget* w : std::initializer_list<QWidget*>{anovaTypeFrame, designationFrame, structureFrame, Calculate, NestButton})
            w->setEnabled(false);
    } else {
        Calculate->hide();
    }
    Explanation->hide();
    if (choices_.DesignatedFactor == 0 && design_.UseLevelLabels
        && !shell_.flags.OpenedFromRecent) {
        Calculate->setText(QStringLiteral("Enter &Labels for Levels..."));
        SimpleButton->hide();
        Calculate->resize(calculateWidth_ * 2, Calculate->height());
    }
}

// Simple effects are offered after a table of three or more factors, and
// after a nested table only while some pair of non-designated factors is
// not joined by the first nesting relation.
void DesignWindow::loadSimpleEffects()
{
    choices_.SimpleEffectsMode = false;
    if (design_.NumFactors <= 2)
        return;
    if (!choices_.TablePrepared) {
        SimpleButton->hide();
        return;
    }
    if (!choices_.NestingSpecified) {
        SimpleButton->setEnabled(true);
        return;
    }
    NestButton->setEnabled(false);
    if (choices_.Nestings.empty())
        return;
    const NestingStatement first = choices_.Nestings.front();
    const int designated = choices_.DesignatedFactor;
    for (int i = 1; i < design_.NumFactors; ++i)
        for (int j = i + 1; j <= design_.NumFactors; ++j) {
            if (i == designated || j == designated)
                continue;
            const bool joined = (first.nested == i && first.nesting == j)
                                || (first.nested == j && first.nesting == i);
            if (!joined) {
                SimpleButton->setEnabled(true);
                return;
            }
        }
}

// The layout holds the window's painting while its controls move, so the
// window stays on the screen throughout: hidden, it would lose to the
// window manager the normal size a maximized window is restored to.
void DesignWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void DesignWindow::onPainted()
{
    if (choices_.NestedStructureChosen && choices_.NestingSpecified && Calculate->isVisible())
        Calculate->setEnabled(true);
}

bool DesignWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize)
            onResized();
        else if (event->type() == QEvent::Paint)
            onPainted();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        int topic = 0;
        if (watched == Calculate)
            topic = kCalculateTopic;
        else if (watched == NestButton)
            topic = kNestButtonTopic;
        else if (watched == SimpleButton)
            topic = kSimpleButtonTopic;
        else if (watched == Structype[0] || watched == Structype[1])
            topic = kStructypeTopic;
        else
            topic = kAnovTypeTopic;
        ShowWhatsThisTopic(static_cast<QWidget*>(watched), shell_.system.HelpFilePath, topic);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace brimmeck
