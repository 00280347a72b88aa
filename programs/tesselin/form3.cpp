/*
 * Builds the Design Specification window, in which the user designates the Subjects factor and
 * picks the analyses, the model, the test of deviations and the basis of the coefficients. The
 * constructor creates frames, buttons and menus, then gives finishLoading the steps that connect
 * the handlers and load the window. Loading reads factor names and counts from the engine's
 * design, resets the engine's analysis specification to defaults and poses the Subjects question.
 * Most frames start hidden, leaving the factor options as the first thing to answer.
 */
#include "programs/tesselin/form3.h"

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
constexpr ControlPlace kForm3Places[] = {
    // name                    left   top  width  height
    {"Frame2",                  120,  150,  7695,  1250},
    {"Designate(0)",            240,  300,  1695,   315},
    {"Designate(1)",           2040,  300,  1695,   315},
    {"Designate(2)",           3960,  300,  1695,   315},
    {"Designate(3)",            240,  825,  1695,   315},
    {"Designate(4)",           2040,  825,  1695,   315},
    {"Designate(5)",           3960,  825,  1695,   315},
    {"Designate(6)",           5640,  408,  1935,   672},
    {"Frame1",                  120, 1575,  6576,  1740},
    {"AnovType(0)",             120,  375,  3732,   345},
    {"AnovType(1)",             120,  750,  3852,   345},
    {"AnovType(2)",             120, 1125,  3732,   345},
    {"Frame3",                 4040,  240,  2400,  1260},
    {"Structype(0)",            140,  360,  2172,   345},
    {"Structype(1)",            140,  825,  2172,   345},
    {"NestButton",             6720, 2280,  1450,   492},
    {"Frame4",                  120, 3472,  2250,  1046},
    {"Model(0)",                120,  275,  2010,   300},
    {"Model(1)",                120,  650,  2010,   300},
    {"Frame6",                  120, 4756,  2250,  1476},
    {"Residual(0)",             120,  720,  2100,   300},
    {"Residual(1)",             120, 1080,  2100,   300},
    {"Residual(2)",             120,  360,  2100,   300},
    {"Frame5",                 2400, 3472,  2775,  2093},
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

// In twips, like the table above. NestButton reaches furthest right, to 6720 + 1450 = 8170, just
// inside this width; a wider control needs a larger value.
constexpr double kForm3DesignWidth = 8205;
constexpr double kForm3LoadHeight = 7340;

// Help topics of the right-click help.
constexpr int kAnovTypeTopic = 610;
constexpr int kStructypeTopic = 620;
constexpr int kModelTopic = 630;
constexpr int kCoefftypeTopic = 640;
constexpr int kFrame5Topic = 650;
constexpr int kCalculateTopic = 660;
constexpr int kCoeffbuttonTopic = 670;
constexpr int kNestButtonTopic = 680;
constexpr int kScaleValuesTopic = 690;

}  // namespace

// The controls and menus must exist before finishLoading is called, since both steps passed to it
// use their pointers.
Form3::Form3(TesselinProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      engine_(program.engine),
      windows_(program.analysisWindows),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Design Specification"));
    // Qt hands a window's font down to child widgets that set none of their own, so the bold need
    // not be repeated for each control.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    // Closing the window from its title bar returns to the grid.
    finishLoading(&Form3::connectEvents, &Form3::Form_Load, CloseBox::RunsCancel,
                  [this] { CancelButton_Click(); });
}

void Form3::createControls()
{
    QWidget* area = centralWidget();
    createFrames(area);
    createButtons(area);
    for (QGroupBox* box : {Frame2, Frame1, Frame3, Frame4, Frame6, Frame5})
        KeepTextColour(box);
    // Qt paints a plain child widget's Window colour only when it fills its own background, so the
    // white palette below would not show without this.
    Frame1->setAutoFillBackground(true);
    QPalette white = Frame1->palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    Frame1->setPalette(white);
    SetEnabledTextColour(Geomeans, QColor(0, 0, 255));

    for (QRadioButton* b : AnovType)
        setHelpTopic(b, kAnovTypeTopic);
    for (QRadioButton* b : Structype)
        setHelpTopic(b, kStructypeTopic);
    for (QRadioButton* b : Model)
        setHelpTopic(b, kModelTopic);
    for (QRadioButton* b : Coefftype)
        setHelpTopic(b, kCoefftypeTopic);
    // The frame has a topic apart from its options. A right-click that shows an option's topic is
    // consumed in eventFilter, so the frame's topic does not follow it.
    setHelpTopic(Frame5, kFrame5Topic);
    setHelpTopic(Calculate, kCalculateTopic);
    setHelpTopic(Coeffbutton, kCoeffbuttonTopic);
    setHelpTopic(NestButton, kNestButtonTopic);
    setHelpTopic(ScaleValues, kScaleValuesTopic);
    for (QRadioButton* b : Residual)
        setHelpTopic(b, 0);
}

// The name and index given to each option correspond to an entry such as Coefftype(3) in the table
// of places, so renaming or renumbering a control means changing both.
void Form3::createFrames(QWidget* area)
{
    Frame2 = MakeFrame(area, "Frame2", QString());
    // Buttons 0 to 5 stand for factors 1 to 6. Their captions stay empty until Form_Load fills in
    // the factor names.
    for (int i = 0; i < 6; ++i)
        Designate[size_t(i)] = MakeOption(Frame2, QString(), "Designate", i, false);
    Designate[6] = MakeOption(Frame2, QStringLiteral("Not applicable"), "Designate", 6, false);

    Frame1 = MakeFrame(area, "Frame1", QStringLiteral("Select Analyses:"));
    AnovType[0] = MakeOption(Frame1, QStringLiteral("Individual subject(s) only"), "AnovType", 0, false);
    AnovType[1] = MakeOption(Frame1, QStringLiteral("Individual subjects and group"), "AnovType", 1, false);
    AnovType[2] = MakeOption(Frame1, QStringLiteral("Group analysis only"), "AnovType", 2, false);
    // Frame3 is a child of Frame1, so its designed position counts from Frame1's corner and it
    // disappears whenever Frame1 is hidden.
    Frame3 = MakeFrame(Frame1, "Frame3", QStringLiteral("Design is:"));
    Structype[0] = MakeOption(Frame3, QStringLiteral("Fully crossed"), "Structype", 0, true);
    Structype[1] = MakeOption(Frame3, QStringLiteral("Nested"), "Structype", 1, true);

    Frame4 = MakeFrame(area, "Frame4", QStringLiteral("Algebraic Model:"));
    Model[0] = MakeOption(Frame4, QStringLiteral("Additive"), "Model", 0, true);
    Model[1] = MakeOption(Frame4, QStringLiteral("Multiplicative"), "Model", 1, true);
    Frame6 = MakeFrame(area, "Frame6", QStringLiteral("Test Deviations:"));
    // Array order is not screen order: Residual(2) is placed at 360, above Residual(0) at 720 and
    // Residual(1) at 1080.
    Residual[0] = MakeOption(Frame6, QStringLiteral("Residual"), "Residual", 0, true);
    Residual[1] = MakeOption(Frame6, QStringLiteral("Components"), "Residual", 1, true);
    Residual[2] = MakeOption(Frame6, QStringLiteral("No adjustment"), "Residual", 2, true);
    Frame5 = MakeFrame(area, "Frame5", QStringLiteral("Coefficients based on:"));
    // Here too the index differs from the place on screen: option 3 at 1150 stands above option 2
    // at 1700.
    Coefftype[0] = MakeOption(Frame5, QStringLiteral("Marginal Means"), "Coefftype", 0, true);
    Coefftype[1] = MakeOption(Frame5, QStringLiteral("Least Squares"), "Coefftype", 1, true);
    Coefftype[2] = MakeOption(Frame5, QStringLiteral("Manual Entry"), "Coefftype", 2, true);
    Coefftype[3] = MakeOption(Frame5, QStringLiteral("Equal Spacing (table)"), "Coefftype", 3, true);
    Geomeans = Named(new QCheckBox(QStringLiteral("  [Use geometric means]"), Frame5), "Geomeans");

    // Frame3, Residual[2] and Coefftype[1] are hidden in their own right, so showing the frame
    // around them does not bring them back; each needs its own show().
    for (QWidget* hidden : std::initializer_list<QWidget*>{Frame1, Frame3, Frame4, Frame6, Frame5,
                                                            Residual[2], Coefftype[1]})
        hidden->hide();
    // Gives the group a selection from the start although the option itself is hidden. The
    // handlers are not connected yet, so this runs no Residual_Click.
    Residual[2]->setChecked(true);
    Geomeans->setEnabled(false);
}

void Form3::createButtons(QWidget* area)
{
    NestButton = Named(new QPushButton(QStringLiteral("&Nesting..."), area), "NestButton");
    ScaleValues = Named(new QPushButton(QStringLiteral("Show Scale &Values"), area), "ScaleValues");
    Coeffbutton = Named(new QPushButton(QStringLiteral("Show &Coefficients"), area), "Coeffbutton");
    Calculate = Named(new QPushButton(QStringLiteral("Show Anova &Table"), area), "Calculate");
    ClearSettings = Named(new QPushButton(QStringLiteral("Clear &Specification"), area), "ClearSettings");
    TransformationButton =
        Named(new QPushButton(QStringLiteral("&Apply transformation"), area), "TransformationButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    // Outside a dialog Qt leaves autoDefault off. With it on, Enter presses the focused button as
    // Space does.
    for (QPushButton* b : {NestButton, ScaleValues, Coeffbutton, Calculate, ClearSettings,
                           TransformationButton, CancelButton})
        b->setAutoDefault(true);
    // Hidden and disabled are separate states: NestButton needs both show() and setEnabled(true)
    // before it can be used, while Calculate and ScaleValues are visible from the start and only
    // need enabling.
    NestButton->hide();
    NestButton->setEnabled(false);
    ScaleValues->setEnabled(false);
    Coeffbutton->hide();
    Calculate->setEnabled(false);
    TransformationButton->hide();
}

void Form3::createMenus()
{
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
    setPlainMenuFont();
}

void Form3::connectEvents()
{
    // Select() relies on these connections: for an option that is already checked it emits
    // toggled(true) itself, so that the handler runs as for a new choice.
    ConnectOptionArray(this, Designate, &Form3::Designate_Click);
    ConnectOptionArray(this, AnovType, &Form3::AnovType_Click);
    ConnectOptionArray(this, Structype, &Form3::Structype_Click);
    ConnectOptionArray(this, Model, &Form3::Model_Click);
    ConnectOptionArray(this, Residual, &Form3::Residual_Click);
    ConnectOptionArray(this, Coefftype, &Form3::Coefftype_Click);
    // toggled also fires when code changes the box, so a setChecked that alters it runs
    // Geomeans_Click; the push buttons below react to clicked instead.
    connect(Geomeans, &QCheckBox::toggled, this, &Form3::Geomeans_Click);
    connect(NestButton, &QPushButton::clicked, this, &Form3::NestButton_Click);
    connect(ScaleValues, &QPushButton::clicked, this, &Form3::ScaleValues_Click);
    connect(Coeffbutton, &QPushButton::clicked, this, &Form3::Coeffbutton_Click);
    connect(Calculate, &QPushButton::clicked, this, &Form3::Calculate_Click);
    connect(ClearSettings, &QPushButton::clicked, this, &Form3::ClearSettings_Click);
    connect(TransformationButton, &QPushButton::clicked, this, &Form3::TransformationButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Form3::CancelButton_Click);
}

// Stands in front of the base version and adds the event filter, through which eventFilter sees
// right-clicks on the control. A control whose topic the base does not accept gets no filter.
void Form3::setHelpTopic(QObject* control, int topic)
{
    if (ProgramWindow::setHelpTopic(control, topic))
        control->installEventFilter(this);
}

// The layout comes first, because recordResidualPlaces at the end reads positions that the layout
// has set.
void Form3::Form_Load()
{
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kForm3DesignWidth, kForm3LoadHeight, false);
    layout_.load(layoutDesign, kForm3Places);

    // The options name the factors as the data grid showed them; a cut the
    // grid made lasts until this load.
    Design& d = engine_.design;
    // A reference to the data entry state, so the reset further down clears the grid's own cut
    // names. It must stay after the loop that reads them.
    std::optional<std::array<QString, kFactorSlots>>& cut = program_.dataEntry.state.CutFactorNames;
    // There are six factor buttons, hence the second bound. Names are indexed from 1 and buttons
    // from 0, so factor 1 goes to Designate[0].
    for (int f = 1; f <= d.NumFactors && f <= 6; ++f) {
        const QString& name = cut ? (*cut)[size_t(f)] : d.FactorNames[size_t(f)];
        QRadioButton* button = Designate[size_t(f - 1)];
        // Names of up to 8 characters are shown whole and longer ones shrink to their first 3:
        // "Subjects" stays, "Replicates" becomes "Rep".
        button->setText(name.size() <= 8 ? name : name.left(3));
        button->show();
        Deselect(button);
    }
    // With four factors this hides Designate[4] and Designate[5]. Designate[6], "Not applicable",
    // lies outside both loops and is not touched.
    for (int f = d.NumFactors + 1; f <= 6; ++f)
        Designate[size_t(f - 1)]->hide();

    AnalysisSpec& a = engine_.analysis;
    // Each load starts the specification afresh. Until the user designates otherwise, every factor
    // counts as substantive; factors are numbered from 1, so 0 means that no Subjects or
    // Replicates factor is set.
    a.AnalysisMode = ErrorTerm::Replicates;
    a.IsNested = false;
    a.ErrorFactor = 1;
    a.NumSubstantiveFactors = d.NumFactors;
    a.SubjectsFactor = 0;
    a.ReplicatesFactor = 0;
    a.CoefficientBasis = CoefficientBasis::NotChosen;
    askSubjectsQuestion();
    cut.reset();
    recordResidualPlaces();
}

// Keeps the places as laid out on the screen, not the designed twips. Form_Resize calls this again
// after scaling, since the old values no longer fit then.
void Form3::recordResidualPlaces()
{
    ResidualOptionHeight = Residual[0]->height();
    ResidualOption0Top = Residual[0]->y();
    ResidualOption1Top = Residual[1]->y();
}

void Form3::askSubjectsQuestion()
{
    Frame2->setTitle(QStringLiteral("If there is more than one subject, designate the Subjects factor:"));
}

// Disabling a group box already disables its children, but enabling it does not revive a button
// that was disabled singly. Setting each button as well puts all seven in the same state.
void Form3::setFrame2Enabled(bool enabled)
{
    Frame2->setEnabled(enabled);
    for (QRadioButton* b : Designate)
        b->setEnabled(enabled);
}

}  // namespace tesselin
