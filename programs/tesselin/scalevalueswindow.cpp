/*
 * Builds the scale values window, loads its first display and handles its grid input, resizing and
 * closing. ShowScaleValuesWindow makes a new window each time, and loadWindow computes the tables
 * for the group and the subjects before anything is shown. The step methods then only pick from
 * those tables, guided by CurrentFactor, CurrentSubject, GroupMode and the shared results flags.
 * Typed rescaling values are collected here as cell text and are read as numbers only when the
 * user confirms them.
 */
#include "programs/tesselin/scalevalueswindow.h"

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
constexpr ControlPlace kScaleValuesPlaces[] = {
    // name                  left   top  width  height
    {"valuesTitleLabel",                240,    0,  6495,   315},
    {"valuesOwnerLabel",                120,  375,  6735,   765},
    {"valuesGrid",                 360, 1125,  6015,  3765},
    {"NextFactorButton",     6960, 1560,  1932,   615},
    {"NextSubjectButton",    6960, 2520,  1932,   540},
    {"GroupButton",          6960, 3360,  1932,   540},
    {"SkipButton",           6960, 4200,  2055,   540},
    {"RescaleButton",        1080, 5040,  2415,   588},
    {"ReturnButton",         4680, 5040,  3852,   588},
};

// The controls must fit inside this size: the widest row of places ends at 6960 + 2055 = 9015
// twips, the lowest at 5040 + 588 = 5628.
constexpr double kScaleValuesDesignWidth = 9315;
constexpr double kScaleValuesDesignHeight = 6285;

constexpr int kRescaleTopic = 420;

}  // namespace

// The order matters: createControls and createMenus fill the member pointers, which watchWindow
// and connectEvents then use. The values are not computed here but in loadWindow, because that
// step can fail and has to report it.
ScaleValuesWindow::ScaleValuesWindow(TesselinWindows& windows)
    : ProgramWindow(windows.shell),
      windows_(windows),
      shell_(windows.shell),
      engine_(windows.step),
      layout_(windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("ScaleValuesWindow"));
    QFont font = this->font();
    font.setFamily(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
    createControls();
    createMenus();
    // The close box returns to the design window.
    watchWindow(CloseBox::RunsCancel, [this] { onReturnClicked(); }, {RescaleButton});
    connectEvents();
    markLoaded();
}

// Each name given here matches a row of kScaleValuesPlaces, so a renamed or added control needs
// its row there too.
void ScaleValuesWindow::createControls()
{
    QWidget* area = centralWidget();
    valuesTitleLabel = Named(new QLabel(area), "valuesTitleLabel");
    valuesTitleLabel->setAlignment(Qt::AlignCenter);
    valuesOwnerLabel = Named(new QLabel(area), "valuesOwnerLabel");
    valuesOwnerLabel->setAlignment(Qt::AlignCenter);
    valuesGrid = Named(new FlexGrid(area), "valuesGrid");
    // Labels and values only; startRescaling adds the third column, and code that touches column 2
    // depends on that.
    valuesGrid->setCols(2);
    valuesGrid->setFixedRows(1);
    valuesGrid->setFixedCols(1);
    NextFactorButton = Named(new QPushButton(QStringLiteral("Next &Factor"), area), "NextFactorButton");
    NextSubjectButton = Named(new QPushButton(QStringLiteral("Next &Subject"), area), "NextSubjectButton");
    GroupButton = Named(new QPushButton(QStringLiteral("&Group Values"), area), "GroupButton");
    SkipButton = Named(new QPushButton(QStringLiteral("Skip &This Factor"), area), "SkipButton");
    // onRescaleClicked compares this caption with its own constant to choose the action, so the
    // two texts must stay identical.
    RescaleButton = Named(new QPushButton(QStringLiteral("&Linear Rescaling"), area), "RescaleButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area),
                         "ReturnButton");
    for (QPushButton* b : {NextFactorButton, NextSubjectButton, GroupButton, SkipButton, RescaleButton, ReturnButton})
        b->setAutoDefault(true);
}

void ScaleValuesWindow::createMenus()
{
    createOutputFileMenu({&Fileitem, &printitem, "&Print On-Screen Values", &NewWinword, &ExistingWinword,
                          &printsetup, &Exititem, "E&xit                         Alt + F4"});
    Edititem = createMenu(QStringLiteral("&Edit"), {{&Copyitem, "&Copy On-Screen Values to Clipboard", "Ctrl+C"}});
    createHelpMenu({&Helpitem, &Contentsitem, &SearchItem, &Howtoitem, "&Search... "});
    setPlainMenuFont();
}

void ScaleValuesWindow::connectEvents()
{
    connect(NextFactorButton, &QPushButton::clicked, this, &ScaleValuesWindow::onNextFactorClicked);
    connect(NextSubjectButton, &QPushButton::clicked, this, &ScaleValuesWindow::onNextSubjectClicked);
    connect(GroupButton, &QPushButton::clicked, this, &ScaleValuesWindow::onGroupClicked);
    connect(SkipButton, &QPushButton::clicked, this, &ScaleValuesWindow::onSkipClicked);
    connect(RescaleButton, &QPushButton::clicked, this, &ScaleValuesWindow::onRescaleClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &ScaleValuesWindow::onReturnClicked);
    connect(valuesGrid, &FlexGrid::Click, this, &ScaleValuesWindow::onValuesGridClicked);
    connect(valuesGrid, &FlexGrid::KeyPress, this, &ScaleValuesWindow::onValuesGridKeyPressed);
    connect(Copyitem, &QAction::triggered, this, &ScaleValuesWindow::onCopyItemTriggered);
    connect(printitem, &QAction::triggered, this, &ScaleValuesWindow::onPrintItemTriggered);
    connect(NewWinword, &QAction::triggered, this, &ScaleValuesWindow::onNewWinwordTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &ScaleValuesWindow::onExistingWinwordTriggered);
}

// Resets the state, computes the values, then lays out and fills the first display. It stops
// before any layout work when the computation fails, and the caller then discards the window.
bool ScaleValuesWindow::loadWindow()
{
    const AnalysisSpec& a = engine_.analysis;
    // Factors count from 1 and CurrentFactor may rest one past the last. With 3 factors there are
    // 5 slots, 0 to 4, so index 4 is still valid.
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

    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kScaleValuesDesignWidth, kScaleValuesDesignHeight, true);
    layout_.load(layoutDesign, kScaleValuesPlaces);

    if (coefficientMode()) {
        valuesTitleLabel->setText(QStringLiteral("Linear Coefficients"));
        RescaleButton->setText(QStringLiteral("&Show Quadratic"));
        CoefficientDegree = 1;
        SkipButton->hide();
    } else {
        QString caption = QStringLiteral("Marginal Means");
        if (engine_.transform.KelvornActive)
            caption += QStringLiteral(" (Using Kelvorn Transformed Values)");
        if (engine_.transform.MonanovaActive)
            caption += QStringLiteral(" (Using MONANOVA Transformed Values)");
        valuesTitleLabel->setText(caption);
    }
    // buildGrid multiplies LetterWidth into its column widths, so the measuring has to come first.
    measureLetterWidth();
    NextSubjectButton->setEnabled(false);
    NextSubjectButton->setVisible(a.IndividualAnalysis && hasSubjects());
    GroupButton->setEnabled(false);
    GroupButton->setVisible(a.IndividualAnalysis && a.GroupAnalysis);

    CurrentFactor = firstFactor(false);
    // With two levels there is nothing beyond the linear degree to show, and two typed values
    // would leave no other level to compute.
    RescaleButton->setEnabled(levelsOf(CurrentFactor) > 2);
    CurrentSubject = 1;
    // The order is fixed: buildGrid sets the rows that fillValues writes into, and sizeGrid adds
    // up the column widths that buildGrid set.
    buildGrid(0.8);
    setWindowTitle(coefficientMode() ? QStringLiteral("Coefficients Based on Marginal Means")
                                     : QStringLiteral("Functional Scale Values"));
    valuesOwnerLabel->setText(firstLabel(QStringLiteral("Single-Subject")));
    fillValues();
    for (int col = 0; col < 2; ++col)
        valuesGrid->setColAlignment(col, FlexAlign::RightCenter);
    sizeGrid(1.2, 1.2);
    setWordCaptions(QStringLiteral("On-Screen Values"));
    // No Word found at all: this window offers no Word items.
    if (shell_.system.WordVersion == kNoWord) {
        NewWinword->setVisible(false);
        ExistingWinword->setVisible(false);
    }
    return true;
}

// GroupValuesShown lives in the shared results and outlasts this window. The load does not clear
// it, so if it stayed set, target() would start the next window on the group instead of the first
// subject.
void ScaleValuesWindow::onReturnClicked()
{
    shell_.results.GroupValuesShown = false;
    GroupMode = false;
    shell_.windows.unload(this);
    windows_.navigator.showDesignWindow();
}

// A click in any column moves to the rescaled column of the current row and empties that cell, so
// typing starts over there.
void ScaleValuesWindow::onValuesGridClicked()
{
    if (!RescalingActive)
        return;
    valuesGrid->setFocus();
    valuesGrid->setCol(2);
    valuesGrid->setText(QString());
}

// Edits the current cell one key at a time. Setting keyAscii to 0 tells the caller that the key is
// used up. Only single characters are filtered, so a text such as "1-2" can be typed;
// checkRescaledValues judges the whole text later.
void ScaleValuesWindow::onValuesGridKeyPressed(int& keyAscii)
{
    if (!RescalingActive)
        return;
    const int key = keyAscii;
    keyAscii = 0;
    if (valuesGrid->Cols() < 3)
        return;
    const QString text = valuesGrid->Text();
    if ((key >= '0' && key <= '9') || key == ',' || key == '-' || key == '.') {
        valuesGrid->setText(text + QChar(key));
        // The button is disabled when entry begins, so the first accepted character is what makes
        // the inputs confirmable.
        RescaleButton->setEnabled(true);
    } else if (key == 8) {
        // Backspace on an empty cell beeps; Enter is swallowed without a sound.
        if (text.isEmpty())
            Beep();
        else
            valuesGrid->setText(text.chopped(1));
    } else if (key != 13) {
        Beep();
    }
}

void ScaleValuesWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    const double width = valuesGrid->width() * valuesGrid->twipsPerPixelX();
    // The fractions are those sizeGrid stored last. While startRescaling adds its column there are
    // three columns but two fractions, hence the second bound.
    for (int col = 0; col < valuesGrid->Cols() && size_t(col) < columnFractions_.size(); ++col)
        valuesGrid->setColWidth(col, int(std::lround(columnFractions_[size_t(col)] * width)));
}

// A resize is acted on and still passed along. A right-button release on the rescale button is
// consumed, so it opens help and goes no further.
bool ScaleValuesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        onResized();
    } else if (watched == RescaleButton && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowWhatsThisTopic(RescaleButton, shell_.system.HelpFilePath, kRescaleTopic);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// A window already loaded is dropped first, so each call starts from fresh state and tables. The
// new one becomes visible only after its load succeeded.
ScaleValuesWindow* ShowScaleValuesWindow(TesselinWindows& windows)
{
    if (ScaleValuesWindow* loaded = windows.shell.windows.find<ScaleValuesWindow>())
        windows.shell.windows.unload(loaded);
    auto* form = new ScaleValuesWindow(windows);
    if (!form->loadWindow()) {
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
