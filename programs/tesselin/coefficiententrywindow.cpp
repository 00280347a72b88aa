/*
 * Runs the modal window in which orthogonal coefficients are typed for one factor and one degree
 * at a time. EnterCoefficients shows the window and waits in a local event loop until leave emits
 * closed. loadWindow picks the first factor, makes room for the typed sets in EnteredCoefficients
 * and prepares the grid; the button handlers then move EntryFactor and EntryDegree on, and the
 * heading, level column and coefficient cells are redrawn from those two. EntryRow, the grid's own
 * row and cursorOnHeading_ together hold the typing position and have to be changed together.
 */
#include "programs/tesselin/coefficiententrywindow.h"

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
constexpr ControlPlace kCoefficientEntryPlaces[] = {
    // name                  left   top  width  height
    {"headingLabel",                240,  120,  4800,   375},
    {"coefficientGrid",                 240,  600,  4800,  3375},
    {"Instructions",         5280,  120,  2400,  2415},
    {"Nextdegreebutton",     5400, 2760,  2175,   495},
    {"NextFactorButton",     5400, 3360,  2175,   495},
    {"ReturnButton",         1200, 4200,  2175,   495},
    {"CancelButton",         4200, 4200,  2175,   495},
};

constexpr double kCoefficientEntryDesignWidth = 7950;
constexpr double kCoefficientEntryDesignHeight = 5500;

constexpr int kNextDegreeTopic = 310;
constexpr int kNextFactorTopic = 560;

}  // namespace

// The controls must exist before finishLoading is handed connectEvents and loadWindow, since both
// use them.
CoefficientEntryWindow::CoefficientEntryWindow(TesselinWindows& windows)
    : ProgramWindow(windows.shell),
      windows_(windows),
      shell_(windows.shell),
      engine_(windows.engine),
      layout_(windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("CoefficientEntryWindow"));
    setWindowTitle(QStringLiteral("Enter Coefficients"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createHelpMenu({&Helpitem, &Contentsitem, &SearchItem, &Howtoitem});
    // The close box cancels the entry.
    Nextdegreebutton->setMouseTracking(true);
    finishLoading(&CoefficientEntryWindow::connectEvents, &CoefficientEntryWindow::loadWindow, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); }, {Nextdegreebutton, NextFactorButton});
}

void CoefficientEntryWindow::createControls()
{
    QWidget* area = centralWidget();
    headingLabel = Named(new QLabel(area), "headingLabel");
    coefficientGrid = Named(new FlexGrid(area), "coefficientGrid");
    coefficientGrid->setCols(2);
    coefficientGrid->setFixedRows(1);
    coefficientGrid->setFixedCols(1);
    Instructions = MakeInstructionsLabel(area);
    Nextdegreebutton = Named(new QPushButton(QStringLiteral("Next &Degree"), area), "Nextdegreebutton");
    NextFactorButton = Named(new QPushButton(QStringLiteral("Next &Factor"), area), "NextFactorButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return"), area), "ReturnButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    // With autoDefault set, Enter presses the button that has the focus. After Enter on the last
    // level has moved the focus to Next Degree, a second Enter therefore submits the set.
    for (QPushButton* b : {Nextdegreebutton, NextFactorButton, ReturnButton, CancelButton})
        b->setAutoDefault(true);
    // Next Factor opens when the last degree of a factor has been read, and Return when the last
    // factor has passed its orthogonality test, so neither can be pressed early.
    NextFactorButton->setEnabled(false);
    ReturnButton->setEnabled(false);
}

void CoefficientEntryWindow::connectEvents()
{
    connect(Nextdegreebutton, &QPushButton::clicked, this, &CoefficientEntryWindow::onNextDegreeClicked);
    connect(NextFactorButton, &QPushButton::clicked, this, &CoefficientEntryWindow::onNextFactorClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &CoefficientEntryWindow::onReturnClicked);
    connect(CancelButton, &QPushButton::clicked, this, &CoefficientEntryWindow::onCancelClicked);
    connect(coefficientGrid, &FlexGrid::KeyPress, this, &CoefficientEntryWindow::onCoefficientGridKeyPressed);
    connect(coefficientGrid, &FlexGrid::KeyDown, this, &CoefficientEntryWindow::onCoefficientGridKeyDown);
    connect(coefficientGrid, &FlexGrid::Click, this, &CoefficientEntryWindow::onCoefficientGridClicked);
}

// Sets the entry state before the controls that are filled from it: showHeading and
// fillLevelColumn both read EntryFactor.
void CoefficientEntryWindow::loadWindow()
{
    const Design& d = engine_.design;
    const AnalysisSpec& a = engine_.analysis;
    // Subjects and Replicates factors take no coefficients, so entry starts at the first factor
    // that is neither. If factor 1 is Subjects, it starts at factor 2.
    EntryFactor = 1;
    while (EntryFactor <= d.NumFactors && (EntryFactor == a.SubjectsFactor || EntryFactor == a.ReplicatesFactor))
        ++EntryFactor;
    for (int f = 1; f <= d.NumFactors; ++f) {
        const int l = d.FactorLevels[size_t(f)];
        // Both indexes count from 1 and slot 0 stays unused. A factor with 4 levels gets 4 sets of
        // 5 values: degrees 1 to 3, each with levels 1 to 4.
        EnteredCoefficients[size_t(f)].assign(size_t(l), std::vector<double>(size_t(l) + 1, 0.0));
    }
    RefillEntryGrid = false;
    EntryDegree = 1;
    showHeading();

    coefficientGrid->setTextMatrix(0, 0, QStringLiteral(" Level   "));
    coefficientGrid->setTextMatrix(0, 1, QStringLiteral("Coefficient"));
    fillLevelColumn();
    SetEntryGridColumns(*coefficientGrid, 5, 10);
    coefficientGrid->setFixedAlignment(0, FlexAlign::LeftBottom);
    coefficientGrid->setColAlignment(0, FlexAlign::LeftTop);
    coefficientGrid->setColAlignment(1, FlexAlign::LeftTop);
    coefficientGrid->setFixedAlignment(1, FlexAlign::LeftBottom);
    QString text = QStringLiteral("   Enter orthogonal coefficients for each degree (linear, quadratic, etc.) at "
                                  "the levels of each factor in turn.");
    if (a.IndividualAnalysis)
        text += QStringLiteral("  The same coefficents will be used for each of the subjects")
            + (a.GroupAnalysis ? QStringLiteral(", and for the group as well.") : QStringLiteral("."));
    Instructions->setText(text);

    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kCoefficientEntryDesignWidth, kCoefficientEntryDesignHeight, false);
    layout_.load(layoutDesign, kCoefficientEntryPlaces);
    toFirstRow();
    sizeGrid();
    // Cleared at each load, so leave only has to set it when the entry is cancelled.
    shell_.results.CoefficientEntryCancelled = false;
}

// Gives 0 when EntryFactor is out of range, as it is once the last factor is done; loops over the
// levels then do nothing.
int CoefficientEntryWindow::levels() const
{
    const Design& d = engine_.design;
    return EntryFactor >= 1 && EntryFactor <= d.NumFactors ? d.FactorLevels[size_t(EntryFactor)] : 0;
}

// The component names end with the ninth degree; later degrees have none.
QString CoefficientEntryWindow::componentName(int degree) const
{
    const auto& names = engine_.analysis.ComponentNames;
    return degree >= 1 && size_t(degree) < names.size() ? names[size_t(degree)] : QString();
}

// Call this after any change of EntryFactor or EntryDegree. EntryFactor must be an existing factor
// here, as it indexes the names unchecked; a degree without a name leaves the text ending after
// the comma.
void CoefficientEntryWindow::showHeading()
{
    headingLabel->setText(QStringLiteral("Factor: ") + engine_.design.FactorNames[size_t(EntryFactor)]
                    + QStringLiteral(",  ") + componentName(EntryDegree));
}

void CoefficientEntryWindow::fillLevelColumn()
{
    const Design& d = engine_.design;
    // One row more than the levels, because row 0 holds the column headings; level n therefore
    // stands in row n.
    coefficientGrid->setRows(levels() + 1);
    for (int level = 1; level <= levels(); ++level)
        coefficientGrid->setTextMatrix(level, 0, d.UseLevelLabels ? d.LevelLabels[size_t(EntryFactor)].value(level)
                                                        : QString::number(level));
}

// The coefficient cells of `degree`: its stored values, or empty.
void CoefficientEntryWindow::showDegree(int degree, bool stored)
{
    const std::vector<double>& set = EnteredCoefficients[size_t(EntryFactor)][size_t(degree)];
    for (int level = 1; level <= levels(); ++level)
        coefficientGrid->setTextMatrix(level, 1, stored ? CStr(set[size_t(level)]) : QString());
}

// Keeps the column fractions of the fitted grid, which onResized needs to spread the columns again
// at a new size.
void CoefficientEntryWindow::sizeGrid()
{
    columnFractions_ = FitEntryGrid(*coefficientGrid);
}

// Resets the heading flag, the grid's cell and EntryRow in one place so that they agree. Column 1
// is selected because typing goes into the current cell.
void CoefficientEntryWindow::toFirstRow()
{
    cursorOnHeading_ = false;
    coefficientGrid->setRow(1);
    coefficientGrid->setCol(1);
    EntryRow = 1;
}

void CoefficientEntryWindow::onResized()
{
    // Nothing is moved while the layout has resizing suppressed.
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    // Comes after the layout has resized the controls, so that the columns are spread over the
    // grid's new width.
    SpreadEntryGridColumns(*coefficientGrid, columnFractions_);
}

// Follows the size of the central area and shows the help topics of two buttons. The resize is
// still passed on to the base class, while the mouse events that open help are consumed.
bool CoefficientEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        onResized();
        return QMainWindow::eventFilter(watched, event);
    }
    // Help for this button comes on a mouse move with the right button alone held down; the
    // comparison fails if another button is down too.
    if (watched == Nextdegreebutton && event->type() == QEvent::MouseMove
        && static_cast<QMouseEvent*>(event)->buttons() == Qt::RightButton) {
        ShowWhatsThisTopic(Nextdegreebutton, shell_.system.HelpFilePath, kNextDegreeTopic);
        return true;
    }
    // Here help comes when the right button is released, whatever the pointer did before.
    if (watched == NextFactorButton && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowWhatsThisTopic(NextFactorButton, shell_.system.HelpFilePath, kNextFactorTopic);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CoefficientEntryWindow::onCancelClicked()
{
    leave(true);
}

// The one way out for Return, Cancel, the close box and a declined correction. The flag is set
// before closed is emitted, because that signal ends the wait in EnterCoefficients and its caller
// may read the flag at once.
void CoefficientEntryWindow::leave(bool cancelled)
{
    if (cancelled)
        shell_.results.CoefficientEntryCancelled = true;
    shell_.windows.unload(this);
    emit closed();
}

void EnterCoefficients(TesselinWindows& windows)
{
    // The QPointer turns null if the window is deleted, which the test before the loop relies on.
    QPointer<CoefficientEntryWindow> form = new CoefficientEntryWindow(windows);
    QEventLoop loop;
    QObject::connect(form, &CoefficientEntryWindow::closed, &loop, &QEventLoop::quit);
    // Destruction also ends the loop, so a window deleted without emitting closed cannot leave the
    // caller waiting.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    form->raise();
    form->activateWindow();
    // If the window has already gone while being shown, its signal came before the loop started
    // and quit had no effect; starting the loop then would wait for a signal that does not come
    // again.
    if (form && windows.shell.windows.isLoaded(form))
        loop.exec();
}

}  // namespace tesselin
