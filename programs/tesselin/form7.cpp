/*
 * Shows the marginal means of one factor at a time in a two-column grid, or polynomial
 * coefficients in their place when coefficientMode() holds. ShowScaleValuesWindow builds the
 * window, whose constructor creates controls, menus and connections but no data; Form_Load then
 * computes the values, sets the buttons and fills the grid for the first factor and subject. The
 * window is shown only after that load succeeds. RescalingActive decides whether clicks and keys
 * in the grid count as entry, and the layout keeps the control and column sizes in proportion when
 * the window is resized.
 */
#include "programs/tesselin/form7.h"

#include "common/results/analysiswindows.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/beep.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "programs/tesselin/engine/scalevalues.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace tesselin {

namespace {

// Designed positions in twips.
constexpr ControlPlace kForm7Places[] = {
    // name                  left   top  width  height
    {"Label1",                240,    0,  6495,   315},
    {"Label2",                120,  375,  6735,   765},
    {"Grid3",                 360, 1125,  6015,  3765},
    {"NextFactorButton",     6960, 1560,  1932,   615},
    {"NextSubjectButton",    6960, 2520,  1932,   540},
    {"GroupButton",          6960, 3360,  1932,   540},
    {"SkipButton",           6960, 4200,  2055,   540},
    {"RescaleButton",        1080, 5040,  2415,   588},
    {"ReturnButton",         4680, 5040,  3852,   588},
};

// The window size the control positions above were drawn for, also in twips: at 15 twips to the
// pixel, 9315 by 6285 is 621 by 419 pixels.
constexpr double kForm7DesignWidth = 9315;
constexpr double kForm7DesignHeight = 6285;

constexpr int kRescaleTopic = 420;

}  // namespace

// The controls and menus have to exist before connectEvents, which uses their pointers. Nothing
// here reads the analysis results, so the window is not ready to show until Form_Load has returned
// true.
Form7::Form7(TesselinWindows& windows)
    : ProgramWindow(windows.shell),
      windows_(windows),
      shell_(windows.shell),
      engine_(windows.step),
      layout_(windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Form7"));
    QFont font = this->font();
    font.setFamily(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
    createControls();
    createMenus();
    // The close box returns to the design window.
    watchWindow(CloseBox::RunsCancel, [this] { ReturnButton_Click(); }, {RescaleButton});
    connectEvents();
    markLoaded();
}

void Form7::createControls()
{
    QWidget* area = centralWidget();
    Label1 = Named(new QLabel(area), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = Named(new QLabel(area), "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Grid3 = Named(new FlexGrid(area), "Grid3");
    Grid3->setCols(2);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(1);
    NextFactorButton = Named(new QPushButton(QStringLiteral("Next &Factor"), area), "NextFactorButton");
    NextSubjectButton = Named(new QPushButton(QStringLiteral("Next &Subject"), area), "NextSubjectButton");
    GroupButton = Named(new QPushButton(QStringLiteral("&Group Values"), area), "GroupButton");
    SkipButton = Named(new QPushButton(QStringLiteral("Skip &This Factor"), area), "SkipButton");
    RescaleButton = Named(new QPushButton(QStringLiteral("&Linear Rescaling"), area), "RescaleButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area),
                         "ReturnButton");
    // Outside a QDialog a push button starts with autoDefault off and ignores Enter; with it on,
    // Enter clicks the button that has the focus.
    for (QPushButton* b : {NextFactorButton, NextSubjectButton, GroupButton, SkipButton, RescaleButton, ReturnButton})
        b->setAutoDefault(true);
}

void Form7::createMenus()
{
    createOutputFileMenu({&Fileitem, &printitem, "&Print On-Screen Values", &NewWinword, &ExistingWinword,
                          &printsetup, &Exititem, "E&xit                         Alt + F4"});
    Edititem = createMenu(QStringLiteral("&Edit"), {{&Copyitem, "&Copy On-Screen Values to Clipboard", "Ctrl+C"}});
    createHelpMenu({&Helpitem, &Contentsitem, &SearchItem, &Howtoitem, "&Search... "});
    setPlainMenuFont();
}

void Form7::connectEvents()
{
    connect(NextFactorButton, &QPushButton::clicked, this, &Form7::NextFactorButton_Click);
    connect(NextSubjectButton, &QPushButton::clicked, this, &Form7::NextSubjectButton_Click);
    connect(GroupButton, &QPushButton::clicked, this, &Form7::GroupButton_Click);
    connect(SkipButton, &QPushButton::clicked, this, &Form7::SkipButton_Click);
    connect(RescaleButton, &QPushButton::clicked, this, &Form7::RescaleButton_Click);
    connect(ReturnButton, &QPushButton::clicked, this, &Form7::ReturnButton_Click);
    connect(Grid3, &FlexGrid::Click, this, &Form7::Grid3_Click);
    connect(Grid3, &FlexGrid::KeyPress, this, &Form7::Grid3_KeyPress);
    connect(Copyitem, &QAction::triggered, this, &Form7::Copyitem_Click);
    connect(printitem, &QAction::triggered, this, &Form7::printitem_Click);
    connect(NewWinword, &QAction::triggered, this, &Form7::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &Form7::ExistingWinword_Click);
}

// Returns false when the values cannot be computed; the error has then been reported, but the
// layout, captions and grid are not set up, so the caller must unload the window instead of
// showing it.
bool Form7::Form_Load()
{
    const AnalysisSpec& a = engine_.analysis;
    // Two entries more than there are factors: three factors give five entries, indexes 0 to 4, so
    // an index of NumFactors + 1 is still in range.
    const int factorSlots = engine_.design.NumFactors + 2;
    RescalingActive = false;
    GroupMode = false;
    FactorSkipped.assign(size_t(factorSlots), false);
    RescaleEntered.assign(size_t(factorSlots), {});
    RescalePairs.assign(size_t(factorSlots), {});
    RescaledSums.assign(size_t(factorSlots), {});
    try {
        values_ = ComputeScaleValues(engine_, a.UseGeometricMeans);
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Scale values not computed!"));
        return false;
    }

    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kForm7DesignWidth, kForm7DesignHeight, true);
    layout_.load(layoutDesign, kForm7Places);

    // Both modes share RescaleButton. In coefficient mode it offers the quadratic coefficients,
    // because the display starts at degree 1, and there is no skipping of factors.
    if (coefficientMode()) {
        Label1->setText(QStringLiteral("Linear Coefficients"));
        RescaleButton->setText(QStringLiteral("&Show Quadratic"));
        CoefficientDegree = 1;
        SkipButton->hide();
    } else {
        QString caption = QStringLiteral("Marginal Means");
        // The two tests are independent, so the heading carries both notes if both flags are set.
        if (engine_.transform.KelvornActive)
            caption += QStringLiteral(" (Using Kelvorn Transformed Values)");
        if (engine_.transform.MonanovaActive)
            caption += QStringLiteral(" (Using MONANOVA Transformed Values)");
        Label1->setText(caption);
    }
    measureLetterWidth();
    // The subject and group buttons start disabled even where they are visible. Visibility depends
    // on the kind of analysis: the group button needs both an individual and a group analysis.
    NextSubjectButton->setEnabled(false);
    NextSubjectButton->setVisible(a.IndividualAnalysis && hasSubjects());
    GroupButton->setEnabled(false);
    GroupButton->setVisible(a.IndividualAnalysis && a.GroupAnalysis);

    // CurrentFactor has to be set before its levels are counted. A factor with two levels leaves
    // RescaleButton disabled; one with three enables it.
    CurrentFactor = firstFactor(false);
    RescaleButton->setEnabled(levelsOf(CurrentFactor) > 2);
    CurrentSubject = 1;
    buildGrid(0.8);
    setWindowTitle(coefficientMode() ? QStringLiteral("Coefficients Based on Marginal Means")
                                     : QStringLiteral("Functional Scale Values"));
    Label2->setText(firstLabel(QStringLiteral("Single-Subject")));
    fillValues();
    for (int col = 0; col < 2; ++col)
        Grid3->setColAlignment(col, FlexAlign::RightCenter);
    sizeGrid(1.2, 1.2);
    setWordCaptions(QStringLiteral("On-Screen Values"));
    // No Word found at all: this window offers no Word items.
    if (shell_.system.WordVersion == kNoWord) {
        NewWinword->setVisible(false);
        ExistingWinword->setVisible(false);
    }
    return true;
}

// Also runs when the close box is used. GroupValuesShown belongs to the shell and outlasts this
// window, and Form_Load resets only GroupMode, so the shared flag is cleared here.
void Form7::ReturnButton_Click()
{
    shell_.results.GroupValuesShown = false;
    GroupMode = false;
    shell_.windows.unload(this);
    windows_.navigator.showDesignWindow();
}

// While rescaling, a click in whatever column starts a new entry in the third column of the
// current row, and the text that was there is dropped. The column is set first because setText
// writes to the current cell.
void Form7::Grid3_Click()
{
    if (!RescalingActive)
        return;
    Grid3->setFocus();
    Grid3->setCol(2);
    Grid3->setText(QString());
}

// Edits the current cell one character at a time while rescaling: after "-1.5", a backspace (8)
// leaves "-1.". A backspace in an empty cell beeps, as does a character that cannot be part of a
// number, while Enter (13) is accepted silently and changes nothing.
void Form7::Grid3_KeyPress(int& keyAscii)
{
    if (!RescalingActive)
        return;
    const int key = keyAscii;
    // The caller gets zero back for each key pressed during rescaling, even when the grid has no
    // third column to type in.
    keyAscii = 0;
    if (Grid3->Cols() < 3)
        return;
    const QString text = Grid3->Text();
    if ((key >= '0' && key <= '9') || key == ',' || key == '-' || key == '.') {
        Grid3->setText(text + QChar(key));
        // The first accepted character makes the rescaling command available.
        RescaleButton->setEnabled(true);
    } else if (key == 8) {
        if (text.isEmpty())
            Beep();
        else
            Grid3->setText(text.chopped(1));
    } else if (key != 13) {
        Beep();
    }
}

void Form7::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    // The layout goes first, since the column widths below are shares of the grid's new width: a
    // fraction of 0.25 in a grid 6000 twips wide gives 1500.
    layout_.resize(QStringLiteral("Arial"));
    const double width = Grid3->width() * Grid3->twipsPerPixelX();
    // Bounded by both counts, because the grid's columns and the stored fractions need not be
    // equal in number.
    for (int col = 0; col < Grid3->Cols() && size_t(col) < columnFractions_.size(); ++col)
        Grid3->setColWidth(col, int(std::lround(columnFractions_[size_t(col)] * width)));
}

bool Form7::eventFilter(QObject* watched, QEvent* event)
{
    // A resize is handled here but still passed on, whereas the right-button release ends here.
    // The event type is tested before the cast, which is valid only for a mouse event.
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
    } else if (watched == RescaleButton && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowWhatsThisTopic(RescaleButton, shell_.system.HelpFilePath, kRescaleTopic);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keeps to one scale values window by unloading an earlier one first. Returns nullptr when the
// load fails, after unloading the new window and showing the design window, so callers must check
// the result.
Form7* ShowScaleValuesWindow(TesselinWindows& windows)
{
    if (Form7* loaded = windows.shell.windows.find<Form7>())
        windows.shell.windows.unload(loaded);
    auto* form = new Form7(windows);
    if (!form->Form_Load()) {
        windows.shell.windows.unload(form);
        windows.navigator.showDesignWindow();
        return nullptr;
    }
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace tesselin
