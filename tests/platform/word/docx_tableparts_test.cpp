// Tables that go in parts of columns: every part within the page's text
// width, as few parts as fit, long text wrapped at its blanks where that
// makes fewer parts, and every number and word whole on one line of its
// column; a column whose heading has no blank to wrap at leaves the rows'
// labels of every part whole, and the office suite reads the document.

#include "tests/platform/word/crafteddocx.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/platform/word/typedtables.h"

#include "platform/word/docxxml.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

using namespace docxtest;

namespace {

// The cells of a two-way table of means as the cell means put it in a
// document: the corner naming both factors six blanks apart, the columns
// headed by their level (or by `heading` and the level), the Marginal
// column and row, a mean of five digits in every cell.
QList<QStringList> twoWayMeans(const QString& rowName, const QString& columnName, int levels,
                              const QString& heading = {})
{
    QList<QStringList> cells{{rowName + QString(6, QLatin1Char(' ')) + columnName}};
    for (int c = 1; c <= levels; ++c)
        cells[0] << (heading.isEmpty() ? QString::number(c) : heading + QStringLiteral(" %1").arg(c));
    cells[0] << QStringLiteral("Marginal");
    for (int r = 1; r <= levels; ++r)
        cells << (QStringList{QString::number(r)} + QStringList(levels, QStringLiteral("19166.67"))
                  << QStringLiteral("(19166.67)"));
    cells << (QStringList{QStringLiteral("Marginal")} + QStringList(levels, QStringLiteral("(19166.67)"))
              << QString());
    return cells;
}

// The longest piece of `text` that a line cannot break, in characters.
qsizetype longestWord(const QString& text)
{
    qsizetype longest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, word.size());
    return longest;
}

// `cells` typed as a table in 12-point type into a new document saved at
// `path`, and that document as the layer's reader opens it again.
std::unique_ptr<word::Document> savedAndReopened(const QList<QStringList>& cells, const QString& path)
{
    {
        word::Document d;
        typeTable(d, cells, 12);
        d.saveAs(path);
    }
    return reopen(path);
}

struct PartsCase {
    QList<QStringList> cells;
    QList<int> columnsInParts;  // columns after the rows' labels, part by part
    bool wraps;
    const char* what;
};

}  // namespace

// Every case is set in 7-point Courier New, the smallest type a table is
// given: a character is 84 twips wide, and the layout measures text a tenth
// wider (92.4 twips a character) with a character spare and the cell's
// margins of 216 twips beside it. So a column of means of five digits,
// with its marginal mean "(19166.67)" under them, takes 1,224 twips, and
// the text width of 9,360 holds the rows' labels and the columns that fit
// beside them:
//   - names of 49 and 36 characters: a corner of 91, 8,709 twips on one
//     line; wrapped, its longest word ("subjects", 8) takes 1,040, as the
//     Marginal row's label does, so 1,040 + 6 x 1,224 = 8,384 holds 6 of
//     the 9 columns (7 would take 9,608), the next part the other 3;
//   - names of 57 and 58 characters: a corner of 121, wider than the page
//     on one line; its longest words ("Intensity", 9) take 1,132, beside
//     which 6 columns fit (8,476; 7 would take 9,700);
//   - headings of 105 characters and more over 12 columns of "123.45",
//     each longer than the page on one line; wrapped at their longest words
//     ("training", 8: 1,040) beside "Dose" (670), 8 columns fit a part;
//   - a corner of 91 characters without a blank (8,709 twips) leaves no
//     room for a column of "(1234567.25)" (1,409): each part holds one,
//     and the corner takes what the column leaves, 7,951, which still
//     holds its 91 characters of 84 twips and the margins (7,860);
//   - thirty columns of "123" (578 each) beside a corner of 91 characters
//     that fits whole beside one of them (9,287) but beside no two: whole,
//     it would make thirty parts of one column; wrapped at its longest word
//     ("subjects", 1,040), 14 columns fit a part (9,132; 15 would take
//     9,710), so three parts;
//   - names of 49 and 20 characters at 9 levels: a corner of 75, 7,230
//     twips on one line, fits beside one column of means (8,454) but not
//     two (9,678), which would make ten parts; wrapped at its longest word
//     ("presented", 1,132), 6 columns fit a part (8,476), so two.
// Every part stands within the text width, and every number and word on
// one line of its column in the type's own width.
TEST(DocxTableParts, EveryPartFitsTheTextWidthWithAsManyColumnsAsFit)
{
    const QString name36 = QStringLiteral("Dose of the drug given before a test");
    const QString name49 = QStringLiteral("Pitch of the tone heard by the subjects in trials");
    const QString rowName57 = QStringLiteral("Number of practice trials completed before the first test");
    const QString columnName58 = QStringLiteral("Intensity of the masking noise delivered through both ears");
    const QString longHeading = QStringLiteral("Before the first training session of the second week, with the "
                                               "lights dimmed and the door closed, level");
    QList<QStringList> headed{{QStringLiteral("Dose")}};
    for (int c = 1; c <= 12; ++c)
        headed[0] << longHeading + QStringLiteral(" %1").arg(c);
    for (int r = 1; r <= 3; ++r)
        headed << (QStringList{QString::number(r)} + QStringList(12, QStringLiteral("123.45")));
    const QString unbroken = QString(name49 + QString(6, QLatin1Char(' ')) + name36).replace(' ', '_');
    QList<QStringList> unbrokenCorner{{unbroken, "1", "2", "3"}};
    for (int r = 1; r <= 3; ++r)
        unbrokenCorner << QStringList{QString::number(r), "(1234567.25)", "(1234567.25)", "(1234567.25)"};
    QList<QStringList> thirty{{name49 + QString(6, QLatin1Char(' ')) + name36}};
    for (int r = 0; r <= 3; ++r) {
        if (r > 0)
            thirty << QStringList{QString::number(r)};
        for (int c = 1; c <= 30; ++c)
            thirty[r] << (r == 0 ? QString::number(c) : QStringLiteral("123"));
    }
    const PartsCase cases[] = {
        {twoWayMeans(name49, name36, 8), {6, 3}, true, "names of 49 and 36 characters, 8 levels"},
        {twoWayMeans(rowName57, columnName58, 7), {6, 2}, true, "names of 57 and 58 characters, 7 levels"},
        {twoWayMeans(rowName57, columnName58, 9), {6, 4}, true, "names of 57 and 58 characters, 9 levels"},
        {headed, {8, 4}, true, "headings longer than the page over 12 columns"},
        {unbrokenCorner, {1, 1, 1}, false, "a corner without a blank, too wide beside a column"},
        {thirty, {14, 14, 2}, true, "a corner that fits whole beside one column of thirty"},
        {twoWayMeans(QStringLiteral("Pitch of the tone presented at the right ear only"),
                     QStringLiteral("Duration of the tone"), 9),
         {6, 4}, true, "names of 49 and 20 characters, 9 levels"},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.what);
        word::Document d;
        typeTable(d, c.cells, 12);
        const word::Table& table = *tablesOf(d).first();
        const word::TableLayout layout = word::layOutTable(table, d.pageSetup, d.defaultFontName, d.defaultFontSize);
        EXPECT_EQ(layout.textSize, 7.0);
        EXPECT_EQ(layout.textWraps, c.wraps);
        QList<int> counts;
        int next = 1;  // the columns in their order, each in one part
        for (const QList<int>& part : layout.parts) {
            ASSERT_FALSE(part.isEmpty());
            EXPECT_EQ(part.first(), 0) << "each part begins with the rows' labels";
            counts << int(part.size() - 1);
            qint64 width = 0;
            for (int column : part) {
                width += layout.widths[column];
                if (column > 0) {
                    EXPECT_EQ(column, next++);
                }
            }
            EXPECT_LE(width, kTextWidth) << "part " << counts.size();
        }
        EXPECT_EQ(next, table.columnCount());
        EXPECT_EQ(counts, c.columnsInParts);
        constexpr double kTwipsPerCharacter = 0.6 * 7 * 20;
        for (const QStringList& row : c.cells)
            for (qsizetype col = 0; col < row.size(); ++col)
                EXPECT_GE(layout.widths[col], longestWord(row[col]) * kTwipsPerCharacter + 216)
                    << "column " << col << ": " << row[col].toStdString();
    }
}

namespace {

// A table of `columns` columns of means under their level numbers, one of
// them headed by `heading` in place of its number, beside `rows` rows
// labelled by their number, with `corner` over the labels; each mean of
// five digits is a different one.
QList<QStringList> meansUnderLevels(const QString& corner, int columns, int rows, int headedColumn,
                                    const QString& heading)
{
    QList<QStringList> cells{{corner}};
    for (int c = 1; c <= columns; ++c)
        cells[0] << (c == headedColumn ? heading : QString::number(c));
    for (int r = 1; r <= rows; ++r) {
        cells << QStringList{QString::number(r)};
        for (int c = 1; c <= columns; ++c)
            cells.last() << QStringLiteral("%1.67").arg(10000 + 100 * r + c);
    }
    return cells;
}

struct LabelsCase {
    QList<QStringList> cells;
    int mostParts;
    bool headingRepeats;
    const char* what;
};

}  // namespace

// A column whose heading has no blank to wrap at, too long to stand whole
// beside the rows' labels, leaves the labels of every part whole: each
// part's columns hold their numbers and the rows' labels whole on one line
// (in the type each cell is read back in, 0.6 of its size a character, and
// the cell's margins of 216 twips), and the office suite converts the
// document and shows every label and number whole, once in each part it
// stands in. Set in 7-point type (92.4 twips a character as the layout
// measures it, with a character spare and the margins) the labels' widest
// word, "presented", takes 1,132 twips and a column of means "10101.67"
// 1,040: 7 columns fit beside the labels (8,412 of the text width's 9,360),
// 8 would take 9,452. So:
//   - a heading of 102 characters, wider than the text width on its own,
//     cannot be whole anywhere: its column is packed with the others, 13
//     columns in 2 parts;
//   - a heading of 95 characters (9,078 twips) fits a line but not beside
//     the labels: its column (the sixth) makes a part of its own between
//     parts of 5 and 7 columns (5 + 1 + 7 = 13), so 3 parts;
//   - a factor's name of 150 characters without a blank in the cell means'
//     corner, 9 levels: the name cannot be whole, and the labels' widest
//     word ("Duration", "Marginal": 1,040) leaves room for 6 columns of
//     1,224 a part (8,384), so 2 parts, not one a column;
//   - a corner of one word of 1,620 characters over 30 columns of "123"
//     (578 each): split in any case, it is given the width at which it
//     stands in the 40 lines of 7-point type (161 twips each) that half a
//     page (6,480 twips) holds, 1,620 x 92.4 / 40 + 300 = 4,043 twips, so
//     that the heading repeated on each page leaves room for rows under
//     it; 9 columns fit beside it (9,245), so 4 parts, not one a column;
//   - a corner of 10,080 characters of words over the same columns: no
//     line of the page holds it within half a page (10,080 x 92.4 / 40 is
//     23,285 twips), so it claims only its widest word ("Pitch", 762), 14
//     columns fit a part (8,854), 3 parts; its row, whatever its width, is
//     not repeated as the heading on each page, which it would fill.
// Every other heading repeats.
TEST(DocxTableParts, RowLabelsStayWholeAndTheOfficeSuiteReadsPartsBesideTextThatCannotFitWhole)
{
    const QString corner = QStringLiteral("Pitch of the tone presented at the right ear only      "
                                          "Loudness of the masking tone");
    ASSERT_EQ(corner.size(), 83);
    const QString heading102 = QStringLiteral("Level_").repeated(17);
    ASSERT_EQ(heading102.size(), 102);
    const QString heading95 = heading102.left(95);
    const QString unbroken150 = QStringLiteral("Pitch_of_the_tone_").repeated(9).left(150);
    const auto columnsOf123 = [](const QString& corner) {
        QList<QStringList> cells{{corner}};
        for (int c = 1; c <= 30; ++c)
            cells[0] << QString::number(c);
        for (int r = 1; r <= 60; ++r)
            cells << (QStringList{QString::number(r)} + QStringList(30, QStringLiteral("123")));
        return cells;
    };
    const LabelsCase cases[] = {
        {meansUnderLevels(corner, 13, 60, 7, heading102), 2, true, "a heading of 102 characters without a blank"},
        {meansUnderLevels(corner, 13, 60, 6, heading95), 3, true, "a heading of 95 characters without a blank"},
        {twoWayMeans(unbroken150, QStringLiteral("Duration of the tone"), 9), 2, true,
         "a factor's name of 150 characters without a blank"},
        {columnsOf123(QStringLiteral("Pitch_of_the_tone_").repeated(90)), 4, true,
         "a corner of one word of 1,620 characters"},
        {columnsOf123(QStringLiteral("Pitch of the tone ").repeated(560)), 3, false,
         "a corner of 10,080 characters"},
    };
    QTemporaryDir dir;
    int number = 0;
    for (const LabelsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("labels%1.docx").arg(++number));
        const auto back = savedAndReopened(c.cells, path);
        ASSERT_NE(back, nullptr);
        const QList<const word::Table*> parts = tablesOf(*back);
        EXPECT_GE(parts.size(), 2);
        EXPECT_LE(parts.size(), c.mostParts);
        QList<QStringList> joined(c.cells.size());
        std::map<QString, int> shown;  // every label and number, as often as the parts hold it
        for (const word::Table* part : parts) {
            ASSERT_EQ(part->rowCount(), c.cells.size());
            EXPECT_EQ(part->rows[0].repeatsAsHeading, c.headingRepeats);
            qint64 width = 0;
            for (int w : part->columnWidths)
                width += w;
            EXPECT_LE(width, kTextWidth);
            for (int r = 0; r < part->rowCount(); ++r) {
                for (int col = 1; col < part->columnCount(); ++col)
                    joined[r] << part->cellText(r, col);
                for (int col = 0; r > 0 && col < part->columnCount(); ++col) {
                    const QString text = part->cellText(r, col);
                    if (text.isEmpty())
                        continue;
                    ++shown[text];
                    const double size = part->cell(r, col).paragraphs.first().runs.first().format.size;
                    EXPECT_GE(part->columnWidths[col], text.size() * 0.6 * size * 20 + 216)
                        << "row " << r << ", column " << col << " of a part: " << text.toStdString();
                }
            }
        }
        for (int r = 0; r < c.cells.size(); ++r)
            EXPECT_EQ(joined[r], c.cells[r].mid(1)) << "row " << r;
        checkOfficePdf(path, [shown](const OfficePdf& converted) {
            std::map<QString, int> words;
            for (const QString& word : converted.text.split(QRegularExpression(QStringLiteral("\\s+")),
                                                            Qt::SkipEmptyParts))
                ++words[word];
            for (const auto& [text, count] : shown)
                EXPECT_GE(words[text], count) << text.toStdString() << " not whole in every part\n"
                                              << converted.text.toStdString();
        });
    }
}

// A table of one column whose text holds a word longer than a line of the
// page even in the smallest type (200 characters of 7-point Courier New,
// 16,800 twips, against a text width of 9,360) is still written, as one
// table as wide as the text width, with all its text.
TEST(DocxTableParts, ATableOfOneColumnTooWideForThePageIsWrittenWhole)
{
    const QString word = QStringLiteral("Pitch_of_the_tone_").repeated(12).left(200);
    const QList<QStringList> cells{{QStringLiteral("Notes")}, {word}, {QStringLiteral("A short note")}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("onecolumn.docx"));
    const auto back = savedAndReopened(cells, path);
    ASSERT_NE(back, nullptr);
    const QList<const word::Table*> tables = tablesOf(*back);
    ASSERT_EQ(tables.size(), 1) << outline(*back).join('\n').toStdString();
    const word::Table& table = *tables.first();
    ASSERT_EQ(table.rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(table.cellText(r, 0), cells[r][0]);
    ASSERT_EQ(table.columnWidths.size(), 1);
    EXPECT_LE(table.columnWidths.first(), kTextWidth);
    EXPECT_GE(table.columnWidths.first(), kTextWidth / 2);
}

// A table of the rows' labels and one column whose text holds a word
// longer than a line of the page even in the smallest type (200 characters
// without a blank, 18,780 twips in 7-point type as the layout measures it,
// against a text width of 9,360), or one that a line holds but not beside
// a label of one character (97 characters, 9,263 twips with the cell's
// margins, where such a label takes 300), is written as one table as wide
// as the text width: the labels keep their width and stand whole on one line
// ("Session 1", 9 characters of 84 twips and the cell's margins of 216,
// takes 972 twips at least), and the column beside them takes the rest of
// the text width, where the office suite splits the word as each line
// ends: every line of it but the last as full as the column holds, 84
// twips a character within its margins.
TEST(DocxTableParts, ATableOfTwoColumnsWithAWordTooWideForThePageStaysWithinTheTextWidth)
{
    for (const int length : {200, 97}) {
        SCOPED_TRACE(std::to_string(length) + " characters");
        const QString word = QStringLiteral("Pitch_of_the_tone_").repeated(12).left(length);
        const QList<QStringList> cells{{QStringLiteral("Session"), QStringLiteral("Notes")},
                                       {QStringLiteral("Session 1"), word},
                                       {QStringLiteral("Session 2"), QStringLiteral("A short note")}};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("besidelabels%1.docx").arg(length));
        const auto back = savedAndReopened(cells, path);
        ASSERT_NE(back, nullptr);
        const QList<const word::Table*> tables = tablesOf(*back);
        ASSERT_EQ(tables.size(), 1) << outline(*back).join('\n').toStdString();
        const word::Table& table = *tables.first();
        ASSERT_EQ(table.rowCount(), 3);
        ASSERT_EQ(table.columnWidths.size(), 2);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(table.cellText(r, c), cells[r][c]) << "row " << r << ", column " << c;
        const double size = table.cell(1, 0).paragraphs.first().runs.first().format.size;
        EXPECT_EQ(size, 7.0);
        const int labels = table.columnWidths[0];
        const int notes = table.columnWidths[1];
        EXPECT_GE(labels, cells[1][0].size() * 0.6 * size * 20 + 216) << "the rows' labels wrap";
        EXPECT_EQ(labels + notes, kTextWidth) << labels << " + " << notes;
        const int perLine = int((notes - 216) / (0.6 * size * 20));
        checkOfficePdf(path, [word, perLine](const OfficePdf& converted) {
            for (const char* label : {"Session 1", "Session 2", "A short note"})
                EXPECT_TRUE(converted.text.contains(QLatin1String(label))) << label << " not whole\n"
                                                                           << converted.text.toStdString();
            // The word's pieces, line by line: the texts between blanks that are
            // part of it. Any six characters of the word hold an underscore,
            // which no other text of the table does.
            QStringList lines;
            for (const QString& piece :
                 converted.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (piece.contains(QLatin1Char('_')) && word.contains(piece))
                    lines << piece;
            EXPECT_EQ(lines.join(QString()), word) << converted.text.toStdString();
            ASSERT_GE(lines.size(), 2) << converted.text.toStdString();
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_NEAR(lines[i].size(), perLine, 1) << "line " << i << ": " << lines[i].toStdString();
        });
    }
}

namespace {

// The papers a table is written on: a new document's Letter, and A4 of a
// report the table is added to, both with margins of an inch.
struct Paper {
    const char* name;
    int pageWidth;
};
constexpr Paper kLetter{"Letter", 12240};
constexpr Paper kA4{"A4", 11906};

// `cells` typed as a table in 12-point type at the end of a document on
// `paper` saved at `path`, and that document as the layer's reader opens
// it again: a new document on Letter, a report of one empty paragraph on
// A4.
std::unique_ptr<word::Document> savedOnPaper(const QList<QStringList>& cells, const Paper& paper,
                                             const QString& path)
{
    if (paper.pageWidth == kLetter.pageWidth)
        return savedAndReopened(cells, path);
    const QByteArray section = QByteArrayLiteral("<w:p/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                                                 "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\""
                                                 " w:left=\"1440\"/></w:sectPr>");
    if (!crafteddocx::writeFile(path, crafteddocx::package(crafteddocx::mainText(section))))
        return nullptr;
    {
        const auto report = word::Document::open(path);
        report->selection().endOfDocument();
        typeTable(*report, cells, 12);
        report->saveAs(path);
    }
    return reopen(path);
}

// The rows' labels of the tables beside a long word: sentences of several
// lengths, whose longest word is "Condition"; the numbers of the trials,
// whose longest word is their heading, "Trial"; and a word of 61
// characters among sentences, longer than half a line of the page. The
// office suite reads the first two.
struct RowLabels {
    const char* what;
    QStringList labels;  // the heading's first
    bool office;
};

QList<RowLabels> rowLabelsCases()
{
    QStringList numbers{QStringLiteral("Trial")};
    for (int n = 1; n <= 14; ++n)
        numbers << QString::number(n);
    return {{"sentences",
             {QStringLiteral("Condition"), QStringLiteral("Tone before the response"), QStringLiteral("Light"),
              QStringLiteral("A warning tone heard a second before every trial of the block"),
              QStringLiteral("Practice trials")},
             true},
            {"numbers", numbers, true},
            {"a long word",
             {QStringLiteral("Condition"), QStringLiteral("Tone before the response"),
              QStringLiteral("PitchAndLoudnessOfTheWarningToneHeardBeforeEveryTrialOfTheDay"), QStringLiteral("Light")},
             false}};
}

// The table of `labels` beside a column headed "Notes" whose first row
// holds a word of `length` characters without a blank, the others short
// notes.
QList<QStringList> besideALongWord(const QStringList& labels, int length)
{
    QList<QStringList> cells{{labels.first(), QStringLiteral("Notes")},
                             {labels[1], QStringLiteral("Pitch_of_the_tone_").repeated(6).left(length)}};
    for (qsizetype r = 2; r < labels.size(); ++r)
        cells << QStringList{labels[r], r % 2 ? QStringLiteral("Seen twice") : QStringLiteral("A short note")};
    return cells;
}

}  // namespace

// Two-column tables whose second column holds a word of 40 to 110
// characters without a blank beside rows' labels, on Letter and A4 (text
// widths of 9,360 and 9,026 twips): every table stands within the text
// width, and its labels' column holds the longest word (or number) of its
// labels on one line, as the office suite lays it out (0.6 of the type's
// size a character, measured a tenth wider, and the cell's margins of 216
// twips; in 7-point type "Condition" takes 1,048 twips, "Trial" 678), or
// half the text width where that word is longer. In 7-point type the
// layout measures a word of L characters as 92.4 L + 300 twips with a
// character spare and the margins, so the word and the labels' longest
// word do not stand side by side from 86 characters on Letter and 83 on
// A4 beside "Condition", from 90 and 87 beside "Trial", and beside the
// label of 61 characters the word leaves less than half the text width
// from 48 and 46: there the word is split where its lines end and the
// labels keep their width. A user found the labels one letter a line, "10"
// to "14" split "1" over "0", beside words of 88 to 94 characters on
// Letter. The office suite shows every word of the labels whole beside a
// word of 90 characters on Letter and 89 on A4, and the word whole over
// its lines.
TEST(DocxTableParts, RowLabelsKeepTheirLongestWordBesideALongWord)
{
    QTemporaryDir dir;
    for (const Paper& paper : {kLetter, kA4}) {
        const int textWidth = paper.pageWidth - 2 * 1440;
        for (const RowLabels& labelsCase : rowLabelsCases()) {
            SCOPED_TRACE(std::string(paper.name) + ", " + labelsCase.what);
            qsizetype longest = 0;
            for (const QString& label : labelsCase.labels)
                longest = std::max(longest, longestWord(label));
            QStringList narrow;
            for (int length = 40; length <= 110; ++length) {
                const QList<QStringList> cells = besideALongWord(labelsCase.labels, length);
                const QString path = dir.filePath(QStringLiteral("beside-%1-%2-%3.docx")
                                                      .arg(QLatin1String(paper.name), QLatin1String(labelsCase.what))
                                                      .arg(length));
                const auto back = savedOnPaper(cells, paper, path);
                ASSERT_NE(back, nullptr) << length;
                ASSERT_EQ(back->pageSetup.pageWidth, paper.pageWidth);
                const QList<const word::Table*> tables = tablesOf(*back);
                ASSERT_EQ(tables.size(), 1) << length << '\n' << outline(*back).join('\n').toStdString();
                const word::Table& table = *tables.first();
                ASSERT_EQ(table.columnWidths.size(), 2) << length;
                ASSERT_EQ(table.rowCount(), cells.size()) << length;
                for (int r = 0; r < table.rowCount(); ++r)
                    for (int c = 0; c < 2; ++c)
                        EXPECT_EQ(table.cellText(r, c), cells[r][c]) << length << ": row " << r << ", column " << c;
                const double size = table.cell(1, 0).paragraphs.first().runs.first().format.size;
                const int labels = table.columnWidths[0];
                const int notes = table.columnWidths[1];
                EXPECT_LE(labels + notes, textWidth) << length << ": " << labels << " + " << notes;
                const int needed =
                    std::min(int(std::ceil(longest * 0.6 * size * 20 * 1.1)) + 216, textWidth / 2);
                if (labels < needed)
                    narrow << QStringLiteral("%1 (%2 twips)").arg(length).arg(labels);
                if (labelsCase.office
                    && length == (paper.pageWidth == kLetter.pageWidth ? 90 : 89))
                    checkOfficePdf(path, [cells](const OfficePdf& converted) {
                        // Every word of the labels stands whole; the long
                        // word's pieces, line by line, are the texts that
                        // hold an underscore, which no other text does.
                        std::map<QString, int> words;
                        QStringList lines;
                        for (const QString& word : converted.text.split(QRegularExpression(QStringLiteral("\\s+")),
                                                                        Qt::SkipEmptyParts)) {
                            ++words[word];
                            if (word.contains(QLatin1Char('_')))
                                lines << word;
                        }
                        for (const QStringList& row : cells)
                            for (const QString& word : row.first().split(QLatin1Char(' ')))
                                EXPECT_GE(words[word], 1) << word.toStdString() << " not whole\n"
                                                          << converted.text.toStdString();
                        EXPECT_EQ(lines.join(QString()), cells[1][1]) << converted.text.toStdString();
                    });
            }
            EXPECT_TRUE(narrow.isEmpty()) << "labels narrower than their longest word, " << longest
                                          << " characters, or half the text width, beside words of "
                                          << narrow.join(QStringLiteral(", ")).toStdString();
        }
    }
}
