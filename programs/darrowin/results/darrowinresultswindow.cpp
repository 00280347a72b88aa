/*
 * Runs the one-way analysis on the current scores and shows it in a window that grows by one table
 * row when the grand mean is tested. RunAnalysisFromGrid checks the group sizes, computes the
 * statistics and then the table, and stores both in the program before it creates the window,
 * because the constructor and onLoad read them from there. The group information is filled on
 * request, and its column widths are kept so that later layout passes can fit it again. Going to
 * the grid or the Tukey window unloads this window, while the graph just hides it.
 */
#include "programs/darrowin/results/darrowinresultswindow.h"

#include "common/dataentry/datagridwindow.h"
#include "common/shell/formevents.h"
#include "common/wordout/anovatoword.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/formatnumber.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "programs/darrowin/groupmeansplot.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace darrowin {

namespace {

// Designed positions in twips; the problem label takes the heading's place.
constexpr ControlPlace kResultsPlaces[] = {
    // name              left   top  width  height
    {"headingLabel",            720,  120,  6255,   375},
    {"legendLabel",            240,  601,  7389,     0},
    {"tableGrid",             240,  601,  7389,  1335},
    {"GraphButton",       236, 2080,  1692,   462},
    {"InfoButton",       2073, 2080,  1575,   462},
    {"omegaSquaredPanel",         3840, 2080,  1572,   462},
    {"TukeyButton",      5520, 2080,  2104,   462},
    {"groupInfoGrid",             240, 2658,  7389,  2532},
    {"RestartButton",     240, 5301,  1935,   347},
    {"powerPanel",         2473, 5301,  3012,   347},
    {"ReturnButton",     5760, 5301,  1873,   347},
};

// With the test of the grand mean the table takes one row more: the window
// is this much taller, and every control below the table this much lower.
constexpr int kMeanRowTwips = 300;

// The table's columns after the sources take 6, 18, 17, 12 and 9 times
// 0.42 of the width of "W"; a table too tall for the room above the
// buttons takes 99 hundredths of it.
constexpr double kU = 0.84;
constexpr AnovaTableLook kLook{8025, 7288, 0.0, 0.99, {6 * kU, 18 * kU, 17 * kU, 12 * kU, 9 * kU}};

// Must be given the same flag as placesFor: one makes the window taller and the other moves the
// controls down by the same kMeanRowTwips.
AnovaTableLook lookFor(bool meanRow)
{
    AnovaTableLook look = kLook;
    if (meanRow)
        look.loadHeight += kMeanRowTwips;
    return look;
}

// 601 is the top of the table and the legend, so these two and the heading at 120 stay put. The
// tops 2080, 2658 and 5301 become 2380, 2958 and 5601.
std::vector<ControlPlace> placesFor(bool meanRow)
{
    std::vector<ControlPlace> places(std::begin(kResultsPlaces), std::end(kResultsPlaces));
    if (meanRow)
        for (ControlPlace& p : places)
            if (p.top > 601)
                p.top += kMeanRowTwips;
    return places;
}

bool testsGrandMean(DarrowinProgram& program)
{
    // The setting is compared as text: "True" turns the test on, while "true" or "1" leave it off.
    return program.shell.settings().value(kMeanResponseKey) == QLatin1String("True");
}

// The constant the grand mean equals under the null hypothesis: the number
// the entry starts with, 0 for none or a cancelled box, held as a single;
// one beyond the single range is refused and asked for again.
double askTestConstant()
{
    for (;;) {
        const std::optional<QString> entry = prompter().InputBox(
            QStringLiteral("Please enter the constant to which the grand mean is equal according to the null "
                           "hypothesis:"),
            QStringLiteral("Test of Grand Mean"), QStringLiteral("0"));
        const double value = entry ? Val(*entry) : 0.0;
        // The range is tested on the double, before the narrowing, because converting a value
        // beyond the range of float is undefined. The trip through float drops the digits a single
        // cannot hold: 0.1 comes back as about 0.10000000149.
        if (std::abs(value) <= double(std::numeric_limits<float>::max()))
            return double(float(value));
        prompter().MsgBox(QStringLiteral("The constant must lie between -3.4E+38 and 3.4E+38."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation, QStringLiteral("Input Error!"));
    }
}

// The group information's columns in units of 0.35 of the width of "W".
constexpr int kGroupInfoUnits[] = {42, 16, 21, 22, 47};

// The decimals of an interval's limits follow its width.
int intervalDecimals(double width)
{
    // A width of 99.9 gives 2 decimals, 100 and 1000 both give 1, and 1000.5 gives 0. A width that
    // is not a number fails both tests and also gives 0.
    if (width < 100)
        return 2;
    return width <= 1000 ? 1 : 0;
}

QFrame* yellowPanel(QWidget* parent, const char* name)
{
    auto* panel = Named(new QFrame(parent), name);
    // Without this a plain QFrame does not paint the Window colour of its own palette, and the
    // yellow would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    panel->setPalette(palette);
    return panel;
}

}  // namespace

// The base class is constructed before program_ is set, so the look is taken from the parameter.
// program.results must already hold the finished analysis here.
DarrowinResultsWindow::DarrowinResultsWindow(DarrowinProgram& program)
    : AnovaTableWindow(program.shell, lookFor(program.results.anova.grandMean.has_value())), program_(program)
{
    setObjectName(QStringLiteral("DarrowinResultsWindow"));
    // Controls, panels and menus come first: setHelpTopics and finishLoading are handed the
    // pointers that these three calls assign.
    createControls();
    createPanels();
    createMenus();
    setHelpTopics();
    finishLoading(&DarrowinResultsWindow::connectEvents, &DarrowinResultsWindow::onLoad, CloseBox::EndsProgram, {},
                  {GraphButton, InfoButton, omegaSquaredPanel, OmegaSymbol, omegaExponentLabel, omegaSquaredValueLabel, TukeyButton, powerPanel, powerCaptionLabel,
                   powerValueLabel});
}

void DarrowinResultsWindow::createControls()
{
    QWidget* area = centralWidget();
    // The name strings used here and in createPanels also stand in kResultsPlaces, so a control
    // renamed in one place must be renamed in the other.
    GraphButton = Named(new QPushButton(QStringLiteral("Show &Graph"), area), "GraphButton");
    InfoButton = Named(new QPushButton(QStringLiteral("Group &Info"), area), "InfoButton");
    TukeyButton = Named(new QPushButton(QStringLiteral("&Tukey HSD test"), area), "TukeyButton");
    // Stays off until onLoad has counted the groups.
    TukeyButton->setEnabled(false);
    groupInfoGrid = Named(new FlexGrid(area), "groupInfoGrid");
    groupInfoGrid->hide();
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "ReturnButton");
    for (QPushButton* b : {GraphButton, InfoButton, TukeyButton, RestartButton, ReturnButton})
        b->setAutoDefault(true);
}

// Omega squared (a small omega with its exponent, then the value) and the
// post-hoc power, each on a yellow panel whose value stays empty until the
// panel is clicked.
void DarrowinResultsWindow::createPanels()
{
    QWidget* area = centralWidget();
    omegaSquaredPanel = yellowPanel(area, "omegaSquaredPanel");
    OmegaSymbol = Named(new QLabel(QString(QChar(0x03C9)), omegaSquaredPanel), "OmegaSymbol");
    omegaExponentLabel = Named(new QLabel(QStringLiteral("2"), omegaSquaredPanel), "omegaExponentLabel");
    omegaExponentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    omegaSquaredValueLabel = Named(new QLabel(omegaSquaredPanel), "omegaSquaredValueLabel");
    auto* omega = new QHBoxLayout(omegaSquaredPanel);
    omega->setContentsMargins(4, 0, 4, 0);
    omega->setSpacing(0);
    omega->addWidget(OmegaSymbol);
    omega->addWidget(omegaExponentLabel);
    // With stretch 1 against 0 for the other two, the value label takes the width that the symbol
    // and the exponent leave.
    omega->addWidget(omegaSquaredValueLabel, 1);

    powerPanel = yellowPanel(area, "powerPanel");
    // A QFrame takes no focus by default; with this a click can move the focus to the panel, but
    // the Tab key cannot.
    powerPanel->setFocusPolicy(Qt::ClickFocus);
    powerCaptionLabel = Named(new QLabel(QStringLiteral("Post-hoc Power"), powerPanel), "powerCaptionLabel");
    powerCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    powerValueLabel = Named(new QLabel(powerPanel), "powerValueLabel");
    auto* power = new QHBoxLayout(powerPanel);
    power->setContentsMargins(4, 0, 4, 0);
    power->addWidget(powerCaptionLabel, 2);
    power->addWidget(powerValueLabel, 1);
}

void DarrowinResultsWindow::createMenus()
{
    // The menu functions get the addresses of the member pointers and fill them in, so
    // connectEvents and the setEnabled calls below can use the actions only after this.
    createOutputFileMenu({&FileItem, &Printitem, "Print Anova &table ", &NewWinword, &ExistingWinword,
                          &printsetup, &Exititem},
                         {MenuItem::separator(), {&PrintgItem, "Print &Group Info"}, {&AddGtoWinword, "AppendG"}});
    // These two and CopyGItem stay disabled until onGroupInfoClicked has filled the group
    // information.
    PrintgItem->setEnabled(false);
    AddGtoWinword->setEnabled(false);
    EditItem = createMenu(QStringLiteral("&Edit"), {{&Copyitem, "Copy &Table to Clipboard", "Ctrl+C"},
                                                    {&CopyGItem, "Copy Group &Info to Clipboard"}});
    CopyGItem->setEnabled(false);
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &HowtoItem});
    setPlainMenuFont();
}

// Right clicks on the buttons and the panels show their help topics.
void DarrowinResultsWindow::setHelpTopics()
{
    auto topic = [this](std::initializer_list<const QObject*> controls, int number) {
        for (const QObject* control : controls)
            setHelpTopic(control, number);
    };
    topic({GraphButton}, 230);
    topic({InfoButton}, 240);
    // The labels get the panel's topic as well, because a click on a label reaches the label
    // before the frame around it.
    topic({omegaSquaredPanel, OmegaSymbol, omegaExponentLabel, omegaSquaredValueLabel}, 740);
    topic({TukeyButton}, 800);
    topic({powerPanel, powerCaptionLabel, powerValueLabel}, 820);
}

void DarrowinResultsWindow::connectEvents()
{
    // The plot hides this window instead of unloading it, so group information already shown is
    // still there when the plot returns.
    connect(GraphButton, &QPushButton::clicked, this, [this] { ShowGroupMeansPlot(program_, this); });
    connect(InfoButton, &QPushButton::clicked, this, &DarrowinResultsWindow::onGroupInfoClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &DarrowinResultsWindow::onReturnClicked);
    connect(RestartButton, &QPushButton::clicked, this, &DarrowinResultsWindow::onRestartClicked);
    connect(TukeyButton, &QPushButton::clicked, this, &DarrowinResultsWindow::onTukeyClicked);
    connect(Printitem, &QAction::triggered, this, &DarrowinResultsWindow::onPrintTableTriggered);
    connect(PrintgItem, &QAction::triggered, this, &DarrowinResultsWindow::onPrintGroupInfoTriggered);
    connect(NewWinword, &QAction::triggered, this, &DarrowinResultsWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &DarrowinResultsWindow::onExistingWordDocumentTriggered);
    connect(AddGtoWinword, &QAction::triggered, this, &DarrowinResultsWindow::onAppendGroupInfoToWordTriggered);
    connect(Copyitem, &QAction::triggered, this, &DarrowinResultsWindow::onCopyTableTriggered);
    connect(CopyGItem, &QAction::triggered, this, &DarrowinResultsWindow::onCopyGroupInfoTriggered);
}

void DarrowinResultsWindow::onLoad()
{
    // The handlers that leave this window raise the flag before they unload it; a newly loaded
    // window lowers it again.
    shell_.layout.FormSwitching = false;
    loadLayout(placesFor(program_.results.anova.grandMean.has_value()));
    setWindowTitle(QStringLiteral("Analysis of Variance"));
    const QString& label = program_.problem.design.ProblemLabel;
    headingLabel->setText(label);
    headingLabel->setAlignment(Qt::AlignCenter);
    // tableView relies on this hidden state to tell that the problem has no label.
    headingLabel->setVisible(!label.isEmpty());
    legendLabel->setText(QString());
    legendLabel->hide();
    // Filling sets the number of rows of the grid, so it comes before the grid is placed.
    fillTable();
    placeLegendAndGrid();
    // Two groups form a single pair, whose comparison would repeat the F test of the table. Three
    // groups form three pairs, and the button comes on.
    TukeyButton->setEnabled(program_.designedGroups().count() > 2);
    setOutputCaptions();
}

void DarrowinResultsWindow::fillTable()
{
    QList<QStringList> texts;
    for (const TableLine& line : OneWayTableTexts(program_.results.anova, shell_.preferences.ShowSmallFs))
        texts << QStringList(line.begin(), line.end());
    // The number of lines depends on whether the grand mean was tested, so the grid is sized
    // before the texts go in.
    tableGrid->setRows(int(texts.size()));
    showTableTexts(texts);
}

void DarrowinResultsWindow::onGroupInfoClicked()
{
    // Filling comes first because placeGroupInfo needs the row count and the widths in
    // groupInfoWidths_.
    fillGroupInfo();
    placeGroupInfo();
    PrintgItem->setEnabled(true);
    if (!shell_.system.WordDocument.isEmpty())
        AddGtoWinword->setText(QStringLiteral("Append Group Info to ") + shell_.system.WordDocument);
    AddGtoWinword->setEnabled(true);
    CopyGItem->setEnabled(true);
    // From here on placeOwnControls fits the grid again after a layout pass.
    groupInfoShown_ = true;
    groupInfoGrid->show();
    // The group information stays up for the rest of this window's life, so a second click would
    // have nothing to add.
    InfoButton->setEnabled(false);
}

// Each group's label, size, mean and standard deviation at two decimals,
// and its 95% interval at decimals that follow the interval's width; the
// harmonic mean of the sizes below them.
void DarrowinResultsWindow::fillGroupInfo()
{
    const GroupStatistics& s = program_.results.stats;
    const GroupDesign g = program_.designedGroups();
    const int k = int(s.means.size());
    groupInfoGrid->setCols(5);
    // One title row, k group rows and the harmonic mean: 4 groups take 6 rows, with the harmonic
    // mean in row 5.
    groupInfoGrid->setRows(k + 2);
    groupInfoGrid->setFixedRows(1);
    const char* const titles[] = {"Group", "n", "Mean ", "St. Dev.", "95% Conf. Int."};
    for (int c = 0; c < 5; ++c)
        groupInfoGrid->setTextMatrix(0, c, QString::fromLatin1(titles[c]));
    QString longest;
    for (int i = 1; i <= k; ++i) {
        const auto j = size_t(i - 1);
        // A group past the end of the names falls back to its number, as do all groups when labels
        // are off.
        const bool named = g.useLabels && j < size_t(g.names.size());
        groupInfoGrid->setTextMatrix(i, 0, named ? QStringLiteral("  ") + g.names[qsizetype(j)] : Str(i));
        groupInfoGrid->setTextMatrix(i, 1, QString::number(s.sizes[j]));
        groupInfoGrid->setTextMatrix(i, 2, FormatShortNumber(s.means[j], 2, false));
        groupInfoGrid->setTextMatrix(i, 3, FormatShortNumber(s.sds[j], 2, false));
        const Interval& ci = s.limits95[j];
        // Both limits share one number of decimals, chosen from the width before rounding.
        const int d = intervalDecimals(ci.upper - ci.lower);
        const QString text = FormatShortNumber(ci.lower, d, false) + QStringLiteral(" to ") + FormatShortNumber(ci.upper, d, false);
        groupInfoGrid->setTextMatrix(i, 4, text);
        // Compares numbers of characters, not pixels, and keeps the first of equally long texts.
        if (text.size() > longest.size())
            longest = text;
    }
    const QString harmonic = FormatShortNumber(s.harmonicMeanN, 2, false);
    groupInfoGrid->setTextMatrix(k + 1, 0, QStringLiteral("Harmonic mean n"));
    groupInfoGrid->setTextMatrix(k + 1, 1, harmonic);
    const QFontMetrics metrics(groupInfoGrid->font());
    const double twips = groupInfoGrid->twipsPerPixelX();
    // With a "W" 12 pixels wide and 15 twips to the pixel, the unit is 63 twips and column 0 gets
    // 42 * 63 = 2646.
    const double unit = 0.35 * metrics.horizontalAdvance(QLatin1Char('W')) * twips;
    for (int c = 0; c < 5; ++c)
        groupInfoWidths_[size_t(c)] = std::lround(kGroupInfoUnits[c] * unit);
    // The next two lines replace what the loop gave columns 4 and 1 by widths measured from their
    // texts; the added zeros are margin. The harmonic mean sets the width of the "n" column
    // because it carries two decimals where the sizes are whole numbers.
    groupInfoWidths_[4] = std::lround(metrics.horizontalAdvance(longest + QStringLiteral("000000")) * twips);
    groupInfoWidths_[1] = std::lround(metrics.horizontalAdvance(harmonic + QStringLiteral("0000")) * twips);
    for (int c = 1; c <= 3; ++c)
        groupInfoGrid->setColAlignment(c, FlexAlign::RightCenter);
    groupInfoGrid->setColAlignment(4, FlexAlign::CenterCenter);
}

// The grid takes the width of its columns, shrunk together where they are
// wider than the grid's designed room, and the height of its rows, cut to
// 98 hundredths of the room above the New Problem button (and then
// scrolling); it is centred in the window.
void DarrowinResultsWindow::placeGroupInfo()
{
    const double twips = groupInfoGrid->twipsPerPixelX();
    // Every row is counted at the height of row 0, with 15 hundredths added: 6 rows of 17 pixels
    // make 102, raised to 117.
    int height = int(std::lround(1.15 * groupInfoGrid->Rows() * groupInfoGrid->rowHeight(0)));
    const bool scrolls = groupInfoGrid->y() + height > RestartButton->y();
    // With the grid at 180 and the button at 350 the room is 170 pixels, and the height is cut to
    // 166. The lower bound of 1 holds even if the grid starts below the button.
    if (scrolls)
        height = std::max(1, int(0.98 * (RestartButton->y() - groupInfoGrid->y())));
    // Pixels of the grid's width that the columns may not use; a scrolling grid keeps 16 more for
    // its scroll bar.
    const int spare = 10 + (scrolls ? 16 : 0);
    double total = 0;
    for (long twipsWide : groupInfoWidths_)
        total += double(twipsWide);
    // The layout has just given the grid its designed room.
    const double room = (groupInfoGrid->width() - spare) * twips;
    // Columns are shrunk but not widened: a total of 8000 twips in a room of 6000 gives a share of
    // 0.75, and a total of 5000 gives 1. A negative room counts as 0, and a total of 0 does not
    // reach the division.
    const double share = total > room && total > 0 ? std::max(0.0, room) / total : 1.0;
    int width = spare;
    for (int c = 0; c < 5; ++c) {
        const int columnTwips = int(std::lround(double(groupInfoWidths_[size_t(c)]) * share));
        groupInfoGrid->setColWidth(c, columnTwips);
        // The width is summed from columns already rounded to pixels, so the rounding of five
        // columns cannot leave the grid narrower than its contents.
        width += int(std::lround(columnTwips / twips));
    }
    // This changes the width that the room above is measured from, so a later call should follow a
    // fresh layout pass, as it does through placeOwnControls.
    groupInfoGrid->setGeometry((centralWidget()->width() - width) / 2, groupInfoGrid->y(), width, height);
}

void DarrowinResultsWindow::placeOwnControls()
{
    // Before the first click the stored widths are all zero, and the hidden grid keeps the place
    // the layout gave it.
    if (groupInfoShown_)
        placeGroupInfo();
}

void DarrowinResultsWindow::onReturnClicked()
{
    // Raised before the unload, so that it is already true while the window closes.
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    // program_ is a member read after the unload, here and in onTukeyClicked, so the window object
    // must still exist when unload returns.
    program_.navigator.showDataEntry();
}

void DarrowinResultsWindow::onTukeyClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showTukey();
}

void DarrowinResultsWindow::onRestartClicked()
{
    // When this returns false nothing more happens and the start window is not shown.
    if (leaveForNewProblem())
        program_.showStartWindow();
}

const QWidget* DarrowinResultsWindow::buttonRow() const
{
    // One button stands for the whole row: the graph, info and Tukey buttons and the omega squared
    // panel share the same top.
    return GraphButton;
}

AnovaTableView DarrowinResultsWindow::tableView() const
{
    // isHidden stays false while just the parent window is hidden, so the heading is not lost
    // then, as it would be with a test of isVisible.
    const QString heading = headingLabel->isHidden() ? kNoHeadingCaption : headingLabel->text();
    return gridTableView(heading, QString(), int(CurrentScores(program_.problem).size()));
}

void RunAnalysisFromGrid(DarrowinProgram& program)
{
    const GroupScores groups = ScoresOfGroups(CurrentScores(program.problem), program.designedGroups().sizes);
    // all_of is true for an empty list, so the number of groups needs its own test. A group with a
    // single score has no standard deviation, as its n - 1 is 0.
    const bool enough = groups.size() >= 2
        && std::all_of(groups.begin(), groups.end(), [](const auto& x) { return x.size() >= 2; });
    DataGridWindow* grid = program.dataEntry.dataGridWindow();
    if (!enough) {
        prompter().MsgBox(QStringLiteral("Each group needs at least two scores for the analysis."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation, QStringLiteral("Too Few Scores!"));
    } else {
        // Built in a local and moved into the program only on success, so an abandoned analysis
        // leaves the earlier results untouched.
        OneWayResults results;
        results.stats = ComputeGroupStatistics(groups);
        OneWayOptions options;
        // The constant is asked for after the group sizes have passed, and only when the test is
        // on; otherwise the options keep their default.
        options.testGrandMean = testsGrandMean(program);
        if (options.testGrandMean)
            options.testConstant = askTestConstant();
        results.anova = ComputeOneWayAnova(results.stats, options);
        if (!results.anova.abandoned) {
            program.results = std::move(results);
            // The window reads program.results as it is constructed, so the move above must come
            // first. The return then keeps the grid from being raised over the new window.
            ShowNewTableWindow<DarrowinResultsWindow>(program.shell, program);
            return;
        }
    }
    // Reached after the message and after an abandoned analysis; without a grid window there is
    // nothing to bring back.
    if (grid) {
        grid->show();
        grid->raise();
    }
}

}  // namespace darrowin
