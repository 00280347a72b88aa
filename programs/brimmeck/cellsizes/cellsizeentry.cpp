/*
 * Runs the window in which the user enters how many scores each cell or group of the design has,
 * before an analysis with unequal sizes. The constructor builds controls and menus, then hands
 * over the steps that connect the events and load the window for the mode set in the design
 * choices. The load empties the program's unequal-N data, lays out the size grid, words the
 * captions for the mode and shows the window. Going back to the design window only hides this one,
 * so its entries survive until it is loaded afresh. The mode flags and the data are shared with
 * the rest of the program through references.
 */
#include "programs/brimmeck/cellsizes/cellsizeentry.h"

#include "common/shell/exitroutine.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace brimmeck {

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kCellsizeentryPlaces[] = {
    // name                 left   top  width  height
    {"entryGrid",                240,  744,  6852,  3000},
    {"instructionLabel",               840,  120,  5655,   570},
    {"DataOK",              2760, 3840,  2292,   390},
    {"ReturnButton",        4080, 4800,  3012,   390},
    {"AnovaButton",          240, 4320,  5160,   390},
    {"RestartButton",       5520, 4320,  1572,   390},
    {"TransformButton",      250, 3840,  2400,   390},
    {"GraphButton",         2160, 4800,  1830,   390},
    {"MeansButton",          250, 4800,  1812,   390},
    {"DataScreenButton",    5160, 3840,  1932,   372},
    {"savingImage",               120,  300,   615,   495},
};

// Client size in twips that the places above were drawn for, handed to the layout together with
// them in loadWindow.
constexpr double kCellsizeentryDesignWidth = 7350;
constexpr double kCellsizeentryLoadHeight = 6384;

// Help topics of the buttons and of the menu items.
constexpr int kSizesOkTopic = 530;
constexpr int kTransformTopic = 50;
constexpr int kGraphTopic = 230;
constexpr int kScreenTopic = 900;
constexpr int kAttritionTopic = 500;
constexpr int kCellsizeentryUnweightedTopic = 510;
constexpr int kProportionalTopic = 520;
constexpr int kGroupSizeTopic = 525;

// The object name is the one used in the table of places, so a button renamed here must be renamed
// there too.
QPushButton* button(const QString& caption, QWidget* parent, const char* name)
{
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

// The design, choices and data members refer to the program's own objects, so whatever this window
// writes to them is seen at once by the analyses and the save question. The members that take the
// shell's layout need the inner area, which createControls later uses as the parent of the
// controls.
CellSizeEntry::CellSizeEntry(BrimmeckProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      design_(program.problem.design),
      choices_(program.choices),
      data_(program.unequal),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("CellSizeEntry"));
    setWindowTitle(QStringLiteral("Unequal Cell Sizes"));
    // Child widgets inherit the window's font, so the controls turn bold; createMenus gives the
    // menus their plain font again.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    // AnovaButton is left out here because its topic depends on the mode; finishLoad sets it.
    setHelpTopic(DataOK, kSizesOkTopic);
    setHelpTopic(TransformButton, kTransformTopic);
    setHelpTopic(GraphButton, kGraphTopic);
    setHelpTopic(DataScreenButton, kScreenTopic);
    // Controls and menu items must exist by now: connectEvents connects to them and loadWindow
    // changes their captions and state.
    finishLoading(&CellSizeEntry::connectEvents, &CellSizeEntry::loadWindow, CloseBox::EndsProgram, {},
                  {DataOK, AnovaButton, DataScreenButton, GraphButton, TransformButton});
}

void CellSizeEntry::createControls()
{
    QWidget* area = centralWidget();
    entryGrid = Named(new FlexGrid(area), "entryGrid");
    entryGrid->setContextMenuPolicy(Qt::NoContextMenu);
    // The text only fills the label until setModeCaptions words the prompt for the mode.
    instructionLabel = Named(new QLabel(QStringLiteral("Label1"), area), "instructionLabel");
    instructionLabel->setAlignment(Qt::AlignCenter);
    instructionLabel->setWordWrap(true);
    DataOK = button(QStringLiteral("Cell Sizes &OK"), area, "DataOK");
    ReturnButton = button(QStringLiteral("Return to Anova &Design"), area, "ReturnButton");
    // This caption is the one for the test for random attrition; setModeCaptions replaces it in
    // the other modes.
    AnovaButton = button(QStringLiteral("&Attrition Anova Table"), area, "AnovaButton");
    AnovaButton->setEnabled(false);
    RestartButton = button(QStringLiteral("&Restart"), area, "RestartButton");
    TransformButton = button(QStringLiteral("&Transform Data..."), area, "TransformButton");
    TransformButton->setEnabled(false);
    GraphButton = button(QStringLiteral("Show &Graph"), area, "GraphButton");
    GraphButton->setEnabled(false);
    MeansButton = button(QStringLiteral("Show &Means"), area, "MeansButton");
    MeansButton->setEnabled(false);
    DataScreenButton = button(QStringLiteral("&Screen Data..."), area, "DataScreenButton");
    savingImage = Named(new QLabel(area), "savingImage");
    savingImage->setScaledContents(true);
    savingImage->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    savingImage->hide();
    // The timer is created but not started here. Each time its four seconds run out it hides the
    // instruction, and it repeats until stopped, since it is not made single shot.
    instructionTimer = new QTimer(this);
    instructionTimer->setInterval(4000);
}

void CellSizeEntry::createMenus()
{
    // Printer setup and exit are carried by their MenuCommand alone and have no handler in
    // connectEvents. The two Word items have both a MenuCommand and a handler there.
    Fileitem = createMenu(QStringLiteral("&File"),
                          {{&Openitem, "&Open File for Data Entry...", "Ctrl+O"},
                           {&saveitem, "&Save Data in File (As)...", "Ctrl+S"},
                           MenuItem::separator(),
                           {&PrintItem, "&Print Data", "Ctrl+P"},
                           {&NewWinword, "Print Data to &New Winword Document", "Ctrl+N", MenuCommand::NewWord},
                           {&ExistingWinword, "Print Data to &Existing Winword Document", "Ctrl+E",
                            MenuCommand::ExistingWord},
                           MenuItem::separator(),
                           {&Printsetupitem, "P&rinter Setup...", "", MenuCommand::PrinterSetup},
                           MenuItem::separator(),
                           {&Exititem, "E&xit       Alt + F4", "", MenuCommand::Exit}});
    Edititem = createMenu(QStringLiteral("&Edit"),
                          {{&Widenitem, "&Widen Entry Column"},
                           MenuItem::separator(),
                           {&Clearitem, "Clear &All Entries"},
                           {&insertitem, "&Insert Single Entry"},
                           {&Removalitem, "&Remove Single Entry"},
                           MenuItem::separator(),
                           {&copyitem, "&Copy Entries to Clipboard     Ctrl + C", "Ctrl+C"},
                           {&Pasteitem, "&Paste Entries from Clipboard   Ctrl + V", "Ctrl+V"}});
    Designitem = createMenu(QStringLiteral("&Design"), {{&Planneditem, "&Planned Scores Per Cell..."}});
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
    setPlainMenuFont();
    // A fresh window has no entries yet, so there is nothing to save or print.
    for (QAction* a : {saveitem, PrintItem, NewWinword, ExistingWinword})
        a->setEnabled(false);
}

void CellSizeEntry::connectEvents()
{
    connect(DataOK, &QPushButton::clicked, this, &CellSizeEntry::onDataOkClicked);
    connect(AnovaButton, &QPushButton::clicked, this, &CellSizeEntry::onAnovaClicked);
    connect(MeansButton, &QPushButton::clicked, this, &CellSizeEntry::onMeansClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &CellSizeEntry::onReturnClicked);
    connect(RestartButton, &QPushButton::clicked, this, &CellSizeEntry::onRestartClicked);
    connect(GraphButton, &QPushButton::clicked, this, &CellSizeEntry::onGraphClicked);
    // Connected straight to the label's hide, so the timer needs no handler of its own.
    connect(instructionTimer, &QTimer::timeout, instructionLabel, &QLabel::hide);
    connect(entryGrid, &FlexGrid::Click, this, &CellSizeEntry::onEntryGridClicked);
    connect(entryGrid, &FlexGrid::DblClick, this, &CellSizeEntry::onEntryGridDoubleClicked);
    connect(entryGrid, &FlexGrid::GotFocus, this, &CellSizeEntry::onEntryGridFocused);
    connect(entryGrid, &FlexGrid::KeyDown, this, &CellSizeEntry::onEntryGridKeyDown);
    connect(entryGrid, &FlexGrid::KeyPress, this, &CellSizeEntry::onEntryGridKeyPressed);
    connect(Clearitem, &QAction::triggered, this, &CellSizeEntry::onClearItemTriggered);
    connect(copyitem, &QAction::triggered, this, &CellSizeEntry::onCopyItemTriggered);
    connect(Pasteitem, &QAction::triggered, this, &CellSizeEntry::onPasteItemTriggered);
    connect(Openitem, &QAction::triggered, this, &CellSizeEntry::onOpenItemTriggered);
    connect(saveitem, &QAction::triggered, this, &CellSizeEntry::onSaveItemTriggered);
    connect(TransformButton, &QPushButton::clicked, this, &CellSizeEntry::onTransformClicked);
    connect(DataScreenButton, &QPushButton::clicked, this, &CellSizeEntry::onDataScreenClicked);
    connect(insertitem, &QAction::triggered, this, &CellSizeEntry::onInsertItemTriggered);
    connect(Removalitem, &QAction::triggered, this, &CellSizeEntry::onRemovalItemTriggered);
    connect(Planneditem, &QAction::triggered, this, &CellSizeEntry::onPlannedItemTriggered);
    connect(Widenitem, &QAction::triggered, this, &CellSizeEntry::onWidenItemTriggered);
    connect(PrintItem, &QAction::triggered, this, &CellSizeEntry::onPrintItemTriggered);
    connect(NewWinword, &QAction::triggered, this, &CellSizeEntry::onNewWinwordTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &CellSizeEntry::onExistingWinwordTriggered);
}

// The load of the size phase: the size grid for the mode, the captions
// that set the window's procedure going, the designed places, and the
// window shown.
void CellSizeEntry::loadWindow()
{
    // Undoes the mark that onReturnClicked sets when it leaves for the design window.
    shell_.layout.FormSwitching = false;
    layout_.load(shell_.windowDesign(kCellsizeentryDesignWidth, kCellsizeentryLoadHeight, true, {QStringLiteral("savingImage")}),
                 kCellsizeentryPlaces);
    setPlainMenuFont();
    // Paired with EnableFormWindow in finishLoad, so every way out of this method has to go
    // through finishLoad.
    DisableFormWindow(this);
    Designitem->menuAction()->setVisible(!choices_.ProportionalOrGroupMode);
    // Empties the program's own unequal-N data, not a copy: sizes and scores accepted earlier are
    // gone once the window loads again. Showing a hidden window does not come through here and
    // keeps them.
    data_ = UnequalData{};
    const int designated = choices_.DesignatedFactor;
    // Factors are numbered from 1, so a three-factor design accepts 1, 2 or 3. Zero, for no
    // designation, would otherwise reach the array lookup below.
    if (designated < 1 || designated > design_.NumFactors) {
        prompter().MsgBox(QStringLiteral("No DesignatedFactor!"), MsgBoxStyle::OKOnly,
                          shell_.profile.programName);
        // Even without a size grid the window must be enabled and shown, so the load is finished
        // before leaving.
        finishLoad();
        return;
    }
    // The levels of the designated factor are the scores planned for a cell: with 10 levels of
    // Subjects, the plan is 10 scores per cell.
    data_.PlannedScoresPerCell = design_.FactorLevels[size_t(designated)];
    DataOK->setEnabled(false);
    // The order matters: setModeCaptions may replace this grid by the grid of group sizes, and
    // recordColumnShares has to measure the grid that remains, because onResized sets the column
    // widths from those shares.
    LayoutSizeGrid();
    setModeCaptions();
    recordColumnShares();
    copyitem->setEnabled(false);
    Pasteitem->setEnabled(true);
    // The window starts with sizes as its entries, not scores.
    ScorePhase = false;
    // Stays off until onActivated finds that the means window was visited.
    ReturnButton->setEnabled(false);
    finishLoad();
}

// The captions and help topic of the mode, the prompt above the grid and,
// for unequal group sizes, the grid of group sizes.
void CellSizeEntry::setModeCaptions()
{
    instructionLabel->setText(QStringLiteral("Enter the number of scores present in each cell of the factorial design"));
    // At load, opening a data file is offered only for the attrition test.
    if (!choices_.AttritionTestMode)
        Openitem->setEnabled(false);
    // One branch at most applies. The group size test stands before ProportionalOrGroupMode, which
    // would otherwise give group sizes the proportional caption. The attrition branch keeps the
    // button caption from createControls.
    if (choices_.AttritionTestMode) {
        anovaTopic_ = kAttritionTopic;
    } else if (choices_.UnweightedMeansMode) {
        AnovaButton->setText(QStringLiteral("Enter &Data for Unweighted Means Anova"));
        anovaTopic_ = kCellsizeentryUnweightedTopic;
    } else if (choices_.groupSizeMode()) {
        AnovaButton->setText(QStringLiteral("Enter &Data for Unequal Group Size Anova"));
        DataOK->setText(QStringLiteral("Group Sizes &OK"));
        // With a designated factor named Subjects the prompt reads "Enter the number of Subjects
        // in each group".
        instructionLabel->setText(QStringLiteral("Enter the number of ")
                        + design_.FactorNames[size_t(choices_.DesignatedFactor)]
                        + QStringLiteral(" in each group"));
        LayoutGroupSizeGrid();
    } else if (choices_.ProportionalOrGroupMode) {
        AnovaButton->setText(QStringLiteral("Enter &Data for Proportional-N Anova"));
    }
    // Provisional for proportional cell sizes: finishLoad chooses again between the two topics by
    // whether nesting was specified.
    if (choices_.ProportionalOrGroupMode)
        anovaTopic_ = kGroupSizeTopic;
    // Added after the branches so that it also ends the group size prompt. With the label Memory
    // the text closes with " for Memory:", and without a label with just ":".
    const QString& label = design_.ProblemLabel;
    instructionLabel->setText(instructionLabel->text()
                    + (label.isEmpty() ? QStringLiteral(":") : QStringLiteral(" for ") + label + QStringLiteral(":")));
}

// The last steps of the load: title and help topic by analysis, the Word
// captions, the rows in view, and the window shown.
void CellSizeEntry::finishLoad()
{
    if (choices_.UnweightedMeansMode) {
        anovaTopic_ = kCellsizeentryUnweightedTopic;
    } else if (choices_.ProportionalOrGroupMode) {
        // Nesting tells the two cases of this mode apart: with it the entries are group sizes,
        // without it proportional cell sizes. The other modes keep the title set in the
        // constructor.
        setWindowTitle(choices_.NestingSpecified ? QStringLiteral("Unequal Group Sizes")
                                                 : QStringLiteral("Proportional Cell Sizes"));
        anovaTopic_ = choices_.NestingSpecified ? kGroupSizeTopic : kProportionalTopic;
    }
    if (anovaTopic_ > 0)
        setHelpTopic(AnovaButton, anovaTopic_);
    busyPointer().showDefault();
    setWordCaptions(QStringLiteral("Data"));
    EnableFormWindow(this);
    // Works once: the flag is cleared in the shared choices, so the next load no longer sees it.
    if (choices_.SimpleEffectsMode) {
        choices_.SimpleEffectsMode = false;
        ReturnButton->setEnabled(false);
    }
    computeVisibleRows(1);
    if (shell_.preferences.RunMaximizedSetting == QLatin1String("True")) {
        showMaximized();
        shell_.layout.LoadingForm = false;
    } else {
        show();
    }
}

// Coming back after the means window was visited opens the way to the design and the analysis
// again. Clearing TablePrepared marks the table as not ready. The visit flag is not reset here, so
// this happens at each activation while it is set.
void CellSizeEntry::onActivated()
{
    ProgramWindow::onActivated();
    busyPointer().showDefault();
    if (choices_.MeansWindowVisited) {
        ReturnButton->setEnabled(true);
        AnovaButton->setEnabled(true);
        choices_.TablePrepared = false;
    }
}

// Every control keeps its share of the window, and every grid column its
// share of the grid, as the last layout of the grid left it.
void CellSizeEntry::onResized()
{
    // Widening the entry column is offered only while the window has its normal size.
    Widenitem->setEnabled(!(isMinimized() || isMaximized()));
    if (layout_.resizeSuppressed())
        return;
    // The layout sizes the grid first, since the width read next must be the new one.
    layout_.resize(QStringLiteral("Arial"));
    const double gridWidth = entryGrid->width() * entryGrid->twipsPerPixelX();
    // A share of 0.25 in a grid 400 pixels wide, at 15 twips to the pixel, gives 6000 * 0.25 =
    // 1500 twips. The loop stops at the shorter of shares and columns, so a grid laid out with a
    // different number of columns is not overrun.
    for (int c = 0; c < int(columnShares_.size()) && c < entryGrid->Cols(); ++c)
        entryGrid->setColWidth(c, int(std::lround(gridWidth * columnShares_[size_t(c)])));
    // A new height changes how many rows fit, so they are counted again.
    computeVisibleRows(2);
}

bool CellSizeEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the inner area, which holds the controls, rather than the whole window. The resize
    // event is still passed on below, while a right click that brought up help is used up here.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Back to the design window; this window waits, hidden, with its data as
// they were left. While the sizes of the test for random attrition are
// still the entries, the analysis button offers the test again, so that
// the table comes from the design as it is when the user comes back.
void CellSizeEntry::onReturnClicked()
{
    // Set before hiding, so that the switch is already marked while this window goes away.
    shell_.layout.FormSwitching = true;
    hide();
    ReturnButton->setEnabled(false);
    // The caption of DataOK tells which entries are in the grid, so this text must stay the same,
    // ampersand included, as the one given in createControls.
    if (choices_.AttritionTestMode && DataOK->text() == QLatin1String("Cell Sizes &OK"))
        AnovaButton->setText(QStringLiteral("&Attrition Anova Table"));
    // The shorter caption is put back to the one from createControls, and the analysis button is
    // made usable for the user's return.
    if (ReturnButton->text() == QLatin1String("Anova &Design")) {
        ReturnButton->setText(QStringLiteral("Return to Anova &Design"));
        AnovaButton->setEnabled(true);
    }
    program_.showDesignWindow();
}

// Leaves the current problem for a new one and ends at the start window. When StartNewProblem
// returns false, this window stays as it is.
void CellSizeEntry::onRestartClicked()
{
    // Cleared before StartNewProblem runs, so that an earlier request to exit does not carry over
    // into the restart.
    shell_.flags.ExitRequested = false;
    if (!StartNewProblem(shell_))
        return;
    program_.showStartWindow();
}

}  // namespace brimmeck
