// The data grid's print and Word commands through the window: the accepted
// scores of a 2 x 2 design printed to a PDF and written into .docx files by
// each kind of Word the program knows, read back with pdftotext and with the
// Word stand-in's own reader.
//
// The grid lists one row per cell, factor A cycling fastest: A1 B1, A2 B1,
// A1 B2, A2 B2, with the scores typed in that order. The expected documents
// follow from the forms each version writes: Word 2 separates the cells by
// tabs and the rows by line ends, Word 6 and 7 end every cell with a tab
// (indenting each by five blanks when appending), Word 8 and later build a
// table; every line end and paragraph command ends a paragraph, a table
// takes the place of the empty paragraph it is made in, and an appended
// output starts after the document's last paragraph, which stays.

#include "tests/common/dataentry/datagridtest.h"
#include "tests/common/output/windowoutputtest.h"

#include "platform/word/worderrors.h"

#include <QAction>
#include <QFileInfo>

using namespace outputtest;

namespace {

const QStringList kScores{"3.5", "4", "5", "6"};

struct GridWordCase {
    int version;
    QString newCaption;
    QStringList newDocument;  // the outline of the new document
    QStringList appended;     // what appending the grid adds to it
};

QStringList gridRows(const QString& indent, const QString& cellEnd, const QString& lastCellEnd)
{
    const QList<QStringList> rows{{"A", "1", "B", "1", "3.5"}, {"A", "2", "B", "1", "4"},
                                  {"A", "1", "B", "2", "5"}, {"A", "2", "B", "2", "6"}};
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line = QStringLiteral("P:");
        for (qsizetype c = 0; c < row.size(); ++c)
            line += indent + row[c] + (c + 1 < row.size() ? cellEnd : lastCellEnd);
        lines << line;
    }
    return lines;
}

// Failures name the version rather than the case's bytes.
void PrintTo(const GridWordCase& c, std::ostream* os)
{
    *os << "Word " << c.version;
}

QList<GridWordCase> gridWordCases()
{
    const QString empty = QStringLiteral("P:");
    const QString raw = QStringLiteral("P:   Raw Data");
    const QString tab = QStringLiteral("\t");
    const QString table = QStringLiteral("T:A|1|B|1|3.5/A|2|B|1|4/A|1|B|2|5/A|2|B|2|6");
    return {
        {2, QStringLiteral("Print Data to &New Winword 2.0 Document"),
         QStringList{empty, raw} + gridRows({}, tab, {}) + QStringList{empty},
         QStringList{raw} + gridRows({}, tab, {}) + QStringList{empty}},
        {6, QStringLiteral("Print Data to &New Winword 6.0 Document"),
         QStringList{empty, raw} + gridRows({}, tab, tab) + QStringList{empty, empty},
         QStringList{raw} + gridRows(QStringLiteral("     "), tab, tab) + QStringList{empty, empty}},
        {16, QStringLiteral("Print Data to &New Winword 16.0 Document"),
         {empty, raw, empty, table, empty, empty},
         {raw, empty, table, empty, empty}},
    };
}

class DataGridWordTest : public DataGridTest, public ::testing::WithParamInterface<GridWordCase> {};

}  // namespace

TEST_F(DataGridTest, PrintDataPrintsTheGridAndLeavesTheLastScoreCurrent)
{
    const QString pdf = files.filePath(QStringLiteral("grid.pdf"));
    printToPdf(pdf);
    design().ProblemLabel = QStringLiteral("Pilot study");
    open({2, 2});
    acceptScores(kScores);
    clickRow(1);
    ASSERT_EQ(form->scoresGrid->Row(), 1);

    prompts.answerPrinter(false);
    form->PrintItem->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(form->scoresGrid->Row(), 1);

    prompts.answerPrinter(true);
    form->PrintItem->trigger();
    EXPECT_EQ(prompts.titles(), (QStringList{"Print Data", "Print Data"}));
    // Name and level run together (the level in italics), then the score.
    EXPECT_EQ(printedLines(pdf), (QStringList{"Pilot study", "Raw Data", "A1 B1 3.5", "A2 B1 4", "A1 B2 5",
                                              "A2 B2 6"}));
    EXPECT_EQ(form->scoresGrid->Row(), 3);
    EXPECT_EQ(form->scoresGrid->Col(), form->scoreColumn());
}

TEST_P(DataGridWordTest, WritesTheGridToANewDocumentThenAppendsItThere)
{
    const GridWordCase& c = GetParam();
    WordVersionScope word(shell.system, c.version);
    open({2, 2});
    EXPECT_EQ(form->NewWinword->text(), c.newCaption);
    acceptScores(kScores);
    clickRow(0);

    const QString path = files.filePath(QStringLiteral("scores.docx"));
    if (c.version <= 7)
        prompts.answerInput(path);  // typed into "File name needed!"
    else
        prompts.answerFile(path);
    form->NewWinword->trigger();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(docxtest::outline(*docxtest::reopen(path)), c.newDocument);
    EXPECT_EQ(shell.system.WordDocument, path);
    EXPECT_EQ(shell.system.WordDocumentDir, files.path());
    EXPECT_EQ(form->scoresGrid->Row(), 3);

    clickRow(0);
    prompts.answerFile(path);
    form->ExistingWinword->trigger();
    EXPECT_EQ(docxtest::outline(*docxtest::reopen(path)), c.newDocument + c.appended);
    EXPECT_EQ(docxtest::packageProblems(path), QStringList());
    EXPECT_EQ(prompts.titles().last(), QStringLiteral("Open File"));
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(shell.system.WordDocument, path);
    EXPECT_EQ(form->scoresGrid->Row(), 3);
}

// A binary .doc (its compound-file signature, then anything) cannot take a
// .docx append: the user is told and the file keeps every byte.
TEST_P(DataGridWordTest, RefusesToAppendToABinaryDocAndLeavesItAlone)
{
    WordVersionScope word(shell.system, GetParam().version);
    open({2, 2});
    acceptScores(kScores);
    const QByteArray bytes = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0') + "Old report";
    const QString path = writeFile(QStringLiteral("old.doc"), bytes);

    prompts.answerFile(path);
    prompts.answer(MsgBoxAnswer::OK);
    form->ExistingWinword->trigger();
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("Not a .docx Document!"));
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{"old.doc"});
}

INSTANTIATE_TEST_SUITE_P(WordVersions, DataGridWordTest, ::testing::ValuesIn(gridWordCases()),
                         [](const ::testing::TestParamInfo<GridWordCase>& info) {
                             return "Word" + std::to_string(info.param.version);
                         });
