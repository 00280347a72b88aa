#include "common/dataentry/form2.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/exitroutine.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kPlaces[] = {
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

constexpr double kDesignWidth = 7560;
// The window loads taller than designed.
constexpr double kLoadHeight = 7100;

QPushButton* button(const QString& caption, QWidget* parent, const char* name)
{
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

Form2::Form2(DataEntry& dataEntry)
    : dataEntry_(dataEntry),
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
    new FormEvents(this, [this] { Form_Activate(); }, [this] { Form_KeyDown(); });
    centralWidget()->installEventFilter(this);
    for (QPushButton* b : {Transform, DataOK, DatascreenButton, Graphs})
        b->installEventFilter(this);
    connectEvents();
    connectMenus();
    shell_.windows.loaded(this);
    Form_Load();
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
    Image1->setScaledContents(true);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    Image1->hide();
    Transform = button(QStringLiteral("&Transform Data..."), area, "Transform");
    DataOK = button(QStringLiteral("Data &OK"), area, "DataOK");
    DatascreenButton = button(QStringLiteral("&Screen Data..."), area, "DatascreenButton");
    AnovaButton = button(QStringLiteral("&Anova Design..."), area, "AnovaButton");
    CancelButton = button(QStringLiteral("&Restart"), area, "CancelButton");
    Tables = button(QStringLiteral("Show Two-&Way Tables..."), area, "Tables");
    Graphs = button(QStringLiteral("Show Two-Way &Plots..."), area, "Graphs");
    for (QPushButton* b : {Transform, DatascreenButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(4000);
}

void Form2::createMenus()
{
    auto item = [](QMenu* menu, const QString& caption, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(key);
        return action;
    };
    Fileitem = menuBar()->addMenu(QStringLiteral("&File"));
    Openitem = item(Fileitem, QStringLiteral("&Open file (for data entry)..."), QKeySequence("Ctrl+O"));
    SaveItem = item(Fileitem, QStringLiteral("&Save Data in File (As...)"), QKeySequence("Ctrl+S"));
    Fileitem->addSeparator();
    PrintItem = item(Fileitem, QStringLiteral("&Print Data"), QKeySequence("Ctrl+P"));
    NewWinword = item(Fileitem, QStringLiteral("Print &New"), QKeySequence("Ctrl+N"));
    ExistingWinword = item(Fileitem, QStringLiteral("Print &Existing"), QKeySequence("Ctrl+E"));
    Fileitem->addSeparator();
    printsetup = item(Fileitem, QStringLiteral("P&rinter Setup..."), QKeySequence("Ctrl+R"));
    Fileitem->addSeparator();
    ExitItem = item(Fileitem, QStringLiteral("E&xit") + QString(18, QLatin1Char(' '))
                                  + QStringLiteral("Alt + F4"));

    EditItem = menuBar()->addMenu(QStringLiteral("Data &Editing"));
    WidenItem = item(EditItem, QStringLiteral("&Widen Entry Column"));
    EditItem->addSeparator();
    Clearitem = item(EditItem, QStringLiteral("Clear &All Data"));
    InsertItem = item(EditItem, QStringLiteral("&Insert Single Score"));
    RemovalItem = item(EditItem, QStringLiteral("&Remove Single Score"));
    EditItem->addSeparator();
    CopyItem = item(EditItem, QStringLiteral("&Copy Scores to Clipboard"), QKeySequence("Ctrl+C"));
    PasteItem = item(EditItem, QStringLiteral("&Paste Scores from Clipboard"), QKeySequence("Ctrl+V"));

    HelpItem = menuBar()->addMenu(QStringLiteral("&Help"));
    ContentsItem = item(HelpItem, QStringLiteral("&Contents..."));
    SearchItem = item(HelpItem, QStringLiteral("&Search for Help on..."));
    HowtoItem = item(HelpItem, QStringLiteral("How to &Use Help"));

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
    connect(Grid1, &FlexGrid::GotFocus, this, &Form2::Grid1_GotFocus);
    connect(Grid1, &FlexGrid::KeyDown, this, &Form2::Grid1_KeyDown);
    connect(Grid1, &FlexGrid::KeyPress, this, &Form2::Grid1_KeyPress);
    connect(Grid1, &FlexGrid::MouseUp, this,
            [this](int button, int, double, double) { Grid1_MouseUp(button); });
}

void Form2::connectMenus()
{
    connect(Openitem, &QAction::triggered, this, &Form2::Openitem_Click);
    connect(SaveItem, &QAction::triggered, this, &Form2::SaveItem_Click);
    connect(PrintItem, &QAction::triggered, this, &Form2::PrintItem_Click);
    connect(NewWinword, &QAction::triggered, this, &Form2::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &Form2::ExistingWinword_Click);
    connect(printsetup, &QAction::triggered, this, &Form2::printsetup_Click);
    connect(ExitItem, &QAction::triggered, this, &Form2::ExitItem_Click);
    connect(WidenItem, &QAction::triggered, this, &Form2::WidenItem_Click);
    connect(Clearitem, &QAction::triggered, this, &Form2::Clearitem_Click);
    connect(InsertItem, &QAction::triggered, this, &Form2::InsertItem_Click);
    connect(RemovalItem, &QAction::triggered, this, &Form2::RemovalItem_Click);
    connect(CopyItem, &QAction::triggered, this, &Form2::CopyItem_Click);
    connect(PasteItem, &QAction::triggered, this, &Form2::PasteItem_Click);
    connect(ContentsItem, &QAction::triggered, this, &Form2::ContentsItem_Click);
    connect(SearchItem, &QAction::triggered, this, &Form2::SearchItem_Click);
    connect(HowtoItem, &QAction::triggered, this, &Form2::HowtoItem_Click);
}

void Form2::Form_Load()
{
    dataEntry_.state = DataEntryState{};
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kDesignWidth, kLoadHeight, true, {QStringLiteral("Image1")});
    layout_.load(layoutDesign, kPlaces);
    QFont menuFont = menuBar()->font();
    menuFont.setBold(false);
    menuBar()->setFont(menuFont);
    DisableFormWindow(this);

    buildGrid();
    CurrentRow = 0;
    GridTopRow = 0;
    if (design_.NumScores > 0)
        Grid1->setRow(0);
    Label1->setText(Label1->text()
                    + (design_.ProblemLabel.isEmpty()
                           ? QStringLiteral(":")
                           : QStringLiteral(" for ") + design_.ProblemLabel + QStringLiteral(":")));
    design_.BaseProblemLabel = design_.ProblemLabel;
    analysis_.clearScores();
    recordColumnFractions();
    computeVisibleRows();
    CopyItem->setEnabled(false);
    PasteItem->setEnabled(true);
    DataOK->setEnabled(false);
    ConfirmedOutliers.assign(size_t(design_.NumScores) + 1, false);

    if (shell_.recent.OpenedFromRecent && !fillFromRecentFile()) {
        loadSucceeded_ = false;
        return;
    }
    setWordCaptions();
    busyPointer().showDefault();
    EnableFormWindow(this);
    show();
}

void Form2::setWordCaptions()
{
    const int v = shell_.system.WordVersion;
    const bool named = v == 2 || v >= 6;
    NewWinword->setVisible(v != 0);
    ExistingWinword->setVisible(v != 0);
    if (named) {
        NewWinword->setText(QStringLiteral("Print Data to &New Winword %1.0 Document").arg(v));
        ExistingWinword->setText(
            QStringLiteral("Append Data to &Existing Winword %1.0 Document").arg(v));
    }
}

void Form2::Form_Activate()
{
    shell_.layout.LoadingForm = false;
    busyPointer().showDefault();
}

void Form2::Form_KeyDown()
{
    shell_.flags.ExitRequested = true;
    ExitProgram(shell_);
}

void Form2::Form_QueryUnload(QCloseEvent* event)
{
    CloseEndsProgram(shell_, this, event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    if (!shell_.windows.isLoaded(this))
        return event->accept();
    Form_QueryUnload(event);
}

void Form2::ExitItem_Click()
{
    shell_.flags.ExitRequested = true;
    ExitProgram(shell_);
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (auto* b = qobject_cast<QPushButton*>(watched))
            Button_MouseUp(b);
    }
    return QMainWindow::eventFilter(watched, event);
}
