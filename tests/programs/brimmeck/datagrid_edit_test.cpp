// Brimmeck's data grid edited in bulk, driven the user's way from the start
// window: Clear All Data and Copy, Insert Single Score, pasting a list of
// scores (a whole eight-factor design, and lists the grid refuses with
// nothing lost), data files of the wrong length, and the grid printed and
// written to Word with an imputed score shown as its number alone.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "common/dataentry/scoretext.h"
#include "platform/prompter.h"
#include "tests/common/output/windowoutputtest.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using startwindowdriver::Settle;

namespace {

void putOnClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

const QString kDoesNotFit =
    QStringLiteral("The data on the clipboard will not fit into the specified factorial structure.");
const QString kNotNumerical = QStringLiteral(
    "The clipboard contains non-numerical characters.  These cannot be pasted.  This problem may "
    "arise because the Clipboard data is not a vertical list of scores.");

}  // namespace

TEST(BrimmeckScoreText, TheOutlierValueIsWrittenAsStrWritesASingle)
{
    // Str of a single: a blank before a number that is not negative, "."
    // as the point, no zero before it, seven significant digits.
    struct StrCase {
        double value;
        const char* text;
    };
    const StrCase cases[] = {
        {11.9, " 11.9"},  {-3.25, "-3.25"},      {0.5, " .5"},
        {-0.25, "-.25"},  {0, " 0"},             {1.0 / 3.0, " .3333333"},
        {250, " 250"},    {12345678, " 1.234568E+07"},
    };
    for (const StrCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SingleStr(c.value), QLatin1String(c.text));
    }
}

TEST_F(BrimmeckTest, TheGridLoadsWithBrimmecksCaptionsAndOnlyTheEntryCommands)
{
    DataGridWindow* grid = openGrid({2, 3}, {"A", "B"});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Data Entry Grid");
    EXPECT_EQ(grid->headingLabel->text(), "Enter Data:");
    EXPECT_TRUE(grid->headingLabel->isVisible());

    struct ButtonCase {
        QPushButton* button;
        const char* caption;
        bool enabled;
    };
    const ButtonCase buttons[] = {
        {grid->Transform, "&Transform Data...", false},
        {grid->DataOK, "Data &OK", false},
        {grid->screenDataButton, "&Screen Data...", false},
        {grid->AnovaButton, "&Anova Design...", false},
        {grid->CancelButton, "&Restart", true},
        {grid->Tables, "Show Two-&Way Tables", false},
        {grid->Graphs, "Show Two-Way &Graphs", false},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->text(), QLatin1String(c.caption));
        EXPECT_EQ(c.button->isEnabled(), c.enabled);
    }
    struct ItemCase {
        QAction* item;
        const char* caption;
        const char* shortcut;
        bool enabled;
    };
    const ItemCase items[] = {
        {grid->Openitem, "&Open file (for data entry)...", "Ctrl+O", true},
        {grid->SaveItem, "&Save Data in File (As...)", "Ctrl+S", false},
        {grid->PrintItem, "&Print Data", "Ctrl+P", false},
        {grid->printsetup, "P&rinter Setup...", "Ctrl+R", true},
        {grid->ExitItem, "E&xit                  Alt + F4", "", true},
        {grid->WidenItem, "&Widen Entry Column", "", true},
        {grid->Clearitem, "Clear &All Data", "", false},
        {grid->InsertItem, "&Insert Single Score", "", false},
        {grid->RemovalItem, "&Remove Single Score", "", false},
        {grid->CopyItem, "&Copy Scores to Clipboard", "Ctrl+C", false},
        {grid->PasteItem, "&Paste Scores from Clipboard", "Ctrl+V", true},
    };
    for (const ItemCase& c : items) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.item->text(), QLatin1String(c.caption));
        EXPECT_EQ(c.item->shortcut().toString(), QLatin1String(c.shortcut));
        EXPECT_EQ(c.item->isEnabled(), c.enabled);
    }

    // Factor A cycles fastest; only the score column takes input.
    FlexGrid* g = grid->scoresGrid;
    ASSERT_EQ(g->Rows(), 6);
    ASSERT_EQ(g->Cols(), 5);
    EXPECT_EQ(g->FixedCols(), 4);
    const char* rows[] = {"A1B1", "A2B1", "A1B2", "A2B2", "A1B3", "A2B3"};
    for (int r = 0; r < 6; ++r) {
        QString row;
        for (int c = 0; c < 4; ++c)
            row += g->TextMatrix(r, c);
        EXPECT_EQ(row, QLatin1String(rows[r])) << "row " << r;
    }
}

// With the run-maximized preference the name and level columns load at
// 0.7 of their width beside the score column, and the window maximized; the
// resize to the maximized window keeps every column's share of the grid.
TEST_F(BrimmeckTest, AMaximizedGridNarrowsTheNameAndLevelColumns)
{
    DataGridWindow* grid = openGrid({2, 2}, {"A", "B"});
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isMaximized());
    auto shareOfScoreColumn = [](DataGridWindow* g, int col) {
        return double(g->scoresGrid->ColWidth(col)) / g->scoresGrid->ColWidth(g->scoreColumn());
    };
    double normal[4];
    for (int c = 0; c < 4; ++c)
        normal[c] = shareOfScoreColumn(grid, c);

    grid->CancelButton->click();
    Settle();
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    program->shell.preferences.RunMaximizedSetting = QStringLiteral("True");
    grid = openGrid({2, 2}, {"A", "B"});
    ASSERT_NE(grid, nullptr);
    Settle();
    EXPECT_TRUE(grid->isMaximized());
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(shareOfScoreColumn(grid, c) / normal[c], 0.7, 0.02) << "column " << c;
}

TEST_F(BrimmeckTest, ClearAllDataKeepsTheMarksAndOffersThePasteAgain)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r5.5\r6\r7\r");
    clickScore(grid, 1, true);
    grid->DataOK->click();
    ASSERT_TRUE(grid->AnovaButton->isEnabled());
    ASSERT_FALSE(grid->PasteItem->isEnabled());

    grid->Clearitem->trigger();
    EXPECT_TRUE(prompts.boxes().isEmpty());  // no question asked
    EXPECT_EQ(grid->scoreTexts(), QStringList(4, QString()));
    EXPECT_TRUE(grid->imputedMark(1));  // the emptied cell stays red
    for (double v : program->analysis.cells().values())
        EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(grid->PasteItem->isEnabled());
    EXPECT_FALSE(grid->DataOK->isEnabled());
    for (QPushButton* b : {grid->Transform, grid->screenDataButton, grid->AnovaButton,
                           grid->Tables, grid->Graphs})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // What needs the accepted data, but not the grid, stays offered.
    for (QAction* a : {grid->CopyItem, grid->PrintItem, grid->NewWinword})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(grid->CurrentRow, 0);
    EXPECT_EQ(program->problem.scores.ScoreTexts, QStringList({"4", "5.5I", "6", "7"}));

    // A list pasted into the emptied column takes the marks where they
    // stand.
    putOnClipboard(QStringLiteral("8\n9\n10\n11\n"));
    grid->PasteItem->trigger();
    ASSERT_TRUE(grid->imputedMark(1));
    grid->DataOK->click();
    ASSERT_TRUE(messageBoxes().isEmpty());
    EXPECT_EQ(program->problem.scores.ScoreTexts, QStringList({"8", "9I", "10", "11"}));
    EXPECT_EQ(program->problem.scores.ImputedScoreCount, 1);
}

TEST_F(BrimmeckTest, CopyPutsTheScoresAsShownWithoutTheirMarks)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r5.5\r6\r-2\r");
    clickScore(grid, 1, true);
    grid->DataOK->click();
    ASSERT_TRUE(grid->CopyItem->isEnabled());
    grid->CopyItem->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("4\n5.5\n6\n-2\n"));

    // After Clear All Data the copy reads the emptied grid.
    grid->Clearitem->trigger();
    grid->CopyItem->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("\n\n\n\n"));
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(BrimmeckTest, AListOfTwoHundredFiftySixScoresPastesIntoAnEightFactorGrid)
{
    DataGridWindow* grid = openGrid({2, 2, 2, 2, 2, 2, 2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    // Score of row r: (53 r mod 97) / 4 - 12, quarters and negatives alike,
    // one a line as a spreadsheet column copies them (CR LF).
    auto scoreOf = [](int r) { return (53 * r % 97) / 4.0 - 12; };
    QString list;
    QStringList texts;
    for (int r = 0; r < 256; ++r) {
        texts << QString::number(scoreOf(r));
        list += texts.last() + QStringLiteral("\r\n");
    }
    putOnClipboard(list);
    grid->PasteItem->trigger();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(grid->scoreTexts(), texts);
    EXPECT_TRUE(grid->DataOK->isEnabled());

    grid->DataOK->click();
    ASSERT_TRUE(prompts.boxes().isEmpty());
    ASSERT_TRUE(grid->AnovaButton->isEnabled());
    EXPECT_EQ(rowsOffTheirCells(scoreOf), QList<int>());
    EXPECT_EQ(program->problem.scores.ScoreTexts, texts);
    EXPECT_EQ(program->problem.scores.ImputedScoreCount, 0);
}

TEST_F(BrimmeckTest, APasteTheGridRefusesLeavesEveryScoreAndMarkAsItWas)
{
    struct PasteCase {
        const char* text;
        int clickedRow;  // where the paste starts; from the first row it empties the column first
        const char* title;
        QString message;
        const char* why;
    };
    const PasteCase cases[] = {
        {"5\n6\n7\n8\n9\n", 0, "Error", kDoesNotFit, "one score more than the grid holds"},
        {"5\r\n6\r\n7\r\n8\r\n\r\n", 0, "Error", kDoesNotFit, "an empty line ended by CR LF"},
        {"7\n8\n9\n10\n", 1, "Error", kDoesNotFit, "four scores from the second row on"},
        {"5\n6a\n", 0, "Error", kNotNumerical, "a letter"},
        {"5\t6\n", 0, "Error", kNotNumerical, "a row of a table"},
        {"5\n6I\n", 0, "Error", kNotNumerical, "a score with its imputed mark"},
        {"", 0, "Error", QStringLiteral("The clipboard is empty!"), "nothing"},
        {"5\n", 2, "Wait",
         QStringLiteral("You cannot paste onto a cell containing data.  Either click elsewhere or "
                        "clear the cells into which you want to paste."),
         "onto a score"},
    };
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "1\r\r3\r4\r");  // the second score still to come
    clickScore(grid, 3, true);
    const QStringList typed{"1", "", "3", "4"};
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.why);
        prompts.clear();
        clickScore(grid, c.clickedRow);
        putOnClipboard(QString::fromLatin1(c.text));
        prompts.answer(MsgBoxAnswer::OK);
        grid->PasteItem->trigger();
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_EQ(prompts.boxes()[0].title, QLatin1String(c.title));
        EXPECT_EQ(prompts.boxes()[0].prompt, c.message);
        EXPECT_EQ(grid->scoreTexts(), typed);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(grid->imputedMark(r), r == 3) << "row " << r;
    }

    // The empty second row takes a list that fits from there.
    prompts.clear();
    clickScore(grid, 1);
    putOnClipboard(QStringLiteral("2\n"));
    grid->PasteItem->trigger();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(grid->imputedMark(3));
}

TEST_F(BrimmeckTest, AListThatFillsTheGridIsTakenWhateverItsLineEnds)
{
    const char* lists[] = {
        "1\n2\n3\n4",            // no line end after the last score
        "1\n2\n3\n4\n",
        "1\r\n2\r\n3\r\n4\r\n",
        "1\n2\n3\n4\n\n\n",      // empty lines of line feeds alone after it
    };
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        // No row clicked: each paste empties the column first.
        putOnClipboard(QString::fromLatin1(list));
        grid->PasteItem->trigger();
        EXPECT_TRUE(prompts.boxes().isEmpty());
        EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2", "3", "4"}));
        EXPECT_TRUE(grid->DataOK->isEnabled());
    }
}

TEST_F(BrimmeckTest, InsertOpensACellBeforeTheClickedScoreAndTheMarkStaysWithItsRow)
{
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    EXPECT_FALSE(grid->InsertItem->isEnabled());
    typeKeys(grid, "1\r2\r3\r4\r");
    clickScore(grid, 2, true);
    ASSERT_TRUE(grid->imputedMark(2));

    // A click, then the cursor moved by a key: no score is chosen.
    clickScore(grid, 1);
    QTest::keyClick(grid->scoresGrid, Qt::Key_Down);
    prompts.answer(MsgBoxAnswer::OK);
    grid->InsertItem->trigger();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, "Wait");
    EXPECT_EQ(prompts.boxes()[0].prompt,
              "You must select a score before which the new score will be inserted.");
    EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2", "3", "4"}));

    prompts.clear();
    clickScore(grid, 1);
    ASSERT_TRUE(grid->InsertItem->isEnabled());
    grid->InsertItem->trigger();
    EXPECT_TRUE(prompts.boxes().isEmpty());
    // The last score is dropped; the red mark stays on the third row.
    EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "", "2", "3"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid->imputedMark(r), r == 2) << "row " << r;
    for (QPushButton* b : {grid->Transform, grid->screenDataButton, grid->AnovaButton,
                           grid->Tables, grid->Graphs})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // Data OK finds the opened cell empty and waits on it.
    prompts.answer(MsgBoxAnswer::OK);
    grid->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].prompt, "At least one score is missing from the data set.");
    EXPECT_EQ(grid->CurrentRow, 1);
    typeKeys(grid, "9\r");
    grid->DataOK->click();
    EXPECT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(program->problem.scores.ScoreTexts, QStringList({"1", "9", "2I", "3"}));
}

TEST_F(BrimmeckTest, AnOpenedFileOfTheWrongLengthIsRefusedWithTheGridUnchanged)
{
    QTemporaryDir dir;
    struct LengthCase {
        const char* bytes;
        int count;
    };
    const LengthCase cases[] = {{"7\r\n8\r\n9\r\n", 3}, {"7\r\n8\r\n9\r\n10\r\n11\r\n", 5}, {"", 0}};
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    typeKeys(grid, "1\r2\r3\r4\r");
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.count);
        const QString path = dir.filePath(QStringLiteral("scores%1.dat").arg(c.count));
        writeFile(path, c.bytes);
        prompts.clear();
        prompts.answerFile(path);
        prompts.answer(MsgBoxAnswer::Abort);
        grid->Openitem->trigger();
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Wrong file selected?");
        // Each number after one blank.
        EXPECT_EQ(messageBoxes()[0].prompt,
                  QStringLiteral("The number of scores in %1 is %2, while the design calls for 4 "
                                 "scores.")
                      .arg(path)
                      .arg(c.count));
        EXPECT_EQ(grid->scoreTexts(), QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(readBytes(path), QByteArray(c.bytes));
    }
}

TEST_F(BrimmeckTest, ARecentFileOfTheWrongLengthSendsTheUserBackToTheStartWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scores.dat");
    DataGridWindow* grid = openGrid({2, 2});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "1\r2\r3\r4\r");
    grid->DataOK->click();
    prompts.answerFile(path);
    grid->SaveItem->trigger();
    Settle();
    ASSERT_EQ(readBytes(path), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    grid->CancelButton->click();
    Settle();
    form = program->startWindow;
    ASSERT_NE(form, nullptr);

    // Another program added a line to the file.
    const QByteArray longer("1\r\n2\r\n3\r\n4\r\n5\r\n");
    writeFile(path, longer);
    prompts.clear();
    prompts.answer(MsgBoxAnswer::OK);
    form->recentFileActions[0]->trigger();
    Settle();
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "File corrupted?!");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "   The File specification does not match the file.  The number of scores in the "
              "file is not equal to the number generated by the factorial structure.  You will "
              "have to start over.\n\r   If the design calls for unequal group sizes, please "
              "click the appropriate Unequal Cell Size option before trying to invoke the recent "
              "Files list.");
    DataGridWindow* failed = program->dataEntry.dataGridWindow();
    EXPECT_TRUE(failed == nullptr || !failed->isVisible());
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_EQ(readBytes(path), longer);
}

// The grid lists one row per cell, factor A cycling fastest: A1 B1, A2 B1,
// A1 B2, A2 B2. The second score is marked imputed; printed and written to
// Word it is the number alone.
TEST_F(BrimmeckTest, PrintDataPrintsAnImputedScoreWithoutItsMark)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grid.pdf");
    outputtest::printToPdf(pdf);
    DataGridWindow* grid = openGrid({2, 2}, {"A", "B"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    typeKeys(grid, "4\r5.5\r6\r7\r");
    clickScore(grid, 1, true);
    grid->DataOK->click();
    ASSERT_EQ(program->problem.scores.ScoreTexts[1], "5.5I");

    prompts.answerPrinter(true);
    grid->PrintItem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList({"Print Data"}));
    // Name and level run together (the level in italics), then the score.
    EXPECT_EQ(outputtest::printedLines(pdf),
              QStringList({"Raw Data", "A1 B1 4", "A2 B1 5.5", "A1 B2 6", "A2 B2 7"}));
}

namespace {

struct BrimmeckWordCase {
    int reported;           // the version Word reports
    const char* caption;    // empty: the Word commands are hidden
    QStringList document;   // the outline of the new document
};

// Failures name the version rather than the document.
void PrintTo(const BrimmeckWordCase& c, std::ostream* os)
{
    *os << "Word " << c.reported;
}

// Word 6 and 7 write tab-ended cells, one paragraph a row; later versions
// a table under the heading.
QList<BrimmeckWordCase> brimmeckWordCases()
{
    const QString empty = QStringLiteral("P:");
    const QString raw = QStringLiteral("P:   Raw Data");
    const QStringList word6{empty,
                            raw,
                            QStringLiteral("P:A\t1\tB\t1\t4\t"),
                            QStringLiteral("P:A\t2\tB\t1\t5.5\t"),
                            QStringLiteral("P:A\t1\tB\t2\t6\t"),
                            QStringLiteral("P:A\t2\tB\t2\t7\t"),
                            empty,
                            empty};
    const QStringList table{empty, raw, empty,
                            QStringLiteral("T:A|1|B|1|4/A|2|B|1|5.5/A|1|B|2|6/A|2|B|2|7"), empty,
                            empty};
    return {
        {-1, "", {}},  // no Word
        {2, "", {}},   // older than Word 6: counted as none
        {6, "Print Data to &New Winword 6.0 Document", word6},
        {7, "Print Data to &New Winword 7.0 Document", word6},
        {8, "Print Data to &New Winword 8.0 Document", table},
        {9, "Print Data to &New Winword 9.0 Document", table},
        {12, "Print Data to &New Winword 12.0 Document", table},
    };
}

class BrimmeckWord : public BrimmeckTest, public ::testing::WithParamInterface<BrimmeckWordCase> {};

}  // namespace

TEST_P(BrimmeckWord, TheGridGoesToANewDocumentOnTheVersionsPathWithoutTheMark)
{
    const BrimmeckWordCase& c = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, c.reported);  // read by the program's start
    QTemporaryDir dir;
    DataGridWindow* grid = openGrid({2, 2}, {"A", "B"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    const bool shown = *c.caption != '\0';
    EXPECT_EQ(grid->NewWinword->isVisible(), shown);
    EXPECT_EQ(grid->ExistingWinword->isVisible(), shown);
    EXPECT_TRUE(grid->PrintItem->isVisible());
    if (!shown)
        return;
    EXPECT_EQ(grid->NewWinword->text(), QLatin1String(c.caption));
    EXPECT_EQ(grid->ExistingWinword->text(),
              QString::fromLatin1(c.caption).replace("Print Data to &New", "Append Data to &Existing"));

    typeKeys(grid, "4\r5.5\r6\r7\r");
    clickScore(grid, 1, true);
    grid->DataOK->click();
    const QString path = dir.filePath("scores.docx");
    if (c.reported <= 7)
        prompts.answerInput(path);  // typed into "File name needed!"
    else
        prompts.answerFile(path);
    grid->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(docxtest::outline(*docxtest::reopen(path)), c.document);
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    EXPECT_EQ(program->shell.system.WordDocument, path);
}

INSTANTIATE_TEST_SUITE_P(Versions, BrimmeckWord, ::testing::ValuesIn(brimmeckWordCases()));
