#include "programs/darrowin/results/tukeywindow.h"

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
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace darrowin {

namespace {

// Designed positions in twips.
constexpr ControlPlace kTukeyPlaces[] = {
    // name           left   top  width  height
    {"pairsGrid",          360,  240,  5175,  4680},
    {"Returnbutton",  1800, 5160,  2295,   495},
};

constexpr double kDesignWidth = 6000;
constexpr double kDesignHeight = 6492;

// The grid's width beyond its columns, in pixels: room for its frame and a
// vertical scroll bar, where the window has room for it (fitGridToWindow).
constexpr int kGridMargin = 35;

// Each column's share of the grid's width at a resize: half, as the layout
// gives the columns when it records the window, before the table sets
// their widths.
constexpr double kColumnShare = 0.5;

}  // namespace

TukeyWindow::TukeyWindow(DarrowinProgram& program)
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
    finishLoading(&TukeyWindow::connectEvents, &TukeyWindow::onLoad, CloseBox::RunsCancel, [this] { onReturnClicked(); },
                  {pairsGrid});
}

void TukeyWindow::createControls()
{
    QWidget* area = centralWidget();
    pairsGrid = Named(new FlexGrid(area), "pairsGrid");
    pairsGrid->setCols(2);
    pairsGrid->setFixedRows(1);
    Returnbutton = Named(new QPushButton(QStringLiteral("&Return to Anova Table"), area), "Returnbutton");
    Returnbutton->setAutoDefault(true);
}

void TukeyWindow::createMenus()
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

void TukeyWindow::connectEvents()
{
    connect(Returnbutton, &QPushButton::clicked, this, &TukeyWindow::onReturnClicked);
    connect(pairsGrid, &FlexGrid::Click, this, &TukeyWindow::onPairsGridClicked);
    connect(Copyitem, &QAction::triggered, this, &TukeyWindow::onCopyTriggered);
    connect(copyrowsitem, &QAction::triggered, this, &TukeyWindow::onCopyRowsTriggered);
    connect(printitem, &QAction::triggered, this, &TukeyWindow::onPrintTriggered);
    connect(NewWinword, &QAction::triggered, this, &TukeyWindow::onNewWordDocumentTriggered);
    connect(existingwinword, &QAction::triggered, this, &TukeyWindow::onExistingWordDocumentTriggered);
}

void TukeyWindow::onLoad()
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
// then the notes on the marks in the first column. The grid computes each
// text from the table as it is asked for (shown, copied, printed or sent to
// Word), so a table of tens of thousands of pairs opens at once.
void TukeyWindow::fillTable(TukeyTable computed)
{
    table_ = std::make_shared<const TukeyTable>(std::move(computed));
    const std::shared_ptr<const TukeyTable> table = table_;
    const int pairs = int(table->rows.size());
    pairsGrid->setRows(pairs + 1 + int(table->footnotes.size()));
    pairsGrid->setColAlignment(0, FlexAlign::LeftCenter);
    pairsGrid->setColAlignment(1, FlexAlign::RightCenter);
    pairsGrid->setColumnTexts(0, [table, pairs](int row) {
        if (row == 0)
            return TukeyHeader(0);
        return row <= pairs ? table->pairLabel(size_t(row - 1)) : table->footnotes[size_t(row - pairs - 1)];
    });
    pairsGrid->setColumnTexts(1, [table, pairs](int row) {
        if (row == 0)
            return TukeyHeader(1);
        return row <= pairs ? table->valueText(size_t(row - 1)) : QString();
    });
    TukeyRowCount = pairs + 1;
    PairLabelWidth = table->pairLabelWidth;
    // The columns are measured in the grid's own font, which the layout
    // scales with the screen while the window's font stays as designed.
    const double w = 0.2 * QFontMetrics(pairsGrid->font()).horizontalAdvance(QLatin1Char('W')) * pairsGrid->twipsPerPixelX();
    const bool maximized = shell_.preferences.RunMaximizedSetting == QLatin1String("True");
    const double widths[2] = {std::max((maximized ? 60 : 50) * w, firstColumnTextWidth(*table)),
                              (maximized ? 50 : 40) * w};
    for (int c = 0; c < 2; ++c)
        pairsGrid->setColWidth(c, int(std::lround(widths[c])));
}

// The margin the grid keeps on either side of a cell's text, in pixels.
int TukeyWindow::cellTextMargin() const
{
    return pairsGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pairsGrid) + 1;
}

// The margin the grid's heading keeps on either side of its text, in
// pixels, as its style places the text.
int TukeyWindow::headingTextMargin() const
{
    const QHeaderView* heading = pairsGrid->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(heading);
    const QRect text = heading->style()->subElementRect(QStyle::SE_HeaderLabel, &option, heading);
    return std::max(text.left() - option.rect.left(), option.rect.right() - text.right());
}

// The width in twips the pair column needs to show its widest label or note
// whole in the grid's font: the text's width rounded up to a whole pixel and
// the cell's margin on both sides, and no more. A label is its first
// group's part, the separator and its second group's part; the widest is
// found from the parts' widths, each measured once: a font kerns a join
// narrower if at all, so the parts' sum holds the whole label.
double TukeyWindow::firstColumnTextWidth(const TukeyTable& table) const
{
    const QFontMetricsF metrics(pairsGrid->font());
    double widest = metrics.horizontalAdvance(TukeyHeader(0));
    for (const QString& note : table.footnotes)
        widest = std::max(widest, metrics.horizontalAdvance(note));
    const double separator = metrics.horizontalAdvance(table.separator);
    double widestFirst = 0;
    for (size_t j = 1; j < table.firstParts.size(); ++j) {
        widestFirst = std::max(widestFirst, metrics.horizontalAdvance(table.firstParts[j - 1]));
        widest = std::max(widest, widestFirst + separator + metrics.horizontalAdvance(table.secondParts[j]));
    }
    return (std::ceil(widest) + 2 * cellTextMargin()) * pairsGrid->twipsPerPixelX();
}

// The width in twips the value column needs to show its heading and every
// value with its mark whole in the grid's font, each text's width rounded up
// to a whole pixel with its margins on both sides. The values are measured
// on the forms of their texts, their digits drawn in the font's widest
// digit, so that a resize makes and measures none of the pairs' texts: as
// wide as the widest value, for a font whose digits are all as wide (as the
// grid's are). The forms, which the font leaves alone, are found once, the
// first time a resize asks for them.
double TukeyWindow::valueColumnTextWidth(const TukeyTable& table)
{
    if (!valueTextForms_)
        valueTextForms_ = table.valueTextForms();
    const QFontMetricsF metrics(pairsGrid->font());
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    double values = 0;
    for (QString form : *valueTextForms_)
        values = std::max(values, metrics.horizontalAdvance(form.replace(QLatin1Char('0'), widestDigit)));
    const double width = std::max(std::ceil(values) + 2 * cellTextMargin(),
                                  std::ceil(metrics.horizontalAdvance(TukeyHeader(1))) + 2 * headingTextMargin());
    return width * pairsGrid->twipsPerPixelX();
}

// As the table is shown, the grid takes its columns' width and its rows'
// height, within the room the layout gives it above the Return button
// (scrolling when the rows do not fit), and is centred. Where that grid,
// no wider than the window, is narrower than its columns beside its frame
// and the scroll bar of rows that do not fit, it would open scrolling
// sideways, the right part of the values and their marks out of view and
// its last row behind the sideways bar; the window is then laid out as a
// resize to its size lays it out, which shows the table beside the bar
// wherever its columns at their least fit, and else keeps every text within
// reach of the bars. A table that fits keeps the look it was given.
void TukeyWindow::placeGrid()
{
    const double twips = pairsGrid->twipsPerPixelX();
    int columns = 0;
    for (int c = 0; c < 2; ++c)
        columns += int(std::lround(pairsGrid->ColWidth(c) / twips));
    const int width = std::min(centralWidget()->width(), columns + kGridMargin);
    int rows = 2 * pairsGrid->frameWidth() + pairsGrid->verticalHeader()->length();
    if (!pairsGrid->horizontalHeader()->isHidden())
        rows += pairsGrid->horizontalHeader()->sizeHint().height();
    const int room = std::max(1, Returnbutton->y() - pairsGrid->y() - 4);
    pairsGrid->setGeometry((centralWidget()->width() - width) / 2, pairsGrid->y(), width, std::min(rows, room));
    const int bar = rows > room ? pairsGrid->verticalScrollBar()->sizeHint().width() : 0;
    if (columns + 2 * pairsGrid->frameWidth() + bar > width)
        fitToWindow();
}

void TukeyWindow::onResized()
{
    if (!layout_.resizeSuppressed())
        fitToWindow();
}

// The controls where the layout's shares put them, in Arial; every column
// takes its share of the grid's width, whatever widths the table gave
// them, so that the columns grow and shrink with the window; the pair
// column never narrows below its widest label or note in the grid's present
// font: half the grid cuts the labels of long group names in a small
// window. The grid, where the layout's shares put it and as high as its
// share, then fits the window (fitGridToWindow).
void TukeyWindow::fitToWindow()
{
    layout_.resize(QStringLiteral("Arial"));
    const double gridTwips = pairsGrid->width() * pairsGrid->twipsPerPixelX();
    for (int c = 0; c < 2; ++c)
        pairsGrid->setColWidth(c, int(std::lround(gridTwips * kColumnShare)));
    if (table_)
        pairsGrid->setColWidth(
            0, std::max(pairsGrid->ColWidth(0), int(std::lround(firstColumnTextWidth(*table_)))));
    fitGridToWindow();
}

// The grid takes its designed width, its columns' and its margin, which
// holds the vertical scroll bar of a table that scrolls beside both columns
// whole, where that fits in the window. Where it would reach past the
// window's right edge the margin gives way, and the grid ends at that edge:
// its frame and its scroll bar stay whole beside the columns, in sight,
// where a grid of the designed width would hide the bar and leave rows out
// of sight with nothing to show that they exist. Where even the columns,
// the frame and the bar do not fit, as in a window made narrow beside long
// labels, the value column ends where the bar begins, but never narrower
// than its heading or its widest value with its mark; where the columns
// then still do not fit, the room left of the grid gives way, and where
// even the whole window is narrower than they are, the grid fills it and
// scrolls sideways. The grid never reaches past the window's edge: its
// bars show what is out of sight.
void TukeyWindow::fitGridToWindow()
{
    const int windowWidth = centralWidget()->width();
    const int room = windowWidth - pairsGrid->x();
    const int beside = 2 * pairsGrid->frameWidth() + pairsGrid->verticalScrollBar()->sizeHint().width();
    const int valueRoom = room - beside - pairsGrid->columnWidth(0);
    if (table_ && pairsGrid->columnWidth(1) > valueRoom)
        pairsGrid->setColWidth(1, int(std::lround(std::max(valueRoom * pairsGrid->twipsPerPixelX(),
                                                           valueColumnTextWidth(*table_)))));
    const int columns = pairsGrid->columnWidth(0) + pairsGrid->columnWidth(1);
    const int left = std::clamp(windowWidth - (columns + beside), 0, pairsGrid->x());
    pairsGrid->setGeometry(left, pairsGrid->y(),
                           std::min(columns + std::max(kGridMargin, beside), windowWidth - left), pairsGrid->height());
}

void TukeyWindow::onPairsGridClicked()
{
    copyrowsitem->setEnabled(true);
}

void TukeyWindow::onReturnClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showResults();
}

bool TukeyWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

TukeyWindow* ShowTukeyWindow(DarrowinProgram& program)
{
    if (TukeyWindow* loaded = program.shell.windows.find<TukeyWindow>())
        program.shell.windows.unload(loaded);
    auto* form = new TukeyWindow(program);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace darrowin
