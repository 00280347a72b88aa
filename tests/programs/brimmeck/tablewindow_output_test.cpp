// The table window's printout and Word output, through the window, on the
// 2 x 3 x 2 independent-groups table of the reference scores (SS A 21.33,
// B 32.17, AxB 2.17, within 14.00 on 6 df, total 69.67 on 11 df).
//
// The legend as the window builds it: the full names (shortened to one
// letter for the sources) with their level counts ending in one column, 5
// + 6 + (5 - L) blanks after a name of L characters, two fewer after the
// Replicates factor's parentheses.

#include "tests/programs/brimmeck/tablewindowtest.h"
#include "tests/support/environmentscope.h"
#include "tests/support/samplereport.h"

#include "tests/support/blanks.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/common/results/gridtexts.h"
#include "tests/platform/word/docxinspect.h"

#include <QAction>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>

using namespace brimmeck;
using namespace outputtest;
using tablereference::kScores;

namespace {

const QStringList kLegend{"P:  Factors", "P:  Age" + sp(13) + " 2", "P:  Block" + sp(11) + " 3",
                          "P:  (Reps)" + sp(10) + " 2"};

class TableOutputTest : public TableWindowTest {
protected:
    BrimmeckTableWindow* independentGroups()
    {
        DesignWindow* design = acceptScores({2, 3, 2}, {"Age", "Block", "Reps"}, kScores);
        return design ? prepareTable(design, 0, 3) : nullptr;
    }
    // The grid's rows as the outline lists a Word table of them.
    static QString tableOutline(BrimmeckTableWindow* table)
    {
        QStringList rows;
        for (const QStringList& row : GridTexts(*table->tableGrid))
            rows << row.join(QLatin1Char('|'));
        return QStringLiteral("T:") + rows.join(QLatin1Char('/'));
    }
};

}  // namespace

TEST_F(TableOutputTest, PrintsTheLegendAndTheTableAndAfterHaysTheEffectSizes)
{
    const QString pdf = sandbox.filePath(QStringLiteral("table.pdf"));
    printToPdf(pdf);
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    const QString pA = cell(table, 1, 5), pB = cell(table, 2, 5), pAB = cell(table, 3, 5);
    prompts.answerPrinter(true);
    table->PrintItem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Anova Table"});
    EXPECT_EQ(printedLines(pdf), (QStringList{"Factors", "Age 2", "Block 3", "(Reps) 2", "Source df SS MS F p",
                                              "A 1 21.33 21.33 9.14 " + pA, "B 2 32.17 16.08 6.89 " + pB,
                                              "AxB 2 2.17 1.08 <1 " + pAB, "Within 6 14.00 2.33",
                                              "Total 11 69.67"}));

    table->OmegaChoice[0]->click();
    QFile::remove(pdf);
    prompts.answerPrinter(true);
    table->PrintItem->trigger();
    const QStringList lines = printedLines(pdf);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[4], "Source df SS Omega" + QString(QChar(178)) + " P-h Pwr p");
    EXPECT_EQ(lines[5], "A 1 21.33 .264 .17 " + pA);
    EXPECT_EQ(lines[7], "AxB 2 2.17 -.035 .00 " + pAB);
}

struct TableWordCase {
    int version;
};

void PrintTo(const TableWordCase& c, std::ostream* os)
{
    *os << "Word " << c.version;
}

class TableWordTest : public TableOutputTest, public ::testing::WithParamInterface<TableWordCase> {};

// A new document holds the table as the window shows it (with the heading
// and legend from Word 8 on); appending to a copy of an existing report
// keeps the report and adds the heading, the legend and the table after
// it: under Word 6 as lines of text, from Word 8 on as a table typed
// right after the heading with no paragraph of its own before it.
TEST_P(TableWordTest, WritesANewDocumentAndAppendsToAnExistingReport)
{
    const int version = GetParam().version;
    // Read as the program starts.
    const EnvironmentScope wordVersion("WORD_VERSION", QByteArray::number(version));
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    WordVersionScope word(program->shell.system, version);
    EXPECT_EQ(table->NewWinword->text(),
              "Print Table to &New Winword " + QString::number(version) + ".0 Document");

    const QString fresh = sandbox.filePath(QStringLiteral("table.docx"));
    AnswerNewDocumentName(prompts, version, fresh);
    table->NewWinword->trigger();
    ASSERT_TRUE(QFile::exists(fresh));
    const QStringList created = docxtest::outline(*docxtest::reopen(fresh));
    if (version <= 7) {
        EXPECT_FALSE(created.contains(kLegend[0])) << created.join('\n').toStdString();
        EXPECT_TRUE(std::any_of(created.begin(), created.end(),
                                [](const QString& b) { return b.startsWith("T:Source|df|SS|MS|F|p/|||||/A|"); }))
            << created.join('\n').toStdString();
    } else {
        EXPECT_EQ(created.mid(0, 5), QStringList{"P:" + sp(5)} + kLegend) << created.join('\n').toStdString();
        EXPECT_TRUE(created.contains(tableOutline(table))) << created.join('\n').toStdString();
    }

    const AppendedReport report = AppendToSampleReport(prompts, sandbox.filePath(QStringLiteral("report.docx")),
                                                       [table] { table->ExistingWinword->trigger(); });
    ASSERT_TRUE(report.copied);
    EXPECT_EQ(report.problems, QStringList());
    ASSERT_TRUE(KeepsTheReportAndAdds(report));
    const QStringList& original = report.original;
    const QStringList& appended = report.appended;
    const qsizetype legend = appended.indexOf(kLegend[0]);
    ASSERT_GT(legend, 0) << appended.join('\n').toStdString();
    EXPECT_EQ(appended.mid(legend, 4), kLegend);
    // Word 6 and 7 insert the heading in a paragraph of its own; from Word 8
    // on it is typed at the end of the report's last paragraph.
    if (version <= 7)
        EXPECT_EQ(appended[legend - 1], "P:" + sp(5)) << appended.join('\n').toStdString();
    else
        EXPECT_EQ(appended[legend - 1], original.last() + sp(5)) << appended.join('\n').toStdString();
    // The legend's last line and the heading each end with CR: an empty
    // paragraph stands between the legend and the table lines.
    if (version <= 7)
        EXPECT_EQ(appended.mid(legend + 4, 2), (QStringList{"P:", "P:Source" + sp(11) + "df" + sp(4) + "SS" + sp(6)
                                                            + "MS" + sp(6) + "F" + sp(5) + "p"}))
            << appended.join('\n').toStdString();
    else
        EXPECT_TRUE(appended.mid(legend).contains(tableOutline(table))) << appended.join('\n').toStdString();
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, TableWordTest,
                         ::testing::Values(TableWordCase{6}, TableWordCase{8}, TableWordCase{16}),
                         [](const ::testing::TestParamInfo<TableWordCase>& info) {
                             return "Word" + std::to_string(info.param.version);
                         });

namespace {

// The width in twips of a paragraph's text as its runs' fonts lay it out,
// measured at 2048 pixels to the em, where the fonts' advances are not
// rounded to whole pixels.
double paragraphTwips(const word::Paragraph& paragraph)
{
    constexpr int kMeasuredPixels = 2048;
    double twips = 0;
    for (const word::Run& run : paragraph.runs) {
        QFont font(run.format.fontName);
        font.setPixelSize(kMeasuredPixels);
        twips += QFontMetricsF(font).horizontalAdvance(run.text) * run.format.size * 20 / kMeasuredPixels;
    }
    return twips;
}

}  // namespace

// Factor names of 49 characters in a new Word 16 document: the legend's
// factor lines, each with its level count, fit the page's line in their
// font, so that no count wraps onto a line of its own.
TEST_F(TableOutputTest, TheLegendOfLongFactorNamesKeepsEachCountOnItsLineInWord)
{
    const EnvironmentScope wordVersion("WORD_VERSION", "16");
    const QStringList& names = tablereference::kNamesOf49;
    DesignWindow* design = acceptScores({2, 3, 2}, names, kScores);
    ASSERT_NE(design, nullptr);
    BrimmeckTableWindow* table = prepareTable(design, 0, 3);
    ASSERT_NE(table, nullptr);
    WordVersionScope word(program->shell.system, 16);
    const QString fresh = sandbox.filePath(QStringLiteral("long names.docx"));
    AnswerNewDocumentName(prompts, 16, fresh);
    table->NewWinword->trigger();
    const std::unique_ptr<word::Document> document = docxtest::reopen(fresh);
    ASSERT_NE(document, nullptr);
    const word::PageSetup& page = document->pageSetup;
    const double line = page.pageWidth - page.leftMargin - page.rightMargin;
    const QStringList leads{"  " + names[0], "  " + names[1], "  (" + names[2] + ")"};
    const QStringList counts{" 2", " 3", " 2"};
    int found = 0;
    for (const word::Block& block : document->blocks) {
        const QString text = block.paragraph.text();
        for (int i = 0; i < 3; ++i) {
            if (block.kind != word::Block::Kind::Paragraph || !text.startsWith(leads[i]))
                continue;
            ++found;
            EXPECT_TRUE(text.endsWith(counts[i])) << text.toStdString();
            EXPECT_EQ(block.paragraph.runs.value(0).format.fontName, "Courier New");
            EXPECT_LE(paragraphTwips(block.paragraph), line) << text.toStdString();
        }
    }
    EXPECT_EQ(found, 3) << docxtest::outline(*document).join('\n').toStdString();
}

// With partial omega squared the F column holds the F ratios again: the
// F heading stands over the F ratios, between the effect sizes and the p
// values, and the p heading over the p values, however wide the effect
// size's heading before them. The printer's font is proportional, so the
// columns are read from the printout's layout as pdftotext places them.
TEST_F(TableOutputTest, PrintedPartialOmegaSquaredHeadingsStandOverTheirColumns)
{
    const QString pdf = sandbox.filePath(QStringLiteral("partial.pdf"));
    printToPdf(pdf);
    BrimmeckTableWindow* table = independentGroups();
    ASSERT_NE(table, nullptr);
    table->OmegaChoice[1]->click();
    const QString omegaA = cell(table, 1, 3), fA = cell(table, 1, 4), pA = cell(table, 1, 5);
    ASSERT_EQ(fA, QStringLiteral("9.14"));
    prompts.answerPrinter(true);
    table->PrintItem->trigger();
    const QStringList lines = PrintedText(pdf).split(QLatin1Char('\n'));
    auto lineWith = [&](const QString& start) {
        for (const QString& line : lines)
            if (line.trimmed().startsWith(start))
                return line;
        return QString();
    };
    const QString heading = lineWith(QStringLiteral("Source"));
    const QString rowA = lineWith(QStringLiteral("A "));
    ASSERT_TRUE(heading.contains(QStringLiteral("Partial O") + QChar(178))) << heading.toStdString();
    const qsizetype omegaEnd = rowA.indexOf(omegaA) + omegaA.size();
    const qsizetype fStart = rowA.indexOf(fA), fEnd = fStart + fA.size();
    const qsizetype pStart = rowA.indexOf(pA);
    ASSERT_TRUE(omegaEnd > 0 && fStart > 0 && pStart > 0) << rowA.toStdString();
    const qsizetype fHeading = heading.indexOf(QStringLiteral(" F ")) + 1;
    const qsizetype pHeading = heading.lastIndexOf(QLatin1Char('p'));
    const std::string shown = heading.toStdString() + "\n" + rowA.toStdString();
    EXPECT_GT(fHeading, omegaEnd) << shown;
    EXPECT_LT(fHeading, pStart) << shown;
    EXPECT_GE(pHeading, fEnd) << shown;
    EXPECT_LE(pHeading, pStart + pA.size()) << shown;
}
