// The grids of the Unequal Cell Sizes window: the size grid (one row per
// cell, or per group), the score grid (one row per score), their column
// widths in units of the width of "W", and the names cut to three letters
// where the grid is too narrow for them. Cut names are what the grid shows;
// the design keeps the names as entered.

#include "common/dataentry/gridorder.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace brimmeck {

namespace {

// The grid's designed width, and the designed room the entry column needs
// beside the fixed columns before the names are cut.
constexpr double kGridDesignWidth = 6852;
constexpr double kEntryRoom = 3000;

}  // namespace

double CellSizeEntry::textWidthTwips(const QString& text) const
{
    return QFontMetricsF(entryGrid->font()).horizontalAdvance(text) * entryGrid->twipsPerPixelX();
}

double CellSizeEntry::CharWidth() const
{
    return textWidthTwips(QStringLiteral("W"));
}

// A fixed column's width: `designed`, widened where `text` would not show
// whole in it with the margins the grid keeps beside a cell's text.
int CellSizeEntry::fitWidth(double designed, const QString& text) const
{
    const int margin = entryGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, entryGrid) + 1;
    const double need = textWidthTwips(text) + 2 * margin * entryGrid->twipsPerPixelX();
    return int(std::lround(std::max(designed, need)));
}

// Room for the digits of `count` and one more digit's width.
double CellSizeEntry::digitWidth(int count) const
{
    return Int(std::log(count + 1.0) / std::log(10.0) + 2) * 0.9 * CharWidth();
}

double CellSizeEntry::levelColumnWidth(int f) const
{
    const QString first = design_.LevelLabels[size_t(f)].value(1);
    if (design_.UseLevelLabels && !IsNumeric(first))
        return double(first.size()) * 1.2 * CharWidth();
    return digitWidth(design_.FactorLevels[size_t(f)]);
}

std::array<QString, kFactorSlots> CellSizeEntry::shownNames() const
{
    return data_.CutFactorNames ? *data_.CutFactorNames : design_.FactorNames;
}

int CellSizeEntry::entryColumn() const
{
    return entryGrid->Cols() - 1;
}

// One row per cell in cell order: the name and level of each factor but the
// designated one, in factor order, then the size column.
void CellSizeEntry::LayoutSizeGrid()
{
    const int k = design_.NumFactors;
    const int d = choices_.DesignatedFactor;
    const int cells = UnequalCellCount(design_, d);
    const double w = CharWidth();
    data_.NumCells = cells;
    entryGrid->setCols(2 * (k - 1) + 1);
    entryGrid->setRows(cells);
    entryGrid->setFixedCols(2 * (k - 1));
    int column = 0;
    int period = 1;
    for (int f = 1; f <= k; ++f) {
        if (f == d)
            continue;
        const QString name = design_.FactorNames[size_t(f)];
        const double t = textWidthTwips(name);
        const double extra = name.size() == 1 ? 0.6 * w : name.size() <= 3 ? 0.5 * w : 0.0;
        entryGrid->setColWidth(column, fitWidth(1.5 * t + extra, name));
        entryGrid->setColumnTexts(column, [name](int) { return name; });
        QStringList levels;
        for (int level = 1; level <= design_.FactorLevels[size_t(f)]; ++level)
            levels << LevelText(design_, f, level);
        entryGrid->setColWidth(column + 1, int(std::lround(levelColumnWidth(f))));
        entryGrid->setColumnTexts(column + 1, [levels, period](int row) {
            return levels[(row / period) % levels.size()];
        });
        period *= design_.FactorLevels[size_t(f)];
        column += 2;
    }
    entryGrid->setColWidth(column, int(std::lround(8 * w)));
    entryGrid->setColAlignment(column, FlexAlign::LeftCenter);
    cutNamesIfNarrow(0.8);
    EntryRow = GridTopRow = 0;
    entryGrid->setCurrentCell(0, column);
}

// When the fixed columns leave the entry column less than its designed
// room, the name columns show the names' first three letters, `extra`
// times the width of "W" wider than the cut name's 1.5 times. The cut
// names are kept beside the design's names for the windows that follow.
void CellSizeEntry::cutNamesIfNarrow(double extra)
{
    const int entry = entryColumn();
    double entryLeft = 0;
    for (int c = 0; c < entry; ++c)
        entryLeft += entryGrid->ColWidth(c);
    const double gridWidth = entryGrid->width() * entryGrid->twipsPerPixelX();
    if (gridWidth >= entryLeft + kEntryRoom * gridWidth / kGridDesignWidth)
        return;
    std::array<QString, kFactorSlots> cut = shownNames();
    for (int f = 1; f <= design_.NumFactors; ++f)
        cut[size_t(f)] = cut[size_t(f)].left(3);
    if (cut == design_.FactorNames)
        return;
    data_.CutFactorNames = cut;
    int column = 0;
    for (int f = 1; f <= design_.NumFactors; ++f) {
        if (f == choices_.DesignatedFactor)
            continue;
        const QString name = cut[size_t(f)];
        entryGrid->setColWidth(column, fitWidth(1.5 * textWidthTwips(name) + extra * CharWidth(), name));
        entryGrid->setColumnTexts(column, [name](int) { return name; });
        column += 2;
    }
}

// One row per group of the grouping factor, the factor the subjects are
// nested in; the crossed factor is the one left.
void CellSizeEntry::LayoutGroupSizeGrid()
{
    const int d = choices_.DesignatedFactor;
    for (const NestingStatement& s : choices_.Nestings)
        if (s.nested == d) {
            data_.GroupingFactor = s.nesting;
            break;
        }
    for (int f = 1; f <= design_.NumFactors; ++f)
        if (f != d && f != data_.GroupingFactor) {
            data_.CrossedFactor = f;
            break;
        }
    const int g = data_.GroupingFactor;
    if (!IsFactor(g))
        return;
    const int groups = design_.FactorLevels[size_t(g)];
    const double w = CharWidth();
    const QString name = shownNames()[size_t(g)];
    entryGrid->setRows(0);
    entryGrid->setCols(0);
    entryGrid->setCols(3);
    entryGrid->setRows(groups);
    entryGrid->setFixedCols(2);
    entryGrid->setColWidth(0, fitWidth(1.5 * textWidthTwips(name) + 0.8 * w, name));
    const double digits = double(QString::number(groups).size());
    entryGrid->setColWidth(1, int(std::lround(design_.UseLevelLabels ? 2.5 * w : digits * 1.3 * w)));
    entryGrid->setColWidth(2, int(std::lround(8 * w)));
    entryGrid->setColAlignment(2, FlexAlign::LeftCenter);
    entryGrid->setColumnTexts(0, [name](int) { return name; });
    const Design design = design_;
    entryGrid->setColumnTexts(1, [design, g](int row) { return LevelText(design, g, row + 1); });
    EntryRow = GridTopRow = 0;
    entryGrid->setCurrentCell(0, 2);
}

void CellSizeEntry::recordColumnShares()
{
    const double gridWidth = std::max(1.0, entryGrid->width() * entryGrid->twipsPerPixelX());
    columnShares_.clear();
    for (int c = 0; c < entryGrid->Cols(); ++c)
        columnShares_.push_back(entryGrid->ColWidth(c) / gridWidth);
}

// The whole rows the grid shows, less `less`.
void CellSizeEntry::computeVisibleRows(int less)
{
    const double p = entryGrid->twipsPerPixelY();
    const double rowHeight = entryGrid->Rows() > 0 ? entryGrid->RowHeight(0) : 0;
    VisibleGridRows = int(Int((entryGrid->height() * p - 2 * p) / (rowHeight + p))) - less;
}

}  // namespace brimmeck
