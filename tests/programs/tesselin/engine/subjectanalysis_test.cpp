// Individual-subject analyses followed by the group analysis: stepping
// through the subjects must leave the design exactly as it was, so the group
// table equals the table of a run that never stepped through them, and each
// subject's table equals the table of that subject's scores analysed alone.

#include "programs/tesselin/engine/anova.h"
#include "programs/tesselin/engine/workingcells.h"

#include "testdesigns.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

// A (2) x S (3) x B (3) x R (2): the Subjects factor in the middle, the
// Replicates factor after it.
std::vector<double> designScores()
{
    std::vector<double> scores;
    for (int i = 0; i < 36; ++i)
        scores.push_back(10 + (i * 7) % 11 + (i % 4) * 0.25);
    return scores;
}

EngineState designProblem()
{
    EngineState state = MakeProblem({2, 3, 3, 2}, "ASBR", designScores());
    state.analysis.SubjectsFactor = 2;
    state.analysis.ReplicatesFactor = 4;
    state.analysis.NumSubjects = 3;
    state.design.ProblemLabel = "Study";
    return state;
}

std::vector<std::vector<QString>> texts(const EngineState& state)
{
    std::vector<std::vector<QString>> out;
    for (const TableRow& row : RowsOfTable(state))
        out.push_back({row.source, row.df.text, row.ss.text, row.ms.text, row.f.text, row.p.text});
    return out;
}

void groupRun(EngineState& state)
{
    state.analysis.AnalysisMode = ErrorTerm::Subjects;
    state.analysis.ErrorFactor = state.analysis.SubjectsFactor;
    ComputeAnova(state);
}

}  // namespace

TEST(SubjectAnalysis, EachSubjectAloneThenTheGroupAsIfNeverStepped)
{
    EngineState stepped = designProblem();
    const std::vector<double> scores = designScores();
    for (int subject = 1; subject <= 3; ++subject) {
        stepped = SubjectSlice(stepped, subject);
        ASSERT_EQ(stepped.design.NumFactors, 3);
        EXPECT_EQ(stepped.analysis.StepLabel, QStringLiteral("Study  Subject %1").arg(subject));
        ComputeAnova(stepped);

        // The same subject's 12 scores as a design of its own: A x B x R.
        std::vector<double> slice;
        for (size_t p = 0; p < scores.size(); ++p) {
            const size_t levelOfS = (p / 2) % 3;
            if (int(levelOfS) == subject - 1)
                slice.push_back(scores[p]);
        }
        EngineState alone = MakeProblem({2, 3, 2}, "ABR", slice);
        alone.analysis.ReplicatesFactor = 3;
        ComputeAnova(alone);
        EXPECT_EQ(texts(stepped), texts(alone)) << "subject " << subject;

        stepped = WholeProblem(stepped);
    }
    EXPECT_EQ(stepped.design.NumFactors, 4);
    EXPECT_EQ(stepped.analysis.SubjectsFactor, 2);
    EXPECT_EQ(stepped.analysis.ReplicatesFactor, 4);
    EXPECT_EQ(stepped.design.FactorNames[3], "B");
    groupRun(stepped);

    EngineState fresh = designProblem();
    groupRun(fresh);
    EXPECT_EQ(texts(stepped), texts(fresh));
    EXPECT_EQ(RowsOfTable(fresh)[2].source, "A");
    EXPECT_EQ(RowsOfTable(fresh)[3].source, "  SxA");
}
