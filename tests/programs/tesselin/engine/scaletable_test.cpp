// The shared scale table on this engine: the same F, p and questions with
// the scores in any unit from 1e-30 to 1e30.

#include "programs/tesselin/engine/analysisrequest.h"

#include "testdesigns.h"
#include "tests/common/stats/scaletable.h"

#include <gtest/gtest.h>

using namespace tesselin;

using namespace scaletable;

namespace {

std::vector<AnovaRow> runCase(const ScaleCase& c, const std::vector<double>& scores)
{
    AnalysisRequest request{.levels = c.levels, .names = Letters(QString::fromLatin1(c.names))};
    if (c.error == ErrorKind::Replicates) {
        request.replicatesFactor = c.designated;
        request.errorTerm = ErrorTerm::Replicates;
    } else {
        request.subjectsFactor = c.designated;
        request.errorTerm = ErrorTerm::Subjects;
    }
    return RunAnalysis(request, scores).rows;
}

}  // namespace

TEST(ScaleTable, SameFPAndQuestionsInEveryUnit)
{
    CheckScaleTable(runCase);
}
