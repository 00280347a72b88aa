/*
 * Checks how scores get into the design's cell array and how one subject's data are taken out of
 * the whole problem and put back. Most tests start from designWithPositions, where each score
 * equals its own grid position, so a value read from a cell tells which score landed there.
 * LoadScoresIntoCells and RestoreWorkingScores are tested on whole designs, then SubjectSlice and
 * WholeProblem as a pair that must undo each other. Both return a state that the test assigns over
 * its own. The refusal tests also check that a throw leaves the earlier data as they were.
 */
#include "programs/tesselin/engine/workingcells.h"

#include "platform/basicerror.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace tesselin;

namespace {

// A design with the given levels whose scores are their own grid positions
// 1..N, accepted into the design's cell array.
EngineState designWithPositions(const std::vector<int>& levels)
{
    EngineState state;
    Design& d = state.design;
    d.NumFactors = int(levels.size());
    d.NumScores = 1;
    for (int f = 1; f <= d.NumFactors; ++f) {
        // FactorLevels is the working copy that a slice or a test may change; DesignLevels keeps
        // the counts of the whole design.
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
        d.NumScores *= levels[size_t(f - 1)];
        d.FactorNames[size_t(f)] = QString(QChar('A' + f - 1));
        d.FullFactorNames[size_t(f)] = QStringLiteral("Factor") + QChar('A' + f - 1);
        // The empty first entry puts the label of level l at index l, since levels count from 1.
        QStringList labels{QString()};
        for (int l = 1; l <= levels[size_t(f - 1)]; ++l)
            labels << QChar('a' + f - 1) + QString::number(l);
        d.LevelLabels[size_t(f)] = labels;
    }
    // NumScores may shrink with a slice, while this count stays that of the whole design.
    d.DesignScoreCount = d.NumScores;
    d.ProblemLabel = QStringLiteral("Problem");
    state.scores.Scores.resize(size_t(d.NumScores));
    std::iota(state.scores.Scores.begin(), state.scores.Scores.end(), 1.0);
    FillCellsFromScores(state);
    return state;
}

// Grid position (from 1) of the given levels, factor 1 fastest: the closed
// form p = 1 + (l1 - 1) + L1 (l2 - 1) + L1 L2 (l3 - 1) + ...
double gridPosition(const std::vector<int>& levels, const std::vector<int>& at)
{
    double p = 1.0;
    double stride = 1.0;
    for (size_t d = 0; d < levels.size(); ++d) {
        // For levels 2, 3, 2 and cell (2, 3, 2) the sum is 1 + 1 + 2 * 2 + 6 * 1 = 12, the last
        // position.
        p += (at[d] - 1) * stride;
        stride *= levels[d];
    }
    return p;
}

// Every level combination of the given level counts, factor 1 fastest.
std::vector<std::vector<int>> allCells(const std::vector<int>& levels)
{
    std::vector<std::vector<int>> out;
    std::vector<int> at(levels.size(), 1);
    while (true) {
        out.push_back(at);
        size_t d = 0;
        // Counts like an odometer: a factor that passes its last level goes back to 1 and carries
        // into the next. Levels 2, 2 give (1, 1), (2, 1), (1, 2), (2, 2); the carry out of the
        // last factor ends the list.
        while (d < at.size() && ++at[d] > levels[d])
            at[d++] = 1;
        if (d == at.size())
            return out;
    }
}

}  // namespace

TEST(WorkingCells, GridOrderPutsFactorOneFastest)
{
    // Hand-worked positions for levels 2, 3, 2 and the scores 1..12.
    struct Case { std::vector<int> at; double score; };
    const Case cases[] = {{{1, 1, 1}, 1}, {{2, 1, 1}, 2}, {{1, 2, 1}, 3}, {{1, 1, 2}, 7}, {{2, 3, 2}, 12}};
    EngineState filled = designWithPositions({2, 3, 2});
    EngineState loaded = designWithPositions({2, 3, 2});
    // Emptied so that the values read below can only come from LoadScoresIntoCells, which has to
    // give the array its shape as well.
    loaded.cells.CellArray3 = CellArray();
    std::vector<double> vector(12);
    std::iota(vector.begin(), vector.end(), 1.0);
    LoadScoresIntoCells(loaded, vector);
    for (const Case& c : cases) {
        EXPECT_EQ(filled.cells.CellArray3.at(c.at.data()), c.score);
        EXPECT_EQ(loaded.cells.CellArray3.at(c.at.data()), c.score);
    }
}

// The reversed scores show that a restore really reads the score list again: cell (2, 3) is
// position 1 + 1 + 2 * 2 = 6 and goes from 6 to 1.
TEST(WorkingCells, TwoFactorDesignGetsItsCellArray)
{
    EngineState state = designWithPositions({2, 3});
    ASSERT_EQ(state.cells.CellArray2.levels(), (std::vector<int>{2, 3}));
    EXPECT_EQ(state.cells.CellArray2.at({2, 3}), 6.0);
    state.scores.Scores = {6, 5, 4, 3, 2, 1};
    RestoreWorkingScores(state);
    EXPECT_EQ(state.cells.CellArray2.at({1, 1}), 6.0);
    EXPECT_EQ(state.cells.CellArray2.at({2, 3}), 1.0);
}

TEST(WorkingCells, MonanovaOutputIsPutIntoGridOrderFirst)
{
    // Output position q belongs at grid position permutation[q]: with the
    // permutation (3, 1, 2), counted from 1, (a, b, c) becomes (b, c, a).
    EngineState state = designWithPositions({3, 1});
    // Entries count from 0 here: 10 goes to index 2, 20 to index 0 and 30 to index 1. While
    // MonanovaActive is off the permutation has no effect, which the first load checks.
    state.transform.MonanovaPermutation = {2, 0, 1};
    std::vector<double> vector{10, 20, 30};
    EXPECT_EQ(LoadScoresIntoCells(state, vector), (std::vector<double>{10, 20, 30}));

    state.transform.MonanovaActive = true;
    const std::vector<double> ordered = LoadScoresIntoCells(state, vector);
    EXPECT_EQ(ordered, (std::vector<double>{20, 30, 10}));
    // The reordering is done on a copy that is returned; the caller's vector keeps the output
    // order.
    EXPECT_EQ(vector, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(state.cells.CellArray2.values(), (std::vector<double>{20, 30, 10}));
}

TEST(WorkingCells, RefusesABrokenPermutationAndKeepsTheData)
{
    EngineState state = designWithPositions({3, 1});
    state.transform.MonanovaActive = true;
    // Index 2 comes twice and index 1 never, so one cell would get no score. The refusal has to
    // come before the cells or the caller's vector are touched.
    state.transform.MonanovaPermutation = {2, 0, 2};
    std::vector<double> vector{10, 20, 30};
    EXPECT_THROW(LoadScoresIntoCells(state, vector), BasicError);
    EXPECT_EQ(vector, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(state.cells.CellArray2.values(), (std::vector<double>{1, 2, 3}));
}

TEST(WorkingCells, RefusesAShortScoreVectorAndKeepsTheCells)
{
    EngineState state = designWithPositions({2, 3, 2});
    // Eleven scores for 2 * 3 * 2 = 12 cells.
    std::vector<double> shortVector(11, 5.0);
    EXPECT_THROW(LoadScoresIntoCells(state, shortVector), BasicError);
    EXPECT_EQ(state.cells.CellArray3.at({2, 3, 2}), 12.0);
}

TEST(WorkingCells, RestoreReloadsTheChosenScoresInFullPrecision)
{
    // 1 + 1e-9 has no single-precision form apart from 1.
    struct Case { bool transformed; double expected; const char* source; };
    const Case cases[] = {{true, 1.0 + 1e-9, "AdjustedScores"}, {false, 1.0, "Scores"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EngineState state = designWithPositions({2, 2, 2});
        state.scores.AdjustedScores.assign(8, 1.0 + 1e-9);
        state.scores.DataTransformed = c.transformed;
        // The working counts are made to differ from the whole design, as after a slice. The
        // restore must bring back 2 levels and 8 scores, which DesignLevels and DesignScoreCount
        // still hold.
        state.design.FactorLevels[1] = 1;
        state.design.NumScores = 4;
        RestoreWorkingScores(state);
        EXPECT_EQ(state.design.FactorLevels[1], 2);
        EXPECT_EQ(state.design.NumScores, 8);
        EXPECT_EQ(state.cells.CellArray3.at({1, 1, 1}), c.expected);
    }
}

// Taking out factor 2 moves each later factor down one slot, so the replicates and error factors
// must go from 5 to 4 and come back to 5 afterwards.
TEST(WorkingCells, SubjectInTheMiddleGivesItsSliceAndShiftsReplicates)
{
    // A, S, B, C, R with S = factor 2 and R = factor 5.
    const std::vector<int> levels{2, 3, 2, 2, 2};
    EngineState state = designWithPositions(levels);
    state.analysis.SubjectsFactor = 2;
    state.analysis.ReplicatesFactor = 5;
    state.analysis.ErrorFactor = 5;
    state.analysis.NumSubjects = 3;
    state = SubjectSlice(state, 2);

    const CellArray& slice = state.cells.CellArray4;
    ASSERT_EQ(slice.levels(), (std::vector<int>{2, 2, 2, 2}));
    // Each slice cell must equal the whole design's cell with subject 2 put back in second place.
    // Slice cell (1, 1, 1, 1) is whole cell (1, 2, 1, 1, 1), position 1 + 1 * 2 = 3.
    for (const std::vector<int>& at : allCells({2, 2, 2, 2}))
        EXPECT_EQ(slice.at(at.data()), gridPosition(levels, {at[0], 2, at[1], at[2], at[3]}));
    const Design& d = state.design;
    const AnalysisSpec& a = state.analysis;
    EXPECT_EQ(d.NumFactors, 4);
    EXPECT_EQ(d.NumScores, 16);
    EXPECT_EQ(d.FactorLevels[kNoFactor], 1);
    // The helper names factors by slot, A to E, so the factor that was in slot 3 is called "C"
    // whatever its role in this design.
    EXPECT_EQ(d.FactorNames[2], QStringLiteral("C"));
    EXPECT_EQ(state.analysis.StepLabel, QStringLiteral("Problem  Subject 2"));
    EXPECT_EQ(d.ProblemLabel, QStringLiteral("Problem"));
    EXPECT_EQ(a.ReplicatesFactor, 4);
    EXPECT_EQ(a.ErrorFactor, 4);
    EXPECT_TRUE(a.ReplicatesShifted);
    EXPECT_EQ(a.SubjectsFactor, kNoFactor);
    // The subjects factor is cleared while a slice is in use, and its number is kept here so that
    // WholeProblem can put it back.
    EXPECT_EQ(a.SavedSubjectsFactor, 2);
    EXPECT_EQ(a.CurrentSubject, 2);
    EXPECT_TRUE(a.SubjectExtracted);

    state = WholeProblem(state);
    EXPECT_EQ(state.design.NumFactors, 5);
    EXPECT_EQ(state.design.NumScores, 48);
    EXPECT_EQ(state.analysis.ReplicatesFactor, 5);
    EXPECT_EQ(state.analysis.ErrorFactor, 5);
    EXPECT_EQ(state.analysis.SubjectsFactor, 2);
    EXPECT_EQ(state.analysis.SavedSubjectsFactor, kNoFactor);
    EXPECT_FALSE(state.analysis.SubjectExtracted);
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(state.design.FactorLevels[size_t(f)], levels[size_t(f - 1)]);
    EXPECT_EQ(state.cells.CellArray5.at({2, 3, 2, 2, 2}), 48.0);
}

// No factor lies above the subjects factor, so nothing moves down. The error factor is never set
// by the test: the slice takes it from the replicates factor. Subject 3 starts after 2 * 8 scores,
// so slice cell (1, 1, 1) holds 17.
TEST(WorkingCells, SubjectLastLeavesReplicatesWhereTheyAre)
{
    const std::vector<int> levels{2, 2, 2, 3};  // A, B, R, S
    EngineState state = designWithPositions(levels);
    state.analysis.SubjectsFactor = 4;
    state.analysis.ReplicatesFactor = 3;
    state = SubjectSlice(state, 3);
    EXPECT_FALSE(state.analysis.ReplicatesShifted);
    EXPECT_EQ(state.analysis.ReplicatesFactor, 3);
    EXPECT_EQ(state.analysis.ErrorFactor, 3);
    for (const std::vector<int>& at : allCells({2, 2, 2}))
        EXPECT_EQ(state.cells.CellArray3.at(at.data()), gridPosition(levels, {at[0], at[1], at[2], 3}));
    state = WholeProblem(state);
    EXPECT_EQ(state.analysis.ReplicatesFactor, 3);
    EXPECT_EQ(state.analysis.ErrorFactor, 3);
    EXPECT_EQ(state.analysis.SubjectsFactor, 4);
    EXPECT_EQ(state.design.FactorLevels[4], 3);
}

// The mark for "no factor" is not a slot number and must not be moved down with the factors above
// the subject.
TEST(WorkingCells, MissingReplicatesFactorStaysMissing)
{
    EngineState state = designWithPositions({2, 3, 2});  // A, S, B
    state.analysis.SubjectsFactor = 2;
    state = SubjectSlice(state, 1);
    EXPECT_EQ(state.analysis.ReplicatesFactor, kNoFactor);
    EXPECT_EQ(state.analysis.ErrorFactor, kNoFactor);
    EXPECT_FALSE(state.analysis.ReplicatesShifted);
    ASSERT_EQ(state.cells.CellArray2.levels(), (std::vector<int>{2, 2}));
    EXPECT_EQ(state.cells.CellArray2.at({2, 2}), 8.0);  // (2, 1, 2): 1 + 1 + 6
    state = WholeProblem(state);
    EXPECT_EQ(state.analysis.ReplicatesFactor, kNoFactor);
}

TEST(WorkingCells, LabelsNamesAndCoefficientsComeBackExactly)
{
    EngineState state = designWithPositions({2, 3, 3, 4, 2});  // A, S, B, C, R
    // Both references name members of state itself. Assigning a new state copies into those
    // members, so d and a show the slice and later the restored problem.
    Design& d = state.design;
    AnalysisSpec& a = state.analysis;
    d.UseLevelLabels = true;
    a.SubjectsFactor = 2;
    a.ReplicatesFactor = 5;
    a.NumSubjects = 3;
    a.ModelType = ModelKind::Multiplicative;
    // Distinct markers in every coefficient entry: subject, factor, level, component.
    a.SubjectCoefficients.resize(5);
    for (size_t s = 0; s < 5; ++s)
        for (size_t f = 0; f < size_t(kFactorSlots); ++f) {
            // Levels and components count from 1 in these blocks, so 6 by 5 entries leave index 0
            // as a spare row and column.
            a.SubjectCoefficients[s][f].assign(6, std::vector<double>(5, 0.0));
            for (size_t l = 0; l < 6; ++l)
                for (size_t c = 0; c < 5; ++c)
                    a.SubjectCoefficients[s][f][l][c] = double(1000 * s + 100 * f + 10 * l + c);
        }
    const EngineState before = state;

    state = SubjectSlice(state, 2);
    // B (3 levels) and C (4 levels) moved down one slot with their labels and
    // subject 2's coefficient blocks; R's block stayed; other subjects untouched.
    EXPECT_EQ(d.LevelLabels[2], before.design.LevelLabels[3]);
    EXPECT_EQ(d.LevelLabels[3], before.design.LevelLabels[4]);
    // The names from the helper run FactorA to FactorE, so slot 3 now holds what was in slot 4.
    EXPECT_EQ(d.FullFactorNames[3], QStringLiteral("FactorD"));
    EXPECT_EQ(a.SubjectCoefficients[2][2][3][2], 2000.0 + 300 + 30 + 2);
    EXPECT_EQ(a.SubjectCoefficients[2][3][4][3], 2000.0 + 400 + 40 + 3);
    EXPECT_EQ(a.SubjectCoefficients[2][5], before.analysis.SubjectCoefficients[2][5]);
    EXPECT_EQ(a.SubjectCoefficients[1], before.analysis.SubjectCoefficients[1]);
    EXPECT_EQ(a.SubjectCoefficients[3], before.analysis.SubjectCoefficients[3]);

    state = WholeProblem(state);
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(d.LevelLabels[size_t(f)], before.design.LevelLabels[size_t(f)]);
        EXPECT_EQ(d.FactorNames[size_t(f)], before.design.FactorNames[size_t(f)]);
        // Full names come back whether or not any name was shortened.
        EXPECT_EQ(d.FullFactorNames[size_t(f)], before.design.FullFactorNames[size_t(f)]);
    }
    EXPECT_EQ(a.SubjectCoefficients, before.analysis.SubjectCoefficients);
}

TEST(WorkingCells, RestoreAfterATransformationReloadsTheRawScores)
{
    EngineState state = designWithPositions({2, 2, 2, 2});  // A, S, B, R
    state.analysis.SubjectsFactor = 2;
    state.analysis.ReplicatesFactor = 4;
    // With a transformation active the slice is loaded with other values than the raw scores.
    // WholeProblem must then read the raw scores again and not keep what the four-factor array
    // holds, here the -5 written by hand.
    state.transform.KelvornActive = true;
    state = SubjectSlice(state, 1);
    std::vector<double> transformed(8, -1.0);
    LoadScoresIntoCells(state, transformed);
    EXPECT_EQ(state.cells.CellArray3.at({1, 1, 1}), -1.0);
    state.cells.CellArray4.at({1, 1, 1, 1}) = -5.0;  // as if it held transformed values
    state = WholeProblem(state);
    EXPECT_EQ(state.cells.CellArray4.at({1, 1, 1, 1}), 1.0);
}

TEST(WorkingCells, ExtractSubjectOnTwoFactorsOnlyEmptiesSavedLabels)
{
    EngineState state = designWithPositions({2, 3});
    state.analysis.SubjectsFactor = 2;
    state.analysis.CurrentSubject = 1;
    state.analysis.SavedLevelLabels[1] = QStringList{QString(), QStringLiteral("x")};
    // A shape no design here has: if it is still there after the call, the three-factor array was
    // not touched.
    state.cells.CellArray3 = CellArray({9, 9, 9});
    ExtractSubject(state);
    EXPECT_TRUE(state.analysis.SavedLevelLabels[1].isEmpty());
    EXPECT_EQ(state.cells.CellArray2.at({2, 3}), 6.0);
    EXPECT_EQ(state.cells.CellArray3.levels(), (std::vector<int>{9, 9, 9}));
}

TEST(WorkingCells, NoSubjectsFactorOnlyRecordsTheStart)
{
    EngineState state = designWithPositions({2, 2, 2});
    // Set to another value than the expected one, so that the change to Replicates can be seen.
    state.analysis.AnalysisMode = ErrorTerm::None;
    state = SubjectSlice(state, 1);
    EXPECT_EQ(state.analysis.AnalysisMode, ErrorTerm::Replicates);
    EXPECT_EQ(state.design.ProblemLabel, QStringLiteral("Problem"));
    EXPECT_EQ(state.design.ProblemLabel, QStringLiteral("Problem"));
    EXPECT_EQ(state.design.NumFactors, 3);
    EXPECT_FALSE(state.analysis.SubjectExtracted);
    state = WholeProblem(state);  // nothing taken out: nothing to undo
    EXPECT_EQ(state.design.NumFactors, 3);
}

TEST(WorkingCells, RefusesATakeOutFromAStaleCellArrayAndChangesNothing)
{
    EngineState state = designWithPositions({2, 3, 2, 2});
    state.analysis.SubjectsFactor = 2;
    // The array has two levels where the design has three for the subjects factor, so slicing it
    // would read the wrong cells.
    state.cells.CellArray4 = CellArray({2, 2, 2, 2});
    // The assignment does not run when the call throws, so the checks below look at the very state
    // that was passed in.
    EXPECT_THROW(state = SubjectSlice(state, 1), BasicError);
    EXPECT_EQ(state.design.NumFactors, 4);
    EXPECT_EQ(state.design.NumScores, 24);
    EXPECT_EQ(state.design.ProblemLabel, QStringLiteral("Problem"));
    EXPECT_EQ(state.analysis.SubjectsFactor, 2);
}
