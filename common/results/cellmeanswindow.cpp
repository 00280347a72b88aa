#include "common/results/cellmeanswindow.h"
#include "common/results/analysiswindows.h"
#include "common/results/cellmeanstext.h"
#include "common/results/cellmeansvariant.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <cmath>
#include <utility>

namespace {

constexpr double kDesignWidth = 8760;

const QString kCellmeansNextSubject = QStringLiteral("&Next Subject");

// The texts the heading and marginal columns are as wide as: as loaded, as
// loaded in a maximized window, and after Next set or in a panel.
const QString kLoadedMarginal = QStringLiteral("Marginal    ");
const QString kMaximizedMarginal = QStringLiteral("Marginal               ");
const QString kNextMarginal = QStringLiteral("Marginal ");

}  // namespace

CellMeansWindow::CellMeansWindow(AnalysisWindows& windows)
    : ProgramWindow(windows.shell),
      windows_(windows),
      shell_(windows.shell),
      problem_(windows.problem),
      analysis_(windows.analysis),
      variant_(windows.meansVariant),
      layout_(windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    // A window whose grid is fitted to its table is fitted anew at every
    // resize, by other factors than at load; its name tells it apart.
    setObjectName(variant_.gridFit() == CellMeansVariant::GridFit::Fitted ? QStringLiteral("FittedCellMeansWindow")
                                                                         : QStringLiteral("CellMeansWindow"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    setHelpTopic(PanelsButton, variant_.panelsHelpTopic());
    finishLoading(&CellMeansWindow::connectEvents, &CellMeansWindow::onLoad, variant_.closeBox(),
                  [this] { onCancelClicked(); }, {PanelsButton});
}

void CellMeansWindow::createControls()
{
    QWidget* area = centralWidget();
    Means = Named(new FlexGrid(area), "Means");
    Means->setFixedRows(1);
    Means->setFixedCols(1);
    columnFactorLabel = Named(new QLabel(QStringLiteral("Label1"), area), "columnFactorLabel");
    columnFactorLabel->setAlignment(Qt::AlignCenter);
    rowFactorLabel = Named(new QLabel(QStringLiteral("Label2"), area), "rowFactorLabel");
    headingLabel = Named(new QLabel(area), "headingLabel");
    headingLabel->setAlignment(Qt::AlignCenter);
    NextSubjectButton = Named(new QPushButton(kCellmeansNextSubject, area), "NextSubjectButton");
    NextSubjectButton->hide();
    NextSubjectButton->setEnabled(false);
    Nextpair = Named(new QPushButton(QStringLiteral("Next &Set"), area), "Nextpair");
    SimpleButton = Named(new QPushButton(QStringLiteral("Show Simple &Table"), area), "SimpleButton");
    SimpleButton->hide();
    PanelsButton = Named(new QPushButton(QStringLiteral("Show &Panels for third factor"), area), "PanelsButton");
    PanelsButton->hide();
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    for (QPushButton* b : {NextSubjectButton, Nextpair, SimpleButton, PanelsButton, CancelButton})
        b->setAutoDefault(true);
}

void CellMeansWindow::createMenus()
{
    FileItem = createMenu(QStringLiteral("&File"),
                          {{&Printitem, "&Print Cell Means", "Ctrl+P"},
                           {&NewWinword, "Print &New", "Ctrl+N", MenuCommand::NewWord},
                           {&ExistingWinword, "Print Existing", "Ctrl+E", MenuCommand::ExistingWord},
                           MenuItem::separator(),
                           {&printsetup, "P&rinter Setup...", "Ctrl+R", MenuCommand::PrinterSetup},
                           MenuItem::separator(),
                           {&Exititem, "E&xit                   Alt + F4", "", MenuCommand::Exit}});
    EditItem = createMenu(QStringLiteral("&Edit"), {{&Copyitem, "&Copy Means to Clipboard", "Ctrl+C"}});
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &HowtoItem});
    setPlainMenuFont();
}

void CellMeansWindow::connectEvents()
{
    connect(NextSubjectButton, &QPushButton::clicked, this, &CellMeansWindow::onNextSubjectClicked);
    connect(Nextpair, &QPushButton::clicked, this, &CellMeansWindow::onNextPairClicked);
    connect(SimpleButton, &QPushButton::clicked, this, &CellMeansWindow::onSimpleTableClicked);
    connect(PanelsButton, &QPushButton::clicked, this, &CellMeansWindow::onPanelsClicked);
    connect(CancelButton, &QPushButton::clicked, this, &CellMeansWindow::onCancelClicked);
    connect(Copyitem, &QAction::triggered, this, &CellMeansWindow::onCopyTriggered);
    connect(Printitem, &QAction::triggered, this, &CellMeansWindow::onPrintTriggered);
    connect(NewWinword, &QAction::triggered, this, &CellMeansWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &CellMeansWindow::onExistingWordDocumentTriggered);
}

bool CellMeansWindow::subjectMode() const
{
    return analysis_.stepsThroughSubjects();
}

void CellMeansWindow::onLoad()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kDesignWidth, variant_.loadHeight(), true);
    layout_.load(layoutDesign, variant_.places());
    recordNamePlaces();
    groups_ = analysis_.groupMeans();
    if (showsGroupMeans())
        loadGroupMeans();
    else
        loadTwoWayTable();
    if (variant_.gridFit() == CellMeansVariant::GridFit::Fitted)
        fitGridAtLoad();
    fitAroundTable();
    setWordCaptions(QStringLiteral("Cell Means"));
    EnableFormWindow(this);
    busyPointer().showDefault();
}

// The first pair's table; Next Set is disabled for a single pair and, in a
// variant that says so, hidden when the design has no other pair.
void CellMeansWindow::loadTwoWayTable()
{
    if (shell_.results.NumSelectedItems == 1)
        Nextpair->setEnabled(false);
    setWindowTitle(variant_.caption(analysis_));
    PanelsButton->setVisible(variant_.offersPanels());
    SimpleButton->setVisible(variant_.offersSimpleTable());

    const bool group = analysis_.analysisChoice() == AnalysisChoice::Group;
    step_ = group ? AnalysisStep::group() : AnalysisStep::whole();
    if (subjectMode()) {
        NextSubjectButton->show();
        NextSubjectButton->setEnabled(true);
        Nextpair->setEnabled(false);
        currentSubject_ = 1;
        step_ = AnalysisStep::ofSubject(currentSubject_);
    }
    buildTable(Table::Load);
    copyLabel_ = analysis_.stepHeading(group ? AnalysisStep::group() : AnalysisStep::whole());
    showFactorNames();
    if (variant_.hidesNextSetForTheOnlyPair(problem_.design))
        Nextpair->hide();
}

void CellMeansWindow::buildTable(Table kind)
{
    const Design& d = problem_.design;
    int& a = windows_.AbscissaFactor;
    int& c = windows_.CurveFactor;
    const bool exchange = kind == Table::Load && !variant_.keepsPairOrder()
        && d.FactorLevels[size_t(a)] > d.FactorLevels[size_t(c)];
    if (exchange)
        std::swap(a, c);  // the factor with more levels runs down the rows
    const CellArray means = kind == Table::Panel ? variant_.panelMeans(a, c, panelFactor_, panelLevel_)
                                                 : variant_.pairMeans(analysis_, a, c, step_);
    const std::optional<CellMarginals> marginals =
        kind == Table::Panel ? std::nullopt : variant_.marginals(a, c);
    const QList<QStringList> texts = CellMeansTexts(means, levelLabels(a), levelLabels(c), marginals);
    Means->setCols(int(texts.first().size()));
    Means->setRows(int(texts.size()));
    for (qsizetype r = 0; r < texts.size(); ++r)
        for (qsizetype col = 0; col < texts[r].size(); ++col)
            Means->setTextMatrix(int(r), int(col), texts[r][col]);
    tableMarginal_ = kind == Table::Load ? kLoadedMarginal : kNextMarginal;
    if (kind == Table::Load)
        setColumnWidths(variant_.loadColumnShare(), marginalText());
    else
        setColumnWidths(0.16, kNextMarginal);
    // In a panel the column factor's name decides for every name shown.
    const auto name = [&](int f) { return variant_.labelName(d, f, kind == Table::Panel ? a : f); };
    columnFactorLabel->setText(name(a));
    rowFactorLabel->setText(name(c));
    const QString heading = kind == Table::Panel ? panelHeading() : analysis_.stepHeading(step_);
    headingLabel->setText(heading);
    headingLabel->setVisible(!heading.isEmpty());
    fitAroundTable();
}

// A level's heading: its label when labels are in use, else its number as
// the program writes it.
QStringList CellMeansWindow::levelLabels(int factor) const
{
    const Design& d = problem_.design;
    QStringList labels;
    for (int level = 1; level <= d.FactorLevels[size_t(factor)]; ++level)
        labels << (d.UseLevelLabels ? d.LevelLabels[size_t(factor)].value(level) : variant_.levelNumber(level));
    return labels;
}

// Column 0 and the marginal column as wide as a cell showing `marginal`
// (the text and the margins the grid keeps on either side of a cell's
// text, to a whole pixel), the data columns a fraction of the grid's
// width, or the share a fitted grid's column kept from the table shown at
// load; then any column still narrower than its widest text widened to it.
// Without the cell's margins a "Marginal" heading measured with a single
// blank loses its last letter, or touches its column's lines.
void CellMeansWindow::setColumnWidths(double dataFraction, const QString& marginal)
{
    dataColumnFraction_ = dataFraction;
    const double twips = Means->twipsPerPixelX();
    const double gridWidth = Means->width() * twips;
    const int labelWidth = int(std::lround(std::ceil(Means->CellTextWidth(marginal) / twips) * twips));
    const int last = Means->Cols() - 1;
    for (int col = 0; col <= last; ++col) {
        const double share = col < int(columnShares_.size()) ? columnShares_[size_t(col)] : dataFraction;
        Means->setColWidth(col, col == 0 || col == last ? labelWidth : int(std::lround(gridWidth * share)));
    }
    widenColumnsToTheirTexts();
}

QString CellMeansWindow::marginalText() const
{
    return isMaximized() ? kMaximizedMarginal : tableMarginal_;
}

void CellMeansWindow::FillMeansForSubject()
{
    buildTable(Table::Subject);
}

void CellMeansWindow::FillMeansForPair()
{
    buildTable(Table::Pair);
}

// The simple effects of the pair on show, in the table window; a pair the
// design has none of keeps the window, the button disabled.
void CellMeansWindow::onSimpleTableClicked()
{
    const auto end = variant_.showSimpleTable(windows_.AbscissaFactor, windows_.CurveFactor, this);
    if (end == CellMeansVariant::SimpleTable::NotAppropriate)
        SimpleButton->setEnabled(false);
}

void CellMeansWindow::onCancelClicked()
{
    shell_.windows.unload(this);
    variant_.returnToGrid(windows_.navigator);
}

void CellMeansWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    unwrapFactorNames();
    layout_.resize(QStringLiteral("Arial"));
    recordNamePlaces();
    if (variant_.gridFit() == CellMeansVariant::GridFit::Fitted)
        refitGrid();
    else if (!showsGroupMeans())
        setColumnWidths(dataColumnFraction_, marginalText());
    fitAroundTable();
}

bool CellMeansWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    else if (showHelpTopicOnRightClick(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

CellMeansWindow* ShowCellMeansWindow(AnalysisWindows& windows)
{
    if (CellMeansWindow* loaded = windows.shell.windows.find<CellMeansWindow>())
        windows.shell.windows.unload(loaded);
    auto* form = new CellMeansWindow(windows);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
