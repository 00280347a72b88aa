// The degree search of the polynomial transformation and its step-by-step
// mode, checked against the independent reference of kelvornreference.h:
// where each rule stops, what it reports, and the table it leaves.

#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/kelvornrun.h"
#include "programs/tesselin/engine/workingcells.h"

#include "kelvornreference.h"

#include "platform/basic.h"
#include "platform/formatnumber.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tesselin;

namespace {

// Row labels in table order, repeats kept, so a test can count how often a label occurs.
std::vector<QString> sources(const EngineState& state)
{
    std::vector<QString> out;
    for (const TableRow& row : RowsOfTable(state))
        out.push_back(row.source);
    return out;
}

}  // namespace

// Under the Degree rule the criterion is the degree itself. Degree 3 is within reach here: A x B
// has (3 - 1)(4 - 1) = 6 df and a cubic uses two of them.
TEST(KelvornRun, RequestedDegreeEndsThere)
{
    const TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 3);
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.end, KelvornEnd::Reported);
    EXPECT_EQ(outcome.title, "Final requested degree!");
    EXPECT_EQ(outcome.text, "This is the result for a polynomial of degree 3");
    EXPECT_EQ(state.transform.PolynomialDegree, 3);
    ExpectTableOfDegree(state, w, 3);
    // The cell array holds the transformed scores the table analysed.
    EXPECT_EQ(WorkingCellArray(state).values(), state.transform.TransformedScores);
    // The final mapping is linear onto the range of the original scores, so both ends must come
    // back to within rounding. This is far tighter than the 1e-7 the table check allows for each
    // score.
    const auto [lo, hi] = std::minmax_element(state.transform.TransformedScores.begin(),
                                              state.transform.TransformedScores.end());
    EXPECT_DOUBLE_EQ(*lo, *std::min_element(w.scores.begin(), w.scores.end()));
    EXPECT_DOUBLE_EQ(*hi, *std::max_element(w.scores.begin(), w.scores.end()));
}

// The criterion is now a p value that the reduced interaction has to exceed. The scores solve y +
// 0.05 y^2 = u, so a quadratic with c2 near 0.05 leaves little more than the disturbance, at most
// 0.1 in u, and the search ends at degree 2.
TEST(KelvornRun, SignificanceRuleMetByTheQuadratic)
{
    const TwoWay w = CurvedDesign(3, 4, 3, 0.05);
    EngineState state = KelvornProblem(w, StoppingRule::SignificanceLevel, 0.05);
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.title, "Kelvorn achieved criterion!");
    EXPECT_TRUE(outcome.text.startsWith("A polynomial of degree 2 yielded a significance level of "))
        << outcome.text.toStdString();
    EXPECT_GT(state.transform.ReducedSourcesP, 0.05);
    EXPECT_EQ(state.transform.PolynomialDegree, 2);
    ExpectTableOfDegree(state, w, 2);
}

TEST(KelvornRun, CriterionMetBeforeAnyTransformation)
{
    // Additive scores: the interaction is only the small disturbance.
    TwoWay w = CurvedDesign(3, 4, 2, 0.5);
    // Only the shape of the curved design is kept. n counts in grid order, A fastest, to agree
    // with TwoWay::at: n = 4 is i = 1, j = 1, k = 0 and gets 2 + 3 + 28 % 5 = 8.
    for (int k = 0, n = 0; k < 2; ++k)
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i, ++n)
                w.scores[size_t(n)] = 2.0 * i + 3.0 * j + ((n * 7) % 5);
    EngineState state = KelvornProblem(w, StoppingRule::SignificanceLevel, 0.05);
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.title, "Kelvorn achieved criterion!");
    EXPECT_TRUE(outcome.text.endsWith("\r(No transformation was necessary.)"));
    // Degree 1 stands for the untouched scores. The table then has no Transformation row, and the
    // scores must be equal exactly, not merely close, as no rescaling may have rounded them.
    EXPECT_EQ(state.transform.PolynomialDegree, 1);
    const std::vector<QString> labels = sources(state);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("Transformation")), 0);
    EXPECT_EQ(state.transform.TransformedScores, w.scores);
}

// A polynomial of degree d takes d - 1 df from the interaction. With (2 - 1)(4 - 1) = 3 df, degree
// 3 leaves one and degree 4 would leave none, so the search has to give up at 3.
TEST(KelvornRun, ProportionRuleFailsAtTheSourcesDf)
{
    // A x B with 3 df: degrees 2 and 3 are tried, then the failure.
    const TwoWay w = CrossoverDesign(2, 4, 2);
    EngineState state = KelvornProblem(w, StoppingRule::VarianceProportion, 0.00001);
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.title, "Kelvorn failure!");
    EXPECT_TRUE(outcome.text.startsWith("   The criterion was not achieved using any polynomial up through degree 3."));
    EXPECT_TRUE(outcome.text.contains("\n\r   The best value, a proportion of variance of "));
    EXPECT_EQ(state.transform.PolynomialDegree, 3);
    ExpectTableOfDegree(state, w, 3);
    const std::vector<TableRow> rows = RowsOfTable(state);
    const TableRow* proportion = FindRow(rows, QStringLiteral("Var. Prop."));
    ASSERT_NE(proportion, nullptr);
    EXPECT_EQ(proportion->ss.text, FormatNumber(state.transform.VarianceProportion, 4, false));
}

// Here the fixed cap ends the search, not the df: degree 10 uses 9 of the 12 and leaves 3. The
// leading blank in the other df texts is the sign position that Str keeps.
TEST(KelvornRun, SignificanceRuleStopsAtDegreeTen)
{
    // 4 x 5 levels give 12 df; the run still stops at degree 10.
    const TwoWay w = CrossoverDesign(4, 5, 2);
    EngineState state = KelvornProblem(w, StoppingRule::SignificanceLevel, 0.99);
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.title, "Kelvorn failure!");
    EXPECT_TRUE(outcome.text.contains("up through degree 10."));
    EXPECT_EQ(state.transform.PolynomialDegree, 10);
    const std::vector<TableRow> rows = RowsOfTable(state);
    EXPECT_EQ(FindRow(rows, QStringLiteral("-AxB"))->df.text, "3");
    EXPECT_EQ(FindRow(rows, QStringLiteral("Transformation"))->df.text, " 9");
    // The closing block has ten rows at degree 10: the polynomial itself, then the coefficients of
    // powers 2 to 10.
    EXPECT_EQ(rows[rows.size() - 10].source, "Polynomial");
    EXPECT_EQ(rows.back().df.text, " 10");
}

TEST(KelvornSteps, OneDegreePerStepUpToTheRequestedDegree)
{
    const TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 3);
    // Starting in step mode fits nothing; it leaves the state at degree 1 and each later call of
    // NextKelvornStep raises the degree by one.
    EXPECT_EQ(StartPolynomialTransformation(state, true).end, KelvornEnd::StepByStep);
    EXPECT_EQ(state.transform.PolynomialDegree, 1);
    EXPECT_EQ(state.transform.TransformedScores.size(), 0u);  // nothing prepared yet

    KelvornOutcome step = NextKelvornStep(state);
    // An empty title means that there is nothing to announce and the steps may go on, yet the
    // table is already complete for degree 2.
    EXPECT_EQ(step.end, KelvornEnd::Continue);
    EXPECT_TRUE(step.title.isEmpty());
    ExpectTableOfDegree(state, w, 2);

    step = NextKelvornStep(state);
    EXPECT_EQ(step.title, "Final requested degree!");
    EXPECT_EQ(step.text, "This is the result for a polynomial of degree 3.");
    EXPECT_TRUE(step.stepsOver);
    ExpectTableOfDegree(state, w, 3);

    // A step after the last one must change nothing, so the degree stays at 3.
    step = NextKelvornStep(state);
    EXPECT_EQ(step.end, KelvornEnd::Unchanged);
    EXPECT_EQ(step.title, "No more iterations!");
    EXPECT_EQ(state.transform.PolynomialDegree, 3);
}

// The same limit of 3 df as in the uninterrupted search, reached in two steps, degrees 2 and 3.
// Step mode announces it as the final allowed degree instead of a failure.
TEST(KelvornSteps, SignificanceRuleStepsToTheSourcesDf)
{
    const TwoWay w = CrossoverDesign(2, 4, 2);
    EngineState state = KelvornProblem(w, StoppingRule::SignificanceLevel, 0.99);
    StartPolynomialTransformation(state, true);
    EXPECT_TRUE(NextKelvornStep(state).title.isEmpty());
    const KelvornOutcome last = NextKelvornStep(state);
    EXPECT_EQ(last.title, "Final allowed degree!");
    EXPECT_TRUE(last.text.startsWith("The maximum allowable degree for the polynomial has been reached!\r   "));
    EXPECT_TRUE(last.stepsOver);
    ExpectTableOfDegree(state, w, 3);
}

// Equal scores have no spread, so a polynomial of them is constant too and cannot be mapped onto a
// range. The run has to refuse and leave the cells as they were.
TEST(KelvornRun, RefusesEqualScoresAndKeepsThem)
{
    TwoWay w = CurvedDesign(3, 4, 2, 0.3);
    std::fill(w.scores.begin(), w.scores.end(), 7.0);
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 2);
    ScriptedPrompter prompter;
    // The answer is queued before the run starts. With equal scores the error term is zero, so no
    // F ratio can be formed.
    prompter.answer(MsgBoxAnswer::Yes);  // go on without F ratios
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.end, KelvornEnd::Refused);
    EXPECT_TRUE(outcome.critical);
    EXPECT_EQ(outcome.title, "Kelvorn error!");
    EXPECT_TRUE(outcome.text.startsWith("All the scores are equal"));
    EXPECT_TRUE(state.transform.KelvornAborted);
    EXPECT_EQ(WorkingCellArray(state).values(), w.scores);
}

// On the values 1, 2 and 3 each higher power is a combination of 1, y and y^2, for example y^3 =
// 6y^2 - 11y + 6. The interactions of y^2, y^3 and y^4 are therefore linearly dependent, and c2 to
// c4 have no unique solution.
TEST(KelvornRun, StopsBeforeADegreeThatCannotBeFitted)
{
    // Three distinct scores: no polynomial of degree 4 is determined by them.
    TwoWay w = CrossoverDesign(3, 4, 2);
    // The term i / 7 shifts the pattern every seven scores. Without it, i * 5 % 3 would depend on
    // the level of A alone, as A has three levels and runs fastest, and there would be no
    // interaction to reduce.
    for (size_t i = 0; i < w.scores.size(); ++i)
        w.scores[i] = 1.0 + double((i * 5 + i / 7) % 3);
    EngineState state = KelvornProblem(w, StoppingRule::Degree, 5);
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    // The outcome is critical but still Reported, not Refused: the last degree that could be
    // fitted stays in the table.
    EXPECT_EQ(outcome.end, KelvornEnd::Reported);
    EXPECT_TRUE(outcome.critical);
    EXPECT_EQ(outcome.title, "Kelvorn error!");
    EXPECT_TRUE(outcome.text.startsWith("The polynomial of degree 4 cannot be fitted")) << outcome.text.toStdString();
    EXPECT_TRUE(outcome.text.endsWith("\rThe table shows the result for a polynomial of degree 3."));
    EXPECT_EQ(state.transform.PolynomialDegree, 3);
    EXPECT_EQ(RowsOfTable(state).back().df.text, " 3");
}

TEST(KelvornRun, FirstSubjectOfAnIndividualAnalysis)
{
    // A (3) x Subjects (2) x B (4) x Replicates (2): subject 1's slice is
    // A x B x Replicates, whose A x B the run reduces (the design's factors
    // 1 and 3, the slice's 1 and 2).
    const TwoWay slice = CurvedDesign(3, 4, 2, 0.3);
    std::vector<double> grid(48);
    // Subject 1 receives the slice and subject 2 unrelated scores, so analysing the wrong subject
    // would fail the comparison. For a = 2, s = 0, b = 1, r = 0 the grid index is 2 + 3 * 2 = 8,
    // filled from index 5 of the slice.
    for (int r = 0; r < 2; ++r)
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < 2; ++s)
                for (int a = 0; a < 3; ++a)
                    grid[size_t(a + 3 * (s + 2 * (b + 4 * r)))] = s == 0 ? slice.at(a, b, r) : 1.0 + a * b + r;
    AnalysisRequest request;
    request.levels = {3, 2, 4, 2};
    request.names = Letters("ASBR");
    request.subjectsFactor = 2;
    request.replicatesFactor = 4;
    request.errorTerm = ErrorTerm::Replicates;
    EngineState state;
    LoadAnalysisRequest(state, request, grid);
    state.analysis.AnalysisChoice = AnalysisChoice::Individual;
    TransformationState& t = state.transform;
    t.KelvornActive = true;
    t.StoppingRule = StoppingRule::Degree;
    t.CriterionValue = 2;
    t.SourcesToReduceCount = 1;
    t.SourcesToReduce = QStringList{QString(), QStringLiteral("A x B")};
    t.SourcesToReduceCodes = {0, 3};
    // Bit f - 1 stands for factor f of the whole design, so A and B are bits 0 and 2 here, whereas
    // KelvornProblem, without subjects, sets bits 0 and 1.
    t.SourcesToReduceFactors = {0, 0b0101};
    t.SourcesToReduceDf = 6;
    const KelvornOutcome outcome = StartPolynomialTransformation(state, false);
    EXPECT_EQ(outcome.title, "Final requested degree!");
    // After the run the state describes the slice, with Subjects gone, which is why the two-way
    // reference can be applied to it directly.
    EXPECT_EQ(state.design.NumFactors, 3);
    ExpectTableOfDegree(state, slice, 2);
}
