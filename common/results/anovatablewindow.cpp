#include "common/results/anovatablewindow.h"

#include "common/output/printcommands.h"
#include "common/output/wordcommands.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/exitroutine.h"
#include "common/shell/formevents.h"
#include "common/wordout/anovatoword.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

namespace {

// The pixels a legend widened to its longest line keeps clear of the
// window's right edge.
constexpr int kLegendEdgeClearance = 4;

void setLegendFont(QLabel* legend)
{
    QFont font = legend->font();
    font.setFamily(QStringLiteral("Courier New"));
    legend->setFont(font);
}

}  // namespace

AnovaTableWindow::AnovaTableWindow(Shell& shell, const AnovaTableLook& look)
    : ProgramWindow(shell),
      shell_(shell),
      look_(look),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("AnovaTableWindow"));
    setWindowTitle(QStringLiteral("Analysis of Variance Table"));
    QWidget* area = centralWidget();
    headingLabel = Named(new QLabel(area), "headingLabel");
    headingLabel->hide();
    legendLabel = Named(new QLabel(QStringLiteral("Label2"), area), "legendLabel");
    legendLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    legendLabel->hide();
    tableGrid = Named(new FlexGrid(area), "tableGrid");
    tableGrid->setCols(6);
    tableGrid->setFixedRows(1);
}

void AnovaTableWindow::loadLayout(std::span<const ControlPlace> places, const QStringList& noFont)
{
    layout_.load(shell_.windowDesign(look_.loadWidth, look_.loadHeight, true, noFont), places);
    setLegendFont(legendLabel);
}

void AnovaTableWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    setLegendFont(legendLabel);
    placeLegendAndGrid();
    placeOwnControls();
}

void AnovaTableWindow::placeLegendAndGrid()
{
    const int top = headingLabel->isHidden() ? headingLabel->y() : headingLabel->y() + headingLabel->height();
    // The legend's height follows the font the layout gives it now, so
    // that its lines never run under the table when the window grows.
    LegendLineHeight = QFontMetrics(legendLabel->font()).height();
    const int lines = int(legendLabel->text().count(QLatin1Char('\n'))) + 1;
    LegendHeight = int(std::lround((lines + look_.legendSpareLines) * LegendLineHeight));
    legendLabel->setGeometry(legendLabel->x(), top, legendWidth(), LegendHeight);
    const int gridTop = legendLabel->isHidden() ? top : top + LegendHeight;
    // The table's own rows and heading decide its height; when they do not
    // fit above the buttons the table takes the room there is and scrolls,
    // so that the Total row can always be reached.
    int needed = 2 * tableGrid->frameWidth() + tableGrid->verticalHeader()->length();
    if (!tableGrid->horizontalHeader()->isHidden())
        needed += tableGrid->horizontalHeader()->sizeHint().height();
    const int room = std::max(1, buttonRow()->y() - gridTop);
    const bool scrolls = needed > room;
    tableGrid->setGeometry(tableGrid->x(), gridTop, tableGrid->width(), scrolls ? int(look_.scrollingShare * room) : needed);

    const double twips = tableGrid->twipsPerPixelX();
    const QFontMetrics metrics(tableGrid->font());
    const double w = metrics.horizontalAdvance(QLatin1Char('W')) * twips;
    double widest = 0;
    for (int row = 0; row < tableGrid->Rows(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(tableGrid->TextMatrix(row, 0)) * twips);
    SourceColumnWidth = int(std::lround(widest));
    const double first = SourceColumnWidth + w;
    std::array<double, 5> widths{};
    double total = first + (scrolls ? 25 * twips : 0);
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = look_.halfLetters[c] * w / 2;
        if (look_.shares == AnovaTableLook::Shares::WholeTwips)
            widths[c] = std::round(widths[c]);
        // A column too narrow for its widest text with the grid's margins
        // beside it (a p of "<.001" on a small screen) takes that width.
        for (int row = 0; row < tableGrid->Rows(); ++row)
            widths[c] = std::max(widths[c], std::ceil(tableGrid->CellTextWidth(tableGrid->TextMatrix(row, int(c) + 1))));
        total += widths[c];
    }
    const double available = tableGrid->width() * twips;
    const double factor = available < total ? (available - first - look_.shrinkMargin) / (total - first) : 1.0;
    tableGrid->setColWidth(0, CLng(first));
    for (int c = 1; c <= 5; ++c)
        tableGrid->setColWidth(c, CLng(widths[size_t(c - 1)] * factor));
}

// The legend's designed width, or the width of its longest line where that
// is wider and the window has the room: a legend of long factor names
// shows each level count on its line rather than past the legend's edge.
int AnovaTableWindow::legendWidth() const
{
    const QFontMetrics metrics(legendLabel->font());
    int longest = 0;
    for (const QString& line : legendLabel->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int needed = longest + legendLabel->width() - legendLabel->contentsRect().width();
    const int room = centralWidget()->width() - legendLabel->x() - kLegendEdgeClearance;
    return std::max(legendLabel->width(), std::min(needed, room));
}

void AnovaTableWindow::showTableTexts(const QList<QStringList>& texts, int firstColumn)
{
    for (int row = 0; row < texts.size() && row < tableGrid->Rows(); ++row)
        for (int c = firstColumn; c < 6; ++c)
            tableGrid->setTextMatrix(row, c, texts[row][c]);
    for (int c = 1; c <= 4; ++c)
        tableGrid->setColAlignment(c, FlexAlign::RightCenter);
    tableGrid->setColAlignment(5, FlexAlign::CenterCenter);
}

// The listing works out its own source column in characters; the window's
// SourceColumnWidth keeps the shown column's width in twips.
AnovaTableView AnovaTableWindow::gridTableView(const QString& heading, const QString& legend, int numScores) const
{
    AnovaTableView view;
    for (int row = 0; row < tableGrid->Rows(); ++row) {
        QStringList cells;
        for (int c = 0; c < tableGrid->Cols(); ++c)
            cells << tableGrid->TextMatrix(row, c);
        view.tableTexts.cells << cells;
    }
    view.headingCaption = heading;
    view.legendCaption = legend;
    view.NumScores = numScores;
    return view;
}

bool AnovaTableWindow::leaveForNewProblem()
{
    shell_.flags.ExitRequested = false;
    if (!StartNewProblem(shell_))
        return false;
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    return true;
}

void AnovaTableWindow::printTable(const AnovaListing& listing)
{
    int listedSourceWidth = 0;
    PrintAnovaTableListing(shell_.helperWindow()->printerDialog, listing, shell_.profile.programName, listedSourceWidth);
}

void AnovaTableWindow::onNewWordDocumentTriggered()
{
    const AnovaTableView view = tableView();
    RunWordCommand(shell_, WordDialog::Save, [&](WordOutputState& state, const FileChooser& dialog) {
        AnovaTableToNewWordDocument(state, view, dialog);
    });
}

void AnovaTableWindow::onExistingWordDocumentTriggered()
{
    const AnovaTableView view = tableView();
    RunWordCommand(shell_, WordDialog::Open, [&](WordOutputState& state, const FileChooser& dialog) {
        AnovaTableToExistingWordDocument(state, view, dialog);
    });
}

bool AnovaTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
