// The comparison table and the coefficients on the printer (read back from
// a PDF) and the table in new and existing Word documents, for the three
// groups of three of comparisonstest.h: contrasts (1, -1, 0) and (1, 1, -2)
// with SS 13.5 and 60.5 against MS within 1; the trend sets over the
// abscissa values 1, 2 and 4, (-4, -1, 5) / sqrt(126) and
// (2, -3, 1) / sqrt(42).

#include "tests/programs/lisketh/comparisonstest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/common/wordout/wordouttest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QTemporaryDir>

using startwindowdriver::Settle;

namespace {

class LiskethComparisonsOutputTest : public LiskethComparisonsTest {
protected:
    lisketh::ComparisonTableWindow* typedTable()
    {
        lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
        if (!w)
            return nullptr;
        chooseComparisons(w, 2);
        enter(w, {"1", "-1", "0"});
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {"1", "1", "-2"});
        w->ComputeButton->click();
        Settle();
        prompts.clear();
        return tableWindow();
    }
};

}  // namespace

// The table as the grid shows it, at the columns that follow the longest
// source; the coefficients under "Coefficients", "Deg. " on a line of its
// own and the abscissa values on the next.
TEST_F(LiskethComparisonsOutputTest, PrintsTheTableAndTheCoefficients)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    outputtest::printToPdf(pdf);
    lisketh::ComparisonTableWindow* t = typedTable();
    ASSERT_NE(t, nullptr);
    const QString p1 = t->tableGrid->TextMatrix(2, 5).trimmed();
    prompts.answerPrinter(true);
    t->PrintItem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Source df SS MS F p", "(Between Groups) 2 74.00", "Comp. 1 1 13.50 13.50 13.50 " + p1,
                           "Comp. 2 1 60.50 60.50 60.50 <.001", "Within Groups 6 6.00 1.00", "Total 8 80.00"}));
    EXPECT_EQ(prompts.titles(), QStringList{"Print Anova Table"});

    t->ReturnButton->click();
    Settle();
    lisketh::ComparisonSetupWindow* w = setupWindow();
    ASSERT_NE(w, nullptr);
    w->RedefineButton->click();
    chooseAllComponents(w);
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "2", "4"});
    w->DisplayButton->click();
    Settle();
    t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->PrintItem->isEnabled());
    // The Word items write the table, which this view does not hold.
    EXPECT_FALSE(t->NewWinword->isEnabled());
    EXPECT_FALSE(t->ExistingWinword->isEnabled());
    ASSERT_TRUE(t->PrintCItem->isEnabled());
    prompts.answerPrinter(true);
    t->PrintCItem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Coefficients", "Deg.", "1 2 4", "1 -.356 -.089 .445", "2 .309 -.463 .154"}));
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// The coefficients of every trend component over 26 groups, wider than
// A4's printable width: each line goes on at the left edge of the next
// before the value that would cross the edge, every value printed once,
// in the grid's order, and nothing inked past the edge.
TEST_F(LiskethComparisonsOutputTest, CoefficientsOfTwentySixGroupsKeepInsideThePrintableEdge)
{
    QTemporaryDir dir;
    const A4PaperScope a4;
    const QString pdf = dir.filePath("coefficients.pdf");
    outputtest::printToPdf(pdf);
    constexpr int kGroups = 26;
    lisketh::ComparisonTableWindow* t = showTrendCoefficients(kGroups, 2);
    ASSERT_NE(t, nullptr);
    const FlexGrid* g = t->coefficientGrid;
    ASSERT_EQ(g->Rows(), kGroups);
    QStringList expected;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = r == 0 ? 1 : 0; c < g->Cols(); ++c)
            expected << g->TextMatrix(r, c).trimmed();
    prompts.answerPrinter(true);
    t->PrintCItem->trigger();
    ExpectNumbersInsideTheEdge(pdf, expected, true);
}

class LiskethComparisonsWordTest : public LiskethComparisonsOutputTest, public ::testing::WithParamInterface<int> {};

// The table into a new document and appended to a report: every row's
// cells as the window shows them.
TEST_P(LiskethComparisonsWordTest, WritesTheTableToANewDocumentAndAppendsIt)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    lisketh::ComparisonTableWindow* t = typedTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->NewWinword->text(), "Print Table to &New Winword " + QString::number(version) + ".0 Document");
    EXPECT_EQ(t->ExistingWinword->text(),
              "Append Table to &Existing Winword " + QString::number(version) + ".0 Document");
    QTemporaryDir dir;
    const QString fresh = dir.filePath("table.docx");
    AnswerNewDocumentName(prompts, version, fresh);
    t->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty()) << prompts.titles().join(' ').toStdString();
    ASSERT_TRUE(QFile::exists(fresh));
    // The office suite reads the new document and the report too (converted
    // with the program's other documents after its last test).
    const auto officeReads = [](const docxtest::OfficePdf& converted) {
        const QString text = converted.text.simplified();
        for (const char* row : {"Comp. 2 1 60.50 60.50 60.50 <.001", "Total 8 80.00"})
            EXPECT_TRUE(text.contains(QLatin1String(row))) << row << '\n' << converted.text.toStdString();
    };
    docxtest::checkOfficePdf(fresh, officeReads);
    const QString created = docxtest::outline(*docxtest::reopen(fresh)).join('\n');
    for (const char* row : {"(Between Groups)| 2|74.00|||", "Comp. 2| 1|60.50|60.50|60.50|<.001",
                            "Within Groups| 6|6.00|1.00||", "Total| 8|80.00|||"})
        EXPECT_TRUE(created.contains(QLatin1String(row))) << row << '\n' << created.toStdString();

    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    t->ExistingWinword->trigger();
    docxtest::checkOfficePdf(report.path, officeReads);
    const QString added = report.added().join('\n');
    for (const char* text : {"Comp. 1", "Comp. 2", "60.50", "Total", "80.00"})
        EXPECT_TRUE(added.contains(QLatin1String(text))) << text << '\n' << added.toStdString();
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, LiskethComparisonsWordTest, ::testing::Values(2, 6, 8, 16),
                         WordVersionTestName);
