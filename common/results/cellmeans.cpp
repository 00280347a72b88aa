/*
 * Fills a grid with the means of a factor pair, or with group means when the analysis returns
 * some, and sizes its columns again as the window changes. The constructor makes the controls and
 * menus before Form_Load runs, and Form_Load's request for group means decides which table is
 * loaded and how later resizes treat the columns. The pair on show lives in the shared
 * AnalysisWindows object, where buildTable reads it and may swap it. The step kept here says
 * whether the means are those of the whole design, a subject or the group.
 */
#include "common/results/cellmeans.h"
#include "common/results/analysiswindows.h"
#include "common/results/cellmeanstext.h"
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

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Designed positions in twips.
constexpr ControlPlace kPlaces[] = {
    // name                  left   top  width  height
    {"Means",                 240, 1056,  6612,  3996},
    {"Label1",               1320,  120,  5415,   375},
    {"Label2",                360,  600,  1815,   375},
    {"Label3",               1920, 5160,  3012,   372},
    {"NextSubjectButton",    6960, 1500,  1692,   615},
    {"Nextpair",             6960, 2775,  1692,   615},
    {"CancelButton",         6240, 5160,  2295,   540},
};

// In twips, like kPlaces: the two buttons furthest right end at 6960 + 1692 = 8652, which leaves
// 108 beside them.
constexpr double kDesignWidth = 8760;

const QString kNextSubject = QStringLiteral("&Next Subject");

// Levels count from 1. Without level labels, a prefix "A" and three levels give A1, A2, A3; with
// them, value() gives an empty label for a level that has none.
QStringList levelLabels(const Design& d, int factor, const QString& numberPrefix)
{
    QStringList labels;
    for (int level = 1; level <= d.FactorLevels[size_t(factor)]; ++level)
        labels << (d.UseLevelLabels ? d.LevelLabels[size_t(factor)].value(level)
                                    : numberPrefix + QString::number(level));
    return labels;
}

// A factor without a full name is shown under its entry in FactorNames.
QString fullName(const Design& d, int factor)
{
    const QString& full = d.FullFactorNames[size_t(factor)];
    return full.isEmpty() ? d.FactorNames[size_t(factor)] : full;
}

}  // namespace

CellMeans::CellMeans(AnalysisWindows& windows)
    : ProgramWindow(windows.shell),
      windows_(windows),
      options_(CellMeansVariantOptions(windows.meansVariant)),
      shell_(windows.shell),
      problem_(windows.problem),
      analysis_(windows.analysis),
      layout_(windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("CellMeans"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    // Comes last because connectEvents and Form_Load use the controls and menu actions made just
    // above.
    finishLoading(&CellMeans::connectEvents, &CellMeans::Form_Load, options_.closeBox,
                  [this] { CancelButton_Click(); });
}

void CellMeans::createControls()
{
    QWidget* area = centralWidget();
    Means = Named(new FlexGrid(area), "Means");
    Means->setFixedRows(1);
    Means->setFixedCols(1);
    Label1 = Named(new QLabel(QStringLiteral("Label1"), area), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = Named(new QLabel(QStringLiteral("Label2"), area), "Label2");
    Label3 = Named(new QLabel(area), "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    NextSubjectButton = Named(new QPushButton(kNextSubject, area), "NextSubjectButton");
    // loadTwoWayTable shows and enables this button when the analysis steps through subjects.
    NextSubjectButton->hide();
    NextSubjectButton->setEnabled(false);
    Nextpair = Named(new QPushButton(QStringLiteral("Next &Set"), area), "Nextpair");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    // Outside a dialog autoDefault is off unless set; with it on, Enter presses the focused button
    // as Space does.
    for (QPushButton* b : {NextSubjectButton, Nextpair, CancelButton})
        b->setAutoDefault(true);
}

void CellMeans::createMenus()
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

void CellMeans::connectEvents()
{
    connect(NextSubjectButton, &QPushButton::clicked, this, &CellMeans::NextSubjectButton_Click);
    connect(Nextpair, &QPushButton::clicked, this, &CellMeans::Nextpair_Click);
    connect(CancelButton, &QPushButton::clicked, this, &CellMeans::CancelButton_Click);
    connect(Copyitem, &QAction::triggered, this, &CellMeans::Copyitem_Click);
    connect(Printitem, &QAction::triggered, this, &CellMeans::Printitem_Click);
    connect(NewWinword, &QAction::triggered, this, &CellMeans::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &CellMeans::ExistingWinword_Click);
}

bool CellMeans::subjectMode() const
{
    return analysis_.stepsThroughSubjects();
}

void CellMeans::Form_Load()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kDesignWidth, options_.loadHeight, true);
    // The layout is loaded before either table, because setColumnWidths takes the data columns as
    // a fraction of the grid's width.
    layout_.load(layoutDesign, kPlaces);
    // Must be set before the branch below: showsGroupMeans() only tests whether this list is
    // empty, and Form_Resize relies on the same test.
    groups_ = analysis_.groupMeans();
    if (showsGroupMeans())
        loadGroupMeans();
    else
        loadTwoWayTable();
    setWordCaptions(QStringLiteral("Cell Means"));
    EnableFormWindow(this);
    busyPointer().showDefault();
}

// The first pair's table; Next Set is disabled for a single pair and, in a
// variant that says so, hidden when the design has no other pair.
void CellMeans::loadTwoWayTable()
{
    if (shell_.results.NumSelectedItems == 1)
        Nextpair->setEnabled(false);
    setWindowTitle(analysis_.meansCaption());

    const bool group = analysis_.analysisChoice() == AnalysisChoice::Group;
    step_ = group ? AnalysisStep::group() : AnalysisStep::whole();
    // Stepping starts at subject 1, so the step chosen above is replaced, and Next Set is disabled
    // even when several pairs were chosen.
    if (subjectMode()) {
        NextSubjectButton->show();
        NextSubjectButton->setEnabled(true);
        Nextpair->setEnabled(false);
        currentSubject_ = 1;
        step_ = AnalysisStep::ofSubject(currentSubject_);
    }
    // Reads step_, so the step has to be settled by now.
    buildTable(Table::Load);
    // Taken from the group or whole step rather than step_, so in subject mode the label does not
    // follow the subject on show.
    copyLabel_ = analysis_.stepHeading(group ? AnalysisStep::group() : AnalysisStep::whole());
    showFactorNames();
    // With three factors and one kept outside the pairs, two remain; they form a single pair, so
    // there is no next set to offer.
    const int pairedFactors = problem_.design.NumFactors - options_.factorsOutsidePairs;
    if (options_.hidesNextSetForTheOnlyPair && pairedFactors == 2)
        Nextpair->hide();
}

void CellMeans::buildTable(Table kind)
{
    const Design& d = problem_.design;
    // These are references, so the swap below changes the shared pair itself, and code that reads
    // windows_ afterwards sees the new order.
    int& a = windows_.AbscissaFactor;
    int& c = windows_.CurveFactor;
    // Levels of 5 and 3 become 3 across and 5 down, while equal counts stay as they are. Subject
    // and Pair builds keep the order they find.
    if (kind == Table::Load && d.FactorLevels[size_t(a)] > d.FactorLevels[size_t(c)])
        std::swap(a, c);  // the factor with more levels runs down the rows
    // Fetched after the swap, so that the means and both lists of level labels agree on which
    // factor is which.
    const CellArray means = analysis_.pairMeans(a, c, step_);
    const QString& prefix = options_.levelNumberPrefix;
    const QList<QStringList> texts = CellMeansTexts(means, levelLabels(d, a, prefix), levelLabels(d, c, prefix));
    // The first row sets the column count, so the texts must hold at least one row and no row may
    // be longer than it. The grid is sized before its cells are written.
    Means->setCols(int(texts.first().size()));
    Means->setRows(int(texts.size()));
    for (qsizetype r = 0; r < texts.size(); ++r)
        for (qsizetype col = 0; col < texts[r].size(); ++col)
            Means->setTextMatrix(int(r), int(col), texts[r][col]);
    // The fraction chosen here is remembered and used again on a resize, but the label columns are
    // then measured with marginalText() for every kind of table.
    if (kind == Table::Load)
        setColumnWidths(0.14, marginalText());
    else
        setColumnWidths(0.16, QStringLiteral("Marginal "));
    Label1->setText(fullName(d, a));
    Label2->setText(fullName(d, c));
    const QString heading = analysis_.stepHeading(step_);
    Label3->setText(heading);
    Label3->setVisible(!heading.isEmpty());
}

// Column 0 and the marginal column as wide as `marginal`, the data columns
// a fraction of the grid's width.
void CellMeans::setColumnWidths(double dataFraction, const QString& marginal)
{
    dataColumnFraction_ = dataFraction;
    const double twips = Means->twipsPerPixelX();
    const int labelWidth = int(std::lround(QFontMetrics(Means->font()).horizontalAdvance(marginal) * twips));
    // A grid 400 pixels wide at 15 twips a pixel and a fraction of 0.14 gives data columns of 840
    // twips. The width does not depend on the number of columns, so many levels can run past the
    // grid's edge.
    const int dataWidth = int(std::lround(Means->width() * twips * dataFraction));
    const int last = Means->Cols() - 1;
    for (int col = 0; col <= last; ++col)
        Means->setColWidth(col, col == 0 || col == last ? labelWidth : dataWidth);
}

// The trailing blanks matter: setColumnWidths measures this text, so they widen the label columns,
// and a maximized window gets more of them.
QString CellMeans::marginalText() const
{
    return isMaximized() ? QStringLiteral("Marginal               ") : QStringLiteral("Marginal    ");
}

void CellMeans::showFactorNames()
{
    const Design& d = problem_.design;
    Label1->setText(fullName(d, windows_.AbscissaFactor));
    Label2->setText(fullName(d, windows_.CurveFactor));
}

// Uses the current step, so step_ must already name the subject or group to show.
void CellMeans::FillMeansForSubject()
{
    buildTable(Table::Subject);
}

// The new pair must be in windows_ before the call; its factors are not reordered by their level
// counts.
void CellMeans::FillMeansForPair()
{
    buildTable(Table::Pair);
}

void CellMeans::CancelButton_Click()
{
    shell_.windows.unload(this);
    windows_.navigator.showDataEntry();
}

void CellMeans::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    // The grid is resized before the column widths are worked out, since the data columns follow
    // its new width.
    layout_.resize(QStringLiteral("Arial"));
    if (showsGroupMeans())
        setGroupColumnWidths();
    else
        setColumnWidths(dataColumnFraction_, marginalText());
}

bool CellMeans::eventFilter(QObject* watched, QEvent* event)
{
    // The layout follows the inner area's size rather than the window's own, and the event still
    // goes on to the base class.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

CellMeans* ShowCellMeansWindow(AnalysisWindows& windows)
{
    // The constructor does all the loading, so a window already open is unloaded and replaced
    // rather than refreshed with the current pair.
    if (CellMeans* loaded = windows.shell.windows.find<CellMeans>())
        windows.shell.windows.unload(loaded);
    auto* form = new CellMeans(windows);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
