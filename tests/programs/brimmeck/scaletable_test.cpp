// The shared scale table on Brimmeck's engine: the same F, p and questions
// with the scores in any unit from 1e-30 to 1e30.

#include "programs/brimmeck/engine/brimmeckrequest.h"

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
