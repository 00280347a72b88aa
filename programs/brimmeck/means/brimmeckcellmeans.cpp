/*
 * Supplies what the cell means window shows for the current analysis mode: its title, labels,
 * marginals, panels and the way back to data entry. The free functions turn sizes and scores
 * grouped by cell into cell means, cell counts or weighted marginals, and the class methods read
 * the program's choices on each call to pick among them. Group size mode fixes which factor runs
 * across and which runs down, and the marginals depend on that order. The simple effects flag
 * changes titles and offers the simple table; returning to the entry window clears it.
 */
#include "programs/brimmeck/means/brimmeckcellmeans.h"

#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/engine/pairmeans.h"
#include "programs/brimmeck/means/simpletable.h"
#include "programs/brimmeck/means/thirdfactordialog.h"

namespace brimmeck {

namespace {

// Designed positions in twips.
constexpr ControlPlace kBrimmeckcellmeansPlaces[] = {
    // name             left   top  width  height
    {"Means",           1320,  720,  5772,  4068},
    {"columnFactorLabel",          1320,  120,  5415,   375},
    {"rowFactorLabel",             0, 1800,  1215,   375},
    {"headingLabel",           120,  225,  2295,   255},
    {"Nextpair",        7320, 1920,  1212,   465},
    {"SimpleButton",     240, 4920,  2415,   465},
    {"PanelsButton",    3000, 4920,  3375,   465},
    {"CancelButton",    6720, 4920,  1815,   465},
};

}  // namespace

CellArray UnequalMeansCells(const Design& design, int designated, bool cellSizes, const std::vector<int>& sizes,
                            const std::vector<double>& scores)
{
    std::vector<int> levels;
    // Factor numbers start at 1 and index FactorLevels directly. Leaving out the designated factor
    // while keeping the order of the others makes the cell index match the order in which the
    // scores are grouped.
    for (int f = 1; f <= design.NumFactors; ++f)
        if (f != designated)
            levels.push_back(design.FactorLevels[size_t(f)]);
    CellArray cells(levels);
    size_t next = 0;
    for (size_t c = 0; c < cells.size() && c < sizes.size(); ++c) {
        const int n = sizes[c];
        double sum = 0;
        // The scores are read even when only the sizes are wanted, and `next` carries over from
        // cell to cell. Sizes 2 and 3 with scores 4 6 1 2 3 give means 5 and 2, or the counts 2
        // and 3 in the test for attrition. An empty cell takes no scores and shows 0.
        for (int s = 0; s < n && next < scores.size(); ++s)
            sum += scores[next++];
        cells[c] = cellSizes ? double(n) : (n > 0 ? sum / n : 0.0);
    }
    return cells;
}

CellArray GroupSizeMeans(const std::vector<int>& groupSizes, int crossedLevels, const std::vector<double>& scores)
{
    // The crossed level comes first and the group second, both counted from 1 in at(). The loops
    // below run the other way round, group outermost, because that is how the scores are stored.
    CellArray means({crossedLevels, int(groupSizes.size())});
    size_t next = 0;
    for (int g = 1; g <= int(groupSizes.size()); ++g) {
        const int n = groupSizes[size_t(g - 1)];
        for (int c = 1; c <= crossedLevels; ++c) {
            double sum = 0;
            for (int s = 0; s < n && next < scores.size(); ++s)
                sum += scores[next++];
            means.at({c, g}) = n > 0 ? sum / n : 0.0;
        }
    }
    return means;
}

// Works from the cell means instead of reading the scores again. The rows of the result are the
// groups, its columns the crossed levels.
CellMarginals GroupSizeMarginals(const std::vector<int>& groupSizes, int crossedLevels,
                                 const std::vector<double>& scores)
{
    const CellArray means = GroupSizeMeans(groupSizes, crossedLevels, scores);
    CellMarginals marginals;
    double subjects = 0;
    std::vector<double> crossedTotals(size_t(crossedLevels), 0.0);
    for (int g = 1; g <= int(groupSizes.size()); ++g) {
        const double n = groupSizes[size_t(g - 1)];
        double groupTotal = 0;
        for (int c = 1; c <= crossedLevels; ++c) {
            groupTotal += means.at({c, g});
            // Multiplying by the group size turns the mean back into a total. Groups of 1 and 3
            // subjects with means 10 and 20 at a level give (10 + 60) / 4 = 17.5, where a plain
            // average would give 15.
            crossedTotals[size_t(c - 1)] += n * means.at({c, g});
        }
        // A plain average over the levels is enough here: a group has the same subjects at each
        // level, so this equals the mean of all its scores.
        marginals.rows.push_back(groupTotal / crossedLevels);
        subjects += n;
    }
    for (double total : crossedTotals)
        marginals.columns.push_back(subjects > 0 ? total / subjects : 0.0);
    return marginals;
}

QString BrimmeckCellMeans::caption(const Analysis&) const
{
    const DesignChoices& choices = program_.choices;
    // Simple effects take precedence over the titles of the unequal modes. Otherwise the
    // unweighted prefix is put before the title chosen, as in "Unweighted ** Cell Means".
    if (choices.SimpleEffectsMode)
        return QStringLiteral("Simple Effects");
    QString title = choices.AttritionTestMode ? QStringLiteral("Cell Sizes") : QStringLiteral("Cell Means");
    if (choices.UnweightedMeansMode)
        title.prepend(QStringLiteral("Unweighted ** "));
    return title;
}

// Unequal group sizes: the crossed factor across, the groups down, as the
// pair is given.
std::optional<CellMarginals> BrimmeckCellMeans::marginals(int columns, int) const
{
    if (!program_.choices.groupSizeMode())
        return std::nullopt;
    const UnequalData& data = program_.unequal;
    // `columns` is taken to be the crossed factor, and CellSizes holds the group sizes in this
    // mode. With the pair swapped, the number of groups would be used as the number of levels and
    // the scores cut in the wrong places, which is why keepsPairOrder answers true here.
    return GroupSizeMarginals(data.CellSizes, program_.problem.design.FactorLevels[size_t(columns)],
                              UnequalScoresInForce(data));
}

bool BrimmeckCellMeans::keepsPairOrder() const
{
    return program_.choices.groupSizeMode();
}

QString BrimmeckCellMeans::levelNumber(int level) const
{
    return QLatin1Char(' ') + QString::number(level);
}

// The full name of `factor` when the full name of `decidingFactor` has one
// to six characters; otherwise the short name.
QString BrimmeckCellMeans::labelName(const Design& d, int factor, int decidingFactor) const
{
    const qsizetype length = d.FullFactorNames[size_t(decidingFactor)].size();
    // The length tested is the deciding factor's, not this factor's own, so a long name can appear
    // in full beside a short deciding one. An empty full name falls back to the short name.
    const bool full = length >= 1 && length <= 6 && !d.FullFactorNames[size_t(factor)].isEmpty();
    return full ? d.FullFactorNames[size_t(factor)] : d.FactorNames[size_t(factor)];
}

std::span<const ControlPlace> BrimmeckCellMeans::places() const
{
    return kBrimmeckcellmeansPlaces;
}

// Panels need a third factor outside the nesting; the unequal modes show
// the cells without their designated factor, which is not a panel factor.
bool BrimmeckCellMeans::offersPanels() const
{
    const DesignChoices& choices = program_.choices;
    if (choices.groupSizeMode() || choices.SimpleEffectsMode)
        return false;
    int factors = program_.problem.design.NumFactors - choices.NumNestedFactors;
    // A designated factor that is nested has already gone with the nested ones and must not be
    // taken off twice. Four factors with only the designated one nested leave 3 and offer panels;
    // three factors without nesting in an unequal mode leave 2 and do not.
    if (choices.unequalCellSizes() && !choices.IsNestedFactor[size_t(choices.DesignatedFactor)])
        --factors;
    return factors > 2;
}

// The unequal cell size modes set the designated factor aside: with three
// factors left the third is taken without asking, as in a three-factor
// design.
std::optional<int> BrimmeckCellMeans::choosePanelFactor(int columns, int rows)
{
    const DesignChoices& choices = program_.choices;
    const Design& design = program_.problem.design;
    const int d = choices.DesignatedFactor;
    // A copy, so that shutting out the designated factor does not mark it as nested in the
    // program's choices.
    std::array<bool, kFactorSlots> excluded = choices.IsNestedFactor;
    if (choices.unequalCellSizes() && d != kNoFactor) {
        excluded[size_t(d)] = true;
        // At most three factors remain, so at most one is outside the pair. With four factors, 4
        // designated and the pair 1 and 3, the loop returns 2; with three factors nothing is left
        // and the result is empty.
        if (design.NumFactors - 1 <= 3) {
            for (int f = 1; f <= design.NumFactors; ++f)
                if (f != columns && f != rows && f != d)
                    return f;
            return std::nullopt;
        }
    }
    return ChoosePanelFactor(program_.shell, design, excluded, columns, rows);
}

// The means the plot's panels show too, from the program's analysis.
CellArray BrimmeckCellMeans::panelMeans(int columns, int rows, int panelFactor, int level) const
{
    return program_.analysis.panelMeans(columns, rows, panelFactor, level);
}

bool BrimmeckCellMeans::offersSimpleTable() const
{
    return program_.choices.SimpleEffectsMode;
}

CellMeansVariant::SimpleTable BrimmeckCellMeans::showSimpleTable(int columns, int rows, QWidget* window)
{
    bool notAppropriate = false;
    // The pair goes over as columns first, rows second, the order RunPairSimpleEffects relies on
    // to tell the crossed factor from the groups.
    if (ShowSimpleTable(program_, {columns, rows}, window, &notAppropriate))
        return SimpleTable::Shown;
    return notAppropriate ? SimpleTable::NotAppropriate : SimpleTable::Kept;
}

QString BrimmeckCellMeans::endOfSetTitle() const
{
    return program_.choices.SimpleEffectsMode ? QStringLiteral("Simple Effects") : QStringLiteral("Cell Means");
}

QString BrimmeckCellMeans::endOfSetText() const
{
    return program_.choices.SimpleEffectsMode ? QStringLiteral("The requested set of simple effects has been shown.")
                                              : QStringLiteral("The requested set of cell means has been shown.");
}

void BrimmeckCellMeans::returnToGrid(ResultsNavigator&)
{
    DesignChoices& choices = program_.choices;
    choices.MeansWindowVisited = true;
    // Cleared before leaving, or the titles and the simple table offer, which read this flag,
    // would still be those of simple effects the next time means are shown.
    choices.SimpleEffectsMode = false;
    if (choices.unequalCellSizes())
        program_.navigator.showCellSizeEntry();
    else
        program_.navigator.showDataEntry();
}

}  // namespace brimmeck
