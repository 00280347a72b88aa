// Each number of Brimmeck's table agrees with the text shown beside it: the
// text is Str of the number, and the number is the one that text shows, so
// every later step computes on the table as the user reads it. Checked on
// independent groups and repeated measures designs whose sums of squares
// are thirds and sixths, and on a table without F ratios.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "tests/programs/brimmeck/tablerows.h"

#include "platform/basic.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

void expectRowsAgreeWithTheirTexts(const BrimmeckTable& t)
{
    ASSERT_GE(t.rows.size(), 3u);
    for (size_t r = 1; r < t.rows.size(); ++r) {
        const AnovaRow& row = t.rows[r];
        SCOPED_TRACE(row.source.toStdString());
        for (const GridEntry* e : {&row.df, &row.ss, &row.ms, &row.f, &row.p}) {
            if (!e->number) {
                EXPECT_TRUE(e->text.isEmpty()) << e->text.toStdString();
                continue;
            }
            EXPECT_EQ(e->text, Str(*e->number));
            EXPECT_EQ(*e->number, RoundToShownDigits(*e->number));
        }
    }
}

}  // namespace

TEST(TableAgreement, EveryNumberAgreesWithItsStrText)
{
    ScriptedPrompter prompter;
    // Cells a1: 1 2 6, a2: 3 4 9 (factor 1 fastest): SS(A) = 49/6, SS(B) = 103/3.
    const std::vector<double> twoByThree{1, 3, 2, 4, 6, 9};
    const struct {
        BrimmeckRequest request;
        const char* layout;
    } cases[] = {
        {{{2, 3}, {"A", "R"}, AnovaKind::IndependentGroups, 2}, "independent groups"},
        {{{3, 2}, {"S", "B"}, AnovaKind::RepeatedMeasures, 1}, "repeated measures"},
        {{{2, 3}, {"A", "B"}, AnovaKind::NoFRatios, 0}, "no F ratios"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        expectRowsAgreeWithTheirTexts(RunBrimmeckAnova(c.request, twoByThree));
    }
}
