#include "programs/lisketh/comparisons/comparisontablewindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/formevents.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/windowcommands.h"
#include "common/wordout/anovatoword.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "programs/lisketh/comparisons/comparisonsetup.h"
#include "programs/lisketh/engine/coefficientgrid.h"
#include "programs/lisketh/liskethprogram.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace lisketh {

namespace {

// Designed positions in twips; the problem label heads the table. The
// coefficient view keeps them as they stand.
constexpr ControlPlace kCoefficientPlaces[] = {
    // name                left   top  width  height
    {"headingLabel",       1200,  120,  4935,   375},
    {"legendLabel",         210,  600,  7575,     0},
    {"tableGrid",           210,  600,  7575,  2175},
    {"GraphButton",         960, 2880,  1815,   375},
    {"ReturnButton",       3480, 2880,  3615,   375},
    {"coefficientGrid",     360, 3360,  6132,  1812},
    {"RestartButton",      2880, 5205,  1935,   375},
};

// The printed coefficients' columns: group i of a block at column
// 5 + spacing x i. The designed spacing is 7, which leaves a blank after
// texts of up to 6 characters; a wider text widens every column of the
// printout to its width and one blank, so that no value runs into the
// next and each stays over its own column.
constexpr int kFirstGroupColumn = 5;
constexpr int kGroupColumnSpacing = 7;

struct CoefficientColumns {
    int spacing = kGroupColumnSpacing;
    int groupsPerLine = 1;
};

// The spacing the abscissa values and coefficients need, and how many
// groups a printed line of `lineWidth` characters holds with the widest
// of them in the last; one at least.
CoefficientColumns coefficientColumns(int lineWidth, const QStringList& abscissas, const QList<QStringList>& sets)
{
    qsizetype widest = 0;
    for (const QString& text : abscissas)
        widest = std::max(widest, text.size());
    for (const QStringList& set : sets)
        for (const QString& text : set)
            widest = std::max(widest, text.size());
    CoefficientColumns columns;
    columns.spacing = std::max(kGroupColumnSpacing, int(widest) + 1);
    const int room = lineWidth - (kFirstGroupColumn - 1) - int(widest);
    columns.groupsPerLine = std::max(1, room / columns.spacing + 1);
    return columns;
}

// Groups `first` to `last` - 1 of the printed coefficients as a table:
// "Deg. " on a line of its own, the abscissa values from column 5, then
// each set's number and its coefficients in the same columns, each
// followed by a blank. The block starts on the next page when its heading
// and its first set do not fit on this one, so that no page ends with a
// heading that heads nothing there; a block that goes on to a new page
// starts that page with its "Deg. " line and abscissa values again, so
// that the columns there are named.
void printCoefficientBlock(ListingWriter& page, const QStringList& abscissas, const QList<QStringList>& sets,
                           int first, int last, int spacing)
{
    const auto column = [&](int i) { page.column(kFirstGroupColumn + spacing * (i - first)); };
    const auto degreeLine = [&] {
        page.write(QStringLiteral("Deg. "));
        page.endLine();
    };
    const auto abscissaLine = [&] {
        for (int i = first; i < last && i < abscissas.size(); ++i) {
            column(i);
            page.write(abscissas[i]);
        }
        page.endLine();
    };
    page.keepLinesTogether(sets.isEmpty() ? 2 : 3);
    degreeLine();
    abscissaLine();
    for (qsizetype j = 0; j < sets.size(); ++j) {
        if (page.lineStartsPage()) {
            degreeLine();
            abscissaLine();
        }
        page.write(Str(int(j) + 1));
        for (int i = first; i < last && i < sets[j].size(); ++i) {
            column(i);
            page.write(sets[j][i]);
            page.spaces(1);
        }
        page.endLine();
    }
}

// The analysis view makes room for a table half as tall again as designed
// and puts Show Graph and Return at 1.1 times that table's bottom edge,
// before the places are recorded: every later layout starts from there.
constexpr int kAnalysisTableHeight = 2175 * 3 / 2;
constexpr int kAnalysisButtonsTop = (11 * (600 + kAnalysisTableHeight) + 5) / 10;
constexpr ControlPlace kAnalysisPlaces[] = {
    // name                left   top  width  height
    {"headingLabel",       1200,  120,  4935,   375},
    {"legendLabel",         210,  600,  7575,     0},
    {"tableGrid",           210,  600,  7575,  kAnalysisTableHeight},
    {"GraphButton",         960,  kAnalysisButtonsTop,  1815,   375},
    {"ReturnButton",       3480,  kAnalysisButtonsTop,  3615,   375},
    {"coefficientGrid",     360, 3360,  6132,  1812},
    {"RestartButton",      2880, 5205,  1935,   375},
};

// The table's columns after the sources take 6, 16, 15, 10 and 8 times
// 0.43 of the width of "W"; a table too tall for the room above the
// buttons takes 99 hundredths of it.
constexpr double kU = 0.86;
constexpr AnovaTableLook kLook{8115, 6728, 0.0, 0.99, {6 * kU, 16 * kU, 15 * kU, 10 * kU, 8 * kU}};

}  // namespace

ComparisonTableWindow::ComparisonTableWindow(LiskethProgram& program, ComparisonView view)
    : AnovaTableWindow(program.shell, kLook), program_(program), view_(view)
{
    setObjectName(QStringLiteral("ComparisonTableWindow"));
    // Every control's text is bold, as in the program's other windows.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    finishLoading(&ComparisonTableWindow::connectEvents, &ComparisonTableWindow::onLoad, CloseBox::EndsProgram, {},
                  {GraphButton});
}

void ComparisonTableWindow::createControls()
{
    QWidget* area = centralWidget();
    GraphButton = Named(new QPushButton(QStringLiteral("Show &Graph"), area), "GraphButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return to Set up Comparisons"), area), "ReturnButton");
    coefficientGrid = Named(new FlexGrid(area), "coefficientGrid");
    coefficientGrid->setFixedRows(1);
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    for (QPushButton* b : {GraphButton, ReturnButton, RestartButton})
        b->setAutoDefault(true);
}

void ComparisonTableWindow::createMenus()
{
    createOutputFileMenu({&FileItem, &PrintItem, "Print &Table ", &NewWinword, &ExistingWinword, &printsetup,
                          &Exititem, "E&xit"},
                         {MenuItem::separator(), {&PrintCItem, "Print &Coefficients"}});
    PrintItem->setEnabled(false);
    PrintCItem->setEnabled(false);
    EditItem = createMenu(QStringLiteral("&Edit"), {{&CopyItem, "Copy &Table to Clipboard", "Ctrl+C"},
                                                    {&CopyCItem, "Copy &Coefficients to Clipboard"}});
    CopyItem->setEnabled(false);
    CopyCItem->setEnabled(false);
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &HowtoItem, "&Search for help on..."});
    setPlainMenuFont();
}

void ComparisonTableWindow::connectEvents()
{
    connect(GraphButton, &QPushButton::clicked, this, &ComparisonTableWindow::onGraphClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &ComparisonTableWindow::onReturnClicked);
    connect(RestartButton, &QPushButton::clicked, this, &ComparisonTableWindow::onRestartClicked);
    connect(PrintItem, &QAction::triggered, this, &ComparisonTableWindow::onPrintTableTriggered);
    connect(PrintCItem, &QAction::triggered, this, &ComparisonTableWindow::onPrintCoefficientsTriggered);
    connect(NewWinword, &QAction::triggered, this, &ComparisonTableWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &ComparisonTableWindow::onExistingWordDocumentTriggered);
    connect(CopyItem, &QAction::triggered, this, &ComparisonTableWindow::onCopyTableTriggered);
    connect(CopyCItem, &QAction::triggered, this, &ComparisonTableWindow::onCopyCoefficientsTriggered);
}

void ComparisonTableWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    const bool table = view_ == ComparisonView::Table;
    if (table)
        loadLayout(kAnalysisPlaces);
    else
        loadLayout(kCoefficientPlaces);
    const QString& label = program_.problem.design.ProblemLabel;
    headingLabel->setText(label);
    headingLabel->setAlignment(Qt::AlignCenter);
    headingLabel->setVisible(!label.isEmpty());
    legendLabel->setText(QString());
    legendLabel->hide();
    setWindowTitle(table ? QStringLiteral("Analysis of Variance") : QStringLiteral("Show Coefficients"));
    PrintItem->setEnabled(table);
    CopyItem->setEnabled(table);
    PrintCItem->setEnabled(!table);
    CopyCItem->setEnabled(!table);
    tableGrid->setVisible(table);
    GraphButton->setVisible(table);
    coefficientGrid->setVisible(!table);
    if (table)
        fillTable();
    else
        fillCoefficients();
    placeAsLoaded();
    setWordCaptions(QStringLiteral("Table"));
    // The Word items write the table; the coefficient view has none.
    NewWinword->setEnabled(table);
    ExistingWinword->setEnabled(table);
}

void ComparisonTableWindow::fillTable()
{
    QList<QStringList> texts;
    for (const TableLine& line :
         ComparisonTableTexts(program_.current.comparisons.table, shell_.preferences.ShowSmallFs))
        texts << QStringList(line.begin(), line.end());
    tableGrid->setRows(int(texts.size()));
    showTableTexts(texts);
}

// Every entered set, one row each, under the abscissa values of a trend
// test or the "Comp." heading.
void ComparisonTableWindow::fillCoefficients()
{
    const ComparisonSetup& s = program_.current.comparisons;
    const std::vector<QStringList> rows = CoefficientGridTexts(s.sets, s.trends, s.abscissas);
    const int columns = rows.empty() ? 1 : int(rows.front().size());
    coefficientGrid->setRows(int(rows.size()));
    coefficientGrid->setCols(columns);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < columns && c < rows[size_t(r)].size(); ++c)
            coefficientGrid->setTextMatrix(r, c, rows[size_t(r)][c]);
    for (int c = 1; c < columns; ++c)
        coefficientGrid->setColAlignment(c, FlexAlign::CenterTop);
}

// The table window stays loaded with its layout while the graph shows.
void ComparisonTableWindow::onGraphClicked()
{
    hide();
    program_.navigator.showGroupMeansGraph();
}

void ComparisonTableWindow::onReturnClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    ShowComparisonSetup(program_);
}

void ComparisonTableWindow::onRestartClicked()
{
    if (leaveForNewProblem())
        program_.showStartWindow();
}

// The table as built, in the table's number form; every F below 1 is
// listed as "<1".
void ComparisonTableWindow::onPrintTableTriggered()
{
    const ComparisonTable& t = program_.current.comparisons.table;
    printTable(PlainAnovaListing(program_.problem.design.ProblemLabel, t.table, t.lastRow, t.tableDecimals));
}

// The coefficients as printed: the problem label, "Coefficients", then
// the groups in blocks of as many as a line of the page holds at the
// columns' spacing, each block as a table of its own
// (printCoefficientBlock). A table the page holds is one block.
void ComparisonTableWindow::onPrintCoefficientsTriggered()
{
    const ComparisonSetup& s = program_.current.comparisons;
    const QString label = program_.problem.design.ProblemLabel;
    const size_t k = s.sizes.size();
    QStringList abscissas;
    for (size_t i = 0; i < k; ++i)
        abscissas << Str(s.trends && i < s.abscissas.size() ? s.abscissas[i] : 0.0);
    QList<QStringList> sets;
    for (const std::vector<double>& set : s.sets) {
        QStringList& texts = sets.emplace_back();
        for (size_t i = 0; i < k && i < set.size(); ++i)
            texts << ThreeDecimalText(set[i]);
    }
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Coefficients"),
                 shell_.profile.programName, [&](ListingWriter& page) {
                     if (!label.isEmpty()) {
                         page.spaces(5);
                         page.write(label);
                         page.endLine();
                         page.endLine();
                     }
                     page.spaces(6);
                     page.write(QStringLiteral("Coefficients"));
                     page.endLine();
                     const CoefficientColumns columns = coefficientColumns(page.lineWidth(), abscissas, sets);
                     int first = 0;
                     do {
                         page.endLine();
                         printCoefficientBlock(page, abscissas, sets, first, first + columns.groupsPerLine,
                                               columns.spacing);
                         first += columns.groupsPerLine;
                     } while (first < int(k));
                 });
}

void ComparisonTableWindow::onCopyTableTriggered()
{
    CopyTextToClipboard(this, [&] { return TabbedRowsText(GridTextsOf(*tableGrid), 0, tableGrid->Rows() - 1); });
}

void ComparisonTableWindow::onCopyCoefficientsTriggered()
{
    CopyTextToClipboard(this, [&] {
        return TabbedRowsText(GridTextsOf(*coefficientGrid), 0, coefficientGrid->Rows() - 1);
    });
}

const QWidget* ComparisonTableWindow::buttonRow() const
{
    return GraphButton;
}

// The table alone goes to Word, with no heading before it.
AnovaTableView ComparisonTableWindow::tableView() const
{
    return gridTableView(kNoHeadingCaption, QString(), int(program_.current.comparisons.sums.scoreCount));
}

ComparisonTableWindow* ShowComparisonTableWindow(LiskethProgram& program, ComparisonView view)
{
    return ShowNewTableWindow<ComparisonTableWindow>(program.shell, program, view);
}

}  // namespace lisketh
