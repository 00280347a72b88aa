// The ANOVA table window's print and Word commands through the window, on
// the two-factor table whose sums of squares are worked out by hand:
// factors D, T (2 levels each) with 2 replicates, cell means 2, 4, 6, 12
// and replicates at m - 1, m + 1 give SS D 32, T 72, DxT 8, within 8 on 4
// df (MS 2), total 120 on 7 df; F = 16, 36, 4 on (1, 4) with exact p
// .0161, .0039 and .1161 (F(1, 4) is t^2 on 4 df: p = 1 - (3x - x^3) / 2
// with x = sqrt(F / (F + 4))).
//
// The expected documents follow from the forms each version writes: Word 2
// and a new Word 6 document convert tab-separated text into a table with a
// spacer row after the header and one before the last row (Word 2 keeps the
// blanks it puts before the F and p headings and centres SS and MS with
// (L - 2) \ 2 no-break spaces, L the longest SS or MS text: 6 and 5 here;
// Word 6 trims the headings), Word 6 appends lines with columns after
// characters 17, 23, 31, 39 and 45, and Word 8 and later type the heading
// and legend, then a table of the texts as shown. Every line end and
// paragraph command ends a paragraph, a table takes the place of the empty
// paragraph it is made in, and an appended output starts after the
// document's last paragraph, which stays.

#include "tests/programs/tesselin/tablewindowtest.h"
#include "tests/common/output/windowoutputtest.h"

#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/engine/anova.h"
#include "tests/support/blanks.h"

#include <QAction>
#include <QLabel>

using namespace tesselin;

using namespace outputtest;

namespace {

const QString kNbsp(QChar(160));
const QString kEmpty = QStringLiteral("P:");
// The window shows no heading: the problem has no label and no step
// suffix, so Word 8 and later begin with the legend.
const QStringList kLegend{"P:  Factors", "P:  Dose" + sp(10) + " 2", "P:  Time" + sp(10) + " 2",
                          "P:  (Reps)" + sp(8) + " 2"};

const QString kBody = QStringLiteral("/DxT| 1|8.00|8.00|4.00|0.116/  Within| 4|8.00|2.00||/|||||/Total|7|120.00|||");
const QString kWord2Table = "T:Source|df|SS" + kNbsp + kNbsp + "|MS" + kNbsp + "|   F| p  /|||||/D| 1|32.00|32.00|"
                            + "16.00|0.016/T| 1|72.00|72.00|36.00|0.004" + kBody;
const QString kWord6Table = QStringLiteral("T:Source|df|SS|MS|F|p/|||||/D| 1|32.00|32.00|16.00|0.016/"
                                           "T| 1|72.00|72.00|36.00|0.004")
                            + kBody;
const QString kWord16Table = QStringLiteral("T:Source|df|SS  |MS  |F  |  p  /D| 1|32.00|32.00|16.00|0.016/"
                                            "T| 1|72.00|72.00|36.00|0.004/DxT| 1|8.00|8.00|4.00|0.116/"
                                            "  Within| 4|8.00|2.00||/Total|7|120.00|||");

// Word 6's appended lines, the blanks counted by hand to the column starts.
const QStringList kPaddedLines{
    "P:Source" + sp(11) + "df" + sp(4) + "SS" + sp(6) + "MS" + sp(6) + "F" + sp(5) + "p",
    "P:D" + sp(16) + "1" + sp(5) + "32.00" + sp(3) + "32.00" + sp(3) + "16.00" + sp(1) + "0.016",
    "P:T" + sp(16) + "1" + sp(5) + "72.00" + sp(3) + "72.00" + sp(3) + "36.00" + sp(1) + "0.004",
    "P:DxT" + sp(14) + "1" + sp(5) + "8.00" + sp(4) + "8.00" + sp(4) + "4.00" + sp(2) + "0.116",
    "P:  Within" + sp(9) + "4" + sp(5) + "8.00" + sp(4) + "2.00" + sp(10),
    "P:Total" + sp(12) + "7" + sp(5) + "120.00" + sp(16)};

struct TableWordCase {
    int version;
    QString newCaption;
    QStringList newDocument;  // the outline of the new document
    QStringList appended;     // what appending the table adds to it
    bool closeOffered;        // Exit offers to close Word afterwards
};

// Failures name the version rather than the case's bytes.
void PrintTo(const TableWordCase& c, std::ostream* os)
{
    *os << "Word " << c.version;
}

QList<TableWordCase> tableWordCases()
{
    const QStringList word16 = kLegend + QStringList{kEmpty, kEmpty, kWord16Table, kEmpty, kEmpty};
    return {
        {2, QStringLiteral("Print Table to &New Winword 2.0 Document"), {kEmpty, kWord2Table, kEmpty, kEmpty},
         {kWord2Table, kEmpty, kEmpty}, true},
        {6, QStringLiteral("Print Table to &New Winword 6.0 Document"), {kEmpty, kWord6Table, kEmpty, kEmpty},
         kPaddedLines + QStringList{kEmpty}, true},
        {16, QStringLiteral("Print Table to &New Winword 16.0 Document"), word16, word16, false},
    };
}

class TesselinTableOutputTest : public TableWindowTest {
protected:
    // The table of the hand-worked scores under `label`.
    TesselinTableWindow* showTable(const QString& label, int analysisChoice)
    {
        replicatesDesign(kTwoByTwo, analysisChoice);
        engine.design.ProblemLabel = label;
        ComputeAnova(engine);
        return ShowTableWindow(windows);
    }

    // The table without a heading, whose shown texts are checked against
    // the hand-worked values first.
    TesselinTableWindow* showUnlabelledTable()
    {
        TesselinTableWindow* table = showTable(QString(), 1);
        const QList<QStringList> shown{{"Source", "df", "SS  ", "MS  ", "F  ", "  p  "},
                                       {"D", " 1", "32.00", "32.00", "16.00", "0.016"},
                                       {"T", " 1", "72.00", "72.00", "36.00", "0.004"},
                                       {"DxT", " 1", "8.00", "8.00", "4.00", "0.116"},
                                       {"  Within", " 4", "8.00", "2.00", "", ""},
                                       {"Total", "7", "120.00", "", "", ""}};
        EXPECT_EQ(GridTexts(*table->tableGrid), shown);
        EXPECT_TRUE(table->heading().isEmpty());
        return table;
    }
};

class TesselinTableWordTest : public TesselinTableOutputTest, public ::testing::WithParamInterface<TableWordCase> {
protected:
    // The table into a new document named as the version asks for it.
    void writeNewDocument(TesselinTableWindow* table, const QString& path)
    {
        if (GetParam().version <= 7)
            prompts.answerInput(path);  // typed into "File name needed!"
        else
            prompts.answerFile(path);
        table->NewWinword->trigger();
    }
};

}  // namespace

// The listing counts its source column in characters; the window's own
// width of that column, in twips, stays as the window set it.
TEST_F(TesselinTableOutputTest, PrintAnovaTablePrintsLegendAndTable)
{
    const QString pdf = sandbox.filePath(QStringLiteral("table.pdf"));
    printToPdf(pdf);
    TesselinTableWindow* table = showTable(QStringLiteral("Drug study"), 3);
    const int shownSourceWidth = table->SourceColumnWidth;

    prompts.answerPrinter(false);
    table->Printitem->trigger();
    EXPECT_FALSE(QFile::exists(pdf));

    prompts.answerPrinter(true);
    table->Printitem->trigger();
    EXPECT_EQ(prompts.titles(), (QStringList{"Print Anova Table", "Print Anova Table"}));
    EXPECT_EQ(printedLines(pdf), (QStringList{"Drug study Group", "Factors", "Dose 2", "Time 2", "(Reps) 2",
                                              "Source df SS MS F p", "D 1 32.00 32.00 16.00 0.016",
                                              "T 1 72.00 72.00 36.00 0.004", "DxT 1 8.00 8.00 4.00 0.116",
                                              "Within 4 8.00 2.00", "Total 7 120.00"}));
    EXPECT_EQ(table->SourceColumnWidth, shownSourceWidth);
}

TEST_P(TesselinTableWordTest, WritesTheTableToANewDocumentThenAppendsItThere)
{
    const TableWordCase& c = GetParam();
    WordVersionScope word(shell.system, c.version);
    TesselinTableWindow* table = showUnlabelledTable();
    EXPECT_EQ(table->NewWinword->text(), c.newCaption);

    const QString path = sandbox.filePath(QStringLiteral("table.docx"));
    writeNewDocument(table, path);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(docxtest::outline(*docxtest::reopen(path)), c.newDocument);
    EXPECT_EQ(shell.system.WordDocument, path);
    EXPECT_EQ(shell.system.WordDocumentDir, sandbox.path());

    prompts.answerFile(path);
    table->ExistingWinword->trigger();
    EXPECT_EQ(docxtest::outline(*docxtest::reopen(path)), c.newDocument + c.appended);
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Open File"));
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// Word 2, 6 and 7 keep the document open after the command, so the exit
// offers to close Word on it; later versions quit after each command.
TEST_P(TesselinTableWordTest, ExitOffersToCloseWordOnlyWhereItStaysOpen)
{
    const TableWordCase& c = GetParam();
    WordVersionScope word(shell.system, c.version);
    TesselinTableWindow* table = showUnlabelledTable();
    const QString path = sandbox.filePath(QStringLiteral("table.docx"));
    writeNewDocument(table, path);
    const qsizetype before = prompts.boxes().size();

    if (c.closeOffered)
        prompts.answer(MsgBoxAnswer::Yes);
    table->ExitItem->trigger();
    settle();
    EXPECT_TRUE(ended);
    ASSERT_EQ(prompts.boxes().size(), before + (c.closeOffered ? 1 : 0));
    if (!c.closeOffered)
        return;
    const RecordedBox& box = prompts.boxes().last();
    EXPECT_EQ(box.title, QStringLiteral("Close Word for Windows?"));
    EXPECT_EQ(box.prompt, "The current Winword document, " + path
                              + ", contains information saved by Tesselin.  Do you want to close Winword now?");
    EXPECT_EQ(box.buttonsAndIcon, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation);
    EXPECT_FALSE(WordSessionOpen());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, TesselinTableWordTest, ::testing::ValuesIn(tableWordCases()),
                         [](const ::testing::TestParamInfo<TableWordCase>& info) {
                             return "Word" + std::to_string(info.param.version);
                         });

// Word takes the table in the texts the window shows, even when the F
// preference has changed since the table was filled: replicates at m - 3,
// m + 3 give a within MS of 18 and the interaction F = 8 / 18, shown as "<1".
TEST_F(TesselinTableOutputTest, WordWritesTheTableAsTheWindowShowsIt)
{
    WordVersionScope word(shell.system, 16);
    std::vector<double> scores = kTwoByTwo;
    for (size_t i = 0; i < scores.size(); ++i)
        scores[i] += i < 4 ? -2 : 2;
    replicatesDesign(scores, 1);
    ComputeAnova(engine);
    TesselinTableWindow* table = ShowTableWindow(windows);
    ASSERT_EQ(table->tableGrid->TextMatrix(3, 4), QStringLiteral("<1"));
    shell.preferences.ShowSmallFs = true;

    const QString path = sandbox.filePath(QStringLiteral("table.docx"));
    prompts.answerFile(path);
    table->NewWinword->trigger();
    QStringList rows;
    for (const QStringList& row : GridTexts(*table->tableGrid))
        rows << row.join(QLatin1Char('|'));
    const QStringList outline = docxtest::outline(*docxtest::reopen(path));
    EXPECT_TRUE(outline.contains("T:" + rows.join(QLatin1Char('/')))) << qPrintable(outline.join('\n'));
}
