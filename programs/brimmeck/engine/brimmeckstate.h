#pragma once
// The state of one Brimmeck problem that the factorial engine reads and
// writes, one struct per concern: the design, the inputs the unequal cell
// size analyses prepare, the nesting lists and the results of the last run.
// Factor arrays are indexed from 1 (entry 0 unused), as the design counts.

#include "common/problem/anovagrid.h"
#include "common/stats/cellarray.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brimmeck {

// The most factors a Brimmeck design may have, and the most cells.
constexpr int kMaxFactors = 8;
constexpr int kMaxScores = 16352;

// How the sources are tested; the values are the design window's codes.
enum class AnovaKind {
    IndependentGroups = 1,  // sources with the Replicates factor form "  Within"
    RepeatedMeasures = 2,   // each source against its interaction with Subjects
    NoFRatios = 3,
};

// Factor `nested` is nested under factor `nesting` (factor numbers from 1).
struct NestingStatement {
    int nested = 0;
    int nesting = 0;
};

struct BrimmeckDesign {
    int NumFactors = 0;
    std::vector<int> Levels;             // 1..NumFactors
    std::vector<QString> FactorNames;    // one letter each during an analysis
    std::vector<QString> FullFactorNames;
    std::vector<QStringList> LevelLabels;  // LevelLabels[factor][level - 1]
    bool UseLevelLabels = false;
    AnovaKind AnovaType = AnovaKind::IndependentGroups;
    // The Replicates or Subjects factor; a number outside 1..NumFactors
    // designates none (no F ratios, or the factor taken out).
    int DesignatedFactor = 0;
    int NumScores = 0;  // cells of the working cell array
    int NumCells = 0;   // cells of the unequal cell size data
    int PlannedScoresPerCell = 0;
    bool NestingSpecified = false;
    std::vector<NestingStatement> Nestings;
    int ImputedScoreCount = 0;
    // One value per cell, factor 1 fastest: a score, or a cell value that an
    // unequal cell size analysis prepared.
    CellArray Cells;
};

// What the unequal cell size analyses prepare for the closing rows. Every
// field keeps its zero value in an analysis of equal cell sizes.
struct UnequalCellInputs {
    bool UnweightedMeansMode = false;
    bool ProportionalOrGroupMode = false;
    bool AttritionTestMode = false;
    double HarmonicMeanN = 0.0;
    double UnweightedWithinSS = 0.0;
    double UnweightedWithinDf = 0.0;
    double UnweightedTotalSS = 0.0;
    double UnweightedTotalDf = 0.0;
    // Main-effect SS of the two substantive factors (entries 1 and 2 after
    // the designated factor is taken out), their interaction, and the total.
    std::vector<double> ProportionalFactorSS;
    double ProportionalInteractionSS = 0.0;
    double ProportionalTotalSS = 0.0;
    int ProportionalTotalDf = 0;
    // The within term of the raw scores, prepared by the proportional
    // analysis; every other analysis starts it at 0.
    double UnequalWithinSS = 0.0;
    int UnequalWithinDf = 0;
};

// How a run ended.
enum class RunEnd {
    Completed,
    // The user answered No to "Undefined F-ratio!", or there were too many
    // imputed scores: the table is as far as it was filled, without its
    // closing rows, and the data entry window is to be shown.
    ReturnToEntry,
};

struct BrimmeckResults {
    AnovaGrid AnovaTable;
    int AnovaTableRows = 0;
    int TableDecimals = 2;
    std::vector<int> FactorDf;  // 1..NumFactors
    double UnequalWithinSS = 0.0;
    int UnequalWithinDf = 0;
    int ImputedDfRow = 0;
    bool AttritionSignificant = false;
    int LastAnswer = 0;
    // Set when the user declines the zero-F warning: the run completes,
    // then the caller returns to its entry window.
    bool ReturnToEntryRequested = false;
    RunEnd End = RunEnd::Completed;
};

}  // namespace brimmeck
