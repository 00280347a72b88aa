/*
 * Asks which pairs of factors to use and records the answer in the state shared with the plots and
 * the results windows. The constructor builds the controls, ties the close box and Escape to
 * Cancel, and fills the list from ListedPairs; exec then blocks until the window has closed. Row 0
 * is "All pairs" and the rows after it follow pairs_, a fixed offset of one that OKButton_Click
 * relies on. The default rules for which pairs are listed are defined here as well.
 */
#include "common/plot/pairssel.h"

#include "common/plot/grafstyl.h"
#include "common/plot/modalwindow.h"
#include "common/plot/twowayplots.h"
#include "common/problem/analysis.h"
#include "common/results/analysiswindows.h"
#include "common/shell/formevents.h"
#include "common/shell/selectiondialog.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"

#include <QListWidget>
#include <QPushButton>

namespace {


// The names have to match those given to Named in createControls.
constexpr ControlPlace kPlaces[] = {
    // name            left   top  width  height
    {"List1",           360,  120,  5175,  3390},
    {"OKButton",       5580, 1320,   972,   375},
    {"CancelButton",   5580, 2040,   972,   375},
};

constexpr double kLoadWidth = 6720;
constexpr double kLoadHeight = 4464;
// A list of more pairs than this shows them in two columns.
constexpr int kOneColumnPairs = 14;

QString listedName(const Design& d, int factor)
{
    // The first factor's entry decides for all of them: if it is empty, the names come from
    // FactorNames even for a factor that has a full name.
    return d.FullFactorNames[1].isEmpty() ? d.FactorNames[size_t(factor)] : d.FullFactorNames[size_t(factor)];
}

}  // namespace

std::vector<std::pair<int, int>> SubstantivePairs(const TwoWayPlots& plots)
{
    const PlotContext context = plots.windows.analysis.plotContext();
    const int factors = plots.windows.problem.design.NumFactors;
    // A factor number in the context that lies outside 1 to NumFactors matches no factor and so
    // excludes none.
    const auto substantive = [&](int f) { return f != context.subjectsFactor && f != context.replicatesFactor; };
    std::vector<std::pair<int, int>> pairs;
    // The inner loop starts above i, so a pair is entered once, lower number first: (1,3) but not
    // (3,1).
    for (int i = 1; i < factors; ++i)
        for (int k = i + 1; k <= factors; ++k)
            if (substantive(i) && substantive(k))
                pairs.emplace_back(i, k);
    return pairs;
}

std::vector<std::pair<int, int>> ListedPairs(const TwoWayPlots& plots)
{
    return plots.pairRules.listed(plots);
}

FactorPairs PairRules::listed(const TwoWayPlots& plots) const
{
    return SubstantivePairs(plots);
}

FactorPairs PairRules::all(const TwoWayPlots& plots, bool) const
{
    return listed(plots);
}

std::optional<FactorPairs> PairRules::withoutSelection(const TwoWayPlots&) const
{
    return std::nullopt;
}

const PairRules& StandardPairRules()
{
    // Built on the first call and kept to the end of the program, so a reference to it stays
    // valid.
    static const PairRules rules;
    return rules;
}

PairsSel::PairsSel(TwoWayPlots& plots)
    : ProgramWindow(plots.windows.shell),
      plots_(plots),
      shell_(plots.windows.shell),
      layout_(plots.windows.shell.layout, this, MakeInnerArea(this))
{
    setObjectName(QStringLiteral("PairsSel"));
    setWindowTitle(QStringLiteral("Select pairs of factors"));
    SetSelectionDialogLook(this);
    setWindowModality(Qt::ApplicationModal);
    // The controls have to exist before connectEvents and Form_Load, which use their pointers.
    createControls();
    watchFormEvents(CloseBox::RunsCancel, [this] { CancelButton_Click(); });
    cancelOnEscape([this] { CancelButton_Click(); });
    connectEvents();
    markLoaded();
    Form_Load();
}

void PairsSel::createControls()
{
    QWidget* area = centralWidget();
    List1 = Named(new QListWidget(area), "List1");
    // In this mode a click switches a row on or off and leaves the other rows as they are.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    OKButton = Named(new QPushButton(QStringLiteral("&OK"), area), "OKButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
}

void PairsSel::connectEvents()
{
    connect(OKButton, &QPushButton::clicked, this, &PairsSel::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &PairsSel::CancelButton_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &PairsSel::List1_DblClick);
}

void PairsSel::Form_Load()
{
    layout_.load(shell_.windowDesign(kLoadWidth, kLoadHeight, true), kPlaces);
    // Set here and cleared by Cancel alone; OK leaves it as it is.
    plots_.SelectionAccepted = true;
    const Design& d = plots_.windows.problem.design;
    List1->addItem(QStringLiteral("All pairs"));
    pairs_ = ListedPairs(plots_);
    for (auto [i, k] : pairs_)
        List1->addItem(listedName(d, i) + QStringLiteral(" x ") + listedName(d, k));
    // The test counts pairs, not rows: 14 pairs make 15 rows with "All pairs" and still stay in
    // one column.
    if (int(pairs_.size()) > kOneColumnPairs) {
        List1->setFlow(QListView::TopToBottom);
        List1->setWrapping(true);
        List1->setResizeMode(QListView::Adjust);
    }
}

void PairsSel::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void PairsSel::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event before the controls are placed anew.
    ProgramWindow::resizeEvent(event);
    Form_Resize();
}

void PairsSel::exec()
{
    ShowModally(this);
}

void PairsSel::OKButton_Click()
{
    AnalysisWindows& w = plots_.windows;
    // Old results are dropped before the rows are checked, so an OK that is turned down leaves
    // them empty while the dialog stays open.
    w.SelectedItems = QStringList{QString()};
    shell_.results.NumSelectedItems = 0;
    plots_.ChosenPairs.clear();
    const std::optional<QList<int>> rows = ChosenRows(
        List1, QStringLiteral("Select pairs of factors"),
        QStringLiteral("You have selected both 'All Pairs' and one or more specific pairs, which is a "
                       "contradiction.  Please click the unwanted choice(s) to de-select."));
    if (!rows)
        return;
    const QList<int>& chosen = *rows;
    // With "All pairs" the item list holds the single word "All" and the count stays 0; the pairs
    // themselves are found in ChosenPairs.
    if (chosen.contains(0)) {
        w.SelectedItems << QStringLiteral("All");
        plots_.ChosenPairs = plots_.pairRules.all(plots_, plots_.ShowingPlots);
    } else {
        for (int row : chosen) {
            w.SelectedItems << List1->item(row)->text();
            // Row 1 is the first pair, pairs_[0].
            plots_.ChosenPairs.push_back(pairs_[size_t(row - 1)]);
        }
        shell_.results.NumSelectedItems = int(chosen.size());
    }
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    // A count of 0 (all pairs) or of 2 and more asks for the graph style; a single pair goes
    // without.
    if (plots_.ShowingPlots && shell_.results.NumSelectedItems != 1)
        (new Grafstyl(plots_))->exec();  // unloads itself when it closes
}

void PairsSel::List1_DblClick()
{
    // A double click counts as OK for the whole selection, not just for the row under the pointer.
    OKButton_Click();
}

void PairsSel::CancelButton_Click()
{
    // ChosenPairs is not touched here, so this flag is what tells a cancelled choice from an
    // accepted one.
    plots_.SelectionAccepted = false;
    shell_.windows.unload(this);
}
