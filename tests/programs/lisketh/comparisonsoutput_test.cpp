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

// The lines of the coefficient rows `rows` (each its number, or nothing
// for the heading's abscissa values, then a text for each group) printed
// for groups `first` to `last` - 1: the number from the left edge, the
// groups' texts from column 5, 7 apart.
QStringList coefficientBlockLines(const QList<QStringList>& rows, int first, int last)
{
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line = row[0];
        for (int i = first; i < last && i + 1 < row.size(); ++i)
            line = line.leftJustified(4 + 7 * (i - first)) + row[i + 1];
        lines << line;
    }
    return lines;
}

QStringList trimmedRight(QStringList lines)
{
    for (QString& line : lines)
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    lines.removeAll(QString());
    return lines;
}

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
// A4's printable width: every value printed once and nothing inked past
// the edge. The printout reads as a table: the groups in blocks of as many
// as a line holds, each block's abscissa values and each set's
// coefficients 7 columns apart from column 5, and each set's line in every
// block holding its next groups' coefficients.
TEST_F(LiskethComparisonsOutputTest, CoefficientsOfTwentySixGroupsPrintAsATableInsideThePrintableEdge)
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
    prompts.answerPrinter(true);
    t->PrintCItem->trigger();

    // A line holds as many groups as leave room for the widest text at
    // the last one's column. Here the page holds 92 characters (559 points
    // of the fixed-pitch font's 6.02) and the widest text is "-.143": 12
    // groups a line (the twelfth from column 5 + 7 x 11 = 82 ends in 86,
    // a thirteenth from 89 would end past 92), in blocks of 12, 12 and 2,
    // each with its "Deg." line, as tables of their own.
    const double printable = printer().device().pageLayout().paintRect(QPageLayout::Point).width();
    const int width = int(printable / PrintedCharacterWidth(pdf, "Coefficients"));
    QList<QStringList> rows;
    qsizetype widest = 0;
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList& row = rows.emplace_back(r == 0 ? QString() : g->TextMatrix(r, 0));
        for (int c = 1; c < g->Cols(); ++c) {
            row << g->TextMatrix(r, c);
            widest = std::max(widest, row.last().size());
        }
    }
    const int perLine = (width - 4 - int(widest)) / 7 + 1;
    ASSERT_LT(perLine, kGroups);
    ASSERT_GT(perLine, 1);
    QStringList lines{"      Coefficients"};
    for (int first = 0; first < kGroups; first += perLine)
        lines << "Deg." << coefficientBlockLines(rows, first, first + perLine);
    const QList<QStringList> pages = PrintedColumnLines(pdf, "Coefficients", 6);
    QStringList printed;
    for (const QStringList& page : pages)
        printed << page;
    printed = trimmedRight(printed);
    lines = trimmedRight(lines);
    ASSERT_EQ(printed.size(), lines.size()) << printed.join('\n').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(printed[i], lines[i]) << "line " << i + 1;

    // Every number once, in the blocks' order, inside the printable edge.
    QStringList expected;
    for (int first = 0; first < kGroups; first += perLine)
        for (const QStringList& row : rows)
            for (qsizetype i = 0; i < row.size(); ++i)
                if ((i == 0 && !row[0].isEmpty()) || (i > first && i <= first + perLine))
                    expected << row[i].trimmed();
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
