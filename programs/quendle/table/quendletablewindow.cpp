#include "programs/quendle/table/quendletablewindow.h"

#include "common/output/anovaclipboard.h"
#include "common/output/printlistings.h"
#include "common/shell/formevents.h"
#include "common/shell/exitroutine.h"
#include "common/shell/windowcommands.h"
#include "common/wordout/anovatoword.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "programs/quendle/quendleprogram.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quendle {

namespace {

// Designed positions in twips.
constexpr ControlPlace kPlaces[] = {
    // name              left   top  width  height
    {"headingLabel",            480,   75,  6495,   315},
    {"legendLabel",            240,  480,  7092,   768},
    {"tableGrid",             240, 1320,  7080,  3840},
    {"RestartButton",     240, 5280,  2175,   735},
    {"CancelButton",     5145, 5280,  2175,   735},
};

// The columns after the sources take 6, 18, 17, 12 and 9 times 0.42 of the
// width of "W" (in half widths here), each in whole twips, shrunk together
// with 250 twips to spare in a narrower grid; a grid too tall for its room
// takes 98 hundredths of it.
constexpr double kU = 0.84;
constexpr AnovaTableLook kLook{7675, 6900, 1.0, 0.98, {6 * kU, 18 * kU, 17 * kU, 12 * kU, 9 * kU},
                               AnovaTableLook::Shares::WholeTwips, 250};

// Sums of squares below this show as "0".
constexpr double kShownZeroSS = 1e-8;

const QChar kCr(13);

QString blanks(qsizetype count)
{
    return QString(std::max<qsizetype>(0, count), QLatin1Char(' '));
}

}  // namespace

QuendleTableWindow::QuendleTableWindow(QuendleProgram& program) : AnovaTableWindow(program.shell, kLook), program_(program)
{
    createControls();
    createMenus();
    finishLoading(&QuendleTableWindow::connectEvents, &QuendleTableWindow::onLoad, CloseBox::EndsProgram);
}

void QuendleTableWindow::createControls()
{
    QWidget* area = centralWidget();
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    for (QPushButton* b : {RestartButton, CancelButton})
        b->setAutoDefault(true);
}

void QuendleTableWindow::createMenus()
{
    createOutputFileMenu(
        {&FileItem, &Printitem, "&Print Anova Table", &NewWinword, &ExistingWinword, &printsetup, &ExitItem});
    Edititem = createMenu(QStringLiteral("Edit"), {{&Copyitem, "&Copy Table to Clipboard", "Ctrl+C"}});
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &Howtoitem, "&Search..."});
    setPlainMenuFont();
}

void QuendleTableWindow::connectEvents()
{
    connect(RestartButton, &QPushButton::clicked, this, &QuendleTableWindow::onRestartClicked);
    connect(CancelButton, &QPushButton::clicked, this, &QuendleTableWindow::onCancelClicked);
    connect(Printitem, &QAction::triggered, this, &QuendleTableWindow::onPrintTriggered);
    connect(NewWinword, &QAction::triggered, this, &QuendleTableWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &QuendleTableWindow::onExistingWordDocumentTriggered);
    connect(Copyitem, &QAction::triggered, this, &QuendleTableWindow::onCopyTriggered);
}

void QuendleTableWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    loadLayout(kPlaces);
    const Design& d = program_.tableDesign;
    setWindowTitle(Str(d.NumFactors - 2) + QStringLiteral("-Way QUENDLE Analysis of Variance"));
    headingLabel->setText(d.ProblemLabel);
    headingLabel->setVisible(!d.ProblemLabel.isEmpty());
    setLegend();
    fillGrid();
    placeLegendAndGrid();
    setWordCaptions(QStringLiteral("Table"));
}

// "  Factor" or "  Factors", each between factor with its levels in one
// column, the time periods and the subjects per treatment combination;
// lines end with CR, as Word receives them.
void QuendleTableWindow::setLegend()
{
    const Design& d = program_.tableDesign;
    const int b = d.NumFactors - 2;
    auto nameOf = [&](int f) { return d.NamesShortened ? d.FullFactorNames[size_t(f)] : d.FactorNames[size_t(f)]; };
    qsizetype w = 2;
    if (d.NamesShortened) {
        w = 0;
        for (int f = 1; f <= b; ++f)
            w = std::max(w, nameOf(f).size());
    }
    QString text = (b == 1 ? QStringLiteral("  Factor") : QStringLiteral("  Factors")) + kCr;
    for (int f = 1; f <= b; ++f)
        text += QStringLiteral("  ") + nameOf(f) + blanks(w - nameOf(f).size()) + blanks(w + 6)
            + Str(d.FactorLevels[size_t(f)]) + kCr;
    text += QStringLiteral("(Time Periods) ") + Str(d.FactorLevels[size_t(b + 1)]) + kCr;
    text += QStringLiteral("(Subjects per treatment combination) ") + Str(d.FactorLevels[size_t(b + 2)]) + kCr;
    legend_ = text;
    QString shown = text;
    shown.chop(1);
    legendLabel->setText(shown.replace(kCr, QLatin1Char('\n')));
    legendLabel->show();
}

// The headings (two blanks after SS, MS, F and p), then each row as the
// listing writes it, except that F ratios below 1 are shown as numbers when
// small F ratios are shown.
void QuendleTableWindow::fillGrid()
{
    const QuendleTable& r = program_.results;
    const AnovaGrid& t = r.AnovaTable;
    QList<QStringList> texts;
    QStringList header;
    for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
        header << t.text(c, 1) + (c >= AnovaGrid::SS ? QStringLiteral("  ") : QString());
    texts << header;
    ListingRules rules = ListingRulesOf(listing());
    rules.showSmallFs = shell_.preferences.ShowSmallFs;
    for (int row = 2; row <= r.AnovaTableRows; ++row) {
        const ListedRow l = ListedAnovaRow(t, row, rules);
        texts << QStringList{l.source, l.df, l.ss, l.hasMs ? l.ms : QString(), l.hasF ? l.f : QString(),
                             l.hasF ? l.p : QString()};
    }
    tableGrid->setRows(int(texts.size()));
    showTableTexts(texts);
}

// The table as the clipboard and the printer take it, under the legend of
// every factor of the design, Time and Subjects included. SS "0" below
// 1e-8, else at the table's decimals and more while it would read as zero;
// MS the same, or the SS text where the SS is not above 0; F at two
// decimals, or "<1" below 1; p at three; all in the seven-digit form.
AnovaListing QuendleTableWindow::listing() const
{
    const Design& d = program_.tableDesign;
    AnovaListing t;
    t.ProblemLabel = d.ProblemLabel;
    t.AnovaTable = program_.results.AnovaTable;
    t.AnovaRowCount = program_.results.AnovaTableRows;
    t.AnovaDecimals = program_.results.TableDecimals;
    t.legend.namesShortened = d.NamesShortened;
    for (int f = 1; f <= d.NumFactors; ++f) {
        LegendFactor factor;
        factor.name = d.FactorNames[size_t(f)];
        if (d.NamesShortened)
            factor.fullName = d.FullFactorNames[size_t(f)];
        factor.levels = d.FactorLevels[size_t(f)];
        t.legend.factors.append(factor);
    }
    t.Fractions = FractionForm::NoLeadingZero;
    t.Numbers = NumberForm::SevenDigits;
    t.ZeroBelow = kShownZeroSS;
    return t;
}

void QuendleTableWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] { return AnovaClipboardListing(headingLabel->text(), listing()); });
}

void QuendleTableWindow::onPrintTriggered()
{
    printTable(listing());
}

AnovaTableView QuendleTableWindow::tableView() const
{
    // A hidden heading reaches Word as the label's designed caption.
    const QString heading = headingLabel->isHidden() ? kNoHeadingCaption : headingLabel->text();
    return gridTableView(heading, legend_, int(CurrentScores(program_.problem).size()));
}

void QuendleTableWindow::onCancelClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showDataEntry();
}

void QuendleTableWindow::onRestartClicked()
{
    if (leaveForNewProblem())
        program_.showStartWindow();
}

const QWidget* QuendleTableWindow::buttonRow() const
{
    return RestartButton;
}

QuendleTableWindow* ShowAnovaTableWindow(QuendleProgram& program)
{
    return ShowNewTableWindow<QuendleTableWindow>(program.shell, program);
}

}  // namespace quendle
