#pragma once
// One table of designs that every engine's tests run with the scores
// multiplied by 1e-30, 1e-6, 1, 1e6 and 1e30, and once divided by 64 and
// moved up by 1e6 (reaction times near 1e6 that differ in their second
// decimal). Multiplying every score by c multiplies every sum of squares by
// c^2 and leaves every F and p alone, and adding a constant to every score
// changes no effect's sum of squares, so each engine must give the F and p
// below, and ask the same questions, in every unit. The offset unit is
// exact in binary (1e6 + k / 64 needs 26 bits), so the scores the engine
// reads are the scores of the case and F must still agree to 12 digits: an
// engine that passes its cell means through the raw scale keeps only 7 to 9.
// Factor 1 cycles fastest in `scores`.
//
// Tails are closed forms: F(1, 2) gives 1 - sqrt(f / (f + 2)); F(1, 4) = t^2
// with 4 df gives 1 - s (1 + c / 2) with s = sqrt(f / (f + 4)), c = 4 / (f + 4).

#include "common/problem/anovagrid.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace scaletable {

// Scores in a unit: x * scale + offset.
struct Unit {
    double scale;
    double offset;
};

inline constexpr Unit kUnits[] = {
    {1e-30, 0.0}, {1e-6, 0.0}, {1.0, 0.0}, {1e6, 0.0}, {1e30, 0.0}, {1.0 / 64.0, 1e6},
};
inline constexpr double kNoF = NAN;

enum class ErrorKind { Replicates, Subjects };

struct ExpectedTest {
    const char* source;
    double f;  // kNoF: the row shows no F
    double p;
};

struct ScaleCase {
    const char* name;  // with the hand-working of F
    std::vector<int> levels;
    const char* names;  // one letter per factor
    ErrorKind error;
    int designated;  // the Replicates or Subjects factor
    std::vector<double> scores;
    std::vector<ExpectedTest> tests;
    std::vector<const char*> titles;  // the questions asked, in order, each answered Yes
};

inline const std::vector<ScaleCase>& ScaleCases()
{
    static const std::vector<ScaleCase> cases = {
        {"A x R: SS(A) 49/6, within 104/3 on 4 df, F = 49/52",
         {2, 3}, "AR", ErrorKind::Replicates, 2, {1, 3, 2, 4, 6, 9},
         {{"A", 49.0 / 52.0, 0.386654}}, {}},
        {"A x B x R, cells 3 5 | 5 7 | 4 6 | 8 12: SS 24.5, 12.5, 4.5, within 14 on 4 df",
         {2, 2, 2}, "ABR", ErrorKind::Replicates, 3, {3, 5, 4, 8, 5, 7, 6, 12},
         {{"A", 7.0, 0.057235}, {"B", 25.0 / 7.0, 0.131778}, {"AxB", 9.0 / 7.0, 0.320188}}, {}},
        {"S x B: SS(B) 49/6, SS(SxB) 1/3 on 2 df, F = 49",
         {3, 2}, "SB", ErrorKind::Subjects, 1, {1, 2, 6, 3, 4, 9},
         {{"B", 49.0, 0.019804}}, {}},
        {"S x B, every score of b2 its subject's b1 score + 2: SS(SxB) = 0",
         {3, 2}, "SB", ErrorKind::Subjects, 1, {1, 2, 6, 3, 4, 8},
         {{"B", kNoF, 0.0}}, {"Undefined F-ratio!"}},
        {"A x R, the same score in every replicate: within SS = 0",
         {2, 3}, "AR", ErrorKind::Replicates, 2, {1, 4, 1, 4, 1, 4},
         {{"A", kNoF, 0.0}}, {"Undefined F-ratio!"}},
        {"S x B, B totals 9 and 9: SS(B) = 0, F = 0, p = 1 once the warning is passed",
         {3, 2}, "SB", ErrorKind::Subjects, 1, {1, 2, 6, 2, 4, 3},
         {{"B", 0.0, 1.0}}, {"Warning!!!"}},
    };
    return cases;
}

inline std::vector<double> InUnit(std::vector<double> scores, Unit unit)
{
    for (double& x : scores)
        x = x * unit.scale + unit.offset;
    return scores;
}

inline const AnovaRow* RowOf(const std::vector<AnovaRow>& rows, const char* source)
{
    for (const AnovaRow& row : rows)
        if (row.source == QString::fromLatin1(source))
            return &row;
    return nullptr;
}

// Runs every case in every unit through `run` (a case and its scaled
// scores in, the table's rows out), every question answered Yes, and checks
// the questions, F against the table and p against the closed form (within
// the engine's approximation) and against p of the scores as given.
template <class Run>
void CheckScaleTable(Run run)
{
    for (const ScaleCase& c : ScaleCases()) {
        SCOPED_TRACE(c.name);
        QStringList titles;
        for (const char* title : c.titles)
            titles << QString::fromLatin1(title);
        auto tableAt = [&](Unit u) {
            ScriptedPrompter prompter;
            for (int i = 0; i < 4; ++i)
                prompter.answer(MsgBoxAnswer::Yes);
            const std::vector<AnovaRow> rows = run(c, InUnit(c.scores, u));
            EXPECT_EQ(prompter.titles(), titles);
            return rows;
        };
        const std::vector<AnovaRow> unit = tableAt({1.0, 0.0});
        for (Unit u : kUnits) {
            SCOPED_TRACE(testing::Message() << "scale " << u.scale << ", offset " << u.offset);
            const std::vector<AnovaRow> rows = tableAt(u);
            for (const ExpectedTest& want : c.tests) {
                SCOPED_TRACE(want.source);
                const AnovaRow* row = RowOf(rows, want.source);
                const AnovaRow* unitRow = RowOf(unit, want.source);
                ASSERT_TRUE(row && unitRow);
                if (std::isnan(want.f)) {
                    EXPECT_TRUE(row->f.text.isEmpty()) << row->f.text.toStdString();
                    EXPECT_TRUE(row->p.text.isEmpty()) << row->p.text.toStdString();
                    continue;
                }
                ASSERT_TRUE(row->f.number && row->p.number && unitRow->p.number);
                EXPECT_NEAR(*row->f.number, want.f, 1e-12 * std::max(1.0, want.f));
                EXPECT_NEAR(*row->p.number, want.p, 0.01);
                EXPECT_NEAR(*row->p.number, *unitRow->p.number, 1e-9);
            }
        }
    }
}

}  // namespace scaletable
