// The analysis button of the Unequal Cell Sizes window and the score grid it
// lays out: one row per score, the cells in cell order (or the groups, the
// crossed levels and the subjects), fixed columns naming each score's
// levels and its replicate or subject number, and the empty entry column.

#include "common/dataentry/gridorder.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

constexpr int kDataOkTopic = 40;

}  // namespace

// The sizes of the size grid, rounded to whole numbers, into the program's
// sizes and the size array by the levels of the non-designated factors.
void CellSizeEntry::ReadGridValues()
{
    // Leaving out the designated factor gives the array one dimension per remaining factor, in
    // factor order: with levels 2, 3 and 10 and factor 3 designated, extents is {2, 3}.
    const int d = choices_.DesignatedFactor;
    std::vector<int> extents;
    for (int f = 1; f <= design_.NumFactors; ++f)
        if (f != d)
            extents.push_back(design_.FactorLevels[size_t(f)]);
    data_.CellSizeArray = CellArray(extents);
    // Sizes and total start from zero on each call, so reading the grid again cannot add to an
    // earlier total.
    data_.CellSizes.assign(size_t(data_.NumCells), 0);
    data_.UnequalNumScores = 0;
    const int col = entryColumn();
    for (int c = 0; c < data_.NumCells; ++c) {
        const int size = CInt(Val(entryGrid->TextMatrix(c, col)));
        data_.CellSizes[size_t(c)] = size;
        // One index serves both stores, so the array's flat order has to be the cell order, with
        // the lowest-numbered remaining factor cycling fastest.
        data_.CellSizeArray[size_t(c)] = size;
        data_.UnequalNumScores += size;
    }
}

// The click acts on the caption: the attrition and table captions run
// their analyses, the captions that start the score entry lay out the
// score grid, and any other caption changes nothing.
void CellSizeEntry::onAnovaClicked()
{
    // The comparisons below use the whole caption, ampersand included. A caption changed where it
    // is set but not here would make the click do nothing.
    const QString caption = AnovaButton->text();
    if (data_.NumCells == 0)
        return;
    if (caption == QLatin1String("&Attrition Anova Table")) {
        runAttritionTest();
        return;
    }
    if (caption == QLatin1String("Anova &Table")) {
        runAnalysis();
        return;
    }
    if (caption == QLatin1String("Enter &Data for Unweighted Means Anova")) {
        entryGrid->setEnabled(true);
        if (program_.results.AttritionSignificant) {
            const int answer = prompter().MsgBox(
                QStringLiteral("   One or more of the sources in the test for Random Attrition was significant at "
                               "the .05 level.  This means that the crucial assumption underlying the "
                               "unweighted-means analysis of variance is not satisfied.\n\r   Do you want to "
                               "go ahead with the analysis anyway?"),
                YesNo | Exclamation, QStringLiteral("Possibly invalid procedure!"));
            // A No leaves before the mode flags change and before the size grid is replaced, so
            // the sizes stay on show.
            if (answer == MsgBoxAnswer::No)
                return;
        }
        choices_.UnweightedMeansMode = true;
        choices_.AttritionTestMode = false;
        startScoreEntry();
    } else if (caption == QLatin1String("Enter &Data for Proportional-N Anova")) {
        startScoreEntry();
    } else if (caption == QLatin1String("Enter &Data for Unequal Group Size Anova")) {
        // The group layout takes its sizes from data_.CellSizes and does not read the grid, so
        // they must be stored before this click. It also leaves the button and the instruction to
        // its caller, while LayoutUnequalGrid handles both itself.
        AnovaButton->setEnabled(false);
        LayoutGroupScoreGrid();
        instructionLabel->setText(QStringLiteral("Enter Data:"));
        instructionLabel->show();
    } else {
        return;
    }
    // Reached only once a score grid has been laid out; the returns above leave these phase flags
    // as they were.
    choices_.CellSizesEntered = true;
    choices_.UnequalScorePhase = true;
    Openitem->setEnabled(true);
    DataOK->setText(QStringLiteral("Data &OK"));
    setHelpTopic(DataOK, kDataOkTopic);
    for (QPushButton* b : {MeansButton, GraphButton, ReturnButton})
        b->setEnabled(false);
    entryGrid->setFocus();
}

// Reads the sizes before the layout, because the layout clears the grid they were typed in and
// builds its rows from them. The outlier marks start again at false, one for each score.
void CellSizeEntry::startScoreEntry()
{
    ReadGridValues();
    LayoutUnequalGrid();
    OutlierAccepted.assign(size_t(data_.UnequalNumScores), false);
}

// The score grid of the cell layout: each cell's rows in cell order, its
// replicates numbered from 1.
void CellSizeEntry::LayoutUnequalGrid()
{
    // Two parallel lists describe the rows. Sizes 2 and 3 give rowCell 1, 1, 2, 2, 2 and
    // rowReplicate 1, 2, 1, 2, 3; a cell of size 0 adds no row.
    std::vector<int> rowCell;
    std::vector<int> rowReplicate;
    rowCell.reserve(size_t(data_.UnequalNumScores));
    rowReplicate.reserve(size_t(data_.UnequalNumScores));
    for (int c = 1; c <= data_.NumCells; ++c)
        for (int r = 1; r <= data_.CellSizes[size_t(c - 1)]; ++r) {
            rowCell.push_back(c);
            rowReplicate.push_back(r);
        }
    // The design's score count follows the sizes entered rather than the product of its levels:
    // sizes 2 and 3 make it 5.
    design_.NumScores = data_.UnequalNumScores;
    AnovaButton->setEnabled(false);
    instructionLabel->setText(QStringLiteral("Enter Data"));
    layoutCellScores(rowCell, rowReplicate);
    const QString& label = design_.ProblemLabel;
    // Appends to the text set above: an empty problem label gives "Enter Data:", a label X gives
    // "Enter Data for X:".
    instructionLabel->setText(instructionLabel->text()
                    + (label.isEmpty() ? QStringLiteral(":") : QStringLiteral(" for ") + label + QStringLiteral(":")));
    instructionLabel->show();
}

// Builds a name and a level column for each non-designated factor, then the Score pair and the
// entry column: three factors give 2 * 2 + 2 + 1 = 7 columns. Both vectors need one entry per row,
// since the column texts index them by row.
void CellSizeEntry::layoutCellScores(const std::vector<int>& rowCell, const std::vector<int>& rowReplicate)
{
    const int k = design_.NumFactors;
    const int d = choices_.DesignatedFactor;
    const double w = CharWidth();
    const double wide = shell_.preferences.RunMaximizedSetting == QLatin1String("True") ? 1.3 : 1.0;
    entryGrid->setRows(0);
    entryGrid->setCols(0);
    entryGrid->setCols(2 * k + 1);
    entryGrid->setRows(int(rowCell.size()));
    entryGrid->setFixedCols(2 * k);
    const std::array<QString, kFactorSlots> names = shownNames();
    int column = 0;
    // The number of consecutive cells that share one level of the current factor. With remaining
    // factors of 2 and 3 levels it is 1, then 2, so cell 5 shows level (4 / 1) % 2 + 1 = 1 of the
    // first and (4 / 2) % 3 + 1 = 3 of the second, as CellLevels would number them.
    int period = 1;
    for (int f = 1; f <= k; ++f) {
        if (f == d)
            continue;
        const QString name = names[size_t(f)];
        const double t = textWidthTwips(name);
        entryGrid->setColWidth(column, fitWidth((name.size() == 1 ? 1.5 * t + 0.9 * w : 1.7 * t) * wide, name));
        entryGrid->setColWidth(column + 1, int(std::lround(levelColumnWidth(f) * wide)));
        entryGrid->setColumnTexts(column, [name](int) { return name; });
        QStringList levels;
        for (int level = 1; level <= design_.FactorLevels[size_t(f)]; ++level)
            levels << LevelText(design_, f, level);
        // The captures are copies because period changes just below and rowCell belongs to the
        // caller; references would not hold for a text asked for later.
        entryGrid->setColumnTexts(column + 1, [levels, period, rowCell](int row) {
            return levels[((rowCell[size_t(row)] - 1) / period) % levels.size()];
        });
        period *= design_.FactorLevels[size_t(f)];
        column += 2;
    }
    entryGrid->setColWidth(column, fitWidth(4 * w * wide, QStringLiteral("Score")));
    entryGrid->setColumnTexts(column, [](int) { return QStringLiteral("Score"); });
    // Sized for the digits of the largest cell size, which no replicate number exceeds.
    entryGrid->setColWidth(column + 1, int(std::lround(digitWidth(data_.LargestCellSize) * wide)));
    entryGrid->setColumnTexts(column + 1, [rowReplicate](int row) { return QString::number(rowReplicate[size_t(row)]); });
    entryGrid->setColWidth(2 * k, int(std::lround(8 * w)));
    entryGrid->setColAlignment(2 * k, FlexAlign::LeftCenter);
    // Names are cut before recordColumnShares runs, so the shares are taken from the columns as
    // finally shown.
    cutNamesIfNarrow(0.6);
    // hasAcceptedScores requires this flag, which keeps the transformation and screening dialogs
    // closed while the grid still takes sizes.
    scoreGrid_ = true;
    recordColumnShares();
    EntryRow = GridTopRow = 0;
    entryGrid->setCurrentCell(0, 2 * k);
}

// The score grid of unequal group sizes: for each group, each level of the
// crossed factor, each subject of the group, one row.
void CellSizeEntry::LayoutGroupScoreGrid()
{
    const int g = data_.GroupingFactor;
    const int c = data_.CrossedFactor;
    const int s = choices_.DesignatedFactor;
    // Each row holds group, crossed level and subject, the subject changing fastest. Group sizes 2
    // and 3 with two crossed levels give (2 + 3) * 2 = 10 rows, starting {1, 1, 1}, {1, 1, 2}, {1,
    // 2, 1}.
    std::vector<std::array<int, 3>> rows;
    rows.reserve(size_t(data_.UnequalNumScores));
    for (int group = 1; group <= design_.FactorLevels[size_t(g)]; ++group)
        for (int level = 1; level <= design_.FactorLevels[size_t(c)]; ++level)
            for (int subject = 1; subject <= data_.CellSizes[size_t(group - 1)]; ++subject)
                rows.push_back({group, level, subject});
    design_.NumScores = int(rows.size());
    entryGrid->setRows(0);
    entryGrid->setCols(0);
    // Name and level columns for the three factors take indexes 0 to 5 and stay fixed; index 6 is
    // the entry column.
    entryGrid->setCols(7);
    entryGrid->setRows(int(rows.size()));
    entryGrid->setFixedCols(6);
    const double w = CharWidth();
    const double wide = shell_.preferences.RunMaximizedSetting == QLatin1String("True") ? 1.2 : 1.0;
    const std::array<QString, kFactorSlots> names = shownNames();
    // The column texts below capture this copy, so they do not depend on later changes to design_.
    const Design design = design_;
    const int factors[3] = {g, c, s};
    for (int i = 0; i < 3; ++i) {
        const int f = factors[i];
        const QString name = names[size_t(f)];
        entryGrid->setColWidth(2 * i, fitWidth(1.3 * textWidthTwips(name) + 1.3 * w, name));
        entryGrid->setColumnTexts(2 * i, [name](int) { return name; });
        const QString first = design.LevelLabels[size_t(f)].value(1);
        // Only the label of level 1 decides whether the column gets the wider label width. The
        // subject column, i == 2, shows plain numbers and so never counts as labelled.
        const bool labelled = i < 2 && design.UseLevelLabels && !IsNumeric(first);
        entryGrid->setColWidth(2 * i + 1,
                           int(std::lround((labelled ? 1.8 * w : digitWidth(design.FactorLevels[size_t(f)])) * wide)));
        entryGrid->setColumnTexts(2 * i + 1, [design, rows, f, i](int row) {
            const int level = rows[size_t(row)][size_t(i)];
            return i < 2 ? LevelText(design, f, level) : QString::number(level);
        });
    }
    entryGrid->setColWidth(6, int(std::lround(8 * w)));
    entryGrid->setColAlignment(6, FlexAlign::LeftCenter);
    scoreGrid_ = true;
    recordColumnShares();
    // This path does not go through startScoreEntry, so the outlier marks are reset here, one per
    // row.
    OutlierAccepted.assign(size_t(rows.size()), false);
    EntryRow = GridTopRow = 0;
    entryGrid->setCurrentCell(0, 6);
}

}  // namespace brimmeck
