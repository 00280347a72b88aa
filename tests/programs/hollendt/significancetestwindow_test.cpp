// Hollendt's window through its own wiring: the journeys of F ratios (each
// design) and of R-squared values with their results worked by hand, the
// checks of the entries, inputs the test cannot take, degrees of freedom
// beyond the table, a missing or damaged table file, Restart, and the
// output: the clipboard text, the printed page read back from a PDF, and
// the Word documents under Word 2, 6, 8 and 16 read back through the
// document layer's reader.
//
// Worked by hand (W from its closed form, A and B as half the df, the
// critical values T(p, q) read from the table file beside the test, p the
// axis position of A and q that of B; positions 1 to 12 hold half-df 0.5
// to 6, 13 to 19 hold 7.5, 10, 12, 15, 30, 60, 300):
//   F 4 and 2, df 4 and 24, repeated measures: W = 4 / 2 = 2, A = 2
//     (position 4), B = 12 (position 15): each critical value is T(4, 15).
//   The same for independent groups: c = (2 / 2)(4 + 2 - 2) = 4,
//     A' = (2 + 4)^2 / (2 + 8) = 3.6, between positions 7 (3.5) and 8 (4):
//     T(8, 15) - (4 - 3.6)(T(8, 15) - T(7, 15)) / (4 - 3.5).
//   R-squared .5 with df 3 and 20 against .2 with df 5 and 30:
//     W = (.5 / .5) / (.2 / .8) = 4, A = (1.5 + 2.5) / 2 = 2 (position 4),
//     B = (10 + 15) / 2 = 12.5, between positions 15 (12) and 16 (15):
//     T(4, 16) - (15 - 12.5)(T(4, 16) - T(4, 15)) / (15 - 12).

#include "tests/programs/hollendt/hollendttest.h"

#include "platform/formatnumber.h"
#include "platform/settingsstore.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/deletekey.h"
#include "tests/support/latewindowstate.h"
#include "tests/support/qstringprint.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace hollendt;

namespace {

struct Expected {
    QString a;
    QString b;
    QString w;
    double oneTailed;
    double twoTailed;
};

Expected repeatedFRatios()
{
    return {"  A = 2.000", "12.00", "2.000", TableCell(0, 4, 15), TableCell(1, 4, 15)};
}

Expected independentFRatios()
{
    const auto along = [](int block) {
        const double upper = TableCell(block, 8, 15);
        return upper - 0.4 * (upper - TableCell(block, 7, 15)) / 0.5;
    };
    return {"  A' = 3.6", "12.00", "2.000", along(0), along(1)};
}

Expected rSquared()
{
    const auto along = [](int block) {
        const double upper = TableCell(block, 4, 16);
        return upper - 2.5 * (upper - TableCell(block, 4, 15)) / 3.0;
    };
    return {"  A = 2.000", "12.50", "4.000", along(0), along(1)};
}

QStringList windowLines(const Expected& e, const char* larger)
{
    return {"",
            e.a + "   B = " + e.b,
            "",
            "      OBSERVED W = " + e.w,
            "",
            "",
            "  The critical value of W for a one-tailed test is : " + FormatDecimals(e.oneTailed, 3),
            "",
            "  The critical value of W for a two-tailed test is : " + FormatDecimals(e.twoTailed, 3),
            "",
            "",
            "   If the observed W is greater than the critical value, ",
            QStringLiteral("     then the larger ") + larger + " is",
            "     significantly larger at the .05 level."};
}

// The clipboard's text of F ratios whose B is 12 and W is 2: a heading,
// an empty line and the results one to a line.
QString fRatiosClipboardText(const Expected& e)
{
    return "Results of Schumann and Bradley Test\n\n" + e.a + "   B = 12.00\n       OBSERVED W = 2.000\n"
           "  The critical value of W for a one-tailed test is : " + FormatDecimals(e.oneTailed, 3)
           + "\n  The critical value of W for a two-tailed test is : " + FormatDecimals(e.twoTailed, 3)
           + "\n   If the observed W is greater than the critical value, \n"
             "     then the larger F-Ratio is significantly larger at the .05 level.";
}

}  // namespace

TEST_F(HollendtTest, StartsWithThePairTypeQuestion)
{
    SignificanceTestWindow* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Schumann and Bradley Test");
    EXPECT_TRUE(w->pairTypeFrame->isVisible());
    EXPECT_FALSE(w->designFrame->isVisible());
    EXPECT_FALSE(w->largerBox->isVisible());
    EXPECT_FALSE(w->okButton->isVisible());
    EXPECT_FALSE(w->testButton->isEnabled());
    EXPECT_FALSE(w->resultsText->isVisible());
    for (QAction* item : {w->printItem, w->copyItem, w->newWordItem, w->existingWordItem})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(messageBoxes().isEmpty());
}

TEST_F(HollendtTest, TestsTwoFRatiosOfRepeatedMeasures)
{
    start();
    enterFRatios(false, "4", "2", "4", "24");
    ASSERT_TRUE(form->testButton->isEnabled());
    form->testButton->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(shownLines(), windowLines(repeatedFRatios(), "F-Ratio"));
    EXPECT_TRUE(form->resultsText->isVisible());
    EXPECT_TRUE(form->restartButton->isVisible());
    EXPECT_FALSE(form->testButton->isVisible());
    EXPECT_FALSE(form->pairTypeFrame->isVisible());
    for (QAction* item : {form->printItem, form->copyItem, form->newWordItem, form->existingWordItem})
        EXPECT_TRUE(item->isEnabled());
}

// The journey by keyboard: Enter moves from field to field and on to OK,
// Enter on OK accepts the entries and gives the focus to the test button,
// and Enter there carries out the test.
TEST_F(HollendtTest, EnterTakesTheEntriesThroughOKToTheTest)
{
    start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->fRatiosOption->click();
    form->repeatedOption->click();
    for (const char* entry : {"4", "2", "4", "24"}) {
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, entry);
        QTest::keyClick(field, Qt::Key_Return);
    }
    ASSERT_TRUE(form->okButton->hasFocus());
    QTest::keyClick(form->okButton, Qt::Key_Return);
    ASSERT_TRUE(form->testButton->isEnabled());
    ASSERT_TRUE(form->testButton->hasFocus());
    QTest::keyClick(form->testButton, Qt::Key_Return);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(shownLines(), windowLines(repeatedFRatios(), "F-Ratio"));
    // Restart by keyboard too.
    form->restartButton->setFocus();
    QTest::keyClick(form->restartButton, Qt::Key_Return);
    EXPECT_FALSE(form->resultsText->isVisible());
    EXPECT_TRUE(form->pairTypeFrame->isEnabled());
}

TEST_F(HollendtTest, AdjustsAForFRatiosOfIndependentGroups)
{
    start();
    enterFRatios(true, "4", "2", "4", "24");
    form->testButton->click();
    EXPECT_EQ(shownLines(), windowLines(independentFRatios(), "F-Ratio"));
}

TEST_F(HollendtTest, TestsTwoMultipleRSquaredValues)
{
    start();
    enterRSquared(".5", "3", "20", ".2", "5", "30");
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(form->testButton->isEnabled());
    form->testButton->click();
    EXPECT_EQ(shownLines(), windowLines(rSquared(), "multiple correlation"));
}

// Both A and B above 600 (df 1300 and 1400): the message, then the
// table's extreme values as critical values.
TEST_F(HollendtTest, DfBeyondTheTableUseTheExtremeTabledValues)
{
    start();
    enterFRatios(false, "3", "1.5", "1300", "1400");
    prompts.answer(MsgBoxAnswer::OK);
    form->testButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Informational message");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "  df'S exceed the limits of the table.    The extreme tabled values may be used as "
              "conservative critical values.");
    const QStringList lines = shownLines();
    EXPECT_EQ(lines.value(1), "  A = 650   B = 700.00");
    EXPECT_EQ(lines.value(6), "  The critical value of W for a one-tailed test is : 1.350");
    EXPECT_EQ(lines.value(8), "  The critical value of W for a two-tailed test is : 1.430");
}

// Delete edits an entry: the digit after the cursor goes, with no message,
// and the test runs on the edited values (14 becomes 4, 204 becomes 24:
// the repeated-measures journey above).
TEST_F(HollendtTest, DeleteEditsTheEntriesWithoutAMessage)
{
    start();
    form->fRatiosOption->click();
    form->repeatedOption->click();
    typeInto(form->largerBox, "14");
    form->largerBox->setCursorPosition(0);
    PressDeleteKey(form->largerBox);
    typeInto(form->smallerBox, "2");
    typeInto(form->numeratorBox, "4");
    typeInto(form->denominatorBox, "204");
    form->denominatorBox->setCursorPosition(1);
    PressDeleteKey(form->denominatorBox);
    EXPECT_EQ(form->largerBox->text(), "4");
    EXPECT_EQ(form->denominatorBox->text(), "24");
    form->okButton->click();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(form->testButton->isEnabled());
    form->testButton->click();
    EXPECT_EQ(shownLines(), windowLines(repeatedFRatios(), "F-Ratio"));
}

// The checks of OK in order, each with its message; a failed check leaves
// the test button disabled.
TEST_F(HollendtTest, RefusesEntriesThatFailTheirChecks)
{
    const struct {
        const char* larger;
        const char* smaller;
        const char* numerator;
        const char* denominator;
        const char* prompt;
        const char* title;
    } cases[] = {
        {"2", "3", "4", "24", "The nominally larger F-ratio seems to be smaller!  Please correct this.", "Input Error!"},
        {"3", "0", "4", "24", "The F-ratio cannot be zero.", "Input problem!"},
        {"", "", "4", "24", "The F-ratio cannot be zero.", "Input problem!"},
        {"3", "2", "0.4", "24", "The degrees of freedom must be positive integers.", "Input error!"},
        {"3", "2", "4", "", "The degrees of freedom must be positive integers.", "Input error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        start();
        enterFRatios(false, "4", "2", "4", "24");
        ASSERT_TRUE(form->testButton->isEnabled());
        typeInto(form->largerBox, c.larger);
        typeInto(form->smallerBox, c.smaller);
        typeInto(form->numeratorBox, c.numerator);
        typeInto(form->denominatorBox, c.denominator);
        prompts.answer(MsgBoxAnswer::OK);
        form->okButton->click();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].prompt, c.prompt);
        EXPECT_EQ(messageBoxes()[0].title, c.title);
        EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::Critical);
        EXPECT_FALSE(form->testButton->isEnabled());
        restart();
    }
}

// A smaller R-squared above the larger sends the entry back to the larger
// value; 1.5 is out of range; a letter empties its field.
TEST_F(HollendtTest, TheCorrelationEntryStepsBackOnAWrongOrder)
{
    start();
    form->multipleROption->click();
    typeInto(form->largerBox, "1.5");
    prompts.answer(MsgBoxAnswer::OK);
    form->okButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "Please enter a number between 0 and 1 for the Larger Multiple R-squared.");
    EXPECT_EQ(form->largerBox->text(), "");
    prompts.clear();
    typeInto(form->largerBox, ".5");
    typeInto(form->numeratorBox, "3");
    typeInto(form->denominatorBox, "20");
    form->okButton->click();
    EXPECT_EQ(form->largerLabel->text(), "Smaller Multiple R-squared:");
    typeInto(form->largerBox, ".6");
    typeInto(form->numeratorBox, "3");
    typeInto(form->denominatorBox, "20");
    prompts.answer(MsgBoxAnswer::OK);
    form->okButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "The nominally larger correlation seems to be smaller!.  Please correct this.");
    EXPECT_EQ(form->largerLabel->text(), "Larger Multiple R-squared:");
    EXPECT_EQ(form->largerBox->text() + form->numeratorBox->text() + form->denominatorBox->text(), "");
    prompts.clear();
    typeInto(form->numeratorBox, "12.5");
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClicks(form->numeratorBox, "x");
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "Only numeric characters (and decimal points) are permitted here");
    EXPECT_EQ(messageBoxes()[0].title, "Error!");
    EXPECT_EQ(form->numeratorBox->text(), "");
}

// Inputs the window accepts but the test cannot take: a larger R-squared
// of 1 (W undefined) and F ratios of independent groups adding up to less
// than 1 (A' not positive). The test is refused with a message and the
// questions stay.
TEST_F(HollendtTest, RefusesInputsTheTestCannotTake)
{
    start();
    enterRSquared("1", "3", "20", ".2", "5", "30");
    ASSERT_TRUE(form->testButton->isEnabled());
    prompts.answer(MsgBoxAnswer::OK);
    form->testButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "A multiple R-squared of 1 leaves W undefined.  Please enter a value below 1.");
    EXPECT_FALSE(form->resultsText->isVisible());
    EXPECT_FALSE(form->testButton->isEnabled());
    EXPECT_FALSE(form->printItem->isEnabled());
    restart();
    start();
    enterFRatios(true, ".5", ".3", "4", "24");
    prompts.answer(MsgBoxAnswer::OK);
    form->testButton->click();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Input problem!");
    EXPECT_TRUE(messageBoxes()[0].prompt.startsWith("For independent groups the two F-ratios must add up"));
    EXPECT_FALSE(form->resultsText->isVisible());
    // Forty digits are more than an F ratio can hold, four hundred more
    // than any number: no W, no A' and no critical values are made of them.
    for (const QString& larger : {"1" + QString(39, '0'), QString(400, '9')}) {
        for (bool independent : {true, false}) {
            SCOPED_TRACE(independent);
            restart();
            start();
            enterFRatios(independent, larger, "2", "3", QString(400, '9'));
            ASSERT_TRUE(form->testButton->isEnabled());
            prompts.answer(MsgBoxAnswer::OK);
            form->testButton->click();
            ASSERT_EQ(messageBoxes().size(), 1);
            EXPECT_EQ(messageBoxes()[0].title, "Input problem!");
            EXPECT_EQ(messageBoxes()[0].prompt, "The F-ratio is too large for the program.");
            EXPECT_FALSE(form->resultsText->isVisible());
            EXPECT_FALSE(form->printItem->isEnabled());
        }
    }
}

// Restart brings back the first question and clears the result on show;
// the output commands still give the last test; the next test shows its
// own text alone.
TEST_F(HollendtTest, RestartClearsTheResultForANewTest)
{
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    form->restartButton->click();
    EXPECT_FALSE(form->resultsText->isVisible());
    EXPECT_EQ(form->resultsText->text(), "");
    EXPECT_TRUE(form->pairTypeFrame->isVisible());
    EXPECT_TRUE(form->pairTypeFrame->isEnabled());
    EXPECT_FALSE(form->fRatiosOption->isChecked());
    EXPECT_FALSE(form->multipleROption->isChecked());
    EXPECT_FALSE(form->testButton->isEnabled());
    EXPECT_FALSE(form->largerBox->isVisible());
    form->resize(form->width() + 40, form->height() + 30);
    Settle();
    EXPECT_EQ(form->resultsText->text(), "");
    form->copyItem->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("OBSERVED W = 2.000"));
    enterRSquared(".5", "3", "20", ".2", "5", "30");
    form->testButton->click();
    EXPECT_EQ(shownLines(), windowLines(rSquared(), "multiple correlation"));
}

// A resize prints the result again in the window's new size: 13 lines,
// one empty line before the one-tailed value where the test printed two.
TEST_F(HollendtTest, AResizePrintsTheResultAgain)
{
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    form->resize(form->width() + 80, form->height() + 40);
    Settle();
    QStringList expected = windowLines(repeatedFRatios(), "F-Ratio");
    expected.removeAt(5);
    EXPECT_EQ(shownLines(), expected);
}

// Every resize prints the result again, back at the size the test printed
// it at too: the window made larger, then given back its size, shows the
// 13 lines of a re-print, in MS Sans Serif at the size it printed the
// test's 14 lines in.
TEST_F(HollendtTest, AResizeBackToTheTestsSizePrintsTheResultAgain)
{
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    const QStringList printed = windowLines(repeatedFRatios(), "F-Ratio");
    ASSERT_EQ(shownLines(), printed);
    QStringList reprinted = printed;
    reprinted.removeAt(5);
    const QSize tested = form->size();
    const double points = form->resultsText->font().pointSizeF();
    form->resize(tested + QSize(80, 40));
    Settle();
    EXPECT_EQ(shownLines(), reprinted);
    EXPECT_GT(form->resultsText->font().pointSizeF(), points);
    form->resize(tested);
    Settle();
    EXPECT_EQ(shownLines(), reprinted);
    EXPECT_EQ(form->resultsText->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(form->resultsText->font().pointSizeF(), points);
}

// A window manager may give the window its maximized size before it says
// that the window is maximized, and its normal size before it says that it
// is normal again: the controls, the result printed again among them, take
// the font of the state the window ends in, and the window shows as when
// its state comes first.
TEST_F(HollendtTest, TheFontFollowsTheStateTheWindowEndsInWhateverComesFirst)
{
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    Settle();
    ExpectTheFontOfTheStateItEndsIn(*form, form->layout());
}

// Printed again at the size the test printed it at, the result stands as
// the test printed it down to the observed W, and one line higher from the
// one-tailed critical value down, where the re-print has one empty line
// fewer. Each printed line's ink is found in the result's picture: its
// first row of ink, from the top.
TEST_F(HollendtTest, TheResultPrintedAgainAtItsSizeStandsALineHigherFromTheCriticalValues)
{
    const auto inkTops = [this] {
        const QImage image = form->resultsText->grab().toImage();
        const QRgb paper = image.pixel(image.width() - 1, image.height() - 1);
        QList<int> tops;
        bool inked = false;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixel(x, y) != paper;
            if (ink && !inked)
                tops << y;
            inked = ink;
        }
        return tops;
    };
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    Settle();
    // A =, OBSERVED W, the two critical values, and the three lines of the
    // conclusion.
    const QList<int> printed = inkTops();
    ASSERT_EQ(printed.size(), 7);
    const int line = (printed[1] - printed[0]) / 2;
    ASSERT_GT(line, 0);
    const QSize tested = form->size();
    form->resize(tested + QSize(80, 40));
    Settle();
    form->resize(tested);
    Settle();
    QList<int> expected = printed;
    for (int i = 2; i < expected.size(); ++i)
        expected[i] -= line;
    const QList<int> again = inkTops();
    ASSERT_EQ(again.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(again[i], expected[i], 1) << "line " << i;
}

// No table file, or one short of its 380 values: the message naming the
// program folder, and the program ends with no window left.
TEST_F(HollendtTest, AMissingOrDamagedTableFileEndsTheProgram)
{
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        QTemporaryDir folder;
        if (damaged) {
            QFile file(folder.filePath("Hollendt.tbl"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 190; ++i)
                file.write("2.5\n");
        }
        program = std::make_unique<TestedProgram<HollendtProgram>>(ended);
        prompts.answer(MsgBoxAnswer::OK);
        Main(*program, folder.path());
        Settle();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Fatal problem!");
        EXPECT_EQ(messageBoxes()[0].buttonsAndIcon, MsgBoxStyle::Critical);
        EXPECT_TRUE(messageBoxes()[0].prompt.contains(folder.path() + "/ directory")) << messageBoxes()[0].prompt.toStdString();
        EXPECT_TRUE(ended);
        EXPECT_TRUE(program->shell.windows.windows().isEmpty());
        EXPECT_EQ(program->startWindow, nullptr);
        restart();
        ended = false;
    }
}

TEST_F(HollendtTest, CopiesTheResultText)
{
    start();
    enterFRatios(true, "4", "2", "4", "24");
    form->testButton->click();
    form->copyItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), fRatiosClipboardText(independentFRatios()));
}

// After Restart the copy command still gives the last test's results:
// Ctrl+C, its shortcut, typed in an entry field copies them, and the field
// keeps what was typed.
TEST_F(HollendtTest, CtrlCInAFieldAfterRestartCopiesTheLastResult)
{
    start();
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    form->restartButton->click();
    form->fRatiosOption->click();
    form->repeatedOption->click();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    typeInto(form->largerBox, "3");
    ASSERT_TRUE(form->largerBox->hasFocus());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form->largerBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(form->largerBox->text(), "3");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), fRatiosClipboardText(repeatedFRatios()));
}

TEST_F(HollendtTest, PrintsTheResultUnderItsHeading)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("results.pdf");
    outputtest::printToPdf(pdf);
    start();
    enterRSquared(".5", "3", "20", ".2", "5", "30");
    form->testButton->click();
    prompts.answerPrinter(true);
    form->printItem->trigger();
    EXPECT_EQ(prompts.boxes().value(0).title, "Print Hollendt Results");
    const Expected e = rSquared();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Results of Schumann and Bradley Test", "A = 2.000 B = 12.50", "OBSERVED W = 4.000",
                           "The critical value of W for a one-tailed test is : " + FormatDecimals(e.oneTailed, 3),
                           "The critical value of W for a two-tailed test is : " + FormatDecimals(e.twoTailed, 3),
                           "If the observed W is greater than the critical value,",
                           "then the larger multiple correlation is", "significantly larger at the .05 level."}));
}

class HollendtWordTest : public HollendtTest, public ::testing::WithParamInterface<int> {};

TEST_P(HollendtWordTest, WritesTheResultIntoANewDocument)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    start();
    EXPECT_EQ(form->newWordItem->text(), QStringLiteral("Print Results to &New Winword %1.0 Document").arg(version));
    EXPECT_EQ(form->existingWordItem->text(),
              QString(version == 6 ? "Append results to &Existing Winword %1.0 Document"
                                   : "Append Results to &Existing Winword %1.0 Document")
                  .arg(version));
    enterFRatios(false, "4", "2", "4", "24");
    form->testButton->click();
    QTemporaryDir dir;
    const QString path = dir.filePath("results.docx");
    AnswerNewDocumentName(prompts, version, path);
    form->newWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    const auto document = docxtest::reopen(path);
    ASSERT_TRUE(document);
    const QString all = docxtest::outline(*document).join('\n');
    EXPECT_TRUE(all.contains("Results of Schumann and Bradley Test")) << all.toStdString();
    EXPECT_TRUE(all.contains("       OBSERVED W = 2.000")) << all.toStdString();
    EXPECT_TRUE(all.contains("     then the larger F-Ratio is")) << all.toStdString();
    EXPECT_TRUE(all.contains("     significantly larger at the .05 level.")) << all.toStdString();
    // The office suite (after the last test, with the other documents)
    // reads the Word 8 documents' text.
    if (version >= 8 && !docxtest::officeSuite().isEmpty())
        docxtest::checkOfficePdf(path, [](const docxtest::OfficePdf& converted) {
            const QStringList lines = FoldedLines(converted.text);
            EXPECT_TRUE(lines.contains("Results of Schumann and Bradley Test")) << converted.text.toStdString();
            EXPECT_TRUE(lines.contains("OBSERVED W = 2.000")) << converted.text.toStdString();
        });
}

TEST_P(HollendtWordTest, AppendsTheResultToAReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    start();
    enterRSquared(".5", "3", "20", ".2", "5", "30");
    form->testButton->click();
    QTemporaryDir dir;
    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    form->existingWordItem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QString all = report.added().join('\n');
    EXPECT_TRUE(all.contains("Results of Schumann and Bradley Test")) << all.toStdString();
    EXPECT_TRUE(all.contains("  A = 2.000   B = 12.50")) << all.toStdString();
    EXPECT_TRUE(all.contains("     then the larger multiple correlation is")) << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WordVersions, HollendtWordTest, ::testing::Values(2, 6, 8, 16), WordVersionTestName);

// A settings file the store cannot read (here one past its bound) is
// reported once as Hollendt starts, as in every program of the suite; the
// test window shows on the defaults and the file is left as it was.
TEST_F(HollendtTest, AnUnreadableSettingsFileIsReportedOnceAndLeftAlone)
{
    const QString path = sandbox.filePath(QStringLiteral("Hollendt_Setup.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nRun_Maximized=True\n");
    }
    ASSERT_TRUE(QFile::resize(path, kLargestSettingsFile + 1));
    prompts.answer(MsgBoxAnswer::OK);
    start();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Settings Not Read!")});
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(QFileInfo(path).size(), kLargestSettingsFile + 1);
}
