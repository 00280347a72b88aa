// The analyses of the Unequal Cell Sizes window's analysis button: the test
// for random attrition on the accepted sizes, and once the scores are
// accepted the analysis of the chosen mode, each shown in the table window.
// Every analysis computes on the program's sizes and scores; the design
// stays as it is.

#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/unequalanalyses.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

constexpr int kCellsizeentryAnovaUnweightedTopic = 520;

}  // namespace

// The design as the engine reads it, its sources named by the one-letter
// names of the table.
BrimmeckRequest CellSizeEntry::analysisRequest() const
{
    const std::array<QString, kFactorSlots> names = SourceLabelNames(program_);
    BrimmeckRequest request;
    for (int f = 1; f <= design_.NumFactors; ++f) {
        request.levels.push_back(design_.FactorLevels[size_t(f)]);
        request.names << names[size_t(f)];
    }
    request.anovaType = AnovaKind::IndependentGroups;
    request.designatedFactor = choices_.DesignatedFactor;
    if (choices_.NestingSpecified)
        request.nesting = choices_.Nestings;
    request.imputedScoreCount = data_.ImputedScoreCount;
    request.plannedScoresPerCell = data_.PlannedScoresPerCell;
    return request;
}

// The presence of every planned score analysed as scores, also as the first
// step of the unweighted-means analysis (whose mode the next step sets
// again); the window then leads on to the unweighted-means scores.
void CellSizeEntry::runAttritionTest()
{
    ReadGridValues();
    BrimmeckRequest request = analysisRequest();
    const int planned = data_.PlannedScoresPerCell;
    request.levels[size_t(choices_.DesignatedFactor - 1)] = planned;
    request.unequal.AttritionTestMode = true;
    request.imputedScoreCount = 0;
    choices_.UnweightedMeansMode = false;
    const bool finished = runEngine([&] {
        const std::vector<double> presence =
            AttritionData(request.levels, choices_.DesignatedFactor, planned, data_.CellSizes);
        RunBrimmeckAnova(request, presence, program_.tableDesign, program_.results);
    });
    if (!finished)
        return;
    entryGrid->setEnabled(false);
    AnovaButton->setText(QStringLiteral("Enter &Data for Unweighted Means Anova"));
    setHelpTopic(AnovaButton, kCellsizeentryAnovaUnweightedTopic);
    Planneditem->setEnabled(false);
    MeansButton->setEnabled(true);
    GraphButton->setEnabled(true);
    ReturnButton->setEnabled(false);
    choices_.CellSizesEntered = true;
}

// The analysis of the accepted scores: unweighted means or proportional
// sizes through the factorial engine on the cell means, unequal group
// sizes by their own table.
void CellSizeEntry::runAnalysis()
{
    choices_.CellSizesEntered = true;
    DataOK->setEnabled(false);
    choices_.ReturnToEntryRequested = false;
    choices_.TablePrepared = true;
    const bool finished = runEngine([this] {
        if (choices_.groupSizeMode()) {
            runGroupSizeTable();
            return;
        }
        BrimmeckRequest request = analysisRequest();
        PreparedCells prepared;
        if (choices_.UnweightedMeansMode) {
            choices_.AttritionTestMode = false;
            prepared = PrepareUnweightedMeans(data_.CellSizes, UnequalScoresInForce(data_));
        } else {
            const int d = choices_.DesignatedFactor;
            const int a = d == 1 ? 2 : 1;
            const int b = d == 3 ? 2 : 3;
            prepared = PrepareProportionalN(design_.NumFactors, d, design_.FactorLevels[size_t(a)],
                                            design_.FactorLevels[size_t(b)], data_.CellSizes, UnequalScoresInForce(data_));
        }
        request.unequal = prepared.inputs;
        RunBrimmeckAnova(request, prepared.cellValues, program_.tableDesign, program_.results);
        // The run reads the centred means; the design kept with the table
        // holds the means themselves.
        program_.tableDesign.Cells.values() = PreparedCellMeans(prepared);
    });
    if (!finished)
        return;
    choices_.AnovaCompleted = true;
    for (QPushButton* b : {MeansButton, GraphButton, ReturnButton})
        b->setEnabled(true);
}

void CellSizeEntry::runGroupSizeTable()
{
    const std::array<QString, kFactorSlots> names = SourceLabelNames(program_);
    const int g = data_.GroupingFactor;
    const int c = data_.CrossedFactor;
    GroupSizeRequest request{data_.CellSizes,
                             design_.FactorLevels[size_t(c)],
                             names[size_t(g)],
                             names[size_t(c)],
                             1u << (g - 1),
                             1u << (c - 1),
                             data_.ImputedScoreCount};
    program_.tableDesign = DesignOf(analysisRequest(), {});
    RunUnequalGroupAnova(request, UnequalScoresInForce(data_), program_.results);
}

// Runs `analysis` under the busy pointer and shows its table; false when it
// showed none: a refusal is reported, and a run the user ended (No to a
// zero F ratio or an undefined error term, too many imputed scores) brings
// this window back as it was, for the data to be corrected.
bool CellSizeEntry::runEngine(const std::function<void()>& analysis)
{
    busyPointer().showBusy();
    try {
        analysis();
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        prompter().MsgBox(error.description(), OKOnly | Critical, QStringLiteral("Design Problem!"));
        return false;
    }
    if (program_.results.End == RunEnd::ReturnToEntry || program_.results.ReturnToEntryRequested) {
        choices_.ReturnToEntryRequested = true;
        shell_.layout.FormSwitching = true;
        program_.navigator.closeAnovaTable();
        show();
        raise();
        busyPointer().showDefault();
        return false;
    }
    program_.navigator.showAnovaTable();
    busyPointer().showDefault();
    return true;
}

// The two-way tables of the accepted scores: the cell sizes in the test
// for random attrition, else the means of the cell means, over the factors
// other than the designated one; for unequal group sizes the means of the
// crossed factor by the groups.
void CellSizeEntry::onMeansClicked()
{
    program_.navigator.showTables();
}

}  // namespace brimmeck
