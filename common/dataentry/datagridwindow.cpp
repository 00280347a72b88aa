/*
 * Builds the data entry grid window, loads it and passes its events on to the handlers. The
 * constructor creates controls and menus, connects the menu commands, and hands connectEvents and
 * onLoad to finishLoading. The options in DataEntry replace built-in captions, control places and
 * load height, and decide whether the two-way buttons show. onLoad resets the shared entry state
 * and the analysis scores, lays out and builds the grid, and fills it when a recent file was
 * chosen. The window is enabled and shown only at the end of a load that succeeded.
 */
#include "common/dataentry/datagridwindow.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/wordstandin.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kDataGridPlaces[] = {
    // name                 left   top  width  height
    {"scoresGrid",                480,  756,  6612,  3576},
    {"headingLabel",               840,  240,  6015,   375},
    {"savingIcon",               120,  120,   615,   495},
    {"Transform",            600, 4440,  2295,   456},
    {"DataOK",              3240, 4440,  1695,   456},
    {"screenDataButton",    5160, 4440,  1932,   456},
    {"AnovaButton",          960, 4989,  2892,   456},
    {"CancelButton",        4560, 4989,  1932,   456},
    {"Tables",               480, 5520,  3252,   456},
    {"Graphs",              3960, 5520,  3132,   456},
};

// The grid ends at 480 + 6612 = 7092 twips, which leaves 468 on its right, about the 480 of its
// left margin.
constexpr double kDataGridDesignWidth = 7560;
// The window loads taller than designed.
constexpr double kDataGridLoadHeight = 7100;

// Outside a dialog Qt does not make buttons auto-default by itself; with it set, Enter presses the
// button that has the focus. The object name is the one the control has in kDataGridPlaces, so the
// two must be changed together.
QPushButton* button(const QString& caption, QWidget* parent, const char* name)
{
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

DataGridWindow::DataGridWindow(DataEntry& dataEntry)
    : ProgramWindow(dataEntry.shell),
      dataEntry_(dataEntry),
      shell_(dataEntry.shell),
      problem_(dataEntry.problem),
      analysis_(dataEntry.analysis),
      design_(dataEntry.problem.design),
      layout_(dataEntry.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("DataGridWindow"));
    setWindowTitle(QStringLiteral("Data Entry Grid"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    // Creation comes first: connectMenus uses the actions that createMenus fills in, and
    // connectEvents the buttons, grid and timer made by createControls.
    createControls();
    createMenus();
    connectMenus();
    finishLoading(&DataGridWindow::connectEvents, &DataGridWindow::onLoad, CloseBox::EndsProgram, {},
                  {Transform, DataOK, screenDataButton, Graphs});
}

void DataGridWindow::createControls()
{
    QWidget* area = centralWidget();
    scoresGrid = Named(new FlexGrid(area), "scoresGrid");
    scoresGrid->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows help
    headingLabel = Named(new QLabel(QStringLiteral("Enter Data"), area), "headingLabel");
    headingLabel->setAlignment(Qt::AlignCenter);
    savingIcon = Named(new QLabel(area), "savingIcon");
    savingIcon->setScaledContents(true);
    savingIcon->hide();  // its picture is drawn when a save first shows it
    Transform = button(QStringLiteral("&Transform Data..."), area, "Transform");
    DataOK = button(QStringLiteral("Data &OK"), area, "DataOK");
    screenDataButton = button(QStringLiteral("&Screen Data..."), area, "screenDataButton");
    const DataEntryOptions& options = dataEntry_.options;
    AnovaButton = button(options.anovaCaption.isEmpty() ? QStringLiteral("&Anova Design...")
                                                        : options.anovaCaption,
                         area, "AnovaButton");
    CancelButton = button(options.restartCaption, area, "CancelButton");
    // The tables caption alone decides for both buttons. Once it is set for a single-factor
    // design, the plots caption also comes from the single-factor options, and an empty one falls
    // back to the built-in text, not to graphsCaption.
    const bool singleFactor = singleBetweenFactor() && !options.singleFactorTablesCaption.isEmpty();
    QString tables = singleFactor ? options.singleFactorTablesCaption : options.tablesCaption;
    QString graphs = singleFactor ? options.singleFactorGraphsCaption : options.graphsCaption;
    Tables = button(tables.isEmpty() ? QStringLiteral("Show Two-&Way Tables...") : tables, area,
                    "Tables");
    Graphs = button(graphs.isEmpty() ? QStringLiteral("Show Two-Way &Plots...") : graphs, area,
                    "Graphs");
    // DataOK is not in this list because onLoad disables it. CancelButton stays enabled, since
    // leaving the grid needs no scores.
    for (QPushButton* b : {Transform, screenDataButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
    // The buttons are hidden rather than left out, so the code that connects or enables them needs
    // no check for null.
    if (!options.twoWayCommands) {
        Tables->hide();
        Graphs->hide();
    }
    // Only prepared here, not started. It is a repeating timer: once started it fires every 4
    // seconds until it is stopped.
    savingTimer = new QTimer(this);
    savingTimer->setInterval(4000);
}

// Rows of subjects over time with a single between factor beside Time and
// Subj: the two-way commands then show that factor's group means.
bool DataGridWindow::singleBetweenFactor() const
{
    // NumFactors counts Time and Subj as well, so 3 leaves 3 - 2 = 1 between factor, and the 5
    // tested in onLoad leaves three.
    return dataEntry_.options.rows == GridRows::SubjectsOverTime && design_.NumFactors == 3;
}

// Each entry passes the address of an action member, which createMenu fills in. The members can be
// used only after this has run, as the caption changes and the disabling further down do.
void DataGridWindow::createMenus()
{
    Fileitem = createMenu(QStringLiteral("&File"),
                          {{&Openitem, "&Open file (for data entry)...", "Ctrl+O"},
                           {&SaveItem, "&Save Data in File (As...)", "Ctrl+S"},
                           MenuItem::separator(),
                           {&PrintItem, "&Print Data", "Ctrl+P"},
                           {&NewWinword, "Print &New", "Ctrl+N", MenuCommand::NewWord},
                           {&ExistingWinword, "Print &Existing", "Ctrl+E", MenuCommand::ExistingWord},
                           MenuItem::separator(),
                           {&printsetup, "P&rinter Setup...", "Ctrl+R", MenuCommand::PrinterSetup},
                           MenuItem::separator(),
                           {&ExitItem, "E&xit                  Alt + F4", "", MenuCommand::Exit}});
    EditItem = createMenu(QStringLiteral("Data &Editing"),
                          {{&WidenItem, "&Widen Entry Column"},
                           MenuItem::separator(),
                           {&Clearitem, "Clear &All Data"},
                           {&InsertItem, "&Insert Single Score"},
                           {&RemovalItem, "&Remove Single Score"},
                           MenuItem::separator(),
                           {&CopyItem, "&Copy Scores to Clipboard", "Ctrl+C"},
                           {&PasteItem, "&Paste Scores from Clipboard", "Ctrl+V"}});
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &HowtoItem});

    const DataEntryOptions& options = dataEntry_.options;
    if (!options.newWordCaption.isEmpty())
        NewWinword->setText(options.newWordCaption);
    if (!options.existingWordCaption.isEmpty())
        ExistingWinword->setText(options.existingWordCaption);
    // These commands start disabled while the grid is empty. Opening a file, pasting and widening
    // the column stay available, as they need no scores to be there.
    for (QAction* a : {SaveItem, PrintItem, NewWinword, ExistingWinword, Clearitem, InsertItem,
                       RemovalItem, CopyItem})
        a->setEnabled(false);
}

// Runs through finishLoading and not directly from the constructor, unlike connectMenus.
void DataGridWindow::connectEvents()
{
    connect(Transform, &QPushButton::clicked, this, &DataGridWindow::onTransformClicked);
    connect(DataOK, &QPushButton::clicked, this, &DataGridWindow::onDataOkClicked);
    connect(screenDataButton, &QPushButton::clicked, this, &DataGridWindow::onScreenDataClicked);
    connect(AnovaButton, &QPushButton::clicked, this, &DataGridWindow::onAnovaClicked);
    connect(CancelButton, &QPushButton::clicked, this, &DataGridWindow::onCancelClicked);
    connect(Tables, &QPushButton::clicked, this, &DataGridWindow::onTablesClicked);
    connect(Graphs, &QPushButton::clicked, this, &DataGridWindow::onGraphsClicked);
    connect(savingTimer, &QTimer::timeout, this, &DataGridWindow::onSavingTimerElapsed);
    connect(scoresGrid, &FlexGrid::Click, this, &DataGridWindow::onScoresGridClicked);
    connect(scoresGrid, &FlexGrid::DblClick, this, &DataGridWindow::onScoresGridDoubleClicked);
    connect(scoresGrid, &FlexGrid::GotFocus, this, &DataGridWindow::onScoresGridFocused);
    connect(scoresGrid, &FlexGrid::KeyDown, this, &DataGridWindow::onScoresGridKeyDown);
    connect(scoresGrid, &FlexGrid::KeyPress, this, &DataGridWindow::onScoresGridKeyPressed);
    // The handler needs only the button, so the lambda drops the signal's other three arguments.
    // With `this` as the context, the connection ends with the window.
    connect(scoresGrid, &FlexGrid::MouseUp, this,
            [this](int button, int, double, double) { onScoresGridMouseReleased(button); });
}

// The printer setup, exit and help items get no handler here; the first two carry their
// MenuCommand from createMenus.
void DataGridWindow::connectMenus()
{
    connect(Openitem, &QAction::triggered, this, &DataGridWindow::onOpenTriggered);
    connect(SaveItem, &QAction::triggered, this, &DataGridWindow::onSaveTriggered);
    connect(PrintItem, &QAction::triggered, this, &DataGridWindow::onPrintTriggered);
    connect(NewWinword, &QAction::triggered, this, &DataGridWindow::onNewWordTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &DataGridWindow::onExistingWordTriggered);
    connect(WidenItem, &QAction::triggered, this, &DataGridWindow::onWidenColumnTriggered);
    connect(Clearitem, &QAction::triggered, this, &DataGridWindow::onClearAllTriggered);
    connect(InsertItem, &QAction::triggered, this, &DataGridWindow::onInsertScoreTriggered);
    connect(RemovalItem, &QAction::triggered, this, &DataGridWindow::onRemoveScoreTriggered);
    connect(CopyItem, &QAction::triggered, this, &DataGridWindow::onCopyTriggered);
    connect(PasteItem, &QAction::triggered, this, &DataGridWindow::onPasteTriggered);
}

// A program's own table replaces the default one whole. The two are not merged, so a control
// missing from that table does not get its default place.
std::span<const ControlPlace> DataGridWindow::designedPlaces() const
{
    return dataEntry_.options.places.empty() ? std::span<const ControlPlace>(kDataGridPlaces)
                                             : dataEntry_.options.places;
}

// The order matters: sizes come from the layout before they are widened, the grid is built before
// a row is selected, and the empty starting state is set before a recent file may fill it.
void DataGridWindow::onLoad()
{
    dataEntry_.state = DataEntryState{};
    // A height of 0 or less in the options means the default of 7100 twips.
    const double loadHeight = dataEntry_.options.loadHeight > 0 ? dataEntry_.options.loadHeight
                                                                 : kDataGridLoadHeight;
    const ProportionalLayout::Design layoutDesign =
        shell_.windowDesign(kDataGridDesignWidth, loadHeight, true, {QStringLiteral("savingIcon")});
    layout_.load(layoutDesign, designedPlaces());
    setPlainMenuFont();
    // The window stays disabled while it is being filled; EnableFormWindow at the end undoes this.
    DisableFormWindow(this);
    if (dataEntry_.options.rows == GridRows::SubjectsOverTime && design_.NumFactors == 5) {
        // Three between factors take the room of three more column pairs.
        resize(int(std::lround(width() * 1.2)), height());
        // The grid grows by the same factor as the window, each from its own width: a grid 500
        // pixels wide becomes 600. This has to follow layout_.load, which sets the widths it
        // starts from.
        scoresGrid->resize(int(std::lround(scoresGrid->width() * 1.2)), scoresGrid->height());
    }

    buildGrid();
    CurrentRow = 0;
    GridTopRow = 0;
    // A design without scores has no first score to select.
    if (design_.NumScores > 0)
        scoresGrid->setRow(0);
    showHeading();
    analysis_.clearScores();
    recordColumnFractions();
    computeVisibleRows();
    // These starting settings come before fillFromRecentFile, so that whatever it enables stays
    // enabled.
    CopyItem->setEnabled(false);
    PasteItem->setEnabled(true);
    DataOK->setEnabled(false);
    // One flag more than there are scores, so that an index counted from 1 fits: 24 scores give 25
    // flags, 0 to 24. Assigning also drops confirmations from an earlier load.
    ConfirmedOutliers.assign(size_t(design_.NumScores) + 1, false);

    // The file is read only when the window was opened from the recent list. If that fails, the
    // load ends with the window neither enabled nor shown here, and loadSucceeded_ records it.
    if (shell_.flags.OpenedFromRecent && !fillFromRecentFile()) {
        loadSucceeded_ = false;
        return;
    }
    setWordCaptions(QStringLiteral("Data"));
    const int version = shell_.system.WordVersion;
    const WordInterface word = WordInterfaceOf(version);
    // Follows setWordCaptions so that this caption has the last word. The option holds the start
    // of the text and the version completes it: with version 8 and one of these two interfaces it
    // ends in "8.0 Document".
    if (!dataEntry_.options.existingWordFromWord6.isEmpty()
        && (word == WordInterface::WordBasicObject || word == WordInterface::Application))
        ExistingWinword->setText(dataEntry_.options.existingWordFromWord6 + QString::number(version)
                                 + QStringLiteral(".0 Document"));
    busyPointer().showDefault();
    EnableFormWindow(this);
    show();
}

// Coming back to this window ends a busy pointer that earlier work may have left on.
void DataGridWindow::onActivated()
{
    ProgramWindow::onActivated();
    busyPointer().showDefault();
}

// Watches without consuming: after its own handling, an event still goes on to the base class, so
// buttons and the inner area react as usual. Only objects that have this window installed as their
// filter are seen here.
bool DataGridWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The inner area is watched, not the window, because the controls lie in it.
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        onResized();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click on anything but a push button gives null here and is passed over; the grid
        // reports its own through MouseUp.
        if (auto* b = qobject_cast<QPushButton*>(watched))
            onButtonRightClicked(b);
    }
    return QMainWindow::eventFilter(watched, event);
}
