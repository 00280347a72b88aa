#include "programs/orvandel/probabilitytablewindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "programs/orvandel/engine/probabilitytable.h"
#include "programs/orvandel/orvandelprogram.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace orvandel {

namespace {

// The designed outer width (the client area's 7710 twips and the frame)
// and the height the window loads with.
constexpr double kTableDesignWidth = 7830;
constexpr double kTableLoadHeight = 6744;

// Designed places in twips; the grid's width and left edge and the
// button's left edge follow the columns when the window loads.
constexpr ControlPlace kTitlePlace{"titleLabel", 240, 120, 6852, 372};
constexpr int kGridDesignedLeft = 360;
constexpr int kGridTop = 600;
constexpr int kGridHeight = 4332;
constexpr int kButtonTop = 5040;
constexpr int kButtonWidth = 1695;
constexpr int kButtonHeight = 425;

// The columns' widths in widths of "W": the number of tests, the caption
// column, the two fixed levels and the further level (a narrow empty strip
// of 100 twips without one).
constexpr double kColumnWs[kTableColumns] = {8, 6, 3, 3, 6};
constexpr int kEmptyColumnTwips = 100;

}  // namespace

ProbabilityTableWindow::ProbabilityTableWindow(OrvandelProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Probabilities"));
    setWindowTitle(QStringLiteral("Probabilities"));
    {
        const ControlFontScope controlFont(this, shell_.layout);
        createControls();
    }
    createMenus();
    finishLoading(&ProbabilityTableWindow::connectEvents, &ProbabilityTableWindow::onLoad, CloseBox::EndsProgram);
}

void ProbabilityTableWindow::createControls()
{
    QWidget* area = centralWidget();
    titleLabel = Named(new QLabel(area), "titleLabel");
    titleLabel->setAlignment(Qt::AlignCenter);
    probabilityGrid = Named(new FlexGrid(area), "probabilityGrid");
    probabilityGrid->setFixedRows(0);
    probabilityGrid->setFixedCols(0);
    restartButton = Named(new QPushButton(QStringLiteral("&Restart"), area), "restartButton");
    restartButton->setAutoDefault(true);
}

void ProbabilityTableWindow::createMenus()
{
    createOutputFileMenu({.menu = &fileMenu,
                          .print = &printItem,
                          .printCaption = "&Print Table",
                          .newWord = &newWordItem,
                          .existingWord = &existingWordItem,
                          .printerSetup = &printSetupItem,
                          .exit = &exitItem,
                          .exitCaption = "E&xit              Alt + F4",
                          .printerSetupCaption = "P&rint Setup..."});
    editMenu = createMenu(QStringLiteral("&Edit"), {{&copyItem, "&Copy Table to Clipboard", "Ctrl+C"}});
    createHelpMenu({&helpMenu, &contentsItem, &searchItem, &howToItem, "&Search..."});
    setPlainMenuFont();
}

void ProbabilityTableWindow::connectEvents()
{
    connect(restartButton, &QPushButton::clicked, this, &ProbabilityTableWindow::onRestartClicked);
    connect(copyItem, &QAction::triggered, this, &ProbabilityTableWindow::onCopyTriggered);
    connect(printItem, &QAction::triggered, this, &ProbabilityTableWindow::onPrintTriggered);
    connect(newWordItem, &QAction::triggered, this, &ProbabilityTableWindow::onNewWordDocumentTriggered);
    connect(existingWordItem, &QAction::triggered, this, &ProbabilityTableWindow::onExistingWordDocumentTriggered);
}

// The table, then the grid sized to its columns and centred, with the
// Restart button's right edge where the grid's would be at its designed
// left; then the layout, the Word captions.
void ProbabilityTableWindow::onLoad()
{
    shell_.layout.LoadingForm = true;
    fillTable();
    const int gridWidth = int(std::lround(1.43 * columnWidthSum()));
    const int buttonLeft = kGridDesignedLeft + gridWidth - kButtonWidth;
    const int gridLeft = int(std::lround((kTableDesignWidth - gridWidth) / 2));
    const ControlPlace places[] = {
        kTitlePlace,
        {"probabilityGrid", gridLeft, kGridTop, gridWidth, kGridHeight},
        {"restartButton", buttonLeft, kButtonTop, kButtonWidth, kButtonHeight},
    };
    layout_.load(shell_.windowDesign(kTableDesignWidth, kTableLoadHeight, true), places);
    fitColumnsToGridFont();
    const double gridTwips = probabilityGrid->width() * probabilityGrid->twipsPerPixelX();
    for (int c = 0; c < kTableColumns; ++c)
        columnShares_[c] = probabilityGrid->ColWidth(c) / gridTwips;
    setWordCaptions(QStringLiteral("Table"));
}

void ProbabilityTableWindow::fillTable()
{
    const TableOptions& options = program_.options;
    const QList<QStringList> rows = ProbabilityTableTexts(options);
    probabilityGrid->setCols(kTableColumns);
    probabilityGrid->setRows(int(rows.size()));
    // The number of tests and the caption read from the left; each level's
    // probabilities stand centred in their column, clear of both lines.
    for (int c = 0; c < kTableColumns; ++c)
        probabilityGrid->setColAlignment(c, c < 2 ? FlexAlign::LeftCenter : FlexAlign::CenterCenter);
    titleLabel->setText(kProbabilityTitle);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kTableColumns; ++c)
            probabilityGrid->setTextMatrix(r, c, rows[r][c]);
    // The widths are measured in the window's designed font, before the
    // layout sets the controls' fonts for the screen.
    QFont designed(QStringLiteral("MS Sans Serif"));
    designed.setPointSizeF(9.75);
    designed.setBold(true);
    const double w = QFontMetricsF(designed).horizontalAdvance(QLatin1Char('W')) * probabilityGrid->twipsPerPixelX();
    for (int c = 0; c < kTableColumns; ++c) {
        const bool empty = c == 4 && !options.ExtraAlphaSet;
        probabilityGrid->setColWidth(c, empty ? kEmptyColumnTwips : int(std::lround(kColumnWs[c] * w)));
    }
}

// The designed widths count widths of "W" in the designed font, but the
// grid shows its cells in the screen's font, half as large again on a
// large screen: the columns take the same count of the grid's own "W",
// and at least their widest text with a blank's room on either side
// besides the cell's margins, so that no heading is cut and no number
// stands against a grid line. The grid, sized from the designed widths
// and scaled with the window, has room for them.
void ProbabilityTableWindow::fitColumnsToGridFont()
{
    const QFontMetricsF metrics(probabilityGrid->font());
    const double twips = probabilityGrid->twipsPerPixelX();
    const double margins = 2 * (probabilityGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                                      probabilityGrid)
                                + 1 + metrics.horizontalAdvance(QLatin1Char(' ')));
    const double w = metrics.horizontalAdvance(QLatin1Char('W'));
    for (int c = 0; c < kTableColumns; ++c) {
        if (c == 4 && !program_.options.ExtraAlphaSet)
            continue;
        double widest = 0;
        for (int r = 0; r < probabilityGrid->Rows(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(probabilityGrid->TextMatrix(r, c)));
        const double pixels = std::max(kColumnWs[c] * w, std::ceil(widest + margins));
        probabilityGrid->setColWidth(c, int(std::lround(pixels * twips)));
    }
}

double ProbabilityTableWindow::columnWidthSum() const
{
    double sum = 0;
    for (int c = 0; c < kTableColumns; ++c)
        sum += probabilityGrid->ColWidth(c);
    return sum;
}

void ProbabilityTableWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    const double gridTwips = probabilityGrid->width() * probabilityGrid->twipsPerPixelX();
    for (int c = 0; c < kTableColumns; ++c)
        probabilityGrid->setColWidth(c, int(std::lround(gridTwips * columnShares_[c])));
}

bool ProbabilityTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return ProgramWindow::eventFilter(watched, event);
}

// Both options are cleared (their values stay until they are set again)
// and a new input window comes.
void ProbabilityTableWindow::onRestartClicked()
{
    program_.options.SpecificKSet = false;
    program_.options.ExtraAlphaSet = false;
    shell_.windows.unload(this);
    program_.showInputWindow();
}

}  // namespace orvandel
