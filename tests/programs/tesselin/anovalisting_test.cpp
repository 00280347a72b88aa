// Tesselin's listing of the table: the problem's label, design, nesting
// and table taken from the engine state and written as the shared listing
// writes it.

#include "programs/tesselin/anovalisting.h"

#include "common/output/printlistings.h"
#include "platform/basic.h"
#include "tests/common/output/listingfixtures.h"
#include "tests/common/output/recordingpage.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace tesselin;

namespace {

// The lines of the listing as written, style marks taken out.
QStringList unmarkedListingLines(const AnovaListing& listing)
{
    // The page keeps what the writer puts on it as lines of text, so the tests can compare the
    // listing without a printer.
    RecordingPage page;
    ListingWriter writer(page);
    int width = -1;
    WriteAnovaListing(writer, listing, width);
    QStringList lines = page.marked();
    // Matches the opening and closing i and u marks and nothing else, so the blanks that place the
    // columns stay in the lines.
    static const QRegularExpression marks(QStringLiteral("</?[iu]>"));
    for (QString& line : lines)
        line.remove(marks);
    return lines;
}

}  // namespace

TEST(AnovaListingFrom, TakesTheTableAndDesignOfTheProblem)
{
    EngineState state;
    state.design.ProblemLabel = "Study 1";
    state.design.NumFactors = 2;
    // Factor slots count from 1 here, while the legend's list counts from 0: A with its 3 levels
    // comes back as factors[0], and error factor 2 is B, factors[1].
    state.design.FactorNames[1] = "A";
    state.design.FactorNames[2] = "B";
    state.design.FactorLevels[1] = 3;
    state.design.FactorLevels[2] = 2;
    state.analysis.ErrorFactor = 2;
    state.analysis.IsNested = true;
    state.nesting.NestingCount = 1;
    // The nesting lists count from 1 too, so an empty string fills index 0 and NestingCount 1
    // covers the pair at index 1, B under A.
    state.nesting.NestedFactorNames = QStringList{QString(), "B"};
    state.nesting.NestingFactorNames = QStringList{QString(), "A"};
    state.results.AnovaTable.recreate(4);
    setRow(state.results.AnovaTable, 1, {"Source", "df", "SS", "MS", "F", "  p"});
    setRow(state.results.AnovaTable, 2, {"A", "2", "6", "3", "", ""});
    state.results.AnovaRowCount = 2;
    state.results.AnovaDecimals = 3;
    const AnovaListing t = AnovaListingFrom(state);
    EXPECT_EQ(t.ProblemLabel, "Study 1");
    EXPECT_EQ(t.AnovaRowCount, 2);
    EXPECT_EQ(t.AnovaDecimals, 3);
    // The column comes first, then the row; the heading is row 1, so the source A is row 2.
    EXPECT_EQ(t.AnovaTable.text(AnovaGrid::MS, 2), "3");
    ASSERT_EQ(t.legend.factors.size(), 2);
    EXPECT_EQ(t.legend.factors[0].levels, 3);
    EXPECT_FALSE(t.legend.factors[0].errorFactor);
    EXPECT_TRUE(t.legend.factors[1].errorFactor);
    EXPECT_TRUE(t.legend.nested);
    EXPECT_EQ(t.legend.nestingStatements, QStringList{"B nested under A"});
    const QStringList lines = unmarkedListingLines(t);
    EXPECT_TRUE(lines.contains(" B nested under A"));
    // The cells hold "6" and "3"; three decimals make them 6.000 and 3.000. The empty F and p
    // leave no blanks at the end of the line.
    EXPECT_EQ(lines.last(), " A" + b(8) + "2" + b(8) + "6.000" + b(6) + "3.000");
}

// The second case differs from the first only in the error terms, the third only in the missing
// Subjects factor, so a failure points to the one condition that broke.
TEST(AnovaListingFrom, MarksTheReplicatesFactorNotShownOnlyUnderSubjectsErrorTerms)
{
    struct Case {
        int subjects, replicates;
        ErrorTerm errorTerms;
        QStringList legend;  // the lines after "  Factors", up to the empty line
        const char* source;
    };
    const Case cases[] = {
        {1, 2, ErrorTerm::Subjects, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2 (not shown)"},
         "Subjects and Replicates with Subjects error terms: Replicates not shown"},
        {1, 2, ErrorTerm::Replicates, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2"},
         "Replicates error terms: Replicates shown"},
        {kNoFactor, 2, ErrorTerm::Subjects, {"  (S)" + b(2) + " 4", "   R" + b(3) + " 2"},
         "no Subjects factor: Replicates shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EngineState state;
        state.design.NumFactors = 2;
        state.design.FactorNames[1] = "S";
        state.design.FactorNames[2] = "R";
        state.design.FactorLevels[1] = 4;
        state.design.FactorLevels[2] = 2;
        // S is the error factor in all three cases. Its parentheses take the place of two blanks,
        // so both counts follow 7 characters: 5 + 2 for (S), 4 + 3 for R.
        state.analysis.ErrorFactor = 1;
        state.analysis.SubjectsFactor = c.subjects;
        state.analysis.ReplicatesFactor = c.replicates;
        state.analysis.AnalysisMode = c.errorTerms;
        state.results.AnovaTable.recreate(2);
        setRow(state.results.AnovaTable, 1, {"Source", "df", "SS", "MS", "F", "  p"});
        state.results.AnovaRowCount = 1;
        const QStringList lines = unmarkedListingLines(AnovaListingFrom(state));
        // Heading, two legend lines and the empty line make at least 4. The check must come first,
        // because value() below also gives an empty string past the end of the list.
        ASSERT_GE(lines.size(), c.legend.size() + 2);
        EXPECT_EQ(lines.first(), "  Factors");
        EXPECT_EQ(lines.mid(1, c.legend.size()), c.legend);
        EXPECT_EQ(lines.value(1 + c.legend.size()), QString());
    }
}
