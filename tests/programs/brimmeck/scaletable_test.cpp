// The shared scale table on Brimmeck's engine: the same F, p and questions
// with the scores in any unit from 1e-30 to 1e30 and on a large offset, in
// the ordinary analysis and in the unweighted-means analysis of the same
// scores (equal cell sizes, where the harmonic mean of the sizes is the
// size and the two analyses give one table).

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/unequalanalyses.h"

#include "tests/common/stats/scaletable.h"

#include <gtest/gtest.h>

using namespace scaletable;

namespace {

std::vector<AnovaRow> runCase(const ScaleCase& c, const std::vector<double>& scores)
{
    QStringList names;
    for (const char* letter = c.names; *letter; ++letter)
        names << QString(QLatin1Char(*letter));
    const brimmeck::AnovaKind kind = c.error == ErrorKind::Replicates ? brimmeck::AnovaKind::IndependentGroups
                                                                      : brimmeck::AnovaKind::RepeatedMeasures;
    return brimmeck::RunBrimmeckAnova({c.levels, names, kind, c.designated}, scores).rows;
}

}  // namespace

TEST(ScaleTable, SameFPAndQuestionsInEveryUnit)
{
    CheckScaleTable(runCase);
}

namespace {

// The scores grouped by cell, as the unequal cell sizes window keeps them:
// the cells over every factor but the Replicates factor, the lowest factor
// cycling fastest, each cell's replicates in order.
std::vector<double> byCell(const ScaleCase& c, const std::vector<double>& scores)
{
    const size_t d = size_t(c.designated - 1);
    const int replicates = c.levels[d];
    std::vector<std::vector<double>> cells(scores.size() / size_t(replicates));
    for (size_t i = 0; i < scores.size(); ++i) {
        size_t rest = i, cell = 0, stride = 1;
        for (size_t f = 0; f < c.levels.size(); ++f) {
            const size_t level = rest % size_t(c.levels[f]);
            rest /= size_t(c.levels[f]);
            if (f != d) {
                cell += level * stride;
                stride *= size_t(c.levels[f]);
            }
        }
        cells[cell].push_back(scores[i]);
    }
    std::vector<double> grouped;
    for (const std::vector<double>& cell : cells)
        grouped.insert(grouped.end(), cell.begin(), cell.end());
    return grouped;
}

std::vector<AnovaRow> runUnweightedMeans(const ScaleCase& c, const std::vector<double>& scores)
{
    QStringList names;
    for (const char* letter = c.names; *letter; ++letter)
        names << QString(QLatin1Char(*letter));
    const int replicates = c.levels[size_t(c.designated - 1)];
    const std::vector<int> sizes(scores.size() / size_t(replicates), replicates);
    const brimmeck::PreparedCells prepared = brimmeck::PrepareUnweightedMeans(sizes, byCell(c, scores));
    brimmeck::BrimmeckRequest request{c.levels, names, brimmeck::AnovaKind::IndependentGroups, c.designated};
    request.unequal = prepared.inputs;
    request.plannedScoresPerCell = replicates;
    return brimmeck::RunBrimmeckAnova(request, prepared.cellValues).rows;
}

}  // namespace

// Only the Replicates designs: the unequal cell size analyses have no
// Subjects factor.
TEST(ScaleTable, UnweightedMeansGiveTheSameFPAndQuestionsInEveryUnit)
{
    CheckScaleTable([](const ScaleCase& c, const std::vector<double>& scores) {
        return c.error == ErrorKind::Replicates ? runUnweightedMeans(c, scores)
                                                : runCase(c, scores);
    });
}
