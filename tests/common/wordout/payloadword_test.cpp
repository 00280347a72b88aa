// A window's picture, the scale values and the cell means written through
// each version's path, to a new document and appended to the fixture, then
// read back with the layer's reader. The expected outlines are worked by
// hand from the command sequences, as in wordoutpaths_test.cpp: each line
// end (CR, LF, CR LF or LF CR) and each paragraph command ends a paragraph,
// a table takes the place of the empty paragraph it is made in, and a
// picture is one character (U+FFFC).

#include "tests/common/wordout/wordouttest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

using namespace docxtest;
using namespace wordouttest;

namespace {

const QString kEmpty = QStringLiteral("P:");
const QString kPicture = QStringLiteral("P:") + QChar(0xFFFC);
constexpr int kVersions[] = {2, 6, 8, 16};

// The rows as Word 2 writes them (trailing blanks gone, tabs between the
// cells) and as Word 6 and 7 do (a tab after every cell).
QStringList rowLines(const TextGrid& grid, bool tabAfterLast, bool trimmed)
{
    QStringList lines;
    for (const QStringList& row : grid.cells) {
        QStringList cells;
        for (const QString& cell : row)
            cells << (trimmed ? QString(cell).remove(QRegularExpression(QStringLiteral(" +$"))) : cell);
        lines << QStringLiteral("P:") + cells.join(QLatin1Char('\t')) + (tabAfterLast ? QStringLiteral("\t") : QString());
    }
    return lines;
}

QString tableLine(const TextGrid& grid)
{
    QStringList rows;
    for (const QStringList& row : grid.cells)
        rows << row.join(QLatin1Char('|'));
    return QStringLiteral("T:") + rows.join(QLatin1Char('/'));
}

const QStringList kMeansHeading{QStringLiteral("P:Cell means, using raw data"), QStringLiteral("P:Problem 1  Group")};

// Written by hand from the piece rules: row 0 followed by three blanks
// (Word 2) or its tab (Word 6, 7) and the column factor, the last row by
// a paragraph holding the row factor.
const QStringList kMeansWord2{QStringLiteral("P:\t1\t2\tMarginal   Dose"), QStringLiteral("P:1\t3.50\t4.00\t(3.75)"),
                              QStringLiteral("P:2\t5.00\t6.50\t(5.75)"), QStringLiteral("P:3\t2.25\t3.25\t(2.75)"),
                              QStringLiteral("P:Marginal\t(3.58)\t(4.58)\t"), QStringLiteral("P:Light")};
const QStringList kMeansWord6{QStringLiteral("P:\t1\t2\tMarginal\tDose"), QStringLiteral("P:1\t3.50 \t4.00\t(3.75)\t"),
                              QStringLiteral("P:2\t5.00\t6.50\t(5.75)\t"), QStringLiteral("P:3\t2.25\t3.25\t(2.75)\t"),
                              QStringLiteral("P:Marginal\t(3.58)\t(4.58)\t\t"), QStringLiteral("P:Light")};
const QString kMeansWord8 = QStringLiteral("T:L      D|1|2|Marginal/1|3.50 |4.00|(3.75)/2|5.00|6.50|(5.75)/"
                                           "3|2.25|3.25|(2.75)/Marginal|(3.58)|(4.58)|");

void expectPlotPicture(const word::Document& d)
{
    // The last picture: the fixture holds one of its own.
    const QList<word::InlinePicture> all = pictures(d);
    ASSERT_FALSE(all.isEmpty());
    const word::InlinePicture* picture = &all.last();
    EXPECT_EQ(picture->widthEmu, 2286000);
    EXPECT_EQ(picture->heightEmu, 1524000);
    const QImage read = QImage::fromData(picture->png, "PNG");
    ASSERT_EQ(read.size(), QSize(240, 160));
    EXPECT_EQ(read.pixel(60, 40), qRgb(0, 0, 255));
    EXPECT_EQ(read.pixel(180, 120), qRgb(255, 255, 255));
}

class PayloadWord : public WordOutTest {};

}  // namespace

TEST_F(PayloadWord, ThePictureGoesIntoANewDocumentAndStaysOnTheClipboard)
{
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        QGuiApplication::clipboard()->clear();
        const QString path = file(QStringLiteral("plot%1.docx").arg(version));
        WordOutputState state = stateFor(version, path);
        PictureToWordDocument(state, picturePayload(), choose(path), false);
        const auto d = reopen(path);
        ASSERT_TRUE(d);
        // Word 2, 6 and 7 paste between two new paragraphs at the start;
        // later versions paste into the first and add two after it.
        const QStringList expected = version <= 7 ? QStringList{kEmpty, kPicture, kEmpty}
                                                  : QStringList{kPicture, kEmpty, kEmpty};
        EXPECT_EQ(outline(*d), expected);
        expectPlotPicture(*d);
        EXPECT_EQ(packageProblems(path), QStringList());
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(240, 160));
        EXPECT_EQ(state.WordDocument, path);
        user.clear();
        closeWord();
    }
}

TEST_F(PayloadWord, ThePictureIsAppendedAndTheClipboardCleared)
{
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        const QString path = copyOfFixture(QStringLiteral("report%1.docx").arg(version));
        WordOutputState state = stateFor(version);
        PictureToWordDocument(state, picturePayload(), choose(path), true);
        const auto d = reopen(path);
        ASSERT_TRUE(d);
        // Word 8 and later paste where the end of the story is, at the end
        // of the fixture's last paragraph.
        QStringList expected = fixtureOutline();
        if (version <= 7) {
            expected << kPicture << kEmpty;
        } else {
            expected.last() += QChar(0xFFFC);
            expected << kEmpty << kEmpty;
        }
        EXPECT_EQ(outline(*d), expected);
        expectPlotPicture(*d);
        EXPECT_EQ(packageProblems(path), QStringList());
        EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
        EXPECT_TRUE(user.boxes().isEmpty());
        closeWord();
    }
}

TEST_F(PayloadWord, ACancelledChoiceWritesNothing)
{
    const QString path = copyOfFixture(QStringLiteral("report.docx"));
    const QByteArray before = fileBytes(path);
    WordOutputState state = stateFor(16);
    PictureToWordDocument(state, picturePayload(), cancelDialog(), true);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_TRUE(state.WordDocument.isEmpty());
    EXPECT_TRUE(user.boxes().isEmpty());
}

TEST_F(PayloadWord, ScaleValuesGoIntoNewDocumentsAsLinesOrATable)
{
    const ScaleValuesView view = scaleValues();
    const QString l1 = QStringLiteral("P:") + view.headingCaption;
    const QString l2 = QStringLiteral("P:") + view.stepCaption;
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        QStringList expected;
        if (version == 2)  // the data heading, not the window's heading lines
            expected = QStringList{kEmpty, QStringLiteral("P:   Raw Data")} + rowLines(view.valueTexts, false, true)
                       + QStringList{kEmpty};
        else if (version == 6)
            expected = QStringList{kEmpty, l1, l2} + rowLines(view.valueTexts, true, false) + QStringList{kEmpty, kEmpty};
        else
            expected = QStringList{kEmpty, kEmpty, l1, l2, kEmpty, kEmpty, tableLine(view.valueTexts), kEmpty, kEmpty};
        const QString path = file(QStringLiteral("values%1.docx").arg(version));
        WordOutputState state = stateFor(version, path);
        ScaleValuesToNewWordDocument(state, view, choose(path));
        const auto d = reopen(path);
        ASSERT_TRUE(d);
        EXPECT_EQ(outline(*d), expected);
        EXPECT_EQ(runsNotIn(*d, 0, QStringLiteral("Courier New"), version >= 8 ? 12 : 10), QStringList());
        EXPECT_EQ(packageProblems(path), QStringList());
        user.clear();
        closeWord();
    }
}

TEST_F(PayloadWord, ScaleValuesAreAppendedUnderTheHeadingLines)
{
    const ScaleValuesView view = scaleValues();
    const QString l1 = QStringLiteral("P:") + view.headingCaption;
    const QString l2 = QStringLiteral("P:") + view.stepCaption;
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        QStringList appended;
        if (version == 2)
            appended = QStringList{l1, l2} + rowLines(view.valueTexts, false, true) + QStringList{kEmpty};
        else if (version == 6)
            appended = QStringList{l1, l2} + rowLines(view.valueTexts, true, false) + QStringList{kEmpty, kEmpty};
        else
            appended = QStringList{kEmpty, l1, l2, kEmpty, kEmpty, tableLine(view.valueTexts), kEmpty, kEmpty};
        const QString path = copyOfFixture(QStringLiteral("report%1.docx").arg(version));
        WordOutputState state = stateFor(version);
        ScaleValuesToExistingWordDocument(state, view, choose(path));
        const auto d = reopen(path);
        ASSERT_TRUE(d);
        EXPECT_EQ(outline(*d), fixtureOutline() + appended);
        EXPECT_EQ(runsNotIn(*d, int(fixtureOutline().size()), QStringLiteral("Courier New"), 12), QStringList());
        EXPECT_EQ(packageProblems(path), QStringList());
        closeWord();
    }
}

TEST_F(PayloadWord, CellMeansGoIntoNewAndExistingDocuments)
{
    const CellMeansView view = cellMeans();
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        QStringList written;
        if (version == 2)
            written = kMeansHeading + kMeansWord2 + QStringList{kEmpty};
        else if (version == 6)
            written = kMeansHeading + kMeansWord6 + QStringList{kEmpty};
        const QStringList newDocument = version >= 8 ? QStringList{kEmpty, kEmpty} + kMeansHeading
                                                           + QStringList{kEmpty, kEmpty, kMeansWord8, kEmpty, kEmpty}
                                                     : QStringList{kEmpty} + written;
        const QStringList appended = version >= 8 ? QStringList{kEmpty} + kMeansHeading
                                                        + QStringList{kEmpty, kEmpty, kMeansWord8, kEmpty, kEmpty}
                                                  : written;
        const QString path = file(QStringLiteral("means%1.docx").arg(version));
        WordOutputState state = stateFor(version, path);
        CellMeansToNewWordDocument(state, view, choose(path));
        EXPECT_EQ(outline(*reopen(path)), newDocument);
        EXPECT_EQ(runsNotIn(*reopen(path), 0, QStringLiteral("Courier New"), version >= 8 ? 12 : 10), QStringList());
        EXPECT_EQ(packageProblems(path), QStringList());
        closeWord();

        const QString report = copyOfFixture(QStringLiteral("report%1.docx").arg(version));
        state = stateFor(version);
        CellMeansToExistingWordDocument(state, view, choose(report));
        const auto d = reopen(report);
        EXPECT_EQ(outline(*d), fixtureOutline() + appended);
        EXPECT_EQ(runsNotIn(*d, int(fixtureOutline().size()), QStringLiteral("Courier New"), 12), QStringList());
        EXPECT_EQ(packageProblems(report), QStringList());
        user.clear();
        closeWord();
    }
}

// Word 8's column map counts columns from 1: column 1 left, 2 right, the
// heading row's others centred, the other rows' columns 3 to 5 right and 6
// centred, later columns as made (left).
TEST_F(PayloadWord, CellMeansTableCellsFollowTheFixedColumnMap)
{
    CellMeansView view = cellMeans();
    view.Means.cells = {{"", "1", "2", "3", "4", "5", "Marginal"}, {"1", "1.00", "2.00", "3.00", "4.00", "5.00", "(3.00)"},
                        {"Marginal", "(1.00)", "(2.00)", "(3.00)", "(4.00)", "(5.00)", ""}};
    const QString path = file(QStringLiteral("wide.docx"));
    WordOutputState state = stateFor(16);
    CellMeansToNewWordDocument(state, view, choose(path));
    const auto d = reopen(path);
    const word::Table* table = nullptr;
    for (const word::Block& b : d->blocks)
        if (b.kind == word::Block::Kind::Table)
            table = &b.table;
    ASSERT_NE(table, nullptr);
    using A = word::Alignment;
    const QList<QList<A>> expected{{A::Left, A::Right, A::Center, A::Center, A::Center, A::Center, A::Center},
                                   {A::Left, A::Right, A::Right, A::Right, A::Right, A::Center, A::Left},
                                   {A::Left, A::Right, A::Right, A::Right, A::Right, A::Center, A::Left}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r + 1).arg(c + 1).toStdString());
            EXPECT_EQ(table->cell(r, c).paragraphs.first().alignment, expected[r][c]);
        }
    EXPECT_TRUE(std::none_of(table->borders.begin(), table->borders.end(), [](bool b) { return b; }));
}

TEST_F(PayloadWord, ALockedDocumentKeepsThePictureOnTheClipboard)
{
    const QString path = copyOfFixture(QStringLiteral("locked.docx"));
    const QByteArray before = fileBytes(path);
    HeldLock lock(path);
    ASSERT_TRUE(lock.held());
    WordOutputState state = stateFor(16);
    user.answer(MsgBoxAnswer::OK);
    PictureToWordDocument(state, picturePayload(), choose(path), true);
    EXPECT_EQ(user.titles(), QStringList{QStringLiteral("File Locked!")});
    lock.release();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(240, 160));
    EXPECT_FALSE(WordSessionOpen());
}

// The Word 2 texts, typed from the command strings the word processor is
// sent: the paste, the save-option guard of these windows, and the scale
// values and cell means in their chunks, kept on one page as a table is:
// every line keeps its own lines together; the heading and the first two
// rows keep with the next, and so does the row before the last; the rows
// between them keep with the next only when the table fits on a page in
// the type in force, which Word tests: a page's 12960 twips of text hold
// lines of 23 twips to the point, so 8 lines fit up to 12960 / (8 x 23) =
// 70.43 points and 9 up to 62.60.
TEST(PayloadWordText, Word2CommandsAreExact)
{
    EXPECT_EQ(PictureCommands(WordPicturePayload()), QStringLiteral("[InsertPara][EditPaste][InsertPara]"));
    EXPECT_EQ(GuardSaveOptionsCommands(WordWindow::Plot),
              QStringLiteral("[Dim TOS as ToolsOptionsSave][GetCurValues TOS]"
                             "[sp = TOS.SummaryPrompt][asv = TOS.Autosave][si = Cdbl(TOS.SaveInterval)]"
                             "[If asv <> 0 then ToolsOptionsSave .Autosave = 0]"
                             "[If sp <> 0 then ToolsOptionsSave .SummaryPrompt = 0]"));
    EXPECT_EQ(RestoreSaveOptionsCommands(WordWindow::Plot),
              QStringLiteral("[If asv <> 0 then ToolsOptionsSave .Autosave = asv]"
                             "[If asv <> 0 then ToolsOptionsSave .SaveInterval = Cstr(si)]"
                             "[If sp <> 0 then ToolsOptionsSave .SummaryPrompt = sp]"));
    EXPECT_TRUE(RestoreSaveOptionsCommands(WordWindow::ScaleValues).contains(QStringLiteral("= CStr(si)]")));

    // Seven rows: a new document's chunks of five hold rows 0 to 4 and 5 to
    // 6, an appended one's chunks of three rows 0 to 2, 3 to 5 and 6.
    const QString font = QStringLiteral("[Font \"Courier New\"]");
    const QString kept = QStringLiteral("[FormatParagraph .KeepWithNext = 1, .KeepTogether = 1]");
    const QString keptWhenFits = QStringLiteral("[FormatParagraph .KeepWithNext = KeptTable, .KeepTogether = 1]");
    const QString alone = QStringLiteral("[FormatParagraph .KeepWithNext = 0, .KeepTogether = 1]");
    const ScaleValuesView view = scaleValues();
    EXPECT_EQ(ScaleValueCommands(view, false),
              QStringLiteral("[KeptTable = 0][If FontSize() <= 70.43 Then KeptTable = 1]") + kept
                  + QStringLiteral("[Insert \"   Raw Data\n\"]") + font
                  + QStringLiteral("[Insert \"Level\tValue\n\r1\t2.50\n\r\"]") + keptWhenFits
                  + QStringLiteral("[Insert \"2\t3.75\n\r3\t4.00\n\r4\t5.25\n\r\"]") + font + kept
                  + QStringLiteral("[Insert \"5\t6.50\n\r\"]") + alone + QStringLiteral("[Insert \"6\t7.00\"]")
                  + QStringLiteral("[InsertPara][ToolsOptionsSave .SummaryPrompt = 0 ][Font CurrentFont$]"));
    EXPECT_EQ(ScaleValueCommands(view, true),
              QStringLiteral("[KeptTable = 0][If FontSize() <= 62.60 Then KeptTable = 1]") + kept
                  + QStringLiteral("[Insert \"Functional Scale Values of Dose\nGroup\n\"]") + font
                  + QStringLiteral("[Insert \"Level\tValue\n\r1\t2.50\n\r\"]") + keptWhenFits
                  + QStringLiteral("[Insert \"2\t3.75\n\r\"]") + font
                  + QStringLiteral("[Insert \"3\t4.00\n\r4\t5.25\n\r\"]") + kept
                  + QStringLiteral("[Insert \"5\t6.50\n\r\"]") + font + alone + QStringLiteral("[Insert \"6\t7.00\"]")
                  + QStringLiteral("[InsertPara][Font CurrentFont$][ToolsOptionsSave .SummaryPrompt = 0 ]"));

    // Five rows of cell means: pieces of rows 0 to 2 and 3 to 4; the
    // curve's name is the last line.
    EXPECT_EQ(CellMeansCommands(cellMeans(), true),
              QStringLiteral("[KeptTable = 0][If FontSize() <= 70.43 Then KeptTable = 1]") + kept
                  + QStringLiteral("[Insert \"Cell means, using raw data\nProblem 1  Group\n\"]") + font
                  + QStringLiteral("[Insert \"\t1\t2\tMarginal   Dose\n\r1\t3.50\t4.00\t(3.75)\n\r\"]")
                  + keptWhenFits + QStringLiteral("[Insert \"2\t5.00\t6.50\t(5.75)\n\r\"]") + font
                  + QStringLiteral("[Insert \"3\t2.25\t3.25\t(2.75)\n\r\"]") + kept
                  + QStringLiteral("[Insert \"Marginal\t(3.58)\t(4.58)\t\r\"]") + alone
                  + QStringLiteral("[Insert \"Light\"]") + QStringLiteral("[InsertPara][Font CurrentFont$]"));
}

// A table of group means goes out without factor names: Word 6 and 7 get
// the rows joined by CR with tabs between the cells (none after the last)
// and the mean and SD without trailing blanks; Word 2 gets pieces of three
// rows with every cell's trailing blanks removed. Quendle's window reads
// Word 2's save interval through Val and gives it back through Str$.
TEST(PayloadWordText, GroupMeansGoOutWithoutFactorNames)
{
    CellMeansView view;
    view.groupMeans = true;
    view.window = WordWindow::QuendleCellMeans;
    view.Means.cells = {{"Group", "n", "Mean ", "St. Dev."}, {" 1", "6", "3.50 ", "1.87"}, {" 2", "6", "10.00", "0.00 "},
                        {" 3", "6", "2.42", "1.43"}};
    EXPECT_EQ(CellMeansTableText(view), QStringLiteral("Group means, using raw data\nGroup\tn\tMean\tSt. Dev.\r"
                                                       " 1\t6\t3.50\t1.87\r 2\t6\t10.00\t0.00\r 3\t6\t2.42\t1.43"));
    const QString font = QStringLiteral("[Font \"Courier New\"]");
    // Four rows, every one but the last kept with the next: none is
    // between the first two and the last two.
    EXPECT_EQ(CellMeansCommands(view, false),
              QStringLiteral("[FormatParagraph .KeepWithNext = 1, .KeepTogether = 1]")
                  + QStringLiteral("[Insert \"Group means, using raw data\n\"]") + font
                  + QStringLiteral("[Insert \"Group\tn\tMean\tSt. Dev.\r 1\t6\t3.50\t1.87\r 2\t6\t10.00\t0.00\r\"]")
                  + font + QStringLiteral("[FormatParagraph .KeepWithNext = 0, .KeepTogether = 1]")
                  + QStringLiteral("[Insert \" 3\t6\t2.42\t1.43\"]")
                  + QStringLiteral("[InsertPara][ToolsOptionsSave .SummaryPrompt = 0 ][Font CurrentFont$]"));
    EXPECT_TRUE(GuardSaveOptionsCommands(view.window).contains(QStringLiteral("[si = Val(TOS.SaveInterval)]")));
    EXPECT_TRUE(RestoreSaveOptionsCommands(view.window).contains(QStringLiteral(".SaveInterval = Str$(si)]")));
}
