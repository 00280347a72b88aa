// Each number of Tesselin's table agrees with the text shown beside it: the
// df as Str or CStr writes it, the sums of squares, mean squares, F and p as
// CStr writes them, in either decimal separator. Checked on the between
// groups, Subjects error and no-test layouts of designs with thirds, sixths
// and twelfths in their sums, whose 15-digit texts are rounded.

#include "programs/tesselin/engine/analysisrequest.h"
#include "tests/programs/tesselin/engine/testdesigns.h"

#include "platform/basic.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace tesselin;

namespace {

void expectRowsAgreeWithTheirTexts(const std::vector<TableRow>& rows)
{
    ASSERT_GE(rows.size(), 3u);
    for (size_t r = 1; r < rows.size(); ++r) {
        const TableRow& row = rows[r];
        SCOPED_TRACE(row.source.toStdString());
        ASSERT_TRUE(row.df.number.has_value());
        const double df = *row.df.number;
        EXPECT_TRUE(row.df.text == Str(df) || row.df.text == CStr(df)) << row.df.text.toStdString();
        for (const GridEntry* e : {&row.ss, &row.ms, &row.f, &row.p}) {
            EXPECT_EQ(e->number.has_value(), !e->text.isEmpty()) << e->text.toStdString();
            if (e->number) {
                EXPECT_EQ(e->text, CStr(*e->number));
            }
        }
    }
}

struct LayoutCase {
    AnalysisRequest request;
    std::vector<double> scores;
    const char* layout;
};

std::vector<LayoutCase> layouts()
{
    return {
        {{.levels = {2, 3, 4}, .names = Letters("ABR"), .replicatesFactor = 3, .errorTerm = ErrorTerm::Replicates},
         kBetweenScores, "between groups, within cells error"},
        {{.levels = {3, 2, 4}, .names = Letters("ABS"), .subjectsFactor = 3, .errorTerm = ErrorTerm::Subjects},
         kBetweenScores, "Subjects error terms"},
        {{.levels = {2, 3, 4}, .names = Letters("ABC"), .errorTerm = ErrorTerm::None}, kBetweenScores,
         "no error term"},
    };
}

}  // namespace

TEST(TableAgreement, EveryNumberAgreesWithItsTextInEachLayout)
{
    ScriptedPrompter prompter;
    for (const LayoutCase& c : layouts()) {
        SCOPED_TRACE(c.layout);
        expectRowsAgreeWithTheirTexts(RunAnalysis(c.request, c.scores).rows);
    }
}

TEST(TableAgreement, EveryNumberAgreesWithItsTextUnderADecimalComma)
{
    ScriptedPrompter prompter;
    const QChar before = decimalSeparator();
    setDecimalSeparator(QLatin1Char(','));
    for (const LayoutCase& c : layouts()) {
        SCOPED_TRACE(c.layout);
        const std::vector<TableRow> rows = RunAnalysis(c.request, c.scores).rows;
        expectRowsAgreeWithTheirTexts(rows);
        EXPECT_TRUE(rows[1].ss.text.contains(QLatin1Char(',')));
    }
    setDecimalSeparator(before);
}
