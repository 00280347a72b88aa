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
    scoresGrid->setColWidth(0, int(std::lround((labels ? nameColumnWidth(widths, longest) : widths.unitWord) * w)));
    scoresGrid->setColWidth(1, int(std::lround((labels ? widths.groupNumberWithNames : groupNumber) * w)));
    scoresGrid->setColWidth(2, int(std::lround(widths.memberWord * w)));
    scoresGrid->setColWidth(3, int(std::lround(digitsPlusOne(largest) * widths.memberNumberPerDigit * w)));
    scoresGrid->setColWidth(4, int(std::lround(widths.scores * w)));
    const auto group = [this](int row) { return RowLevel(design_, GridRows::Groups, 1, row); };
    const QString unit = options.groupWord;
    const QString member = options.memberWord;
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
