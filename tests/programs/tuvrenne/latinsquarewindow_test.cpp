// Tuvrenne's window through its own wiring: the squares shown are Latin,
// the square command's four states with their captions, the size refused
// with its messages, a build given up and the program ended during one,
// Restart, and the output: the clipboard text, the printed page read back
// from a PDF, and the Word documents under Word 2, 6, 8 and 16 read back
// through the document layer's reader.

#include "tests/programs/tuvrenne/tuvrennetest.h"

#include "common/shell/windowregistry.h"
#include "platform/beep.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/deletekey.h"
#include "tests/support/qstringprint.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace tuvrenne;

namespace {

const char* const kDisplayStandard = "&Display Standard Square";
const char* const kDisplayRandomized = "&Display Randomized Square";
const char* const kRedisplayStandard = "&Re-display Standard Square";
const char* const kDisplayNewlyRandomized = "&Display Newly Randomized Square";

}  // namespace

TEST_F(TuvrenneTest, StartsWithSizeThreeAndNoSquare)
{
    LatinSquareWindow* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Random Latin Square");
    EXPECT_EQ(w->sizeBox->text(), " 3");
    EXPECT_EQ(w->squareSize(), 3);
    EXPECT_EQ(w->squareButton->text(), kDisplayStandard);
    EXPECT_FALSE(w->squareGrid->isVisible());
    EXPECT_FALSE(w->squareHeader->isVisible());
    EXPECT_FALSE(w->printItem->isEnabled());
    EXPECT_FALSE(w->copyItem->isEnabled());
    EXPECT_EQ(w->exitItem->text(), "E&xit                           Alt + F4");
}

// Every square the four states show is Latin: the standard ones with
// their first row and column 1..K, the third click the first square again.
TEST_F(TuvrenneTest, EverySquareShownIsLatinForSizesThreeToTwelve)
{
    for (int K = 3; K <= 12; ++K) {
        SCOPED_TRACE(K);
        startSeeded(std::uint64_t(K) * 31);
        typeSize(QString::number(K));
        clickSquare();
        const QList<QList<int>> standard = shownSquare();
        ASSERT_EQ(standard.size(), K);
        EXPECT_TRUE(isStandard(standard));
        EXPECT_TRUE(isLatin(standard));
        EXPECT_EQ(form->squareHeader->text(), "Standard Latin Square");
        clickSquare();
        EXPECT_TRUE(isLatin(shownSquare()));
        EXPECT_EQ(form->squareHeader->text(), "Randomized Latin Square");
        clickSquare();
        EXPECT_EQ(shownSquare(), standard);
        EXPECT_EQ(form->squareHeader->text(), "Standard Latin Square");
        clickSquare();
        EXPECT_TRUE(isLatin(shownSquare()));
        // From 8 columns on each has an eighth of 98% of the grid's width.
        EXPECT_EQ(form->squareGrid->ColWidth(0), form->squareGrid->ColWidth(K - 1));
        EXPECT_TRUE(messageBoxes().isEmpty());
        restart();
    }
}

TEST_F(TuvrenneTest, TheLargestSquareIsLatin)
{
    startSeeded(1);
    typeSize("50");
    clickSquare();
    const QList<QList<int>> standard = shownSquare();
    ASSERT_EQ(standard.size(), 50);
    EXPECT_TRUE(isStandard(standard));
    EXPECT_TRUE(isLatin(standard));
    clickSquare();
    EXPECT_TRUE(isLatin(shownSquare()));
}

// Display standard, randomized, then re-display standard and newly
// randomized in turn; the size entry is closed from the first square on
// and the four output items open.
TEST_F(TuvrenneTest, TheSquareCommandCyclesThroughItsFourCaptions)
{
    startSeeded();
    const char* const captions[] = {kDisplayRandomized, kRedisplayStandard, kDisplayNewlyRandomized,
                                    kRedisplayStandard, kDisplayNewlyRandomized};
    for (const char* caption : captions) {
        clickSquare();
        EXPECT_EQ(form->squareButton->text(), caption);
        EXPECT_FALSE(form->sizeBox->isEnabled());
        for (QAction* item : {form->copyItem, form->printItem, form->newWordItem, form->existingWordItem})
            EXPECT_TRUE(item->isEnabled());
    }
}

// Restart at any state gives the starting state back, and the next click
// builds a new standard square.
TEST_F(TuvrenneTest, RestartGoesBackToTheStart)
{
    startSeeded();
    typeSize("5");
    clickSquare();
    clickSquare();
    form->restartButton->click();
    EXPECT_EQ(form->squareButton->text(), kDisplayStandard);
    EXPECT_EQ(form->sizeBox->text(), " 3");
    EXPECT_EQ(form->squareSize(), 3);
    EXPECT_TRUE(form->sizeBox->isEnabled());
    EXPECT_FALSE(form->squareGrid->isVisible());
    EXPECT_FALSE(form->squareHeader->isVisible());
    for (QAction* item : {form->copyItem, form->printItem, form->newWordItem, form->existingWordItem})
        EXPECT_FALSE(item->isEnabled());
    clickSquare();
    EXPECT_EQ(form->squareGrid->Rows(), 3);
    EXPECT_EQ(shownSquare(), (QList<QList<int>>{{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}));
}

// Up to 7 columns share 98% of the grid's width, and keep their shares
// when the window is resized.
TEST_F(TuvrenneTest, ColumnsKeepTheirShareOfTheGridWhenResized)
{
    startSeeded();
    typeSize("5");
    clickSquare();
    const auto share = [this] {
        return form->squareGrid->ColWidth(0) / (form->squareGrid->width() * form->squareGrid->twipsPerPixelX());
    };
    EXPECT_NEAR(share(), 0.98 / 5, 0.01);
    const int before = form->squareGrid->ColWidth(0);
    form->resize(form->width() + 150, form->height());
    Settle();
    EXPECT_GT(form->squareGrid->ColWidth(0), before);
    EXPECT_NEAR(share(), 0.98 / 5, 0.01);
}

// Below 3 and above 50 (also beyond what 16 bits hold) the size is refused
// and set back to 3; the box takes digits only, with a beep and a message.
TEST_F(TuvrenneTest, RefusesSizesOutOfRangeWithTheirMessages)
{
    // More digits than any number can hold.
    const std::string beyondAnyNumber(400, '9');
    const struct {
        const char* typed;
        const char* prompt;
        const char* title;
    } cases[] = {
        {"2", "There must be at least 3 Rows and Columns in a Latin Square.", "Error!"},
        {"0", "There must be at least 3 Rows and Columns in a Latin Square.", "Error!"},
        {"51", "The maximum size of the square is 50 rows and columns.", "Program Limitation!"},
        {"125", "The maximum size of the square is 50 rows and columns.", "Program Limitation!"},
        {"99999999", "The maximum size of the square is 50 rows and columns.", "Program Limitation!"},
        {beyondAnyNumber.c_str(), "The maximum size of the square is 50 rows and columns.", "Program Limitation!"},
    };
    startSeeded();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed).substr(0, 20));
        prompts.clear();
        typeSize(c.typed);
        prompts.answer(MsgBoxAnswer::OK);
        form->squareButton->click();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].prompt, c.prompt);
        EXPECT_EQ(messageBoxes()[0].title, c.title);
        EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::Exclamation);
        EXPECT_EQ(form->sizeBox->text(), "3");
        EXPECT_EQ(form->squareSize(), 3);
        EXPECT_EQ(form->squareButton->text(), kDisplayStandard);
        EXPECT_FALSE(form->squareGrid->isVisible());
    }
    prompts.clear();
    const int beeps = beepCount();
    typeSize("1");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClicks(form->sizeBox, "a");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClick(form->sizeBox, Qt::Key_Backspace);
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClick(form->sizeBox, Qt::Key_Return);
    EXPECT_EQ(form->sizeBox->text(), "1");
    EXPECT_EQ(beepCount(), beeps + 3);
    ASSERT_EQ(messageBoxes().size(), 3);
    for (const RecordedBox& box : messageBoxes()) {
        EXPECT_EQ(box.prompt, "Please enter a numeric character");
        EXPECT_EQ(box.title, "Input Error!");
        EXPECT_EQ(box.buttonsAndIcon, MsgBoxStyle::Critical);
    }
    // A click empties the box and K stays: the next square is of the last
    // size the box gave.
    typeSize("4");
    QTest::mouseClick(form->sizeBox, Qt::LeftButton);
    EXPECT_EQ(form->sizeBox->text(), "");
    clickSquare();
    EXPECT_EQ(form->squareGrid->Rows(), 4);
}

// Enter on the focused Restart button restarts, as a click does.
TEST_F(TuvrenneTest, EnterOnRestartRestarts)
{
    startSeeded();
    clickSquare();
    ASSERT_TRUE(form->squareGrid->isVisible());
    form->restartButton->setFocus();
    QTest::keyClick(form->restartButton, Qt::Key_Return);
    EXPECT_FALSE(form->squareGrid->isVisible());
    EXPECT_EQ(form->squareButton->text(), kDisplayStandard);
    EXPECT_TRUE(form->sizeBox->isEnabled());
}

// Delete edits the size: the digit after the cursor goes, with neither a
// beep nor a message, and the size follows the box (45 becomes 5).
TEST_F(TuvrenneTest, DeleteEditsTheSizeWithoutAMessage)
{
    startSeeded();
    const int beeps = beepCount();
    typeSize("45");
    form->sizeBox->setCursorPosition(0);
    PressDeleteKey(form->sizeBox);
    EXPECT_EQ(form->sizeBox->text(), "5");
    EXPECT_EQ(form->squareSize(), 5);
    EXPECT_EQ(beepCount(), beeps);
    EXPECT_TRUE(messageBoxes().isEmpty());
    clickSquare();
    EXPECT_EQ(form->squareGrid->Rows(), 5);
}

// A long build shows its rows and Cancel; the window answers meanwhile.
// Cancel leaves the window as before the click, the size box open again.
TEST_F(TuvrenneTest, ALongBuildCanBeGivenUp)
{
    startPaced();
    typeSize("50");
    form->squareButton->click();
    ASSERT_TRUE(form->building());
    Settle();
    EXPECT_TRUE(form->buildProgressBar->isVisible());
    EXPECT_TRUE(form->cancelBuildButton->isVisible());
    EXPECT_FALSE(form->squareButton->isVisible());
    EXPECT_FALSE(form->sizeBox->isEnabled());
    form->cancelBuildButton->click();
    waitForBuild();
    EXPECT_FALSE(form->building());
    EXPECT_FALSE(form->buildProgressBar->isVisible());
    EXPECT_TRUE(form->squareButton->isVisible());
    EXPECT_EQ(form->squareButton->text(), kDisplayStandard);
    EXPECT_TRUE(form->sizeBox->isEnabled());
    EXPECT_FALSE(form->squareGrid->isVisible());
    EXPECT_FALSE(form->copyItem->isEnabled());
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// Closing the window or Alt+F4 during a build gives it up and ends the
// program: no window and no thread is left.
TEST_F(TuvrenneTest, EndingTheProgramDuringABuildGivesItUp)
{
    for (bool altF4 : {false, true}) {
        SCOPED_TRACE(altF4 ? "Alt+F4" : "close box");
        startPaced();
        typeSize("50");
        form->squareButton->click();
        ASSERT_TRUE(form->building());
        QPointer<LatinSquareWindow> window(form);
        if (altF4)
            QTest::keyClick(form, Qt::Key_F4, Qt::AltModifier);
        else
            form->close();
        Settle();
        EXPECT_TRUE(ended);
        EXPECT_TRUE(!window || !window->building());
        EXPECT_TRUE(program->shell.windows.windows().isEmpty());
        restart();
        ended = false;
    }
}

// The header's caption and two line feeds, then every cell followed by a
// tab and every row by a line feed: for K = 3 the only standard square,
// rows 1 2 3, 2 3 1, 3 1 2.
TEST_F(TuvrenneTest, CopiesTheSquareUnderItsHeader)
{
    startSeeded();
    clickSquare();
    form->copyItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Standard Latin Square\n\n1\t2\t3\t\n2\t3\t1\t\n3\t1\t2\t\n");
    clickSquare();
    form->copyItem->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Randomized Latin Square\n\n"));
    EXPECT_EQ(copied.count('\t'), 9);
    // After "&Re-display Standard Square" the heading is the standard one.
    clickSquare();
    form->copyItem->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Standard Latin Square\n\n"));
}

// Ten blanks and the title, two empty lines, each row's symbols after
// five blanks each, an empty line.
TEST_F(TuvrenneTest, PrintsTheSquareUnderItsTitle)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("square.pdf");
    outputtest::printToPdf(pdf);
    startSeeded();
    clickSquare();
    prompts.answerPrinter(true);
    form->printItem->trigger();
    EXPECT_EQ(prompts.boxes().value(0).title, "Print Tuvrenne Table");
    EXPECT_EQ(outputtest::printedLines(pdf), (QStringList{"Standard Square", "1 2 3", "2 3 1", "3 1 2"}));
    clickSquare();
    const QList<QList<int>> randomized = shownSquare();
    prompts.answerPrinter(true);
    form->printItem->trigger();
    QStringList expected{"Randomized Square"};
    for (const QList<int>& row : randomized)
        expected << QStringLiteral("%1 %2 %3").arg(row[0]).arg(row[1]).arg(row[2]);
    EXPECT_EQ(outputtest::printedLines(pdf), expected);
}

// The square of 50, wider than A4's printable width, goes on at the left
// edge of the next line before the symbol that would cross the edge: every
// symbol printed once, in order, and nothing inked past the edge.
TEST_F(TuvrenneTest, TheLargestSquareKeepsEverySymbolInsideThePrintableEdge)
{
    QTemporaryDir dir;
    const A4PaperScope a4;
    const QString pdf = dir.filePath("square.pdf");
    outputtest::printToPdf(pdf);
    startSeeded();
    typeSize("50");
    clickSquare();
    QStringList expected;
    for (const QList<int>& row : shownSquare())
        for (int symbol : row)
            expected << QString::number(symbol);
    ASSERT_EQ(expected.size(), 50 * 50);
    prompts.answerPrinter(true);
    form->printItem->trigger();
    ExpectNumbersInsideTheEdge(pdf, expected, true);
}

namespace {

// The tables of a document: no row of any of them marked to repeat as a
// heading, and the most rows one of them has.
int LongestTableWithoutHeading(const word::Document& document)
{
    int rows = 0;
    for (const word::Block& b : document.blocks) {
        if (b.kind != word::Block::Kind::Table)
            continue;
        for (int r = 0; r < b.table.rowCount(); ++r)
            EXPECT_FALSE(b.table.rows[r].repeatsAsHeading) << "row " << r;
        rows = std::max(rows, b.table.rowCount());
    }
    return rows;
}

}  // namespace

class TuvrenneWordTest : public TuvrenneTest, public ::testing::WithParamInterface<int> {};

TEST_P(TuvrenneWordTest, WritesTheSquareIntoANewDocument)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    startSeeded();
    EXPECT_EQ(form->newWordItem->text(), QStringLiteral("Print Table to &New Winword %1.0 Document").arg(version));
    EXPECT_EQ(form->existingWordItem->text(),
              QStringLiteral("Append Table to &Existing Winword %1.0 Document").arg(version));
    typeSize("6");
    clickSquare();
    clickSquare();
    const QList<QList<int>> randomized = shownSquare();
    QTemporaryDir dir;
    const QString path = dir.filePath("square.docx");
    AnswerNewDocumentName(prompts, version, path);
    form->newWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    const auto document = docxtest::reopen(path);
    ASSERT_TRUE(document);
    const QString all = docxtest::outline(*document).join('\n');
    QStringList last;
    for (int value : randomized.last())
        last << QString::number(value);
    EXPECT_TRUE(all.contains(last.join('|'))) << all.toStdString();
    // The square has no heading row to repeat, under any version.
    EXPECT_GE(LongestTableWithoutHeading(*document), 6);
    if (version >= 6) {
        EXPECT_TRUE(all.contains("Randomized Square")) << all.toStdString();
    }
    if (version >= 8) {
        const word::Table* table = nullptr;
        for (const word::Block& b : document->blocks)
            if (b.kind == word::Block::Kind::Table)
                table = &b.table;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 6);
        EXPECT_EQ(table->cell(0, 0).paragraphs.first().alignment, word::Alignment::Center);
        // The office suite (after the last test, with the other
        // documents) shows the title and each row of the table on a line.
        if (!docxtest::officeSuite().isEmpty()) {
            const QString lastRow = last.join(' ');
            docxtest::checkOfficePdf(path, [lastRow](const docxtest::OfficePdf& converted) {
                const QStringList lines = FoldedLines(converted.text);
                EXPECT_TRUE(lines.contains("Randomized Square")) << converted.text.toStdString();
                EXPECT_TRUE(lines.contains(lastRow)) << converted.text.toStdString();
            });
        }
    }
}

TEST_P(TuvrenneWordTest, AppendsTheSquareToAReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    startSeeded();
    clickSquare();
    QTemporaryDir dir;
    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    form->existingWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QString all = report.added().join('\n');
    EXPECT_TRUE(all.contains("Standard Square")) << all.toStdString();
    const QString row = version >= 8 ? "2|3|1" : "2\t3\t1";
    EXPECT_TRUE(all.contains(row)) << all.toStdString();
}

// A Latin square has no heading row: the square of 50, in every part of
// its columns, repeats none of its rows at the top of the next page.
TEST_F(TuvrenneTest, TheLargestSquareRepeatsNoRowAsAHeading)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, 16);
    startSeeded();
    typeSize("50");
    clickSquare();
    QTemporaryDir dir;
    const QString path = dir.filePath("square.docx");
    AnswerNewDocumentName(prompts, 16, path);
    form->newWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const auto document = docxtest::reopen(path);
    ASSERT_TRUE(document);
    EXPECT_EQ(LongestTableWithoutHeading(*document), 50);
}

INSTANTIATE_TEST_SUITE_P(WordVersions, TuvrenneWordTest, ::testing::Values(2, 6, 7, 8, 9, 16), WordVersionTestName);
