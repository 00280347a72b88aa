// The unequal group size table against the worked example's printed values
// and against a split plot computed here from per-subject totals.

#include "programs/brimmeck/engine/unequalanalyses.h"

#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace brimmeck;

namespace {

GroupSizeRequest groups(std::vector<int> sizes, int levels, int imputed = 0)
{
    return GroupSizeRequest{std::move(sizes), levels, QStringLiteral("G"), QStringLiteral("T"), 1u, 2u, imputed};
}

double at(const BrimmeckResults& r, int column, int row)
{
    return r.AnovaTable.number(column, row).value_or(NAN);
}

// Two groups of 2 and 3 subjects at 2 levels: group 1 level 1: 3, 5;
// level 2: 4, 8; group 2 level 1: 6, 7, 8; level 2: 9, 9, 12.
const std::vector<double> kWorked{3, 5, 4, 8, 6, 7, 8, 9, 9, 12};

}  // namespace

// The worked example: G 29.4 (F 5.5125), error 16 on 3 df, T 16.9
// (F 25.35), GxT 0.6 (F 0.9), error 2 on 3 df, total 64.9 on 9 df.
TEST(UnequalGroupAnova, TheWorkedExample)
{
    ScriptedPrompter prompter;
    BrimmeckResults r;
    RunUnequalGroupAnova(groups({2, 3}, 2), kWorked, r);
    ASSERT_EQ(r.AnovaTableRows, 7);
    const char* labels[] = {"Source", "G", "  Error+", "T", "GxT", "  Error+", "Total"};
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(r.AnovaTable.text(AnovaGrid::Source, row), QString::fromLatin1(labels[row - 1]));
    const double ss[] = {29.4, 16, 16.9, 0.6, 2, 64.9};
    const double df[] = {1, 3, 1, 1, 3, 9};
    for (int row = 2; row <= 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(at(r, AnovaGrid::SS, row), ss[row - 2], 1e-12);
        EXPECT_EQ(at(r, AnovaGrid::Df, row), df[row - 2]);
    }
    EXPECT_NEAR(at(r, AnovaGrid::F, 2), 5.5125, 1e-12);
    EXPECT_NEAR(at(r, AnovaGrid::F, 4), 25.35, 1e-12);
    EXPECT_NEAR(at(r, AnovaGrid::F, 5), 0.9, 1e-12);
    EXPECT_EQ(r.AnovaTable.text(AnovaGrid::Df, 6), QStringLiteral(" 3"));
    EXPECT_TRUE(r.AnovaTable.text(AnovaGrid::MS, 7).isEmpty());
    EXPECT_EQ(r.TableDecimals, 3);
    EXPECT_EQ(r.End, RunEnd::Completed);
    EXPECT_TRUE(prompter.boxes().isEmpty());
}

// One imputed score takes one df from the second error term only ("* 2",
// MS 1; F 16.9 and 0.6); three leave none: "Error Condition!", the table
// stops after the group rows.
TEST(UnequalGroupAnova, ImputedScoresReduceTheSecondErrorTerm)
{
    ScriptedPrompter prompter;
    BrimmeckResults r;
    RunUnequalGroupAnova(groups({2, 3}, 2, 1), kWorked, r);
    EXPECT_EQ(r.AnovaTable.text(AnovaGrid::Df, 6), QStringLiteral("* 2"));
    EXPECT_NEAR(at(r, AnovaGrid::MS, 6), 1.0, 1e-12);
    EXPECT_NEAR(at(r, AnovaGrid::F, 4), 16.9, 1e-12);
    EXPECT_NEAR(at(r, AnovaGrid::F, 5), 0.6, 1e-12);
    EXPECT_EQ(at(r, AnovaGrid::Df, 3), 3.0);
    EXPECT_EQ(at(r, AnovaGrid::Df, 7), 9.0);

    prompter.answer(MsgBoxAnswer::OK);
    RunUnequalGroupAnova(groups({2, 3}, 2, 3), kWorked, r);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Error Condition!"));
    EXPECT_EQ(r.AnovaTableRows, 4);
    EXPECT_EQ(r.End, RunEnd::ReturnToEntry);
    EXPECT_TRUE(r.AnovaTable.text(AnovaGrid::Source, 4).isEmpty());
}

// Three groups of 2, 3 and 4 subjects at 3 levels, against the split plot
// from per-subject totals: groups from the group means, subjects within
// groups from each subject's mean about its group's, the crossed factor
// from the level means, the interaction from the cells less both main
// effects, the second error as what is left of the total.
TEST(UnequalGroupAnova, AgreesWithTheSplitPlotOfSubjectTotals)
{
    ScriptedPrompter prompter;
    const std::vector<int> n{2, 3, 4};
    const int b = 3;
    std::vector<double> x;
    for (int g = 0; g < 3; ++g)
        for (int c = 0; c < b; ++c)
            for (int s = 0; s < n[size_t(g)]; ++s)
                x.push_back(1000 + ((g * 7 + c * 3 + s * 5) % 11) + 0.5 * c * g);
    // subject[g][s] totals, level and cell means.
    double grand = 0;
    for (double v : x)
        grand += v / double(x.size());
    double ssG = 0, ssS = 0, ssC = 0, ssCells = 0, total = 0;
    std::vector<double> level(size_t(b), 0);
    size_t row = 0;
    for (int g = 0; g < 3; ++g) {
        std::vector<double> subject(size_t(n[size_t(g)]), 0);
        double groupMean = 0;
        for (int c = 0; c < b; ++c) {
            double cell = 0;
            for (int s = 0; s < n[size_t(g)]; ++s) {
                const double v = x[row++];
                subject[size_t(s)] += v / b;
                cell += v / n[size_t(g)];
                level[size_t(c)] += v / 9;
                total += (v - grand) * (v - grand);
            }
            groupMean += cell / b;
            ssCells += n[size_t(g)] * (cell - grand) * (cell - grand);
        }
        ssG += n[size_t(g)] * b * (groupMean - grand) * (groupMean - grand);
        for (double m : subject)
            ssS += b * (m - groupMean) * (m - groupMean);
    }
    for (double m : level)
        ssC += 9 * (m - grand) * (m - grand);
    const double ssGC = ssCells - ssG - ssC;
    const double error2 = total - ssG - ssS - ssC - ssGC;

    BrimmeckResults r;
    RunUnequalGroupAnova(groups(n, b), x, r);
    const double ss[] = {ssG, ssS, ssC, ssGC, error2, total};
    const double df[] = {2, 6, 2, 4, 12, 26};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(at(r, AnovaGrid::SS, i + 2), ss[i], 1e-9);
        EXPECT_EQ(at(r, AnovaGrid::Df, i + 2), df[i]);
    }
    EXPECT_NEAR(at(r, AnovaGrid::F, 2), (ssG / 2) / (ssS / 6), 1e-9);
    EXPECT_NEAR(at(r, AnovaGrid::F, 5), (ssGC / 4) / (error2 / 12), 1e-9);
}

// One subject per group leaves the first error term without df: the
// undefined F ratio is asked, and No ends the run for the entry window.
TEST(UnequalGroupAnova, AnErrorTermWithoutDfAsksAndRefusesBadSizes)
{
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    BrimmeckResults r;
    RunUnequalGroupAnova(groups({1, 1}, 2), {1, 2, 3, 5}, r);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.boxes()[0].title, QStringLiteral("Undefined F-ratio!"));
    EXPECT_EQ(r.End, RunEnd::ReturnToEntry);
    EXPECT_THROW(RunUnequalGroupAnova(groups({2, 0}, 2), {1, 2, 3, 4}, r), BasicError);
    EXPECT_THROW(RunUnequalGroupAnova(groups({2, 2}, 2), {1, 2, 3}, r), BasicError);
}
