// Orvandel's table window through its own wiring: the table it shows, the
// way back to a new input window, and its output: the clipboard text, the
// printed page read back from a PDF, and the Word documents, new and
// appended, under Word 2, 6, 8 and 16, read back through the document
// layer's reader.

#include "tests/programs/orvandel/orvandeltest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/qstringprint.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>

using namespace orvandel;

namespace {

const QString kBlanks31(31, QLatin1Char(' '));

// The rows of 2, 3 and 32 tests as the table shows them: 1 - .95^2 = .0975
// (up to .098), 1 - .99^2 = .0199, 1 - .95^3 = .1426, 1 - .99^3 = .0297,
// 1 - .95^32 = .8063, 1 - .99^32 = .2750.
const QStringList kRow2{" 2", "", ".098", ".020", ""};
const QStringList kRow3{" 3", "", ".143", ".030", ""};
const QStringList kRow32{" 32", "", ".806", ".275", ""};

}  // namespace

TEST_F(OrvandelTest, DisplayTableShowsTheDefaultTableInPlaceOfTheInputWindow)
{
    ProbabilityTableWindow* table = defaultTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(program->startWindow, nullptr) << "the input window is unloaded";
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), "Probabilities");
    EXPECT_EQ(table->titleLabel->text(), "Probability of at least one Type I Error");
    const FlexGrid* grid = table->probabilityGrid;
    ASSERT_EQ(grid->Rows(), 33);
    ASSERT_EQ(grid->Cols(), 5);
    EXPECT_EQ(gridRow(grid, 1), kRow2);
    EXPECT_EQ(gridRow(grid, 2), kRow3);
    EXPECT_EQ(gridRow(grid, 31), kRow32);
    EXPECT_EQ(gridRow(grid, 32), QStringList(5));
    // The further level's column is a narrow empty strip of 100 twips.
    EXPECT_EQ(grid->ColWidth(4), 100);
    EXPECT_GT(grid->ColWidth(0), grid->ColWidth(2));
}

// Restart clears both options: the next table has neither the column nor
// the row unless they are asked for again.
TEST_F(OrvandelTest, RestartGoesBackToANewInputWindowWithBothOptionsOff)
{
    start();
    askExtraLevel(".1");
    askSpecificTests("50");
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->Rows(), 34);
    click(table->restartButton);
    Settle();
    EXPECT_EQ(program->tableWindow, nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    form = program->startWindow;
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->extraLevelBox->isVisible());
    EXPECT_EQ(form->extraLevelBox->text(), "");
    table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->Rows(), 33);
    EXPECT_EQ(table->probabilityGrid->TextMatrix(0, 4), "");
    // A second problem with the options again.
    click(table->restartButton);
    Settle();
    form = program->startWindow;
    askSpecificTests("40");
    table = display();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->probabilityGrid->TextMatrix(33, 0), " 40");
}

TEST_F(OrvandelTest, ExitEndsTheRunFromTheTableWindow)
{
    ProbabilityTableWindow* table = defaultTable();
    ASSERT_NE(table, nullptr);
    table->exitItem->trigger();
    Settle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(program->shell.windows.windows().isEmpty());
}

TEST_F(OrvandelTest, CopiesTheTableWithItsEmptyLineAndPadding)
{
    ProbabilityTableWindow* table = defaultTable();
    ASSERT_NE(table, nullptr);
    table->copyItem->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split('\n');
    // 33 rows, the empty line after the header and the end of the last line.
    ASSERT_EQ(lines.size(), 35);
    EXPECT_EQ(lines[0], "Number of tests\tSig. Level\t .05\t .01\t\t");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], " 2\t" + kBlanks31 + "\t.098\t.020\t\t");
    EXPECT_EQ(lines[3], " 3\t" + kBlanks31 + "\t.143\t.030\t\t");
    EXPECT_EQ(lines[32], " 32\t" + kBlanks31 + "\t.806\t.275\t\t");
    EXPECT_EQ(lines[33], "\t" + kBlanks31 + "\t\t\t\t");
    EXPECT_EQ(lines[34], "");
    EXPECT_FALSE(text.contains('\r'));
}

TEST_F(OrvandelTest, PrintsTitleHeadingsAndEveryRowAtItsColumns)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    outputtest::printToPdf(pdf);
    start();
    askExtraLevel(".1");
    askSpecificTests("40");
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    prompts.answerPrinter(true);
    table->printItem->trigger();
    EXPECT_EQ(prompts.boxes().value(0).title, "Print Orvandel Table");
    const QStringList lines = PrintedText(pdf).split('\n');
    const QStringList folded = FoldedLines(lines.join('\n'));
    ASSERT_EQ(folded.size(), 2 + 31 + 1) << folded.join('\n').toStdString();
    EXPECT_EQ(folded[0], "Probability of at least one Type I Error");
    EXPECT_EQ(folded[1], "Number of Tests Significance Level .05 .01 .1");
    // 1 - .9^2 = .19; 1 - .95^40 = .8715, 1 - .99^40 = .3310, 1 - .9^40 = .9852.
    EXPECT_EQ(folded[2], "2 .098 .020 .190");
    EXPECT_EQ(folded[32], "32 .806 .275 .966");
    EXPECT_EQ(folded[33], "40 .871 .331 .985");
    // The values stand at their columns: each row's .05 value starts
    // where the heading's does.
    const auto lineWith = [&](const QString& start) {
        for (const QString& line : lines)
            if (line.trimmed().startsWith(start))
                return line;
        return QString();
    };
    const QString heading = lineWith("Number of Tests");
    const QString row = lineWith("2 ");
    EXPECT_EQ(row.indexOf(".098"), heading.indexOf(".05"));
    EXPECT_EQ(row.indexOf(".190"), heading.indexOf(".1"));
}

class OrvandelWordTest : public OrvandelTest, public ::testing::WithParamInterface<int> {};

// A new document under each version: from Word 8 on the title and a table
// of 32 rows and 4 columns (no empty column or row), first column left and
// the others centred, no borders, in 12-point Courier New; under Word 6
// the tab text made a table; under Word 2 the table alone.
TEST_P(OrvandelWordTest, WritesTheTableIntoANewDocument)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    ProbabilityTableWindow* table = defaultTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->newWordItem->text(), QStringLiteral("Print Table to &New Winword %1.0 Document").arg(version));
    EXPECT_EQ(table->existingWordItem->text(),
              QStringLiteral("Append Table to &Existing Winword %1.0 Document").arg(version));
    QTemporaryDir dir;
    const QString path = dir.filePath("probabilities.docx");
    AnswerNewDocumentName(prompts, version, path);
    table->newWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    const auto document = docxtest::reopen(path);
    ASSERT_TRUE(document);
    const QStringList outline = docxtest::outline(*document);
    const QString all = outline.join('\n');
    EXPECT_FALSE(all.contains(QChar(255))) << "the marker is gone";
    const word::Table* wordTable = nullptr;
    for (const word::Block& b : document->blocks)
        if (b.kind == word::Block::Kind::Table && !wordTable)
            wordTable = &b.table;
    ASSERT_NE(wordTable, nullptr) << all.toStdString();
    if (version >= 8) {
        EXPECT_EQ(outline.value(0), "P:Probability of at least one Type I Error");
        ASSERT_EQ(wordTable->rowCount(), 32);
        EXPECT_EQ(wordTable->rows[1].cells.size(), 4);
        EXPECT_EQ(wordTable->cellText(1, 0), " 2");
        EXPECT_EQ(wordTable->cellText(1, 2), ".098");
        EXPECT_EQ(wordTable->cellText(31, 3), ".275");
        EXPECT_EQ(wordTable->cell(1, 0).paragraphs.first().alignment, word::Alignment::Left);
        EXPECT_EQ(wordTable->cell(1, 2).paragraphs.first().alignment, word::Alignment::Center);
        for (bool border : wordTable->borders)
            EXPECT_FALSE(border);
    } else {
        EXPECT_TRUE(all.contains(".098")) << all.toStdString();
        EXPECT_TRUE(all.contains(".806")) << all.toStdString();
    }
}

// The table at the end of a copy of an existing report: from Word 8 on
// the title and a table; earlier, the title and the table's text.
TEST_P(OrvandelWordTest, AppendsTheTableToAReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    start();
    askExtraLevel(".1");
    ProbabilityTableWindow* table = display();
    ASSERT_NE(table, nullptr);
    QTemporaryDir dir;
    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    table->existingWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QStringList added = report.added();
    const QString all = added.join('\n');
    EXPECT_TRUE(all.contains("Probability of at least one Type I Error")) << all.toStdString();
    if (version >= 8) {
        // The further level's column stays; the empty last row goes.
        EXPECT_TRUE(all.contains("T:Number of tests|Sig. Level| .05| .01| .1/ 2||.098|.020|.190/")) << all.toStdString();
        EXPECT_FALSE(all.contains("/||||")) << all.toStdString();
    } else {
        EXPECT_TRUE(all.contains(" 2\t" + kBlanks31 + "\t.098\t.020\t.190\t")) << all.toStdString();
    }
    EXPECT_EQ(program->shell.system.WordDocument, report.path);
}

INSTANTIATE_TEST_SUITE_P(WordVersions, OrvandelWordTest, ::testing::Values(2, 6, 8, 16), WordVersionTestName);

TEST_F(OrvandelTest, WordItemsFollowTheVersionOnHand)
{
    // No Word found (-1), and a Word too old to be offered (0), which the
    // program records itself.
    for (int version : {0, -1}) {
        SCOPED_TRACE(version);
        SystemState probe;
        outputtest::WordVersionScope word(probe, -1);
        start();
        program->shell.system.WordVersion = version;
        ProbabilityTableWindow* table = display();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->newWordItem->isVisible(), version != 0);
        EXPECT_EQ(table->newWordItem->text(), "Print &New");
        EXPECT_EQ(table->existingWordItem->text(), "Print &Existing");
        restart();
    }
}
