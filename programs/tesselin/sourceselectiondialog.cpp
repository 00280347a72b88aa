/*
 * Lets the user pick the factors or interactions that a transformation should reduce, and stores
 * the choice in the engine state. ReducibleSources builds the items, loadWindow lists them below
 * an "All" row, and onOkClicked turns the chosen rows into parallel lists of texts, codes and
 * factor masks. Those lists keep a placeholder at index 0, so real entries count from 1. In the
 * interaction variant storePairs then derives the plots' pair list from them, so it has to run
 * after storeChoice. The monanova_ flag, read once on loading, selects the variant throughout.
 */
#include "programs/tesselin/sourceselectiondialog.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/problem/factornames.h"
#include "common/plot/modalwindow.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "platform/prompter.h"
#include "programs/tesselin/designwindow.h"
#include "programs/tesselin/nestingdialog.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QListWidget>

#include <bit>
#include <functional>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// The list ends at 240 + 5175 = 5415, left of the buttons at 5760, and the buttons end at 6735,
// inside the load width of 7400. Keep these margins when changing a number.
constexpr ControlPlace kSourcselPlaces[] = {
    // name            left   top  width  height
    {"choiceList",           240,  150,  5175,  3390},
    {"OKButton",       5760, 1320,   975,   375},
    {"CancelButton",   5760, 2040,   975,   375},
};

constexpr double kLoadWidth = 7400;
constexpr double kSourcselLoadHeight = 4464;

// Factor numbers start at 1, so factor 3 gives 1u << 2 = 4. A factor of 0 would shift by -1, which
// is undefined.
unsigned bit(int factor)
{
    return 1u << (factor - 1);
}

void refuse(const QString& text, const QString& title)
{
    prompter().MsgBox(text, OKOnly | Critical, title);
}

}  // namespace

// Drops the subjects and replicates factors first, then lists either the remaining factors or
// their combinations. If factors 1, 2 and 3 remain, the combinations come out as 1x2, 1x3, 2x3 and
// 1x2x3; with fewer than two remaining the result is empty.
QList<ReducibleSource> ReducibleSources(const EngineState& engine, bool factorsOnly)
{
    const Design& d = engine.design;
    const AnalysisSpec& a = engine.analysis;
    std::vector<int> factors;
    for (int f = 1; f <= d.NumFactors; ++f)
        if (f != a.SubjectsFactor && f != a.ReplicatesFactor)
            factors.push_back(f);

    QList<ReducibleSource> items;
    if (factorsOnly) {
        for (int f : factors)
            items.push_back({ListedFactorName(d, f), bit(f), 0});
        return items;
    }
    // Every combination of `order` factors in lexicographic order.
    std::vector<int> chosen;
    // Each call appends a factor to the shared vector, recurses from the position after it so that
    // no factor repeats, and removes it again before trying the next. The std::function type is
    // what lets the lambda call itself by name.
    std::function<void(size_t, int)> extend = [&](size_t next, int order) {
        if (int(chosen.size()) == order) {
            ReducibleSource source{QString(), 0, 1};
            for (int f : chosen) {
                source.text += (source.text.isEmpty() ? QString() : QStringLiteral(" x ")) + ListedFactorName(d, f);
                source.factors |= bit(f);
                // The product starts from the df of 1 set above: factors with 3 and 4 levels give
                // 1 * 2 * 3 = 6.
                source.df *= d.FactorLevels[size_t(f)] - 1;
            }
            items.push_back(source);
            return;
        }
        for (size_t i = next; i < factors.size(); ++i) {
            chosen.push_back(factors[i]);
            extend(i + 1, order);
            chosen.pop_back();
        }
    };
    for (int order = 2; order <= int(factors.size()); ++order)
        extend(0, order);
    return items;
}

SourceSelectionDialog::SourceSelectionDialog(TesselinProgram& program, EngineState& engine)
    : SelectionDialog(program.shell, {.objectName = "SourceSelectionDialog",
                                      .caption = QStringLiteral("Select Source(s) to be Reduced"),
                                      .places = kSourcselPlaces,
                                      .widthTwips = kLoadWidth,
                                      .loadHeightTwips = kSourcselLoadHeight,
                                      .helpMenu = false,
                                      .modal = true}),
      program_(program),
      engine_(engine)
{
    loadWindow();
}

void SourceSelectionDialog::loadWindow()
{
    loadLayout();

    // Starts out true; onCancelClicked is what turns it to false.
    program_.analysisWindows.SourceSelectionAccepted = true;
    monanova_ = engine_.transform.MonanovaActive;
    if (monanova_) {
        setWindowTitle(QStringLiteral("Select the factors whose interactions should be reduced"));
        resize(int(width() * 1.1), height());
    }
    // This must stay the first row: storeChoice treats row 0 as "All" and maps row n to items_[n -
    // 1].
    choiceList->addItem(monanova_ ? QStringLiteral("All substantive factors") : QStringLiteral("All interactions"));
    items_ = ReducibleSources(engine_, monanova_);
    for (const ReducibleSource& item : items_)
        choiceList->addItem(item.text);
    SetUpSelectionList(choiceList);
}

void SourceSelectionDialog::exec()
{
    ShowModally(this);
}

void SourceSelectionDialog::onOkClicked()
{
    TransformationState& t = engine_.transform;
    // Index 0 is filled here and never describes a choice, which lets storeChoice append and
    // storePairs read from index 1.
    t.SourcesToReduce = QStringList{QString()};
    t.SourcesToReduceCodes = {0};
    t.SourcesToReduceFactors = {0};
    const std::optional<QList<int>> chosen = ChosenRows(
        choiceList, monanova_ ? QStringLiteral("Select factors") : QStringLiteral("Select pairs of factors"),
        monanova_ ? QStringLiteral("You have selected both 'All substantive factors' and one or more specific "
                                   "factors, which is a contradiction.  Please click the unwanted choice(s) "
                                   "to de-select.")
                  : QStringLiteral("You have selected both 'All interactions' and one or more specific sources, "
                                   "which is a contradiction.  Please click the unwanted choice(s) to "
                                   "de-select."));
    // Without a usable selection the dialog stays open for another try.
    if (!chosen)
        return;
    t.SourcesToReduceDf = 0;
    // The monotone variant never reaches storePairs, so the zero set here is its final value.
    shell_.results.NumSelectedItems = 0;
    storeChoice(*chosen);
    if (!monanova_) {
        storePairs();
    } else if (t.SourcesToReduceCount < 2) {
        // The count comes from storeChoice, so this test has to follow it. Returning without leave
        // keeps the dialog open, and the next OK resets the lists.
        refuse(QStringLiteral("You have selected only one factor.  You must select at least two "
                              "factors, so that the program can try to reduce the interaction "
                              "between them."),
               QStringLiteral("Selection Error!"));
        return;
    }
    leave(true);
}

// Stores the chosen items: "All" alone, or specific items.
void SourceSelectionDialog::storeChoice(const QList<int>& chosen)
{
    TransformationState& t = engine_.transform;
    const int s = engine_.analysis.NumSubstantiveFactors;
    const auto store = [&](int item) {
        const ReducibleSource& source = items_[item - 1];
        t.SourcesToReduce << source.text;
        // Codes are offset by the number of substantive factors: with 3 of them, the first item
        // gets code 4.
        t.SourcesToReduceCodes.push_back(item + s);
        t.SourcesToReduceFactors.push_back(source.factors);
        t.SourcesToReduceDf += source.df;
    };
    if (!chosen.contains(0)) {
        for (int item : chosen)
            store(item);
        t.SourcesToReduceCount = int(chosen.size());
        return;
    }
    // "All" becomes a single entry with code 0 whose mask joins every factor; factors 1, 2 and 3
    // give 1 | 2 | 4 = 7. The count is nevertheless the number of factors, so it must not be used
    // to index the lists in this case.
    if (monanova_) {
        unsigned all = 0;
        for (const ReducibleSource& source : items_)
            all |= source.factors;
        t.SourcesToReduce << QStringLiteral("All");
        t.SourcesToReduceCodes.push_back(0);
        t.SourcesToReduceFactors.push_back(all);
        t.SourcesToReduceCount = s;
        return;
    }
    // Here "All" is expanded, so the lists look just as if every row had been chosen one by one.
    for (int item = 1; item <= int(items_.size()); ++item)
        store(item);
    t.SourcesToReduceCount = int(items_.size());
}

// The two-way sources among those chosen, as the pair list of the plots.
void SourceSelectionDialog::storePairs()
{
    TesselinWindows& w = program_.analysisWindows;
    const TransformationState& t = engine_.transform;
    w.SelectedItems = QStringList{QString()};
    w.PairFirstFactors = {0};
    w.PairSecondFactors = {0};
    int pairs = 0;
    for (int c = 1; c <= t.SourcesToReduceCount; ++c) {
        const unsigned factors = t.SourcesToReduceFactors[size_t(c)];
        // Two set bits mean a two-way interaction; higher orders remain sources to reduce but get
        // no pair.
        if (std::popcount(factors) != 2)
            continue;
        ++pairs;
        w.SelectedItems << t.SourcesToReduce[c];
        // The lowest set bit gives the first factor and the highest the second, so first is always
        // the smaller. Mask 5 (binary 101) gives 0 + 1 = 1 and 32 - 29 = 3.
        w.PairFirstFactors.push_back(std::countr_zero(factors) + 1);
        w.PairSecondFactors.push_back(32 - std::countl_zero(factors));
    }
    shell_.results.NumSelectedItems = pairs;
}

void SourceSelectionDialog::onCancelClicked()
{
    program_.analysisWindows.SourceSelectionAccepted = false;
    engine_.transform.SourcesToReduceCount = 0;
    leave(false);
}

}  // namespace tesselin
