// Tables that go in parts of columns: every part within the page's text
// width, as many columns in each as fit, long text wrapped at its blanks
// only where a part would not fit with it whole, and every number and word
// whole on one line of its column.

#include "tests/platform/word/typedtables.h"

#include "platform/word/docxxml.h"

#include <gtest/gtest.h>

#include <algorithm>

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
//     that fits whole beside one of them (9,287): parts of one column, the
//     corner on one line, as such tables always came out.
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
        {thirty, QList<int>(30, 1), false, "a corner that fits whole beside one column of thirty"},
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
