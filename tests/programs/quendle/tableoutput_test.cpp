// Quendle's table window on the clipboard, the printer and in Word, on the
// worked one-factor example (A 13.5 on 1 df, F 2.25; residual 4 on 2 df;
// error 12 on 2 df, MS 6; total 29.5 on 5 df), the factor named Drug.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/support/samplereport.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/blanks.h"

#include "programs/quendle/table/form6.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using quendle::Form6;

class QuendleTableOutputTest : public QuendleTest {
protected:
    Form6* workedExample()
    {
        Form2* grid = openGrid({{2}, 2, {1, 2}}, {"Drug"});
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        typeKeys(grid, QStringLiteral("2\r4\r6\r5\r7\r9\r"));
        grid->DataOK->click();
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<Form6>();
    }
};

}  // namespace

// The clipboard layout: W = the widest source "(Residual)" + 2 = 12; df
// ends in column W + 3, SS in W + 16, MS in W + 27, F in W + 35 and p in
// W + 42; the headings follow "df" after 9, 9, 7 and 7 blanks.
TEST_F(QuendleTableOutputTest, CopyPutsTheLegendAndTheTableOnTheClipboard)
{
    Form6* table = workedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->Grid2->TextMatrix(1, 5);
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

TEST_F(QuendleTableOutputTest, PrintsTheLegendAndTheTable)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    outputtest::printToPdf(pdf);
    Form6* table = workedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->Grid2->TextMatrix(1, 5);
    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Anova Table"});
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Factors", "Drug 2", "Time 2", "Subj 2", "Source df SS MS F p", "D 1 13.50 13.50 2.25 " + p,
                           "(Residual) 2 4.00", "Error 2 12.00 6.00", "Total 5 29.50"}));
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
    Form6* table = workedExample();
    ASSERT_NE(table, nullptr);
    const QString p = table->Grid2->TextMatrix(1, 5);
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

INSTANTIATE_TEST_SUITE_P(WordVersions, QuendleTableWordTest, ::testing::Values(6, 8, 16), WordVersionTestName);

// The office suite reads each new document and lays every table row out on
// one line.
TEST_F(QuendleTableOutputTest, TheOfficeSuiteReadsEveryNewDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    QTemporaryDir dir;
    QString p;
    const QStringList documents = newDocumentUnderEachVersion(dir.path(), QStringLiteral("table"), [&]() -> QAction* {
        Form6* table = workedExample();
        if (!table)
            return nullptr;
        p = table->Grid2->TextMatrix(1, 5);
        return table->NewWinword;
    });
    ASSERT_EQ(documents.size(), 3);
    const QMap<QString, QString> texts = docxtest::officePdfTexts(documents, dir.path());
    for (const QString& path : documents) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(texts.contains(path)) << "not converted";
        const QStringList lines = FoldedLines(texts[path]);
        for (const QString& row : {"D 1 13.50 13.50 2.25 " + p, QStringLiteral("(Residual) 2 4.00"),
                                   QStringLiteral("Error 2 12.00 6.00"), QStringLiteral("Total 5 29.50")})
            EXPECT_TRUE(lines.contains(row)) << row.toStdString() << '\n' << texts[path].toStdString();
    }
}
