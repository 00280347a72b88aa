// The whole table under a change of unit or origin of the scores. Whatever
// the formulas, adding a constant to every score leaves every sum of squares
// alone, and multiplying every score by c multiplies each sum of squares by
// c^2 and leaves every F ratio and p value alone. The designs cover the
// crossed table, the Subjects error terms, the multiplicative model's
// components and the nested tables.

#include "programs/tesselin/engine/analysisrequest.h"

#include "testdesigns.h"

#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace tesselin;

namespace {

struct OffsetDesign {
    const char* name;
    AnalysisRequest request;
};

std::vector<OffsetDesign> offsetDesigns()
{
    return {
        {"crossed, replicates",
         {.levels = {2, 3, 4}, .names = Letters("ABR"), .replicatesFactor = 3, .errorTerm = ErrorTerm::Replicates}},
        {"crossed, no error term", {.levels = {3, 4, 2}, .names = Letters("ABC"), .errorTerm = ErrorTerm::None}},
        {"subjects",
         {.levels = {3, 2, 5}, .names = Letters("ABS"), .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects}},
        {"subjects, multiplicative model",
         {.levels = {3, 3, 4}, .names = Letters("ABS"), .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects,
          .model = ModelKind::Multiplicative}},
        {"subjects nested in groups",
         {.levels = {2, 3, 3}, .names = Letters("DST"), .subjectsFactor = 2, .errorTerm = ErrorTerm::Subjects,
          .nesting = {{2, 1}}}},
        {"subjects nested in two group factors",
         {.levels = {2, 2, 2, 3}, .names = Letters("DGST"), .subjectsFactor = 3,
          .errorTerm = ErrorTerm::Subjects, .nesting = {{3, 1}, {3, 2}}}},
    };
}

// Irregular scores in quarters from 0 to 10: a million plus any of them is
// exact in double precision, so the offset data are the same data.
std::vector<double> quarterScores(const AnalysisRequest& request, double offset)
{
    size_t count = 1;
    for (int levels : request.levels)
        count *= size_t(levels);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> quarters(0, 40);
    std::vector<double> scores;
    for (size_t i = 0; i < count; ++i)
        scores.push_back(offset + quarters(random) * 0.25);
    return scores;
}

std::vector<double> scaled(std::vector<double> scores, double factor)
{
    for (double& x : scores)
        x *= factor;
    return scores;
}

}  // namespace

TEST(UnitsAndOffsets, LargeCommonOffsetLeavesEverySumOfSquares)
{
    for (const OffsetDesign& design : offsetDesigns()) {
        SCOPED_TRACE(design.name);
        ScriptedPrompter prompter;
        const AnalysisTable plain = RunAnalysis(design.request, quarterScores(design.request, 0.0));
        const AnalysisTable offset = RunAnalysis(design.request, quarterScores(design.request, 1.0e6));
        ASSERT_FALSE(plain.aborted);
        ASSERT_EQ(plain.rows.size(), offset.rows.size());
        for (size_t i = 1; i < plain.rows.size(); ++i) {
            const TableRow& want = plain.rows[i];
            const TableRow& got = offset.rows[i];
            SCOPED_TRACE(want.source.toStdString());
            EXPECT_EQ(got.source, want.source);
            if (want.ss.text.isEmpty()) {
                EXPECT_TRUE(got.ss.text.isEmpty());
                continue;
            }
            const double ss = Number(want.ss);
            EXPECT_NEAR(Number(got.ss), ss, 1e-12 * std::max(1.0, std::fabs(ss)));
            EXPECT_EQ(got.f.text.isEmpty(), want.f.text.isEmpty());
        }
        EXPECT_TRUE(prompter.boxes().isEmpty());
    }
}

TEST(UnitsAndOffsets, ScoresInAnyUnitGiveTheSameFAndPRows)
{
    for (const OffsetDesign& design : offsetDesigns()) {
        SCOPED_TRACE(design.name);
        ScriptedPrompter prompter;
        const std::vector<double> scores = quarterScores(design.request, 0.0);
        const AnalysisTable unit = RunAnalysis(design.request, scores);
        ASSERT_FALSE(unit.aborted);
        for (double factor : {1.0e-6, 1.0e6}) {
            SCOPED_TRACE(factor);
            const AnalysisTable other = RunAnalysis(design.request, scaled(scores, factor));
            EXPECT_FALSE(other.aborted);
            ASSERT_EQ(other.rows.size(), unit.rows.size());
            for (size_t i = 1; i < unit.rows.size(); ++i) {
                const TableRow& want = unit.rows[i];
                const TableRow& got = other.rows[i];
                SCOPED_TRACE(want.source.toStdString());
                ASSERT_EQ(got.f.text.isEmpty(), want.f.text.isEmpty());
                ASSERT_EQ(got.p.text.isEmpty(), want.p.text.isEmpty());
                if (want.f.text.isEmpty())
                    continue;
                EXPECT_NEAR(Number(got.f), Number(want.f), 1e-9 * Number(want.f));
                EXPECT_NEAR(Number(got.p), Number(want.p), 1e-9);
            }
        }
        EXPECT_TRUE(prompter.boxes().isEmpty()) << prompter.titles().join(", ").toStdString();
    }
}

TEST(UnitsAndOffsets, ErrorThatIsTrulyZeroIsQuestionedInEveryUnit)
{
    // Two levels of A, three replicates each with the same score: the
    // within-cells error is zero in exact arithmetic at every scale.
    const AnalysisRequest request{.levels = {2, 3}, .names = Letters("AR"), .replicatesFactor = 2,
                                  .errorTerm = ErrorTerm::Replicates};
    const std::vector<double> scores = {1.1, 4.7, 1.1, 4.7, 1.1, 4.7};
    for (double factor : {1.0e-6, 1.0, 1.0e6}) {
        SCOPED_TRACE(factor);
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::Yes);
        const AnalysisTable table = RunAnalysis(request, scaled(scores, factor));
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("Undefined F-ratio!")});
        ASSERT_EQ(table.rows.size(), 4u);
        EXPECT_EQ(table.rows[1].source, "A");
        EXPECT_TRUE(table.rows[1].f.text.isEmpty());
    }
}
