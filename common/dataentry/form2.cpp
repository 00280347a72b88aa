/*
 * Builds the data entry window with its grid, command buttons and menus, and prepares it for a new
 * set of scores. The constructor creates the controls and menus before their signals are
 * connected, since the connections use the pointers stored there. Loading then resets the data
 * entry state, lays the window out, builds the grid and, for a problem opened from the recent
 * list, fills it from the file before the window is shown. The options held by the data entry
 * object choose captions, positions, load height and whether the two-way commands appear, so one
 * window serves several kinds of design.
 */
#include "common/dataentry/form2.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kForm2Places[] = {
    // name                 left   top  width  height
    {"Grid1",                480,  756,  6612,  3576},
    {"Label1",               840,  240,  6015,   375},
    {"Image1",               120,  120,   615,   495},
    {"Transform",            600, 4440,  2295,   456},
    {"DataOK",              3240, 4440,  1695,   456},
    {"DatascreenButton",    5160, 4440,  1932,   456},
    {"AnovaButton",          960, 4989,  2892,   456},
    {"CancelButton",        4560, 4989,  1932,   456},
    {"Tables",               480, 5520,  3252,   456},
    {"Graphs",              3960, 5520,  3132,   456},
};

constexpr double kForm2DesignWidth = 7560;
// The window loads taller than designed.
constexpr double kForm2LoadHeight = 7100;

// Outside a QDialog a push button answers Enter only when autoDefault is on; without it a focused
// button would react to the space bar alone. The name has to be the one used for the button in the
// table of places.
QPushButton* button(const QString& caption, QWidget* parent, const char* name)
{
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

// The references all lead into the data entry object, which must therefore outlive the window.
// connectMenus() has to follow createMenus(), which assigns the actions it connects.
Form2::Form2(DataEntry& dataEntry)
    : ProgramWindow(dataEntry.shell),
      dataEntry_(dataEntry),
      shell_(dataEntry.shell),
      problem_(dataEntry.problem),
      analysis_(dataEntry.analysis),
      design_(dataEntry.problem.design),
      layout_(dataEntry.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Data Entry Grid"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    connectMenus();
    finishLoading(&Form2::connectEvents, &Form2::Form_Load, CloseBox::EndsProgram, {},
                  {Transform, DataOK, DatascreenButton, Graphs});
}

void Form2::createControls()
{
    QWidget* area = centralWidget();
    Grid1 = Named(new FlexGrid(area), "Grid1");
    Grid1->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows help
    Label1 = Named(new QLabel(QStringLiteral("Enter Data"), area), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    Label1->setPalette(blue);
    Image1 = Named(new QLabel(area), "Image1");
    // The icon is fetched at 32 by 32 pixels and stretched to whatever size the layout gives the
    // label.
    Image1->setScaledContents(true);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    Image1->hide();
    Transform = button(QStringLiteral("&Transform Data..."), area, "Transform");
    DataOK = button(QStringLiteral("Data &OK"), area, "DataOK");
    DatascreenButton = button(QStringLiteral("&Screen Data..."), area, "DatascreenButton");
    const DataEntryOptions& options = dataEntry_.options;
    // An empty caption in the options stands for the standard text; the same holds for the two
    // buttons further down.
    AnovaButton = button(options.anovaCaption.isEmpty() ? QStringLiteral("&Anova Design...")
                                                        : options.anovaCaption,
                         area, "AnovaButton");
    CancelButton = button(QStringLiteral("&Restart"), area, "CancelButton");
    // The tables caption alone decides whether the single-factor wording is used. If it is set but
    // the single-factor graphs caption is empty, the graphs button gets the standard text, not
    // options.graphsCaption.
    const bool singleFactor = singleBetweenFactor() && !options.singleFactorTablesCaption.isEmpty();
    QString tables = singleFactor ? options.singleFactorTablesCaption : options.tablesCaption;
    QString graphs = singleFactor ? options.singleFactorGraphsCaption : options.graphsCaption;
    Tables = button(tables.isEmpty() ? QStringLiteral("Show Two-&Way Tables...") : tables, area,
                    "Tables");
    Graphs = button(graphs.isEmpty() ? QStringLiteral("Show Two-Way &Plots...") : graphs, area,
                    "Graphs");
    // These commands work on entered scores, and the new grid has none. Restart stays enabled, and
    // Form_Load() disables DataOK.
    for (QPushButton* b : {Transform, DatascreenButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
    // The buttons are hidden, not left out, so their pointers remain valid for the signal
    // connections and the layout.
    if (!options.twoWayCommands) {
        Tables->hide();
        Graphs->hide();
    }
    Timer1 = new QTimer(this);
    // In milliseconds, so four seconds. Setting the interval does not start the timer.
    Timer1->setInterval(4000);
}

// Rows of subjects over time with a single between factor beside Time and
// Subj: the two-way commands then show that factor's group means.
bool Form2::singleBetweenFactor() const
{
    // Three factors are Time, Subj and one between factor. With four or more, the ordinary two-way
    // captions apply.
    return dataEntry_.options.rows == GridRows::SubjectsOverTime && design_.NumFactors == 3;
}

void Form2::createMenus()
{
    // Each entry begins with the address of the member that receives its action, so these members
    // are usable only after this call. For Exit, "Alt + F4" is merely part of the caption, and its
    // shortcut field is empty.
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

    // These need scores to work on. Opening a file and pasting stay available because they are
    // ways of bringing scores in.
    for (QAction* a : {SaveItem, PrintItem, NewWinword, ExistingWinword, Clearitem, InsertItem,
                       RemovalItem, CopyItem})
        a->setEnabled(false);
}

void Form2::connectEvents()
{
    connect(Transform, &QPushButton::clicked, this, &Form2::Transform_Click);
    connect(DataOK, &QPushButton::clicked, this, &Form2::DataOK_Click);
    connect(DatascreenButton, &QPushButton::clicked, this, &Form2::DatascreenButton_Click);
    connect(AnovaButton, &QPushButton::clicked, this, &Form2::AnovaButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Form2::CancelButton_Click);
    connect(Tables, &QPushButton::clicked, this, &Form2::Tables_Click);
    connect(Graphs, &QPushButton::clicked, this, &Form2::Graphs_Click);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    connect(Grid1, &FlexGrid::Click, this, &Form2::Grid1_Click);
    connect(Grid1, &FlexGrid::DblClick, this, &Form2::Grid1_DblClick);
    connect(Grid1, &FlexGrid::GotFocus, this, &Form2::Grid1_GotFocus);
    connect(Grid1, &FlexGrid::KeyDown, this, &Form2::Grid1_KeyDown);
    connect(Grid1, &FlexGrid::KeyPress, this, &Form2::Grid1_KeyPress);
    // The signal carries four arguments and the handler needs only the mouse button, so the lambda
    // drops the other three.
    connect(Grid1, &FlexGrid::MouseUp, this,
            [this](int button, int, double, double) { Grid1_MouseUp(button); });
}

// Printer setup and Exit get no connection here; createMenus() gives them a MenuCommand instead.
void Form2::connectMenus()
{
    connect(Openitem, &QAction::triggered, this, &Form2::Openitem_Click);
    connect(SaveItem, &QAction::triggered, this, &Form2::SaveItem_Click);
    connect(PrintItem, &QAction::triggered, this, &Form2::PrintItem_Click);
    connect(NewWinword, &QAction::triggered, this, &Form2::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &Form2::ExistingWinword_Click);
    connect(WidenItem, &QAction::triggered, this, &Form2::WidenItem_Click);
    connect(Clearitem, &QAction::triggered, this, &Form2::Clearitem_Click);
    connect(InsertItem, &QAction::triggered, this, &Form2::InsertItem_Click);
    connect(RemovalItem, &QAction::triggered, this, &Form2::RemovalItem_Click);
    connect(CopyItem, &QAction::triggered, this, &Form2::CopyItem_Click);
    connect(PasteItem, &QAction::triggered, this, &Form2::PasteItem_Click);
}

// A table in the options replaces the built-in one as a whole; the two are not merged, so it has
// to place each control itself. The span owns nothing and is valid only as long as the table it
// points to.
std::span<const ControlPlace> Form2::designedPlaces() const
{
    return dataEntry_.options.places.empty() ? std::span<const ControlPlace>(kForm2Places)
                                             : dataEntry_.options.places;
}

// Meant to run once for each window, because the heading is extended in place. The window is
// disabled while the grid is being built and enabled again just before it is shown.
void Form2::Form_Load()
{
    // Drops whatever an earlier grid left in the shared state, before anything below can add to
    // it.
    dataEntry_.state = DataEntryState{};
    // A load height of zero or less in the options means the standard one.
    const double loadHeight = dataEntry_.options.loadHeight > 0 ? dataEntry_.options.loadHeight
                                                                 : kForm2LoadHeight;
    const ProportionalLayout::Design layoutDesign =
        shell_.windowDesign(kForm2DesignWidth, loadHeight, true, {QStringLiteral("Image1")});
    layout_.load(layoutDesign, designedPlaces());
    setPlainMenuFont();
    DisableFormWindow(this);
    if (dataEntry_.options.rows == GridRows::SubjectsOverTime && design_.NumFactors == 5) {
        // Three between factors take the room of three more column pairs.
        resize(int(std::lround(width() * 1.2)), height());
        // The grid grows by the same factor as the window, so a grid 600 pixels wide becomes 720.
        // This comes before buildGrid(), so the columns are built in the widened grid.
        Grid1->resize(int(std::lround(Grid1->width() * 1.2)), Grid1->height());
    }

    buildGrid();
    CurrentRow = 0;
    GridTopRow = 0;
    // A design without scores has no row 0 to select.
    if (design_.NumScores > 0)
        Grid1->setRow(0);
    // Adds to the caption given in createControls(): a problem labelled "Memory" gives "Enter Data
    // for Memory:", and one without a label "Enter Data:". A second run would add the ending
    // again.
    Label1->setText(Label1->text()
                    + (design_.ProblemLabel.isEmpty()
                           ? QStringLiteral(":")
                           : QStringLiteral(" for ") + design_.ProblemLabel + QStringLiteral(":")));
    // Has to come before the recent file is read, or the scores just loaded would be cleared.
    analysis_.clearScores();
    recordColumnFractions();
    computeVisibleRows();
    CopyItem->setEnabled(false);
    PasteItem->setEnabled(true);
    DataOK->setEnabled(false);
    // One element more than there are scores, so that an index equal to NumScores is still valid:
    // 24 scores give 25 entries, 0 to 24, all starting as not confirmed.
    ConfirmedOutliers.assign(size_t(design_.NumScores) + 1, false);

    // The file is read only when the flag is set. If that fails, loading stops before the window
    // is enabled or shown, and loadSucceeded_ tells whoever created the window.
    if (shell_.flags.OpenedFromRecent && !fillFromRecentFile()) {
        loadSucceeded_ = false;
        return;
    }
    setWordCaptions(QStringLiteral("Data"));
    busyPointer().showDefault();
    EnableFormWindow(this);
    show();
}

// Takes down a busy pointer that is still showing when the window becomes active again.
void Form2::Form_Activate()
{
    ProgramWindow::Form_Activate();
    busyPointer().showDefault();
}

// Only observes: after either case the event still goes on to the base class, so buttons and
// layout receive it as usual.
bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    // The central widget is watched, not the window, because the controls lie in it and its size
    // leaves out the menu bar.
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The cast gives null for a watched object that is not a push button, so a right click
        // released elsewhere is not handled here.
        if (auto* b = qobject_cast<QPushButton*>(watched))
            Button_MouseUp(b);
    }
    return QMainWindow::eventFilter(watched, event);
}
