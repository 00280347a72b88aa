// Quendle's table window on the clipboard, the printer and in Word, on the
// worked one-factor example (A 13.5 on 1 df, F 2.25; residual 4 on 2 df;
// error 12 on 2 df, MS 6; total 29.5 on 5 df), the factor named Drug.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/support/samplereport.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/blanks.h"

#include "programs/quendle/table/quendletablewindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using quendle::QuendleTableWindow;

class QuendleTableOutputTest : public QuendleTest {
protected:
    QuendleTableWindow* workedExample()
    {
        DataGridWindow* grid = openGrid({{2}, 2, {1, 2}}, {"Drug"});
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        typeKeys(grid, QStringLiteral("2\r4\r6\r5\r7\r9\r"));
        grid->DataOK->click();
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<QuendleTableWindow>();
    }
    // The 2 x 3 design of the table window's test against the strata of the
    // subject error model (subjects with 2, 1 and 3 scores), worked in exact
    // arithmetic: A 36 on 1 df (F 50.82, p < .001), B 75.5 on 2 df (MS
    // 37.75, F 53.29, p < .001), AxB 1.5 on 2 df (MS .75, F 1.06), residual
    // 12.75 on 18 df, error 8.5 on 12 df (MS .708333), total 134.25. An MS
    // below 1 gives three decimals: 36 takes .000, 37.75 and 12.75 a zero,
    // .708333 rounds to .708, while 75.5, 1.5 and 8.5 (one decimal, three
    // characters or more) and 134.25 padded to 134.250 show as such.
    QuendleTableWindow* unbalancedExample()
    {
        DataGridWindow* grid = openGrid({{2, 3}, 3, {2, 1, 3}}, {"A", "B"});
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        const QStringList scores{"10", "10.5", "11.5", "10", "10.5", "11", "14.5", "12", "13",
                                 "14.5", "12", "12.5", "13.5", "14", "12", "13.5", "14", "11.5",
                                 "15", "15.5", "13.5", "15", "15.5", "16", "14", "14.5", "15.5",
                                 "14", "14.5", "15", "15.5", "16", "17", "15.5", "16", "16.5"};
        typeKeys(grid, scores.join(QLatin1Char('\r')) + QLatin1Char('\r'));
        grid->DataOK->click();
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<QuendleTableWindow>();
    }
};

}  // namespace

// The clipboard layout: W = the widest source "(Residual)" + 2 = 12; df
// ends in column W + 3, SS in W + 16, MS in W + 27, F in W + 35 and p in
// W + 42; the headings follow "df" after 9, 9, 7 and 7 blanks.
TEST_F(QuendleTableOutputTest, CopyPutsTheLegendAndTheTableOnTheClipboard)
{
    QuendleTableWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(1, 5);
    table->Copyitem->trigger();
    const QString cr(QChar(13));
    const QString lf(QChar(10));
    const QString expected = sp(5) + cr + "  Factors" + lf + "   Drug" + sp(8) + " 2" + lf + "   Time" + sp(8) + " 2"
        + lf + "   Subj" + sp(8) + " 2" + lf + lf + cr
        + " Source" + sp(6) + "df" + sp(9) + "SS" + sp(9) + "MS" + sp(7) + "F" + sp(7) + "  p" + lf
        + " D" + sp(11) + " 1" + sp(8) + "13.50" + sp(6) + "13.50" + sp(4) + "2.25" + sp(7 - p.size()) + p + lf
        + " (Residual)" + sp(2) + " 2" + sp(9) + "4.00" + lf
        + "   Error" + sp(5) + " 2" + sp(8) + "12.00" + sp(7) + "6.00" + lf
        + " Total" + sp(7) + " 5" + sp(8) + "29.50" + lf;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

// Group means 2e-4 apart (the worked example's first group shifted): SS
// and MS of A are 1.5 x (2e-4)^2 / 1 = 6e-8, above the 1e-8 below which
// the table shows "0"; zero at three, five and six decimals, at seven it
// rounds half up to 1e-7 ("1E-07" in the seven-digit form), and the
// clipboard copies what the window shows.
TEST_F(QuendleTableOutputTest, CopyShowsATinySumOfSquaresAsTheWindowDoes)
{
    DataGridWindow* grid = openGrid({{2}, 2, {1, 2}}, {"Drug"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, QStringLiteral("2\r4\r6\r2.0002\r4.0002\r6.0002\r"));
    grid->DataOK->click();
    QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
    startwindowdriver::Settle();
    QuendleTableWindow* table = program->shell.windows.find<QuendleTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 2), "1E-07");
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 3), "1E-07");
    const QString p = table->tableGrid->TextMatrix(1, 5);
    table->Copyitem->trigger();
    const QString row = " D" + sp(11) + " 1" + sp(8) + "1E-07" + sp(6) + "1E-07" + sp(4) + "<1" + sp(9 - p.size()) + p;
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(row)) << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(QuendleTableOutputTest, PrintsTheLegendAndTheTable)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    outputtest::printToPdf(pdf);
    QuendleTableWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(1, 5);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Anova Table"});
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Factors", "Drug 2", "Time 2", "Subj 2", "Source df SS MS F p", "D 1 13.50 13.50 2.25 " + p,
                           "(Residual) 2 4.00", "Error 2 12.00 6.00", "Total 5 29.50"}));
}

// The same layout (W = 12) with the seven-digit texts of the unbalanced
// example; the AxB p is the window's own.
TEST_F(QuendleTableOutputTest, CopyWritesOneDecimalAndWholeNumbersInTheTableForm)
{
    QuendleTableWindow* table = unbalancedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(3, 5);
    table->Copyitem->trigger();
    const QString lf(QChar(10));
    const QString rows = " A" + sp(11) + " 1" + sp(7) + "36.000" + sp(5) + "36.000" + sp(3) + "50.82" + sp(2) + "<.001"
        + lf + " B" + sp(11) + " 2" + sp(9) + "75.5" + sp(5) + "37.750" + sp(3) + "53.29" + sp(2) + "<.001" + lf
        + " AxB" + sp(9) + " 2" + sp(10) + "1.5" + sp(7) + ".750" + sp(4) + "1.06" + sp(7 - p.size()) + p + lf
        + " (Residual)" + sp(1) + " 18" + sp(7) + "12.750" + lf
        + "   Error" + sp(4) + " 12" + sp(10) + "8.5" + sp(7) + ".708" + lf
        + " Total" + sp(6) + " 35" + sp(6) + "134.250" + lf;
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.endsWith(rows)) << copied.toStdString();
}

TEST_F(QuendleTableOutputTest, PrintsOneDecimalAndWholeNumbersInTheTableForm)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    outputtest::printToPdf(pdf);
    QuendleTableWindow* table = unbalancedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(3, 5);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    const QStringList lines = outputtest::printedLines(pdf);
    const QStringList rows{"A 1 36.000 36.000 50.82 <.001", "B 2 75.5 37.750 53.29 <.001", "AxB 2 1.5 .750 1.06 " + p,
                           "(Residual) 18 12.750", "Error 12 8.5 .708", "Total 35 134.250"};
    ASSERT_GE(lines.size(), rows.size());
    EXPECT_EQ(lines.mid(lines.size() - rows.size()), rows) << lines.join('\n').toStdString();
}

class QuendleTableWordTest : public QuendleTableOutputTest, public ::testing::WithParamInterface<int> {};

// A new document holds the table as the window shows it (with the legend
// from Word 8 on); appending to a copy of an existing report keeps the
// report and adds the table after it: as lines of text under Word 6, as a
// table under the legend from Word 8 on.
TEST_P(QuendleTableWordTest, WritesANewDocumentAndAppendsToAnExistingReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    QuendleTableWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(1, 5);
    EXPECT_EQ(table->NewWinword->text(), "Print Table to &New Winword " + QString::number(version) + ".0 Document");
    EXPECT_EQ(table->ExistingWinword->text(),
              "Append Table to &Existing Winword " + QString::number(version) + ".0 Document");
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("table.docx"));
    AnswerNewDocumentName(prompts, version, fresh);
    table->NewWinword->trigger();
    ASSERT_TRUE(QFile::exists(fresh));
    const QStringList created = docxtest::outline(*docxtest::reopen(fresh));
    const QString rows = "D| 1|13.50|13.50|2.25|" + p + "/(Residual)| 2|4.00|||/  Error| 2|12.00|6.00||/";
    const QStringList legend{"P:  Factor", "P:  Drug" + sp(10) + " 2", "P:(Time Periods)  2",
                             "P:(Subjects per treatment combination)  2"};
    if (version <= 7) {
        EXPECT_TRUE(created.contains("T:Source|df|SS|MS|F|p/|||||/" + rows + "|||||/Total| 5|29.50|||"))
            << created.join('\n').toStdString();
    } else {
        EXPECT_EQ(created.mid(0, 4), legend) << created.join('\n').toStdString();
        EXPECT_TRUE(created.contains("T:Source|df|SS  |MS  |F  |  p  /" + rows + "Total| 5|29.50|||"))
            << created.join('\n').toStdString();
    }

    const AppendedReport report = AppendToSampleReport(prompts, dir.filePath(QStringLiteral("report.docx")),
                                                       [table] { table->ExistingWinword->trigger(); });
    ASSERT_TRUE(report.copied);
    EXPECT_EQ(report.problems, QStringList());
    ASSERT_TRUE(KeepsTheReportAndAdds(report));
    const QStringList added = AddedToReport(report);
    if (version <= 7)
        EXPECT_TRUE(added.contains("P:D" + sp(16) + "1" + sp(5) + "13.50" + sp(3) + "13.50" + sp(3) + "2.25" + sp(2) + p))
            << added.join('\n').toStdString();
    else
        EXPECT_EQ(added.mid(0, 4), legend) << added.join('\n').toStdString();
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// A new document takes the unbalanced example's texts as the window shows
// them: one decimal and whole numbers in the table form.
TEST_P(QuendleTableWordTest, ANewDocumentTakesOneDecimalAndWholeNumbersInTheTableForm)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    QuendleTableWindow* table = unbalancedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(3, 5);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("table.docx"));
    AnswerNewDocumentName(prompts, version, fresh);
    table->NewWinword->trigger();
    ASSERT_TRUE(QFile::exists(fresh));
    const QString created = docxtest::outline(*docxtest::reopen(fresh)).join('\n');
    const QString rows = "A| 1|36.000|36.000|50.82|<.001/B| 2|75.5|37.750|53.29|<.001/AxB| 2|1.5|.750|1.06|" + p
        + "/(Residual)| 18|12.750|||/  Error| 12|8.5|.708||/";
    EXPECT_TRUE(created.contains(rows)) << created.toStdString();
    EXPECT_TRUE(created.contains("Total| 35|134.250|||")) << created.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WordVersions, QuendleTableWordTest, ::testing::Values(6, 8, 16), WordVersionTestName);

// The office suite reads each new document (after the program's last test,
// with the documents of the other tests) and lays every table row out on
// one line.
TEST_F(QuendleTableOutputTest, TheOfficeSuiteReadsEveryNewDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    QTemporaryDir dir;
    QString p;
    const QStringList documents = newDocumentUnderEachVersion(dir.path(), QStringLiteral("table"), [&]() -> QAction* {
        QuendleTableWindow* table = workedExample();
        if (!table)
            return nullptr;
        p = table->tableGrid->TextMatrix(1, 5);
        return table->NewWinword;
    });
    ASSERT_EQ(documents.size(), 3);
    const QStringList rows = {"D 1 13.50 13.50 2.25 " + p, QStringLiteral("(Residual) 2 4.00"),
                              QStringLiteral("Error 2 12.00 6.00"), QStringLiteral("Total 5 29.50")};
    for (const QString& path : documents)
        docxtest::checkOfficePdf(path, [rows](const docxtest::OfficePdf& converted) {
            const QStringList lines = FoldedLines(converted.text);
            for (const QString& row : rows)
                EXPECT_TRUE(lines.contains(row)) << row.toStdString() << '\n' << converted.text.toStdString();
        });
}
