#include "programs/darrowin/results/tukey.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace darrowin {

namespace {

// Designed positions in twips.
constexpr ControlPlace kTukeyPlaces[] = {
    // name           left   top  width  height
    {"Grid1",          360,  240,  5175,  4680},
    {"Returnbutton",  1800, 5160,  2295,   495},
};

constexpr double kDesignWidth = 6000;
constexpr double kDesignHeight = 6492;

// The grid's width beyond its columns, in pixels.
constexpr int kGridMargin = 35;

}  // namespace

Tukey::Tukey(DarrowinProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Tukey"));
    setWindowTitle(QStringLiteral("Tukey's HSD test"));
    createControls();
    createMenus();
    // The close box returns to the results window as Return does.
    finishLoading(&Tukey::connectEvents, &Tukey::Form_Load, CloseBox::RunsCancel, [this] { Returnbutton_Click(); },
                  {Grid1});
}

void Tukey::createControls()
{
    QWidget* area = centralWidget();
    Grid1 = Named(new FlexGrid(area), "Grid1");
    Grid1->setCols(2);
    Grid1->setFixedRows(1);
    Returnbutton = Named(new QPushButton(QStringLiteral("&Return to Anova Table"), area), "Returnbutton");
    Returnbutton->setAutoDefault(true);
}

void Tukey::createMenus()
{
    fileitem = createMenu(QStringLiteral("&File"),
                          {{&printitem, "&Print Table", "Ctrl+P"},
                           {&NewWinword, "Print &New", "Ctrl+N", MenuCommand::NewWord},
                           {&existingwinword, "Print &Existing", "Ctrl+E", MenuCommand::ExistingWord},
                           MenuItem::separator(),
                           {&Exititem, "E&xit     ", "", MenuCommand::Exit}});
    Edititem = createMenu(QStringLiteral("&Edit"), {{&copyrowsitem, "Copy Selected &Rows to Clipboard", "Ctrl+R"},
                                                    {&Copyitem, "&Copy Entire Table to Clipboard", "Ctrl+C"}});
    copyrowsitem->setEnabled(false);
    createHelpMenu({&Helpitem, &Contentsitem, &Searchitem, &howtoitem});
    setPlainMenuFont();
}

void Tukey::connectEvents()
{
    connect(Returnbutton, &QPushButton::clicked, this, &Tukey::Returnbutton_Click);
    connect(Grid1, &FlexGrid::Click, this, &Tukey::Grid1_Click);
    connect(Copyitem, &QAction::triggered, this, &Tukey::Copyitem_Click);
    connect(copyrowsitem, &QAction::triggered, this, &Tukey::copyrowsitem_Click);
    connect(printitem, &QAction::triggered, this, &Tukey::printitem_Click);
    connect(NewWinword, &QAction::triggered, this, &Tukey::NewWinword_Click);
    connect(existingwinword, &QAction::triggered, this, &Tukey::existingwinword_Click);
}

void Tukey::Form_Load()
{
    shell_.layout.FormSwitching = false;
    layout_.load(shell_.windowDesign(kDesignWidth, kDesignHeight, true), kTukeyPlaces);
    const OneWayResults& r = program_.results;
    TukeyInput input = TukeyInputOf(r.stats, r.anova);
    const GroupDesign groups = program_.designedGroups();
    input.useGroupLabels = groups.useLabels && groups.names.size() == qsizetype(input.means.size());
    if (input.useGroupLabels)
        input.names.assign(groups.names.begin(), groups.names.end());
    try {
        fillTable(ComputeTukeyTable(input));
    } catch (const BasicError&) {
        // The results window offers the test only for a finished analysis
        // of three groups or more, so this cannot arise; the table would
        // stay empty.
    }
    placeGrid();
    setWordCaptions(QStringLiteral("Table"));
    if (shell_.system.WordVersion == kNoWord) {
        NewWinword->setVisible(false);
        existingwinword->setVisible(false);
    }
}

// The header, one row a pair (its label left, its value and marks right),
// then the notes on the marks in the first column.
void Tukey::fillTable(const TukeyTable& t)
{
    Grid1->setRows(int(t.rows.size()) + 1);
    Grid1->setColAlignment(0, FlexAlign::LeftCenter);
    Grid1->setColAlignment(1, FlexAlign::RightCenter);
    Grid1->setTextMatrix(0, 0, TukeyHeader(0));
    Grid1->setTextMatrix(0, 1, TukeyHeader(1));
    int row = 1;
    for (const TukeyRow& pair : t.rows) {
        Grid1->setTextMatrix(row, 0, pair.label);
        Grid1->setTextMatrix(row, 1, pair.text);
        ++row;
    }
    TukeyRowCount = Grid1->Rows();
    PairLabelWidth = t.pairLabelWidth;
    for (const QString& note : t.footnotes) {
        Grid1->setRows(row + 1);
        Grid1->setTextMatrix(row, 0, note);
        ++row;
    }
    // The columns are measured in the grid's own font, which the layout
    // scales with the screen while the window's font stays as designed.
    const double w = 0.2 * QFontMetrics(Grid1->font()).horizontalAdvance(QLatin1Char('W')) * Grid1->twipsPerPixelX();
    const bool maximized = shell_.preferences.RunMaximizedSetting == QLatin1String("True");
    const double widths[2] = {std::max((maximized ? 60 : 50) * w, firstColumnTextWidth()),
                              (maximized ? 50 : 40) * w};
    for (int c = 0; c < 2; ++c) {
        Grid1->setColWidth(c, int(std::lround(widths[c])));
        columnShares_[c] = widths[c] / (widths[0] + widths[1]);
    }
}

// The width in twips of the widest pair label or note in the grid's font,
// with the cell's margins on both sides, so that long group labels and the
// notes on the marks are never cut.
double Tukey::firstColumnTextWidth() const
{
    const QFontMetrics metrics(Grid1->font());
    int widest = 0;
    for (int row = 0; row < Grid1->Rows(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(Grid1->TextMatrix(row, 0)));
    const int margin = Grid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid1) + 1;
    return (widest + 2 * margin + 1) * Grid1->twipsPerPixelX();
}

// The grid takes its columns' width and its rows' height, within the room
// the layout gives it above the Return button (scrolling when the rows do
// not fit), and is centred.
void Tukey::placeGrid()
{
    const double twips = Grid1->twipsPerPixelX();
    int columns = 0;
    for (int c = 0; c < 2; ++c)
        columns += int(std::lround(Grid1->ColWidth(c) / twips));
    const int width = std::min(centralWidget()->width(), columns + kGridMargin);
    int rows = 2 * Grid1->frameWidth() + Grid1->verticalHeader()->length();
    if (!Grid1->horizontalHeader()->isHidden())
        rows += Grid1->horizontalHeader()->sizeHint().height();
    const int room = std::max(1, Returnbutton->y() - Grid1->y() - 4);
    Grid1->setGeometry((centralWidget()->width() - width) / 2, Grid1->y(), width, std::min(rows, room));
}

void Tukey::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    const double available = (Grid1->width() - kGridMargin) * Grid1->twipsPerPixelX();
    for (int c = 0; c < 2; ++c)
        Grid1->setColWidth(c, int(std::lround(std::max(0.0, available) * columnShares_[c])));
    placeGrid();
}

void Tukey::Grid1_Click()
{
    copyrowsitem->setEnabled(true);
}

void Tukey::Returnbutton_Click()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showResults();
}

bool Tukey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

Tukey* ShowTukeyWindow(DarrowinProgram& program)
{
    if (Tukey* loaded = program.shell.windows.find<Tukey>())
        program.shell.windows.unload(loaded);
    auto* form = new Tukey(program);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace darrowin
