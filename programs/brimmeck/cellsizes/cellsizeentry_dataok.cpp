// Data OK of the Unequal Cell Sizes window: the sizes checked and accepted
// while the grid shows the sizes, the scores checked, screened for outliers
// and accepted once it shows the scores. A refused entry is reported with
// the cursor on its row, and nothing accepted before is changed.

#include "common/dataentry/datacheck.h"
#include "common/dataentry/scoretext.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

bool isEntryCaption(const QString& caption)
{
    return caption == QLatin1String("Enter &Data for Unweighted Means Anova")
           || caption == QLatin1String("Enter &Data for Proportional-N Anova")
           || caption == QLatin1String("Enter &Data for Unequal Group Size Anova");
}

}  // namespace

// Chosen by the analysis button's caption: the sizes while the grid shows
// them (also after they were accepted and edited again), the scores once the
// grid shows the scores.
void CellSizeEntry::onDataOkClicked()
{
    choices_.TablePrepared = false;
    instructionLabel->hide();
    if (data_.NumCells == 0)
        return;  // no designated factor: the window has no grid to check
    const QString caption = AnovaButton->text();
    if (caption == QLatin1String("&Attrition Anova Table") || (isEntryCaption(caption) && !scoreGrid_))
        AcceptCellSizes();
    else if (isEntryCaption(caption))
        acceptScores(false);
    else if (caption == QLatin1String("Anova &Table"))
        acceptScores(true);
}

// The entries of the entry column as numbers: the first empty row, then the
// first row that does not hold a number, is reported.
bool CellSizeEntry::readEntries(std::vector<double>& values)
{
    const int col = entryColumn();
    const int rows = entryGrid->Rows();
    for (int r = 0; r < rows; ++r)
        if (entryGrid->TextMatrix(r, col).isEmpty()) {
            ReportEntryError(EntryError::Missing, r);
            return false;
        }
    values.assign(size_t(rows), 0.0);
    for (int r = 0; r < rows; ++r) {
        double value = 0;
        if (ReadScore(entryGrid->TextMatrix(r, col), QLatin1Char('.'), value) != ScoreReading::Number) {
            ReportEntryError(EntryError::NotANumber, r);
            return false;
        }
        values[size_t(r)] = value;
    }
    return true;
}

bool CellSizeEntry::AcceptCellSizes()
{
    if (choices_.groupSizeMode())
        return acceptGroupSizes();
    ScorePhase = false;
    std::vector<double> values;
    data_.LargestCellSize = data_.PlannedScoresPerCell;
    if (!readEntries(values))
        return false;
    // Sizes beyond the 16-bit range are held at its ends, so that a size far
    // below zero is refused as too small rather than overflowing.
    std::vector<int> sizes;
    for (double v : values)
        sizes.push_back(CInt(std::clamp(v, -32768.0, 32767.0)));
    for (int size : sizes)
        data_.LargestCellSize = std::max(data_.LargestCellSize, size);
    if (!checkCellSizeValues(sizes))
        return false;
    if (!choices_.ProportionalOrGroupMode) {
        for (size_t r = 0; r < values.size(); ++r)
            if (values[r] > data_.PlannedScoresPerCell) {
                ReportEntryError(EntryError::AbovePlanned, int(r));
                return false;
            }
    } else {
        const int d = choices_.DesignatedFactor;
        const int rows = d == 1 ? design_.FactorLevels[2] : design_.FactorLevels[1];
        if (ProportionalityDeviation(sizes, rows, int(sizes.size()) / rows) > 0) {
            ReportEntryError(EntryError::NotProportional, int(sizes.size()));
            return false;
        }
    }
    data_.DesignNumScores = UnequalCellCount(design_, 0);
    if (!choices_.AttritionTestMode) {
        data_.CellSizes = sizes;
        data_.UnequalNumScores = 0;
        for (int s : sizes)
            data_.UnequalNumScores += s;
        OutlierAccepted.assign(size_t(data_.UnequalNumScores), false);
        design_.NumScores = data_.UnequalNumScores;
    }
    ScorePhase = true;
    Openitem->setEnabled(true);
    DataOK->setEnabled(false);
    AnovaButton->setEnabled(true);
    return true;
}

// Sizes below 1 (below 0 in the test for random attrition, where a cell may
// have lost every score) and totals beyond what a data set holds are refused
// at their row; a size above the planned number is refused after them.
bool CellSizeEntry::checkCellSizeValues(const std::vector<int>& sizes)
{
    const int least = choices_.AttritionTestMode ? 0 : 1;
    const int crossed = choices_.groupSizeMode() ? design_.FactorLevels[size_t(data_.CrossedFactor)] : 1;
    std::int64_t total = 0;
    for (size_t r = 0; r < sizes.size(); ++r) {
        if (sizes[r] < least) {
            ReportEntryError(EntryError::SizeTooSmall, int(r));
            return false;
        }
        total += std::int64_t(sizes[r]) * crossed;
        if (total > kMostUnequalScores) {
            ReportEntryError(EntryError::TooManyScores, int(r));
            return false;
        }
    }
    return true;
}

bool CellSizeEntry::acceptGroupSizes()
{
    ScorePhase = false;
    const int g = data_.GroupingFactor;
    if (!IsFactor(g) || !IsFactor(data_.CrossedFactor))
        return false;
    std::vector<double> values;
    if (!readEntries(values))
        return false;
    std::vector<int> sizes;
    for (double v : values)
        sizes.push_back(CInt(std::clamp(v, -32768.0, 32767.0)));
    if (!checkCellSizeValues(sizes))
        return false;
    data_.NumCells = design_.FactorLevels[size_t(g)];
    data_.CellSizes = sizes;
    data_.LargestCellSize = *std::max_element(sizes.begin(), sizes.end());
    int subjects = 0;
    for (int s : sizes)
        subjects += s;
    data_.UnequalNumScores = subjects * design_.FactorLevels[size_t(data_.CrossedFactor)];
    OutlierAccepted.assign(size_t(data_.UnequalNumScores), false);
    design_.NumScores = data_.UnequalNumScores;
    ScorePhase = true;
    DataOK->setEnabled(false);
    AnovaButton->setEnabled(true);
    Openitem->setEnabled(true);
    return true;
}

// The scores into the program's data: their texts, a marked (red) score's
// text ending in "I" and counted as imputed, their values, extremes and
// cell array; then the outlier check, and the commands that need accepted
// scores.
bool CellSizeEntry::acceptScores(bool reacceptance)
{
    std::vector<double> values;
    if (!readEntries(values))
        return false;
    QStringList texts;
    const int col = entryColumn();
    for (int r = 0; r < int(values.size()); ++r)
        texts << entryGrid->TextMatrix(r, col);
    TakeWrittenNumbers(*entryGrid, col, texts, values);
    int imputed = 0;
    for (int r = 0; r < int(values.size()); ++r) {
        if (imputedMark(r)) {
            texts[r] += QLatin1Char('I');
            ++imputed;
        }
    }
    saveitem->setEnabled(true);
    data_.ScoreTexts = texts;
    data_.ScoreValues = values;
    data_.DataTransformed = false;
    data_.ImputedScoreCount = imputed;
    data_.LargestScore = *std::max_element(values.begin(), values.end());
    data_.SmallestScore = *std::min_element(values.begin(), values.end());
    fillFullCellArray();
    if (choices_.groupSizeMode())
        OutlierAccepted.assign(values.size(), false);
    if (!CheckOutlierEntry())
        return false;
    enableAcceptedCommands();
    data_.ScoresEditedSinceCheck = false;
    shell_.flags.NoDataAccepted = false;
    // A data set reopened from the recent files in the unweighted-means
    // mode is analysed here as the run that saved it would: the design
    // window offers no Calculate in that mode, so this button is the only
    // way on to its table.
    if (reacceptance) {
        AnovaButton->setEnabled(true);
        return true;
    }
    AnovaButton->setText(QStringLiteral("Anova &Table"));
    AnovaButton->setEnabled(true);
    if (choices_.groupSizeMode()) {
        GraphButton->setEnabled(false);
        MeansButton->setEnabled(false);
    }
    return true;
}

void CellSizeEntry::enableAcceptedCommands()
{
    for (QAction* a : {saveitem, PrintItem, NewWinword, ExistingWinword})
        a->setEnabled(true);
    TransformButton->setEnabled(true);
    DataScreenButton->setEnabled(true);
}

// Every score in force at its levels; the designated factor's level is the score's
// replicate (or subject) number, up to the largest size entered.
void CellSizeEntry::fillFullCellArray()
{
    const int k = design_.NumFactors;
    const int d = choices_.DesignatedFactor;
    std::vector<int> extents(design_.FactorLevels.begin() + 1, design_.FactorLevels.begin() + 1 + k);
    extents[size_t(d - 1)] = std::max(1, std::max(data_.PlannedScoresPerCell,
                                                  *std::max_element(data_.CellSizes.begin(), data_.CellSizes.end())));
    data_.FullCellArray = CellArray(extents);
    std::array<int, kFactorSlots> levels{};
    const std::vector<double>& scores = UnequalScoresInForce(data_);
    size_t row = 0;
    if (choices_.groupSizeMode()) {
        for (int g = 1; g <= design_.FactorLevels[size_t(data_.GroupingFactor)]; ++g)
            for (int c = 1; c <= design_.FactorLevels[size_t(data_.CrossedFactor)]; ++c)
                for (int s = 1; s <= data_.CellSizes[size_t(g - 1)]; ++s) {
                    levels[size_t(data_.GroupingFactor)] = g;
                    levels[size_t(data_.CrossedFactor)] = c;
                    levels[size_t(d)] = s;
                    data_.FullCellArray.at(&levels[1]) = scores[row++];
                }
        return;
    }
    for (int cell = 1; cell <= data_.NumCells; ++cell) {
        CellLevels(design_, d, cell, levels);
        for (int r = 1; r <= data_.CellSizes[size_t(cell - 1)]; ++r) {
            levels[size_t(d)] = r;
            data_.FullCellArray.at(&levels[1]) = scores[row++];
        }
    }
}

// Scores more than four standard deviations from the mean of the scores
// strictly between the smallest and the largest are questioned one by one.
// The mean and variance are taken over the scores actually summed, so ties
// at the extremes do not pull the mean toward 0; with fewer than three such
// scores there is no spread to judge by and nothing is questioned.
bool CellSizeEntry::CheckOutlierEntry()
{
    if (shell_.preferences.OutlierCheckSetting != QLatin1String("True"))
        return true;
    if (shell_.flags.DataFromFile && !shell_.flags.DataChanged)
        return true;
    const std::vector<double>& x = data_.ScoreValues;
    double s = 0, q = 0;
    int n = 0;
    for (double v : x)
        if (v > data_.SmallestScore && v < data_.LargestScore) {
            s += v;
            q += v * v;
            ++n;
        }
    if (n < 3)
        return true;
    const double mean = s / n;
    const double variance = (n * q - s * s) / (double(n) * n - 1);
    const double sd = variance > 0 ? std::sqrt(variance) : 1.0;
    const float lo = float(mean - 4 * sd);
    const float hi = float(mean + 4 * sd);
    for (size_t i = 0; i < x.size(); ++i) {
        if (OutlierAccepted[i] || (x[i] >= lo && x[i] <= hi))
            continue;
        placeCursorOn(int(i));
        busyPointer().showDefault();
        const int answer = prompter().MsgBox(
            QStringLiteral("  The value entered,") + SingleStr(x[i])
                + QStringLiteral(", is more than 4 Standard Deviations from the (trimmed) Mean of the scores.  "
                                 "Is it correct?\r   Clicking the Cancel button will end the check for outliers."),
            YesNoCancel | Exclamation, QStringLiteral("Possible Data Entry Error?"));
        if (answer == MsgBoxAnswer::Yes) {
            OutlierAccepted[i] = true;
        } else if (answer == MsgBoxAnswer::No) {
            OutlierAccepted[i] = false;
            return false;
        } else {
            shell_.preferences.OutlierCheckSetting = QStringLiteral("False");
            return true;
        }
    }
    return true;
}

}  // namespace brimmeck
