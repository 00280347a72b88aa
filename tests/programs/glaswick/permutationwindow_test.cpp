// Glaswick's window through its own wiring: the table drawn, the counts
// refused with their messages, the boxes' keys, a long draw given up, and
// the output: the clipboard text, the printed page read back from a PDF,
// and the Word documents under Word 2, 6, 8 and 16 read back through the
// document layer's reader.

#include "tests/programs/glaswick/glaswicktest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/deletekey.h"
#include "tests/support/largescreen.h"
#include "tests/support/latewindowstate.h"
#include "tests/support/qstringprint.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include "platform/updown.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QLabel>
#include <QTimer>

#include <cmath>

using namespace glaswick;

TEST_F(GlaswickTest, StartsWithTwoNumbersAndOnePermutationAndNoTable)
{
    PermutationWindow* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Random Permutation");
    EXPECT_EQ(w->countBox->text(), "2");
    EXPECT_EQ(w->permutationsBox->text(), "1");
    EXPECT_FALSE(w->permutationGrid->isVisible());
    EXPECT_FALSE(w->printItem->isEnabled());
    EXPECT_FALSE(w->copyItem->isEnabled());
    EXPECT_TRUE(w->newWordItem->isEnabled());
    EXPECT_EQ(w->exitItem->text(), "E&xit                           Alt + F4");
}

TEST_F(GlaswickTest, EveryRowIsAPermutationOfOneToK)
{
    startSeeded();
    for (const auto& [K, n] : {std::pair{2, 1}, {5, 12}, {12, 30}, {100, 7}}) {
        SCOPED_TRACE(K);
        display(K, n);
        const FlexGrid* grid = form->permutationGrid;
        EXPECT_TRUE(grid->isVisible());
        ASSERT_EQ(grid->Rows(), n + 1);
        ASSERT_EQ(grid->Cols(), K + 1);
        EXPECT_EQ(grid->TextMatrix(0, 0), "n");
        for (int c = 1; c <= K; ++c)
            EXPECT_EQ(grid->TextMatrix(0, c), "");
        for (int r = 1; r <= n; ++r) {
            EXPECT_EQ(grid->TextMatrix(r, 0), QString::number(r));
            EXPECT_TRUE(rowIsPermutation(grid, r, K)) << "row " << r;
        }
        // Every column is as wide as K's text with its sign blank takes;
        // the row numbers' column at least as wide, and wider where n has
        // more digits (12 rows of 5): every number shows whole.
        EXPECT_EQ(grid->ColWidth(1), grid->ColWidth(K));
        EXPECT_GE(grid->ColWidth(0), grid->ColWidth(K));
        const QStringList cut = CutOffCells(*grid, K + 1);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
    }
    EXPECT_TRUE(form->printItem->isEnabled());
    EXPECT_TRUE(form->copyItem->isEnabled());
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// The checks in order, the first failing one alone: K beyond 32766 or n
// beyond it, or a table beyond a million numbers, is too large and changes
// nothing; K below 2 and n below 1 are set back.
TEST_F(GlaswickTest, RefusesCountsOutOfRangeWithTheirMessages)
{
    // More digits than any number can hold.
    const std::string beyondAnyNumber(400, '9');
    const struct {
        const char* K;
        const char* n;
        const char* prompt;
        const char* title;
        int icon;
    } cases[] = {
        {"32767", "1", "The number you have requested is too large for the program.", "Program Limitation!",
         MsgBoxStyle::Critical},
        {"5", "32767", "The number you have requested is too large for the program.", "Program Limitation!",
         MsgBoxStyle::Critical},
        {"99999", "1", "The number you have requested is too large for the program.", "Program Limitation!",
         MsgBoxStyle::Critical},
        {"1001", "1000", "The number you have requested is too large for the program.", "Program Limitation!",
         MsgBoxStyle::Critical},
        {beyondAnyNumber.c_str(), "1", "The number you have requested is too large for the program.",
         "Program Limitation!", MsgBoxStyle::Critical},
        {"5", beyondAnyNumber.c_str(), "The number you have requested is too large for the program.",
         "Program Limitation!", MsgBoxStyle::Critical},
        {"1", "0", "There must be at least 2 Numbers to permute.", "Error", MsgBoxStyle::Exclamation},
        {"0", "3", "There must be at least 2 Numbers to permute.", "Error", MsgBoxStyle::Exclamation},
        {"4", "0", "There must be at least 1 permutation.", "Error", MsgBoxStyle::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.K).substr(0, 20) + " " + std::string(c.n).substr(0, 20));
        startSeeded();
        display(3, 2);
        ASSERT_TRUE(form->permutationGrid->isVisible());
        const QString before = form->permutationGrid->TextMatrix(1, 1) + form->permutationGrid->TextMatrix(2, 3);
        type(form->countBox, c.K);
        type(form->permutationsBox, c.n);
        prompts.answer(MsgBoxAnswer::OK);
        click(form->displayButton);
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].prompt, c.prompt);
        EXPECT_EQ(messageBoxes()[0].title, c.title);
        EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, c.icon);
        // The last table stays in the grid.
        EXPECT_EQ(form->permutationGrid->Rows(), 3);
        EXPECT_EQ(form->permutationGrid->TextMatrix(1, 1) + form->permutationGrid->TextMatrix(2, 3), before);
        restart();
    }
}

TEST_F(GlaswickTest, CountsBelowTheLeastAreSetBack)
{
    startSeeded();
    type(form->countBox, "1");
    prompts.answer(MsgBoxAnswer::OK);
    click(form->displayButton);
    EXPECT_EQ(form->countBox->text(), " 2");
    EXPECT_EQ(form->count(), 2);
    type(form->permutationsBox, "0");
    prompts.answer(MsgBoxAnswer::OK);
    click(form->displayButton);
    EXPECT_EQ(form->permutationsBox->text(), " 1");
    EXPECT_EQ(form->permutations(), 1);
    EXPECT_FALSE(form->permutationGrid->isVisible());
    click(form->displayButton);
    EXPECT_EQ(form->permutationGrid->Rows(), 2);
    EXPECT_EQ(form->permutationGrid->Cols(), 3);
}

// 2.5 counts as 2 and 3.5 as 4; a click empties a box and the count
// stays; n takes digits only, and any other key empties its box.
TEST_F(GlaswickTest, TheBoxesReadTheirCountsAndFilterKeys)
{
    startSeeded();
    type(form->countBox, "2.5");
    EXPECT_EQ(form->count(), 2);
    type(form->countBox, "3.5");
    EXPECT_EQ(form->count(), 4);
    QTest::mouseClick(form->countBox, Qt::LeftButton);
    EXPECT_EQ(form->countBox->text(), "");
    EXPECT_EQ(form->count(), 4);
    type(form->permutationsBox, "3");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClick(form->permutationsBox, Qt::Key_Backspace);
    EXPECT_EQ(form->permutationsBox->text(), "");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClicks(form->countBox, "a");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClick(form->countBox, Qt::Key_Return);
    const QList<RecordedBox> boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].prompt, "Only numeric characters are permitted here");
    EXPECT_EQ(boxes[0].title, "Error!");
    EXPECT_EQ(boxes[1].prompt, "Only numeric characters are permitted here");
    EXPECT_EQ(boxes[2].prompt, "Please enter a number");
    // The empty boxes keep the last counts: 4 numbers, 3 orderings.
    click(form->displayButton);
    EXPECT_EQ(form->permutationGrid->Rows(), 4);
    EXPECT_EQ(form->permutationGrid->Cols(), 5);
}

// Delete edits a count: the digit after the cursor goes, with no message,
// and the count follows the box (15 becomes 5 numbers, 23 becomes 3
// orderings).
TEST_F(GlaswickTest, DeleteEditsTheCountsWithoutAMessage)
{
    startSeeded();
    type(form->countBox, "15");
    form->countBox->setCursorPosition(0);
    PressDeleteKey(form->countBox);
    EXPECT_EQ(form->countBox->text(), "5");
    EXPECT_EQ(form->count(), 5);
    type(form->permutationsBox, "23");
    form->permutationsBox->setCursorPosition(0);
    PressDeleteKey(form->permutationsBox);
    EXPECT_EQ(form->permutationsBox->text(), "3");
    EXPECT_TRUE(messageBoxes().isEmpty());
    click(form->displayButton);
    EXPECT_EQ(form->permutationGrid->Rows(), 4);
    EXPECT_EQ(form->permutationGrid->Cols(), 6);
}

// After a change of n the grid is hidden and the output gives the last
// table; a change of K leaves it on view.
TEST_F(GlaswickTest, AChangeOfNHidesTheTableTheOutputStillGives)
{
    startSeeded();
    display(3, 2);
    type(form->countBox, "7");
    EXPECT_TRUE(form->permutationGrid->isVisible());
    type(form->permutationsBox, "5");
    EXPECT_FALSE(form->permutationGrid->isVisible());
    EXPECT_TRUE(form->copyItem->isEnabled());
    form->copyItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 3);
}

// A draw of a million numbers shows its progress and Cancel; Cancel gives
// it up and the table shown before stays as it was.
TEST_F(GlaswickTest, ALongDrawCanBeGivenUp)
{
    startSeeded();
    display(4, 3);
    const QString before = form->permutationGrid->TextMatrix(3, 4);
    type(form->countBox, "1000");
    type(form->permutationsBox, "1000");
    bool progressShown = false;
    QTimer::singleShot(0, form, [&] {
        progressShown = form->progressBar->isVisible() && form->cancelButton->isVisible();
        form->cancelButton->click();
    });
    form->displayButton->click();
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(form->progressBar->isVisible());
    EXPECT_TRUE(form->displayButton->isVisible());
    EXPECT_TRUE(form->countBox->isEnabled());
    EXPECT_EQ(form->permutationGrid->Rows(), 4);
    EXPECT_EQ(form->permutationGrid->TextMatrix(3, 4), before);
    // Left alone, the same draw runs to its end.
    form->displayButton->click();
    Settle();
    ASSERT_EQ(form->permutationGrid->Rows(), 1001);
    EXPECT_TRUE(rowIsPermutation(form->permutationGrid, 1000, 1000));
}

// Every cell followed by a tab and every row by a line feed, the header
// row like the others.
TEST_F(GlaswickTest, CopiesTheSquareRowByRow)
{
    startSeeded();
    display(3, 2);
    const FlexGrid* g = form->permutationGrid;
    form->copyItem->trigger();
    QString expected = "n\t\t\t\t\n";
    for (int r = 1; r <= 2; ++r)
        expected += QStringLiteral("%1\t%2\t%3\t%4\t\n").arg(r).arg(g->TextMatrix(r, 1), g->TextMatrix(r, 2),
                                                             g->TextMatrix(r, 3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

// Ctrl+C is the shortcut of Copy Square: typed in a box it copies the
// table, as the menu's shortcut comes before the box's keys; the box keeps
// what was typed. Here a new n has hidden the table, which the copy still
// gives.
TEST_F(GlaswickTest, CtrlCInABoxCopiesTheTable)
{
    startSeeded();
    display(3, 2);
    const FlexGrid* g = form->permutationGrid;
    QString expected = "n\t\t\t\t\n";
    for (int r = 1; r <= 2; ++r)
        expected += QStringLiteral("%1\t%2\t%3\t%4\t\n").arg(r).arg(g->TextMatrix(r, 1), g->TextMatrix(r, 2),
                                                             g->TextMatrix(r, 3));
    QGuiApplication::clipboard()->clear();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    type(form->permutationsBox, "5");
    ASSERT_TRUE(form->permutationsBox->hasFocus());
    QTest::keyClick(form->permutationsBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(form->permutationsBox->text(), "5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(GlaswickTest, PrintsEveryRowWithTwoBlanksBeforeEachCell)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("square.pdf");
    outputtest::printToPdf(pdf);
    startSeeded();
    display(4, 3);
    const FlexGrid* g = form->permutationGrid;
    prompts.answerPrinter(true);
    form->printItem->trigger();
    EXPECT_EQ(prompts.boxes().value(0).title, "Print Permutation Table");
    QStringList expected{"n"};
    for (int r = 1; r <= 3; ++r) {
        QStringList row{QString::number(r)};
        for (int c = 1; c <= 4; ++c)
            row << g->TextMatrix(r, c);
        expected << row.join(' ');
    }
    EXPECT_EQ(outputtest::printedLines(pdf), expected);
    // The header's "n" and the row numbers each follow two blanks: they
    // stand in one column.
    const QStringList lines = PrintedText(pdf).split('\n');
    const auto startingWith = [&](const QString& start) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.trimmed().startsWith(start);
        });
        return found == lines.end() ? QString() : *found;
    };
    const QString first = startingWith("1 ");
    ASSERT_FALSE(first.isEmpty()) << lines.join('\n').toStdString();
    EXPECT_EQ(startingWith("n").indexOf('n'), first.indexOf('1'));
    EXPECT_EQ(startingWith("3 ").indexOf('3'), first.indexOf('1'));
}

// Rows wider than the page go on at the left edge of the next line before
// the number that would cross the printable edge of A4: every number of
// the table printed once, in order, and nothing inked past the edge, for
// 30 elements in 40 and in 1,000 permutations.
TEST_F(GlaswickTest, WideRowsKeepEveryNumberInsideThePrintableEdge)
{
    QTemporaryDir dir;
    const A4PaperScope a4;
    startSeeded();
    for (int n : {40, 1000}) {
        SCOPED_TRACE(n);
        const QString pdf = dir.filePath(QStringLiteral("square-%1.pdf").arg(n));
        outputtest::printToPdf(pdf);
        display(30, n);
        const FlexGrid* g = form->permutationGrid;
        // The heading row holds "n" alone; each row its number and its
        // permutation.
        QStringList expected;
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                expected << g->TextMatrix(r, c).trimmed();
        ASSERT_EQ(expected.size(), 31 * n);
        prompts.answerPrinter(true);
        form->printItem->trigger();
        // The ink of the thirty pages of 1,000 rows is left to their words.
        ExpectNumbersInsideTheEdge(pdf, expected, n < 1000);
    }
}

class GlaswickWordTest : public GlaswickTest, public ::testing::WithParamInterface<int> {};

TEST_P(GlaswickWordTest, WritesTheTableIntoANewDocument)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    startSeeded();
    EXPECT_EQ(form->newWordItem->text(), QStringLiteral("Print Table to &New Winword %1.0 Document").arg(version));
    display(5, 6);
    const FlexGrid* g = form->permutationGrid;
    QTemporaryDir dir;
    const QString path = dir.filePath("orders.docx");
    AnswerNewDocumentName(prompts, version, path);
    form->newWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    const auto document = docxtest::reopen(path);
    ASSERT_TRUE(document);
    const QString all = docxtest::outline(*document).join('\n');
    QStringList last{"6"};
    for (int c = 1; c <= 5; ++c)
        last << g->TextMatrix(6, c);
    // The office suite reads it too (converted with the program's other
    // documents after its last test): the last permutation on one line.
    docxtest::checkOfficePdf(path, [last](const docxtest::OfficePdf& converted) {
        const QString row = QStringList(last.mid(1)).join(QLatin1Char(' '));
        EXPECT_TRUE(converted.text.simplified().contains(row)) << row.toStdString() << '\n'
                                                                << converted.text.toStdString();
    });
    EXPECT_TRUE(all.contains(last.join('|'))) << all.toStdString();
    EXPECT_TRUE(docxtest::KeepsTablesWithTheirHeadings(*document));
    if (version >= 8) {
        EXPECT_TRUE(all.startsWith("P:n Independent Random Permutations")) << all.toStdString();
        const word::Table* table = nullptr;
        for (const word::Block& b : document->blocks)
            if (b.kind == word::Block::Kind::Table)
                table = &b.table;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 7);
        EXPECT_EQ(table->cell(1, 0).paragraphs.first().alignment, word::Alignment::Center);
    }
}

TEST_P(GlaswickWordTest, AppendsTheTableToAReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    startSeeded();
    display(2, 1);
    const FlexGrid* g = form->permutationGrid;
    QTemporaryDir dir;
    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    form->existingWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QString all = report.added().join('\n');
    EXPECT_TRUE(all.contains("n Independent Random Permutations")) << all.toStdString();
    const QString row = "1" + QString(version >= 8 ? "|" : "\t") + g->TextMatrix(1, 1) + (version >= 8 ? "|" : "\t")
                        + g->TextMatrix(1, 2);
    EXPECT_TRUE(all.contains(row)) << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WordVersions, GlaswickWordTest, ::testing::Values(2, 6, 7, 8, 9, 16), WordVersionTestName);

TEST_F(GlaswickTest, PurposeAndAboutNameTheProgram)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->purposeItem->trigger();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Purpose");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "This program creates n random orderings of the integers between 1 and K.  These are useful for "
              "determining the random orders through which n subjects go through the K conditions in a "
              "repeated-measures design, or for assigning the n X K subjects to the K treatments in an "
              "independent groups design.");
    form->aboutItem->trigger();
    Settle();
    QWidget* about = QApplication::activeModalWidget();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Random Permutation");
}

// Maximized, the controls take Arial and the grid's columns keep their
// shares of its width; back to normal, MS Sans Serif.
TEST_F(GlaswickTest, TheWindowFollowsItsSizeAndRunMaximized)
{
    startSeeded();
    display(6, 3);
    const FlexGrid* g = form->permutationGrid;
    const double share = double(g->ColWidth(1)) / g->width();
    form->maxItem->trigger();
    Settle();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(store().value("Run_Maximized"), "True");
    EXPECT_EQ(form->countLabel->font().family(), QFont("Arial").family());
    EXPECT_NEAR(double(g->ColWidth(1)) / g->width(), share, 0.02);
    form->maxItem->trigger();
    Settle();
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->countLabel->font().family(), QFont("MS Sans Serif").family());
}

// A window manager may give the window its maximized size before it says
// that the window is maximized, and its normal size before it says that it
// is normal again: the controls take the font of the state the window ends
// in, and the window shows as when its state comes first.
TEST_F(GlaswickTest, TheFontFollowsTheStateTheWindowEndsInWhateverComesFirst)
{
    startSeeded();
    display(5, 3);
    ExpectTheFontOfTheStateItEndsIn(*form, form->layout());
}

// A resize aligns the table's columns 1 to the last left and bottom, where
// the display centred them at the top, and keeps their shares of the grid;
// the first spin button takes its box's height, the second keeps the
// height of its own place in the window (designed 495 twips high, where
// its box is 500). The window is resized to a height at which the two
// differ by a pixel.
TEST_F(GlaswickTest, AResizeAlignsTheColumnsLeftAndBottomAndKeepsTheSecondSpinButtonsOwnHeight)
{
    startSeeded();
    display(5, 3);
    const FlexGrid* g = form->permutationGrid;
    ASSERT_EQ(g->Cols(), 6);
    for (int c = 1; c < g->Cols(); ++c)
        ASSERT_EQ(g->ColAlignment(c), FlexAlign::CenterTop) << "column " << c;
    const double share = double(g->ColWidth(2)) / g->width();
    const auto heightFraction = [this](const QWidget* control) {
        for (const ProportionalLayout::Control& placed : form->layout().controls())
            if (placed.widget == control)
                return placed.heightFraction;
        return 0.0;
    };
    const double boxFraction = heightFraction(form->permutationsBox);
    const double ownFraction = heightFraction(form->permutationsUpDown);
    ASSERT_NEAR(ownFraction / boxFraction, 495.0 / 500, 1e-9);
    const QWidget* inner = form->centralWidget();
    const auto ownHeight = [&] { return std::lround(inner->height() * ownFraction); };
    const auto boxHeight = [&] { return std::lround(inner->height() * boxFraction); };
    const QSize loaded = form->size();
    for (int extra = 10; extra < 400 && ownHeight() == boxHeight(); extra += 3) {
        form->resize(loaded.width() + extra / 2, loaded.height() + extra);
        Settle();
    }
    ASSERT_NE(ownHeight(), boxHeight()) << inner->height();

    for (int c = 1; c < g->Cols(); ++c)
        EXPECT_EQ(g->ColAlignment(c), FlexAlign::LeftBottom) << "column " << c;
    EXPECT_EQ(g->FixedAlignment(0), FlexAlign::LeftBottom);
    EXPECT_NEAR(double(g->ColWidth(2)) / g->width(), share, 0.02);
    EXPECT_EQ(form->countUpDown->height(), form->countBox->height());
    EXPECT_EQ(form->permutationsBox->height(), boxHeight());
    EXPECT_EQ(form->permutationsUpDown->height(), ownHeight());
}

// Enter in the count box leads to n with its number selected, so that a
// number typed there takes its place: 5 typed over the 1 it shows is 5.
TEST_F(GlaswickTest, EnterInTheCountLeadsToNWithItsNumberSelected)
{
    startSeeded();
    form->countBox->setFocus();
    QTest::keyClick(form->countBox, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->permutationsBox);
    QTest::keyClicks(form->permutationsBox, "5");
    EXPECT_EQ(form->permutationsBox->text(), "5");
    EXPECT_EQ(form->permutations(), 5);
}

// The window opens with K's box focused and its 2 selected, so that a
// number typed there takes its place: 5 typed at the keyboard is K = 5,
// not 25, and the table drawn has five numbers a row.
TEST_F(GlaswickTest, OpensWithKSelectedSoThatANumberTypedTakesItsPlace)
{
    startSeeded();
    ASSERT_EQ(QApplication::focusWidget(), form->countBox);
    EXPECT_EQ(form->countBox->selectedText(), "2");
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(form->countBox->text(), "5");
    click(form->displayButton);
    Settle();
    ASSERT_EQ(form->permutationGrid->Cols(), 6);
    EXPECT_TRUE(rowIsPermutation(form->permutationGrid, 1, 5));
}
