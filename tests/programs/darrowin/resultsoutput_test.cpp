// The results window's table and group information on the clipboard, the
// printer and in Word, for the groups 3 5 4 6 | 7 8 6 9 5 | 2 3 1 |
// 10 8 9 11: means 4.5, 7, 2 and 9.5 about the grand mean 97/16, SS between
// 1775/16 = 110.9375 on 3 df (MS 36.979), SS within 22 on 12 df (MS 1.8333),
// F 20.17, p 5.6e-5 (pf(20.17, 3, 12, lower.tail = FALSE) by the closed
// form for even df2); the intervals are M -+ t(.975, n - 1) SD / sqrt(n)
// with t 3.182446, 2.776445, 4.302653 and 3.182446 (qt in R, checked with
// mpmath), and the harmonic mean of the sizes 4 / (1/4 + 1/5 + 1/3 + 1/4) =
// 240/62 = 3.870968.

#include "tests/programs/darrowin/resultstest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/common/wordout/wordouttest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/blanks.h"
#include "tests/support/documentrows.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

using startwindowdriver::Settle;

namespace {

const QList<int> kOutputSizes{4, 5, 3, 4};
const QList<double> kOutputScores{3, 5, 4, 6, 7, 8, 6, 9, 5, 2, 3, 1, 10, 8, 9, 11};

// The group information's rows as the window shows them.
const QStringList kGroupRows[] = {
    {" 1", "4", "4.50", "1.29", "2.45 to 6.55"},
    {" 2", "5", "7.00", "1.58", "5.04 to 8.96"},
    {" 3", "3", "2.00", "1.00", "-.48 to 4.48"},
    {" 4", "4", "9.50", "1.29", "7.45 to 11.55"},
};

class DarrowinResultsOutputTest : public DarrowinResultsTest {
protected:
    darrowin::DarrowinResultsWindow* shown(const QStringList& names = {})
    {
        calculate(kOutputSizes, kOutputScores, names);
        darrowin::DarrowinResultsWindow* window = results();
        if (window)
            window->InfoButton->click();
        return window;
    }
};

}  // namespace

// Every cell followed by a tab and every row by LF, no CR and no padding.
TEST_F(DarrowinResultsOutputTest, CopiesTheTableAndTheGroupInformationAsShown)
{
    darrowin::DarrowinResultsWindow* window = shown();
    ASSERT_NE(window, nullptr);
    window->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              " Source\tdf\tSS   \tMS   \tF  \tp    \t\n"
              " Between Groups\t3\t110.94\t36.98\t20.17\t<.001  \t\n"
              " Within Groups\t12\t22.00\t1.83\t\t\t\n"
              " Total\t15\t132.94\t\t\t\t\n");
    window->CopyGItem->trigger();
    QString info = "Group\tn\tMean \tSt. Dev.\t95% Conf. Int.\t\n";
    for (const QStringList& row : kGroupRows)
        info += row.join('\t') + "\t\n";
    info += "Harmonic mean n\t3.87\t\t\t\t\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), info);
}

// The groups 1 2 | 11 12: means 1.5 and 11.5 about 6.5, SS between
// 4 x 25 = 100 on 1 df (MS 100), SS within 4 x .25 = 1 on 2 df (MS .5, so
// three decimals), F 200, total 101 on 3 df. In the seven-digit table form
// a whole number of three digits stays as it is (100, 101), 1 takes .000 and
// .5 takes two zeros, in the window and on the printer alike.
TEST_F(DarrowinResultsOutputTest, PrintsAThreeDecimalTableAsTheWindowShowsIt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    outputtest::printToPdf(pdf);
    calculate({2, 2}, {1, 2, 11, 12});
    darrowin::DarrowinResultsWindow* window = results();
    ASSERT_NE(window, nullptr);
    const QString p = window->tableGrid->TextMatrix(1, 5).trimmed();
    EXPECT_EQ(window->tableGrid->TextMatrix(1, 2), "100");
    EXPECT_EQ(window->tableGrid->TextMatrix(2, 3), ".500");
    prompts.answerPrinter(true);
    window->Printitem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Source df SS MS F p", "Between Groups 1 100 100 200.00 " + p,
                           "Within Groups 2 1.000 .500", "Total 3 101"}));
}

// The table without a legend; the group information with each interval on
// the line below its group and the harmonic mean at three decimals.
TEST_F(DarrowinResultsOutputTest, PrintsTheTableAndTheGroupInformation)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    outputtest::printToPdf(pdf);
    darrowin::DarrowinResultsWindow* window = shown();
    ASSERT_NE(window, nullptr);
    prompts.answerPrinter(true);
    window->Printitem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Source df SS MS F p", "Between Groups 3 110.94 36.98 20.17 <.001", "Within Groups 12 22.00 1.83",
                           "Total 15 132.94"}));
    prompts.answerPrinter(true);
    window->PrintgItem->trigger();
    QStringList info{"Group n Mean St. Dev.", "95% Conf. Int."};
    for (const QStringList& row : kGroupRows)
        info << QStringList{row[0].trimmed(), row[1], row[2], row[3]}.join(' ') << row[4];
    info << "Harmonic mean n 3.871";
    EXPECT_EQ(outputtest::printedLines(pdf), info);
    EXPECT_EQ(prompts.titles(), (QStringList{"Print Anova Table", "Print Group Info"}));
}

// The grid cuts group labels to twelve characters for every later output,
// so even the longest label prints on one line with its size, mean and
// standard deviation at their columns.
TEST_F(DarrowinResultsOutputTest, PrintsLongGroupLabelsCutToTwelveCharacters)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("info.pdf");
    outputtest::printToPdf(pdf);
    darrowin::DarrowinResultsWindow* window = shown({"Patients on the waiting list", "Control", "Drug", "Talk"});
    ASSERT_NE(window, nullptr);
    prompts.answerPrinter(true);
    window->PrintgItem->trigger();
    const QStringList lines = outputtest::printedLines(pdf);
    const QStringList expected{"Group n Mean St. Dev.", "95% Conf. Int.", "Patients on 4 4.50 1.29",
                               "2.45 to 6.55", "Control 5 7.00 1.58", "5.04 to 8.96"};
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << lines.join('\n').toStdString();
}

class DarrowinGroupInfoWordTest : public DarrowinResultsOutputTest, public ::testing::WithParamInterface<int> {};

// The group information appended to a copy of an existing report: a table
// of its cells after the report, under Word 6 after the user confirms it.
// Long group labels give no negative padding: every cell keeps one blank
// at least before it.
TEST_P(DarrowinGroupInfoWordTest, AppendsTheGroupInformationToAReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    darrowin::DarrowinResultsWindow* window = shown({"Experimental", "Control group", "Pills", "Waiting list"});
    ASSERT_NE(window, nullptr);
    const QString v = QString::number(version);
    EXPECT_EQ(window->AddGtoWinword->text(), version == 2
                                                 ? "Print Group &Information to Existing Winword " + v + ".0 Document"
                                                 : "Print Group Information to Existing Winword " + v + ".0 &Document");
    EXPECT_EQ(window->PrintgItem->text(), "Print &Group Information");
    QTemporaryDir dir;
    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    if (version <= 7)
        prompts.answer(MsgBoxAnswer::OK);
    window->AddGtoWinword->trigger();
    if (version <= 7) {
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, version == 2 ? "Printing to WinWord 2.0" : "Printing to Winword 6.0");
        EXPECT_EQ(messageBoxes()[0].prompt, "The group information will be added to the document: " + report.path);
    } else {
        EXPECT_TRUE(messageBoxes().isEmpty());
    }
    const QString added = report.added().join('\n');
    // From Word 8 on the table's cells are typed in 12-point "Courier New".
    if (version >= 8) {
        EXPECT_EQ(wordouttest::runsNotIn(*docxtest::reopen(report.path), int(report.original.size()),
                                         QStringLiteral("Courier New"), 12),
                  QStringList());
    }
    // Word 6 converts lines of blank-aligned cells (a label that fills its
    // column keeps one blank before the next cell); Word 2 converts
    // tab-separated cells; later versions type the cells into a table.
    // "Control group" comes out cut to twelve characters, as the grid cut
    // it, and so aligns as "Experimental" does.
    const QStringList rows = version == 6
        ? QStringList{"  Experimental 4 4.50" + sp(4) + "1.29" + sp(6) + "2.45 to 6.55",
                      "  Control grou 5 7.00" + sp(4) + "1.58" + sp(6) + "5.04 to 8.96",
                      "  Pills 3" + sp(5) + "2.00" + sp(7) + "1.00" + sp(6) + "-.48 to 4.48",
                      "Harmonic mean n" + sp(4) + "3.87"}
        : QStringList{"  Experimental|4|4.50|1.29|2.45 to 6.55", "  Control grou|5|7.00|1.58|5.04 to 8.96",
                      "  Pills|3|2.00|1.00|-.48 to 4.48", "Harmonic mean n|3.87|||"};
    for (const QString& row : rows)
        EXPECT_TRUE(added.contains(row)) << row.toStdString() << '\n' << added.toStdString();
    // The heading row keeps every heading, whatever padding the version
    // puts beside them: its cells in order, blanks folded.
    const QStringList texts = readback::rowTexts(report.added());
    const auto heading = std::find_if(texts.begin(), texts.end(), [](const QString& row) {
        return row.startsWith(QLatin1String("Group"));
    });
    ASSERT_NE(heading, texts.end()) << added.toStdString();
    EXPECT_EQ(*heading, "Group n Mean St. Dev. 95% Conf. Int.");
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// From Word 8 on the group information is a table without border lines:
// the heading of the groups left, that of n right and the others centred;
// below them the groups left and every number right.
TEST_F(DarrowinResultsOutputTest, TheGroupTableFromWord8OnHasNoBordersAndAlignsItsColumns)
{
    using word::Alignment;
    const QList<Alignment> heading{Alignment::Left, Alignment::Right, Alignment::Center, Alignment::Center,
                                   Alignment::Center};
    const QList<Alignment> body{Alignment::Left, Alignment::Right, Alignment::Right, Alignment::Right,
                                Alignment::Right};
    for (int version : {8, 16}) {
        SCOPED_TRACE(version);
        SystemState probe;
        outputtest::WordVersionScope word(probe, version);
        darrowin::DarrowinResultsWindow* window = shown();
        ASSERT_NE(window, nullptr);
        QTemporaryDir dir;
        ReportCopy report(dir.path());
        prompts.answerFile(report.path);
        window->AddGtoWinword->trigger();
        const auto document = docxtest::reopen(report.path);
        ASSERT_TRUE(document);
        const word::Table* table = nullptr;
        for (qsizetype b = report.original.size(); b < document->blocks.size(); ++b)
            if (document->blocks[b].kind == word::Block::Kind::Table)
                table = &document->blocks[b].table;
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 6);
        for (bool border : table->borders)
            EXPECT_FALSE(border);
        for (int r = 0; r < 5; ++r) {
            QList<Alignment> shown;
            for (int c = 0; c < 5; ++c)
                shown << table->cell(r, c).paragraphs.first().alignment;
            EXPECT_EQ(shown, r == 0 ? heading : body) << "row " << r;
        }
        restart();
    }
}

INSTANTIATE_TEST_SUITE_P(WordVersions, DarrowinGroupInfoWordTest, ::testing::Values(2, 6, 8, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Word" + std::to_string(info.param);
                         });

// Cancel at the confirmation writes nothing and forgets the document, so
// that the next use asks for one again; the document chosen then is kept
// for the uses after it, which ask no more.
TEST_F(DarrowinResultsOutputTest, CancelAtTheConfirmationForgetsTheDocument)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 6);
    darrowin::DarrowinResultsWindow* window = shown();
    ASSERT_NE(window, nullptr);
    QTemporaryDir dir;
    const QString report = ReportCopy(dir.path()).path;
    const QByteArray before = docxtest::fileBytes(report);
    prompts.answerFile(report);
    prompts.answer(MsgBoxAnswer::Cancel);
    window->AddGtoWinword->trigger();
    EXPECT_EQ(docxtest::fileBytes(report), before);
    EXPECT_TRUE(program->shell.system.WordDocument.isEmpty());

    prompts.answerFile(report);
    prompts.answer(MsgBoxAnswer::OK);
    window->AddGtoWinword->trigger();
    EXPECT_NE(docxtest::fileBytes(report), before);
    EXPECT_EQ(program->shell.system.WordDocument, report);
    prompts.answer(MsgBoxAnswer::OK);
    window->AddGtoWinword->trigger();
    EXPECT_TRUE(prompts.allAnswersUsed());
    int dialogs = 0;
    for (const RecordedBox& box : prompts.boxes())
        dialogs += box.kind == RecordedBox::OpenFile ? 1 : 0;
    EXPECT_EQ(dialogs, 2);
}

class DarrowinTableWordTest : public DarrowinResultsOutputTest, public ::testing::WithParamInterface<int> {};

// The table into a new document and appended to a report, through the
// shared table commands: every row's cells as the window shows them.
TEST_P(DarrowinTableWordTest, WritesTheTableToANewDocumentAndAppendsIt)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    darrowin::DarrowinResultsWindow* window = shown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NewWinword->text(), "Print Table to &New Winword " + QString::number(version) + ".0 Document");
    EXPECT_EQ(window->ExistingWinword->text(),
              "Print Table to &Existing Winword " + QString::number(version) + ".0 Document");
    QTemporaryDir dir;
    const QString fresh = dir.filePath("table.docx");
    AnswerNewDocumentName(prompts, version, fresh);
    window->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(fresh));
    const QString created = docxtest::outline(*docxtest::reopen(fresh)).join('\n');
    for (const char* row : {"Between Groups|3|110.94|36.98|20.17|<.001", "Within Groups|12|22.00|1.83||",
                            "Total|15|132.94|||"})
        EXPECT_TRUE(created.contains(QLatin1String(row))) << row << '\n' << created.toStdString();

    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    window->ExistingWinword->trigger();
    const QString added = report.added().join('\n');
    EXPECT_TRUE(added.contains("Total")) << added.toStdString();
    EXPECT_TRUE(added.contains("132.94")) << added.toStdString();
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, DarrowinTableWordTest, ::testing::Values(6, 8, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Word" + std::to_string(info.param);
                         });

// Word 6 and 7 append the table as lines of text, its columns at fixed
// places: an SS or MS of exactly 8 characters still has a blank after it.
// Four groups of four summing to 40, 45, 88 and 133 give SS between
// 1412.25 on 3 df (MS 470.75) against SS within 1.5 on 12 df (MS .125),
// at three decimals; four groups of three with SS 6666.67 each give SS
// within 26666.67 on 8 df (MS 3333.33) at two. Every cell the window shows
// is a word of its own in the row's line read back.
TEST_F(DarrowinResultsOutputTest, WordSixAndSevenKeepEightCharacterValuesApartWhenAppending)
{
    struct Case {
        int version;
        QList<int> sizes;
        QList<double> scores;
        const char* wide;  // a row's SS and MS as the window shows them
    };
    const Case cases[] = {
        {6, {4, 4, 4, 4}, {10, 10, 10, 10, 11, 11, 11, 12, 22, 22, 22, 22, 33, 33, 33, 34}, "1412.250 470.750"},
        {7, {3, 3, 3, 3}, {0, 0, 100, 0, 100, 100, 100, 100, 200, 100, 200, 200}, "26666.67 3333.33"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("Word " + std::to_string(c.version));
        restart();
        SystemState probe;
        outputtest::WordVersionScope word(probe, c.version);
        calculate(c.sizes, c.scores);
        darrowin::DarrowinResultsWindow* window = results();
        ASSERT_NE(window, nullptr);
        const FlexGrid* grid = window->tableGrid;
        QStringList shown;
        for (int r = 0; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int col = 0; col < grid->Cols(); ++col)
                cells << grid->TextMatrix(r, col).simplified();
            shown << cells.join(QLatin1Char(' ')).simplified();
        }
        ASSERT_TRUE(shown.join('\n').contains(QLatin1String(c.wide))) << shown.join('\n').toStdString();

        ReportCopy report(dir.path(), QStringLiteral("report%1.docx").arg(c.version));
        prompts.answerFile(report.path);
        window->ExistingWinword->trigger();
        EXPECT_TRUE(prompts.allAnswersUsed());
        QStringList lines;
        for (const QString& line : report.added())
            lines << line.mid(2).split(QRegularExpression(QStringLiteral("[\r\n]"))).join(' ').simplified();
        for (const QString& row : shown)
            EXPECT_TRUE(lines.contains(row)) << row.toStdString() << "\nread back:\n" << report.added().join('\n').toStdString();
    }
}

// The office suite reads each new table document, to which the group
// information then went as the run's Word document (after the program's
// last test, with the documents of the other tests): every row on one line.
TEST_F(DarrowinResultsOutputTest, TheOfficeSuiteReadsEveryDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    QTemporaryDir dir;
    const QStringList documents =
        NewDocumentPerVersion({6, 8, 16}, dir.path(), QStringLiteral("table"), [&](int version, const QString& path) {
            darrowin::DarrowinResultsWindow* window = shown();
            ASSERT_NE(window, nullptr);
            AnswerNewDocumentName(prompts, version, path);
            window->NewWinword->trigger();
            if (version <= 7)
                prompts.answer(MsgBoxAnswer::OK);
            window->AddGtoWinword->trigger();
            EXPECT_TRUE(prompts.allAnswersUsed());
            restart();
        });
    for (const QString& path : documents)
        docxtest::checkOfficePdf(path, [](const docxtest::OfficePdf& converted) {
            const QStringList lines = readback::officeLines(converted.text);
            for (const char* row : {"Between Groups 3 110.94 36.98 20.17 <.001", "Total 15 132.94",
                                    "1 4 4.50 1.29 2.45 to 6.55", "4 4 9.50 1.29 7.45 to 11.55"})
                EXPECT_TRUE(lines.contains(QLatin1String(row))) << row << '\n' << converted.text.toStdString();
        });
}
