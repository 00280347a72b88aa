// The data grid's columns for the groups of a one-way design: the group's
// name (or "Group") on its first row, the group's number, "Score" and the
// score's number within its group, then the scores.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/dataentry/gridorder.h"
#include "common/problem/problem.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Group names longer than this are cut for the grid and every later output.
constexpr int kLongestGroupName = 12;

// The name column's width in "W"s for names of at most `longest`
// characters.
double nameColumnWidth(const GroupColumnWidths& widths, int longest)
{
    if (longest <= 1)
        return widths.shortName;
    if (longest <= 6)
        return longest * widths.perCharacter;
    return longest * widths.perCharacterLong;
}

// The digits of `count`, plus one: Int(log10(count) + 2).
int digitsPlusOne(int count)
{
    return int(Int(std::log(count) / std::log(10.0) + 2));
}

}  // namespace

void DataGridWindow::buildGroupGrid()
{
    const int n = design_.NumScores;
    const int k = design_.FactorLevels[1];
    const bool labels = design_.UseLevelLabels;
    const double w = textWidthTwips(QStringLiteral("W"));
    QStringList& names = design_.LevelLabels[1];
    int longest = 1;
    for (int j = 1; labels && j <= k; ++j) {
        names[j] = names.value(j).left(kLongestGroupName);
        longest = std::max(longest, int(names[j].size()));
    }
    const std::vector<int> starts = GroupStartRows(design_);
    const int largest = *std::max_element(design_.ScoresPerGroup.begin(),
                                          design_.ScoresPerGroup.end());
    scoresGrid->setUpdatesEnabled(false);
    scoresGrid->setCols(5);
    scoresGrid->setRows(n);
    scoresGrid->setFixedCols(4);
    const DataEntryOptions& options = dataEntry_.options;
    const GroupColumnWidths& widths = options.groupColumns;
    const double groupNumber = widths.groupNumberPerDigit > 0 ? digitsPlusOne(k) * widths.groupNumberPerDigit
                                                              : widths.groupNumber;
    const QString unit = options.groupWord;
    const QString member = options.memberWord;
    // Each fixed column as designed, widened where its texts would not show
    // whole in the grid's font.
    double nameNeed = cellWidthTwips(unit);
    if (labels) {
        nameNeed = 0;
        for (int j = 1; j <= k; ++j)
            nameNeed = std::max(nameNeed, cellWidthTwips(names.value(j)));
    }
    const double numberNeed = labels ? 0 : cellWidthTwips(QLatin1Char(' ') + QString::number(k));
    scoresGrid->setColWidth(0, fixedColumnWidth((labels ? nameColumnWidth(widths, longest) : widths.unitWord) * w,
                                                nameNeed, 1.0));
    scoresGrid->setColWidth(1, fixedColumnWidth((labels ? widths.groupNumberWithNames : groupNumber) * w,
                                                numberNeed, 1.0));
    scoresGrid->setColWidth(2, fixedColumnWidth(widths.memberWord * w, cellWidthTwips(member), 1.0));
    scoresGrid->setColWidth(3, fixedColumnWidth(digitsPlusOne(largest) * widths.memberNumberPerDigit * w,
                                                cellWidthTwips(QLatin1Char(' ') + QString::number(largest)), 1.0));
    scoresGrid->setColWidth(4, int(std::lround(widths.scores * w)));
    const auto group = [this](int row) { return RowLevel(design_, GridRows::Groups, 1, row); };
    scoresGrid->setColumnTexts(0, [this, starts, group, labels, unit](int row) {
        const int j = group(row);
        if (row != starts[size_t(j - 1)])
            return QString();
        return labels ? design_.LevelLabels[1].value(j) : unit;
    });
    scoresGrid->setColumnTexts(1, [group, labels](int row) {
        return labels ? QString() : QLatin1Char(' ') + QString::number(group(row));
    });
    scoresGrid->setColumnTexts(2, [member](int) { return member; });
    scoresGrid->setColumnTexts(3, [starts, group](int row) {
        return QLatin1Char(' ') + QString::number(row - starts[size_t(group(row) - 1)] + 1);
    });
    scoresGrid->setColAlignment(4, FlexAlign::LeftCenter);
    scoresGrid->setUpdatesEnabled(true);
}
