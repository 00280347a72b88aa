/*
 * Builds the window's controls, wires their signals to the handlers and, on loading, puts the
 * analysis choices back to their starting state. The constructor creates frames, buttons and menus
 * first, then hands connectEvents and loadWindow to finishLoading. loadWindow passes the position
 * table to layout_, writes the factor names on the designation options, resets engine_.analysis
 * and asks the Subjects question. From there the handlers lead on: each answer changes
 * engine_.analysis and shows or enables the controls for the next one. The caption of
 * designationFrame is part of the state, since it tells onDesignationClicked which question is
 * open.
 */
#include "programs/tesselin/designwindow.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/formevents.h"
#include "common/shell/optionframes.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace tesselin {

namespace {

// Designed positions in twips; the controls in a frame are placed in it.
// "Not applicable" stands 30 twips clear of the third column of factors,
// with its right edge kept: placed 15 twips into that column, as first
// drawn up, its mark ran into the column's options on some screens.
constexpr ControlPlace kDesignPlaces[] = {
    // name                    left   top  width  height
    {"designationFrame",                  120,  150,  7695,  1250},
    {"Designate(0)",            240,  300,  1695,   315},
    {"Designate(1)",           2040,  300,  1695,   315},
    {"Designate(2)",           3960,  300,  1695,   315},
    {"Designate(3)",            240,  825,  1695,   315},
    {"Designate(4)",           2040,  825,  1695,   315},
    {"Designate(5)",           3960,  825,  1695,   315},
    {"Designate(6)",           5685,  408,  1890,   672},
    {"analysesFrame",                  120, 1575,  6576,  1740},
    {"AnovType(0)",             120,  375,  3732,   345},
    {"AnovType(1)",             120,  750,  3852,   345},
    {"AnovType(2)",             120, 1125,  3732,   345},
    {"structureFrame",                 4040,  240,  2400,  1260},
    {"Structype(0)",            140,  360,  2172,   345},
    {"Structype(1)",            140,  825,  2172,   345},
    {"NestButton",             6720, 2280,  1450,   492},
    {"modelFrame",                  120, 3472,  2250,  1046},
    {"Model(0)",                120,  275,  2010,   300},
    {"Model(1)",                120,  650,  2010,   300},
    {"deviationsFrame",                  120, 4756,  2250,  1476},
    {"Residual(0)",             120,  720,  2100,   300},
    {"Residual(1)",             120, 1080,  2100,   300},
    {"Residual(2)",             120,  360,  2100,   300},
    {"coefficientsFrame",                 2400, 3472,  2775,  2093},
    {"Coefftype(0)",            120,  300,  2535,   300},
    {"Coefftype(1)",            120, 1800,  2535,   300},
    {"Coefftype(2)",            120, 1700,  2535,   300},
    {"Coefftype(3)",            120, 1150,  2535,   300},
    {"Geomeans",                120,  600,  2532,   500},
    {"ScaleValues",            5400, 3600,  2415,   390},
    {"Coeffbutton",            5400, 4125,  2415,   390},
    {"Calculate",              5400, 4650,  2415,   390},
    {"ClearSettings",          5400, 5175,  2415,   390},
    {"TransformationButton",   2450, 5280,  2775,   390},
    {"CancelButton",           4200, 5760,  3615,   390},
};

// The table's rightmost edge is NestButton's at 6720 + 1450 = 8170, just inside this width of
// 8205. The lowest is deviationsFrame's at 4756 + 1476 = 6232, well inside the height of 7340. A
// control moved or widened past these limits needs them raised too.
constexpr double kDesignWidth = 8205;
constexpr double kDesignLoadHeight = 7340;

// Help topics of the right-click help.
constexpr int kAnovTypeTopic = 610;
constexpr int kStructypeTopic = 620;
constexpr int kModelTopic = 630;
constexpr int kCoefftypeTopic = 640;
constexpr int kCoefficientsFrameTopic = 650;
constexpr int kCalculateTopic = 660;
constexpr int kCoeffbuttonTopic = 670;
constexpr int kNestButtonTopic = 680;
constexpr int kScaleValuesTopic = 690;

}  // namespace

DesignWindow::DesignWindow(TesselinProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      engine_(program.engine),
      windows_(program.analysisWindows),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("DesignWindow"));
    setWindowTitle(QStringLiteral("Design Specification"));
    // Qt passes a window's font down to child widgets that set none of their own, so this one call
    // makes the controls bold.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    // The control pointers have no initial value in the class, so the controls must exist before
    // connectEvents or loadWindow uses them.
    createControls();
    createMenus();
    // Closing the window from its title bar returns to the grid.
    finishLoading(&DesignWindow::connectEvents, &DesignWindow::loadWindow, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); });
}

void DesignWindow::createControls()
{
    QWidget* area = centralWidget();
    createFrames(area);
    createButtons(area);
    for (QGroupBox* box : {designationFrame, analysesFrame, structureFrame, modelFrame, deviationsFrame, coefficientsFrame})
        KeepTextColour(box);
    // Qt fills a child widget with its Window colour only when autoFillBackground is on; without
    // it the white set below would not be painted as the frame's background.
    analysesFrame->setAutoFillBackground(true);
    QPalette white = analysesFrame->palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    analysesFrame->setPalette(white);
    SetEnabledTextColour(Geomeans, QColor(0, 0, 255));

    for (QRadioButton* b : AnovType)
        setHelpTopic(b, kAnovTypeTopic);
    for (QRadioButton* b : Structype)
        setHelpTopic(b, kStructypeTopic);
    for (QRadioButton* b : Model)
        setHelpTopic(b, kModelTopic);
    for (QRadioButton* b : Coefftype)
        setHelpTopic(b, kCoefftypeTopic);
    setHelpTopic(coefficientsFrame, kCoefficientsFrameTopic);
    setHelpTopic(Calculate, kCalculateTopic);
    setHelpTopic(Coeffbutton, kCoeffbuttonTopic);
    setHelpTopic(NestButton, kNestButtonTopic);
    setHelpTopic(ScaleValues, kScaleValuesTopic);
    // Topic 0 stands for no help topic.
    for (QRadioButton* b : Residual)
        setHelpTopic(b, 0);
}

// Each option is created inside its own frame because Qt makes radio buttons exclusive among
// siblings: an answer in one frame then leaves the answers in the others alone.
void DesignWindow::createFrames(QWidget* area)
{
    designationFrame = MakeFrame(area, "designationFrame", QString());
    // The six factor options stay without text until loadWindow writes the factor names on them;
    // the seventh has a fixed text and stands for no factor.
    for (int i = 0; i < 6; ++i)
        Designate[size_t(i)] = MakeOption(designationFrame, QString(), "Designate", i, false);
    Designate[6] = MakeOption(designationFrame, QStringLiteral("Not applicable"), "Designate", 6, false);

    analysesFrame = MakeFrame(area, "analysesFrame", QStringLiteral("Select Analyses:"));
    AnovType[0] = MakeOption(analysesFrame, QStringLiteral("Individual subject(s) only"), "AnovType", 0, false);
    AnovType[1] = MakeOption(analysesFrame, QStringLiteral("Individual subjects and group"), "AnovType", 1, false);
    AnovType[2] = MakeOption(analysesFrame, QStringLiteral("Group analysis only"), "AnovType", 2, false);
    // This frame is a child of analysesFrame, so it can be seen only while analysesFrame is shown,
    // and analysesFrame must be created first.
    structureFrame = MakeFrame(analysesFrame, "structureFrame", QStringLiteral("Design is:"));
    Structype[0] = MakeOption(structureFrame, QStringLiteral("Fully crossed"), "Structype", 0, true);
    Structype[1] = MakeOption(structureFrame, QStringLiteral("Nested"), "Structype", 1, true);

    modelFrame = MakeFrame(area, "modelFrame", QStringLiteral("Algebraic Model:"));
    Model[0] = MakeOption(modelFrame, QStringLiteral("Additive"), "Model", 0, true);
    Model[1] = MakeOption(modelFrame, QStringLiteral("Multiplicative"), "Model", 1, true);
    deviationsFrame = MakeFrame(area, "deviationsFrame", QStringLiteral("Test Deviations:"));
    Residual[0] = MakeOption(deviationsFrame, QStringLiteral("Residual"), "Residual", 0, true);
    Residual[1] = MakeOption(deviationsFrame, QStringLiteral("Components"), "Residual", 1, true);
    Residual[2] = MakeOption(deviationsFrame, QStringLiteral("No adjustment"), "Residual", 2, true);
    coefficientsFrame = MakeFrame(area, "coefficientsFrame", QStringLiteral("Coefficients based on:"));
    Coefftype[0] = MakeOption(coefficientsFrame, QStringLiteral("Marginal Means"), "Coefftype", 0, true);
    Coefftype[1] = MakeOption(coefficientsFrame, QStringLiteral("Least Squares"), "Coefftype", 1, true);
    Coefftype[2] = MakeOption(coefficientsFrame, QStringLiteral("Manual Entry"), "Coefftype", 2, true);
    Coefftype[3] = MakeOption(coefficientsFrame, QStringLiteral("Equal Spacing (table)"), "Coefftype", 3, true);
    Geomeans = Named(new QCheckBox(QStringLiteral("  [Use geometric means]"), coefficientsFrame), "Geomeans");

    // The frames appear one by one as the questions are answered. Residual[2] and Coefftype[1] are
    // hidden in their own right, and Qt keeps such a child hidden when its frame is shown, so
    // these two do not come up with the rest.
    for (QWidget* hidden : std::initializer_list<QWidget*>{analysesFrame, structureFrame, modelFrame, deviationsFrame, coefficientsFrame,
                                                            Residual[2], Coefftype[1]})
        hidden->hide();
    // Checked before connectEvents has run, so no handler is called. It makes "No adjustment" the
    // starting choice although the option itself is hidden.
    Residual[2]->setChecked(true);
    Geomeans->setEnabled(false);
}

void DesignWindow::createButtons(QWidget* area)
{
    NestButton = Named(new QPushButton(QStringLiteral("&Nesting..."), area), "NestButton");
    ScaleValues = Named(new QPushButton(QStringLiteral("Show Scale &Values"), area), "ScaleValues");
    Coeffbutton = Named(new QPushButton(QStringLiteral("Show &Coefficients"), area), "Coeffbutton");
    Calculate = Named(new QPushButton(QStringLiteral("Show Anova &Table"), area), "Calculate");
    ClearSettings = Named(new QPushButton(QStringLiteral("Clear &Specification"), area), "ClearSettings");
    TransformationButton =
        Named(new QPushButton(QStringLiteral("&Apply transformation"), area), "TransformationButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    // Outside a dialog Qt leaves autoDefault off, and a focused button then answers the space bar
    // but not Enter. With it on, Enter works as well, which matters where the handlers move the
    // focus to Calculate or NestButton.
    for (QPushButton* b : {NestButton, ScaleValues, Coeffbutton, Calculate, ClearSettings,
                           TransformationButton, CancelButton})
        b->setAutoDefault(true);
    NestButton->hide();
    NestButton->setEnabled(false);
    ScaleValues->setEnabled(false);
    Coeffbutton->hide();
    // Enabled again by readyToRun, once a coefficient basis has been worked out, or by
    // designationsDone when the user agrees to go on without F-ratios.
    Calculate->setEnabled(false);
    TransformationButton->hide();
}

void DesignWindow::createMenus()
{
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
    setPlainMenuFont();
}

void DesignWindow::connectEvents()
{
    ConnectOptionArray(this, Designate, &DesignWindow::onDesignationClicked);
    ConnectOptionArray(this, AnovType, &DesignWindow::onAnalysesClicked);
    ConnectOptionArray(this, Structype, &DesignWindow::onStructureClicked);
    ConnectOptionArray(this, Model, &DesignWindow::onModelClicked);
    ConnectOptionArray(this, Residual, &DesignWindow::onDeviationsClicked);
    ConnectOptionArray(this, Coefftype, &DesignWindow::onCoefficientsBasisClicked);
    // toggled also fires when code changes the box. When the user declines the shift,
    // geometricMeansCheck clears the box and so enters onCoefficientsBasisClicked(0) a second
    // time, inside the first call. UseGeometricMeans must be false before that, or the inner call
    // would restore the working scores.
    connect(Geomeans, &QCheckBox::toggled, this, &DesignWindow::onGeometricMeansClicked);
    connect(NestButton, &QPushButton::clicked, this, &DesignWindow::onNestClicked);
    connect(ScaleValues, &QPushButton::clicked, this, &DesignWindow::onScaleValuesClicked);
    connect(Coeffbutton, &QPushButton::clicked, this, &DesignWindow::onCoefficientsClicked);
    connect(Calculate, &QPushButton::clicked, this, &DesignWindow::onCalculateClicked);
    connect(ClearSettings, &QPushButton::clicked, this, &DesignWindow::onClearSettingsClicked);
    connect(TransformationButton, &QPushButton::clicked, this, &DesignWindow::onTransformationClicked);
    connect(CancelButton, &QPushButton::clicked, this, &DesignWindow::onCancelClicked);
}

// Hides the base class method of the same name and adds the event filter, through which
// eventFilter gets to see right clicks on the control. The filter is installed only when the base
// method returns true.
void DesignWindow::setHelpTopic(QObject* control, int topic)
{
    if (ProgramWindow::setHelpTopic(control, topic))
        control->installEventFilter(this);
}

void DesignWindow::loadWindow()
{
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kDesignWidth, kDesignLoadHeight, false);
    layout_.load(layoutDesign, kDesignPlaces);

    // The options name the factors as they were entered, a name of more
    // than eight characters by its first three, on every visit: a shorter
    // form the data grid chose for its own columns does not carry over.
    Design& d = engine_.design;
    // Factors count from 1 and buttons from 0. With three factors this loop fills Designate[0] to
    // Designate[2] and the next one hides Designate[3] to Designate[5]. The limit of 6 keeps both
    // away from Designate[6], the "Not applicable" option.
    for (int f = 1; f <= d.NumFactors && f <= 6; ++f) {
        const QString& name = d.FactorNames[size_t(f)];
        QRadioButton* button = Designate[size_t(f - 1)];
        button->setText(name.size() <= 8 ? name : name.left(3));
        button->show();
        Deselect(button);
    }
    for (int f = d.NumFactors + 1; f <= 6; ++f)
        Designate[size_t(f - 1)]->hide();

    AnalysisSpec& a = engine_.analysis;
    a.AnalysisMode = ErrorTerm::Replicates;
    a.IsNested = false;
    a.ErrorFactor = 1;
    // Starts with all factors counted; onDesignationClicked takes one off for a Subjects factor
    // and one for a Replicates factor. Four factors with both designated leave 2.
    a.NumSubstantiveFactors = d.NumFactors;
    // Factor numbers start at 1, so 0 names no factor here.
    a.SubjectsFactor = 0;
    a.ReplicatesFactor = 0;
    a.CoefficientBasis = CoefficientBasis::NotChosen;
    askSubjectsQuestion();
}

// The text must stay identical to kSubjectsQuestion in designwindow_choices.cpp.
// onDesignationClicked compares the caption with it to learn which question is being answered;
// with a different text the click would set ErrorFactor and nothing else.
void DesignWindow::askSubjectsQuestion()
{
    layout_.setFrameCaption(designationFrame, QStringLiteral("If there is more than one subject, designate the Subjects factor:"));
}

// The options are set one by one as well, because onDesignationClicked may have disabled one by
// itself, and Qt does not enable such a child again when only its frame is enabled.
void DesignWindow::setDesignationFrameEnabled(bool enabled)
{
    designationFrame->setEnabled(enabled);
    for (QRadioButton* b : Designate)
        b->setEnabled(enabled);
}

}  // namespace tesselin
