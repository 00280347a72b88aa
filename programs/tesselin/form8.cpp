/*
 * Runs a modal window in which the user types orthogonal coefficients, one factor and one degree
 * at a time. EnterCoefficients opens it and waits in a local event loop until the window closes.
 * Form_Load zeroes the store and chooses the first factor, and from then on EntryFactor and
 * EntryDegree decide which heading, rows and stored set are shown. However the entry ends, leave
 * unloads the window and emits closed, which stops the loop. A cancel is reported through
 * shell_.results.CoefficientEntryCancelled.
 */
#include "programs/tesselin/form8.h"

#include "common/shell/entrygrid.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace tesselin {

namespace {

// Designed positions in twips.
constexpr ControlPlace kForm8Places[] = {
    // name                  left   top  width  height
    {"Label2",                240,  120,  4800,   375},
    {"Grid1",                 240,  600,  4800,  3375},
    {"Instructions",         5280,  120,  2400,  2415},
    {"Nextdegreebutton",     5400, 2760,  2175,   495},
    {"NextFactorButton",     5400, 3360,  2175,   495},
    {"ReturnButton",         1200, 4200,  2175,   495},
    {"CancelButton",         4200, 4200,  2175,   495},
};

constexpr double kForm8DesignWidth = 7950;
constexpr double kForm8DesignHeight = 5500;

constexpr int kNextDegreeTopic = 310;
constexpr int kNextFactorTopic = 560;

}  // namespace

Form8::Form8(TesselinWindows& windows)
    : ProgramWindow(windows.shell),
      windows_(windows),
      shell_(windows.shell),
      engine_(windows.engine),
      layout_(windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Enter Coefficients"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createHelpMenu({&Helpitem, &Contentsitem, &SearchItem, &Howtoitem});
    // The close box cancels the entry.
    Nextdegreebutton->setMouseTracking(true);
    // The two buttons passed last are the ones whose right clicks eventFilter answers with help.
    finishLoading(&Form8::connectEvents, &Form8::Form_Load, CloseBox::RunsCancel,
                  [this] { CancelButton_Click(); }, {Nextdegreebutton, NextFactorButton});
}

void Form8::createControls()
{
    QWidget* area = centralWidget();
    Label2 = Named(new QLabel(area), "Label2");
    Grid1 = Named(new FlexGrid(area), "Grid1");
    // Column 0 names the levels and column 1 takes the coefficients. Row 0 is the heading, so a
    // row number is also a level number.
    Grid1->setCols(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Instructions = MakeInstructionsLabel(area);
    Nextdegreebutton = Named(new QPushButton(QStringLiteral("Next &Degree"), area), "Nextdegreebutton");
    NextFactorButton = Named(new QPushButton(QStringLiteral("Next &Factor"), area), "NextFactorButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return"), area), "ReturnButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    for (QPushButton* b : {Nextdegreebutton, NextFactorButton, ReturnButton, CancelButton})
        b->setAutoDefault(true);
    // The buttons open in turn: Next Factor after a factor's last degree, Return after the last
    // factor.
    NextFactorButton->setEnabled(false);
    ReturnButton->setEnabled(false);
}

void Form8::connectEvents()
{
    connect(Nextdegreebutton, &QPushButton::clicked, this, &Form8::Nextdegreebutton_Click);
    connect(NextFactorButton, &QPushButton::clicked, this, &Form8::NextFactorButton_Click);
    connect(ReturnButton, &QPushButton::clicked, this, &Form8::ReturnButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Form8::CancelButton_Click);
    connect(Grid1, &FlexGrid::KeyPress, this, &Form8::Grid1_KeyPress);
    connect(Grid1, &FlexGrid::KeyDown, this, &Form8::Grid1_KeyDown);
    connect(Grid1, &FlexGrid::Click, this, &Form8::Grid1_Click);
}

void Form8::Form_Load()
{
    const Design& d = engine_.design;
    const AnalysisSpec& a = engine_.analysis;
    // Subjects and replicates take no coefficients, so entry starts at the first other factor.
    // With SubjectsFactor 1 that is factor 2.
    EntryFactor = 1;
    while (EntryFactor <= d.NumFactors && (EntryFactor == a.SubjectsFactor || EntryFactor == a.ReplicatesFactor))
        ++EntryFactor;
    // Degrees and levels both count from 1, so index 0 stays unused. A factor of 4 levels gets 4
    // sets of 5 zeros: degrees 1 to 3 and levels 1 to 4 all have a place.
    for (int f = 1; f <= d.NumFactors; ++f) {
        const int l = d.FactorLevels[size_t(f)];
        EnteredCoefficients[size_t(f)].assign(size_t(l), std::vector<double>(size_t(l) + 1, 0.0));
    }
    // While this is false, moving to a new degree blanks the cells. NextFactorButton_Click sets it
    // when a pair of sets must be corrected, and the stored values are then shown instead.
    RefillEntryGrid = false;
    EntryDegree = 1;
    showHeading();

    Grid1->setTextMatrix(0, 0, QStringLiteral(" Level   "));
    Grid1->setTextMatrix(0, 1, QStringLiteral("Coefficient"));
    fillLevelColumn();
    SetEntryGridColumns(*Grid1, 5, 10);
    Grid1->setFixedAlignment(0, FlexAlign::LeftBottom);
    Grid1->setColAlignment(0, FlexAlign::LeftTop);
    Grid1->setColAlignment(1, FlexAlign::LeftTop);
    Grid1->setFixedAlignment(1, FlexAlign::LeftBottom);
    QString text = QStringLiteral("   Enter orthogonal coefficients for each degree (linear, quadratic, etc.) at "
                                  "the levels of each factor in turn.");
    if (a.IndividualAnalysis)
        text += QStringLiteral("  The same coefficents will be used for each of the subjects")
            + (a.GroupAnalysis ? QStringLiteral(", and for the group as well.") : QStringLiteral("."));
    Instructions->setText(text);

    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kForm8DesignWidth, kForm8DesignHeight, false);
    layout_.load(layoutDesign, kForm8Places);
    toFirstRow();
    sizeGrid();
    // Clears a cancel left by an earlier entry, since leave only ever sets this flag.
    shell_.results.CoefficientEntryCancelled = false;
}

// Gives 0 when EntryFactor is outside the design, as it is once the last factor is done. Loops
// over the levels then do nothing, and FactorLevels is not read past its factors.
int Form8::levels() const
{
    const Design& d = engine_.design;
    return EntryFactor >= 1 && EntryFactor <= d.NumFactors ? d.FactorLevels[size_t(EntryFactor)] : 0;
}

// The component names end with the ninth degree; later degrees have none.
QString Form8::componentName(int degree) const
{
    const auto& names = engine_.analysis.ComponentNames;
    return degree >= 1 && size_t(degree) < names.size() ? names[size_t(degree)] : QString();
}

// Indexes FactorNames directly, so EntryFactor must be a factor of the design here.
// NextFactorButton_Click returns before this call once the factors run out.
void Form8::showHeading()
{
    Label2->setText(QStringLiteral("Factor: ") + engine_.design.FactorNames[size_t(EntryFactor)]
                    + QStringLiteral(",  ") + componentName(EntryDegree));
}

void Form8::fillLevelColumn()
{
    const Design& d = engine_.design;
    // One row more than the levels, for the heading: 3 levels make 4 rows.
    Grid1->setRows(levels() + 1);
    for (int level = 1; level <= levels(); ++level)
        Grid1->setTextMatrix(level, 0, d.UseLevelLabels ? d.LevelLabels[size_t(EntryFactor)].value(level)
                                                        : QString::number(level));
}

// The coefficient cells of `degree`: its stored values, or empty.
void Form8::showDegree(int degree, bool stored)
{
    // The set is looked up even when the cells are only to be blanked, so `degree` must stay below
    // levels(). Nextdegreebutton_Click returns before this call when EntryDegree reaches levels().
    const std::vector<double>& set = EnteredCoefficients[size_t(EntryFactor)][size_t(degree)];
    for (int level = 1; level <= levels(); ++level)
        Grid1->setTextMatrix(level, 1, stored ? CStr(set[size_t(level)]) : QString());
}

void Form8::sizeGrid()
{
    // Form_Resize spreads the columns by these fractions, so they are kept from the latest fit.
    columnFractions_ = FitEntryGrid(*Grid1);
}

// Sets the grid's own row and EntryRow together, because Enter moves on from EntryRow and typing
// goes to the grid's current cell. Row 1 must exist, so the level column is filled first.
void Form8::toFirstRow()
{
    cursorOnHeading_ = false;
    Grid1->setRow(1);
    Grid1->setCol(1);
    EntryRow = 1;
}

void Form8::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    SpreadEntryGridColumns(*Grid1, columnFractions_);
}

bool Form8::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
        return QMainWindow::eventFilter(watched, event);
    }
    // Next Degree answers a mouse move with the right button alone held down. Returning true stops
    // the event from reaching the button.
    if (watched == Nextdegreebutton && event->type() == QEvent::MouseMove
        && static_cast<QMouseEvent*>(event)->buttons() == Qt::RightButton) {
        ShowWhatsThisTopic(Nextdegreebutton, shell_.system.HelpFilePath, kNextDegreeTopic);
        return true;
    }
    // Next Factor answers on release, so this tests button(), the one let go; buttons() no longer
    // holds it by then.
    if (watched == NextFactorButton && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowWhatsThisTopic(NextFactorButton, shell_.system.HelpFilePath, kNextFactorTopic);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form8::CancelButton_Click()
{
    leave(true);
}

// The cancel flag is set before closed is emitted, so it is in place when EnterCoefficients
// returns. The emit still uses this object, so unload must not delete it at once.
void Form8::leave(bool cancelled)
{
    if (cancelled)
        shell_.results.CoefficientEntryCancelled = true;
    shell_.windows.unload(this);
    emit closed();
}

void EnterCoefficients(TesselinWindows& windows)
{
    QPointer<Form8> form = new Form8(windows);
    QEventLoop loop;
    QObject::connect(form, &Form8::closed, &loop, &QEventLoop::quit);
    // Also ends the wait if the window is destroyed without emitting closed. The QPointer then
    // turns null.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    form->raise();
    form->activateWindow();
    // The window may already be gone after the calls above. A quit sent before exec has no effect,
    // so starting the loop then would wait for a signal that has already passed.
    if (form && windows.shell.windows.isLoaded(form))
        loop.exec();
}

}  // namespace tesselin
