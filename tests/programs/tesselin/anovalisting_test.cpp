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
    RecordingPage page;
    ListingWriter writer(page);
    int width = -1;
    WriteAnovaListing(writer, listing, width);
    QStringList lines = page.marked();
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
    state.design.FactorNames[1] = "A";
    state.design.FactorNames[2] = "B";
    state.design.FactorLevels[1] = 3;
    state.design.FactorLevels[2] = 2;
    state.analysis.ErrorFactor = 2;
    state.analysis.IsNested = true;
    state.nesting.NestingCount = 1;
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
    EXPECT_EQ(t.AnovaTable.text(AnovaGrid::MS, 2), "3");
    EXPECT_EQ(t.FactorLevels[1], 3);
    EXPECT_EQ(t.ErrorFactor, 2);
    EXPECT_TRUE(t.IsNested);
    EXPECT_EQ(t.NestingStatements, QStringList{"B nested under A"});
    const QStringList lines = unmarkedListingLines(t);
    EXPECT_TRUE(lines.contains(" B nested under A"));
    EXPECT_EQ(lines.last(), " A" + b(8) + "2" + b(8) + "6.000" + b(6) + "3.000");
}
