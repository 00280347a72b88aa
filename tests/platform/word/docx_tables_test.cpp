// Tables on the page as the writer lays them out: a table kept with its
// caption and its heading, a short table kept whole, a heading repeated only
// where a row is marked as one, and a table wider than the page set in
// smaller type, with its long text wrapped, or in parts of columns, read
// back by the layer's reader and, after the program's last test, by the
// office suite.

#include "tests/platform/word/docxinspect.h"
#include "tests/platform/word/typedtables.h"

#include "platform/word/docxxml.h"
#include "platform/word/wordselection.h"

#include <QTemporaryDir>

using namespace docxtest;
using word::Block;
using word::Document;

namespace {

const QString kCaption = QStringLiteral("Cell means of Score");

// A report of `lines` lines of 12-point text, saved and opened again, as a
// user's document already holding a page of text.
std::unique_ptr<Document> reportOfLines(const QString& path, int lines)
{
    {
        Document d;
        word::Selection& s = d.selection();
        s.setFontSize(12);
        for (int i = 1; i <= lines; ++i)
            s.typeText(QStringLiteral("Line %1 of the report's text.\r").arg(i));
        d.saveAs(path);
    }
    return Document::open(path);
}

// The cells of a table: row 0 the heading, then `rows` rows of means.
QList<QStringList> meansTable(int rows)
{
    QList<QStringList> cells{{"Level", "Drug 1", "Drug 2", "Marginal"}};
    for (int r = 1; r <= rows; ++r)
        cells.append({QStringLiteral("Dose %1").arg(r), QStringLiteral("%1.25").arg(r),
                      QStringLiteral("%1.75").arg(r + 1), QStringLiteral("%1.5").arg(2 * r)});
    return cells;
}

// The caption's two lines and the table of means at the end of `d`.
void appendCaptionedTable(Document& d, int rows)
{
    word::Selection& s = d.selection();
    s.endOfDocument();
    s.typeText(kCaption + QStringLiteral("\r  Drug by Dose\r"));
    typeTable(d, meansTable(rows), 12);
}

// The pages of a PDF's text, as pdftotext separates them.
QStringList pagesOf(const QString& text)
{
    return text.split(QLatin1Char('\f'));
}

}  // namespace

// The paragraphs of the caption, and those of the heading row and the first
// row of values, keep with what follows them; every row is kept whole and
// the heading row repeats on each page the table runs onto; the last row
// keeps with the one before it. The report's own text is left as it was.
TEST(DocxTables, AnAppendedTableKeepsItsCaptionAndHeadingWithItsFirstRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    auto d = reportOfLines(path, 40);
    appendCaptionedTable(*d, 60);
    d->saveAs(path);

    const auto back = reopen(path);
    const QList<const word::Table*> tables = tablesOf(*back);
    ASSERT_EQ(tables.size(), 1);
    const word::Table& table = *tables.first();
    ASSERT_EQ(table.rowCount(), 61);
    for (int r = 0; r < table.rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(table.rows[r].cantSplit);
        EXPECT_EQ(table.rows[r].repeatsAsHeading, r == 0);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(table.cell(r, c).paragraphs.first().keepWithNext, r < 2 || r == 59);
    }
    QStringList kept;
    for (const Block& b : back->blocks)
        if (b.kind == Block::Kind::Paragraph && b.paragraph.keepWithNext)
            kept << b.paragraph.text();
    EXPECT_EQ(kept, (QStringList{kCaption, QStringLiteral("  Drug by Dose")}));
}

// Whichever line of the page the caption falls on, the office suite puts it
// on one page with the heading row and the first rows of values, and
// repeats the heading where the table runs onto the next page.
TEST(DocxTables, TheOfficeSuiteKeepsCaptionHeadingAndFirstRowsOnOnePage)
{
    if (officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite installed";
    QTemporaryDir dir;
    for (int lines = 38; lines <= 46; lines += 2) {
        const QString path = dir.filePath(QStringLiteral("report-%1.docx").arg(lines));
        auto d = reportOfLines(path, lines);
        appendCaptionedTable(*d, 60);
        d->saveAs(path);
        checkOfficePdf(path, [lines](const OfficePdf& converted) {
            SCOPED_TRACE(lines);
            const QStringList pages = pagesOf(converted.text);
            const auto captionPage = std::find_if(pages.begin(), pages.end(),
                                                  [](const QString& p) { return p.contains(kCaption); });
            ASSERT_NE(captionPage, pages.end()) << converted.text.toStdString();
            const QString page = captionPage->simplified();
            EXPECT_TRUE(page.contains(QStringLiteral("Level Drug 1 Drug 2 Marginal"))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("Dose 2 2.25 3.75 4.5"))) << page.toStdString();
            for (auto next = captionPage + 1; next != pages.end(); ++next) {
                if (!next->contains(QStringLiteral("Dose ")))
                    continue;
                EXPECT_TRUE(next->simplified().startsWith(QStringLiteral("Level Drug 1 Drug 2 Marginal")))
                    << next->toStdString();
            }
        });
    }
}

// A table no taller than a page keeps every row but its last with the
// next, so that it is never split: whichever line of the page an eight-row
// table starts on, the office suite puts its caption and all its rows on
// one page, the Total row with the others.
TEST(DocxTables, ATableThatFitsOnAPageIsKeptTogether)
{
    QTemporaryDir dir;
    for (int lines = 36; lines <= 44; lines += 2) {
        const QString path = dir.filePath(QStringLiteral("short-%1.docx").arg(lines));
        auto d = reportOfLines(path, lines);
        QList<QStringList> cells = meansTable(6);
        cells.append({QStringLiteral("Total"), QStringLiteral("9.25"), QStringLiteral("9.75"), QStringLiteral("19")});
        word::Selection& s = d->selection();
        s.endOfDocument();
        s.typeText(kCaption + QStringLiteral("\r"));
        typeTable(*d, cells, 12);
        d->saveAs(path);
        const auto back = reopen(path);
        const word::Table& table = *tablesOf(*back).first();
        ASSERT_EQ(table.rowCount(), 8);
        for (int r = 0; r < table.rowCount(); ++r)
            EXPECT_EQ(table.cell(r, 0).paragraphs.first().keepWithNext, r < 7) << r;
        checkOfficePdf(path, [lines](const OfficePdf& converted) {
            SCOPED_TRACE(lines);
            const QStringList pages = pagesOf(converted.text);
            const auto totalPage = std::find_if(pages.begin(), pages.end(),
                                                [](const QString& p) { return p.contains(QStringLiteral("Total")); });
            ASSERT_NE(totalPage, pages.end()) << converted.text.toStdString();
            for (const char* text : {"Cell means of Score", "Level Drug 1 Drug 2 Marginal", "Dose 1 1.25 2.75 2.5"})
                EXPECT_TRUE(totalPage->simplified().contains(QLatin1String(text))) << text << '\n'
                                                                                   << converted.text.toStdString();
        });
    }
}

// Only rows marked as the heading repeat on the pages a table runs onto: a
// square of numbers with no heading row repeats none, in any part of its
// columns; with its first row marked, that row heads every part.
TEST(DocxTables, OnlyARowMarkedAsTheHeadingRepeats)
{
    QTemporaryDir dir;
    QList<QStringList> square;
    for (int r = 0; r < 50; ++r) {
        QStringList row;
        for (int c = 0; c < 50; ++c)
            row << QString::number((r + c) % 50 + 1);
        square << row;
    }
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        const QString path = dir.filePath(QStringLiteral("square-%1.docx").arg(marked));
        {
            Document d;
            typeTable(d, square, 12, false);
            if (marked) {
                d.selection().selectCells(0, 0, 0, 0, 49);
                d.selection().setHeadingRows(true);
            }
            d.saveAs(path);
        }
        const auto back = reopen(path);
        const QList<const word::Table*> parts = tablesOf(*back);
        ASSERT_GE(parts.size(), 2);
        for (const word::Table* part : parts)
            for (int r = 0; r < part->rowCount(); ++r)
                EXPECT_EQ(part->rows[r].repeatsAsHeading, marked && r == 0) << r;
    }
}

// A table fitting the page keeps its type; one too wide for it is set in
// smaller type, no smaller than 7 points, and one still too wide, or of
// more columns than a table may have, goes in parts side by side with the
// page, each beginning with the rows' labels. Every cell reaches the
// document, in its row.
struct WideCase {
    int rows;
    int columns;
    int parts;  // how many tables, at least
    double smallestSize, largestSize;  // points, what the text is set in
    const char* what;
};

TEST(DocxTables, AWideTableFitsThePageInSmallerTypeOrInPartsOfColumns)
{
    // Three-digit numbers in 12-point Courier New (7.2 points wide each):
    // a column takes 36 points with its margins and one character spare,
    // the rows' labels up to 29 points; the text width is 468 points.
    const WideCase cases[] = {
        {6, 5, 1, 12, 12, "an ANOVA table's size: fits at 12 points"},
        {4, 12, 1, 10.5, 11.5, "eleven columns of numbers: a little smaller"},
        {201, 31, 2, 7, 7, "thirty numbers a row: 7 points and parts"},
        {11, 1001, 16, 7, 7, "a thousand numbers a row: more than 63 columns"},
    };
    QTemporaryDir dir;
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QStringList> cells;
        for (int r = 0; r < c.rows; ++r) {
            QStringList row{r == 0 ? QStringLiteral("n") : QString::number(r)};
            for (int col = 1; col < c.columns; ++col)
                row << (r == 0 ? QString() : QString::number(100 + (r * 7 + col * 13) % 900));
            cells << row;
        }
        const QString path = dir.filePath(QStringLiteral("wide.docx"));
        {
            Document d;
            typeTable(d, cells, 12);
            d.saveAs(path);
        }
        const auto back = reopen(path);
        const QList<const word::Table*> tables = tablesOf(*back);
        ASSERT_GE(tables.size(), c.parts);
        QList<QStringList> joined(c.rows);
        for (const word::Table* t : tables) {
            ASSERT_EQ(t->rowCount(), c.rows);
            EXPECT_LE(t->columnCount(), 63);
            qint64 width = 0;
            for (int w : t->columnWidths)
                width += w;
            EXPECT_LE(width, kTextWidth);
            for (int r = 0; r < c.rows; ++r) {
                EXPECT_EQ(t->cellText(r, 0), cells[r][0]);
                for (int col = 1; col < t->columnCount(); ++col)
                    joined[r] << t->cellText(r, col);
                for (const word::Run& run : t->cell(r, 0).paragraphs.first().runs) {
                    EXPECT_GE(run.format.size, c.smallestSize);
                    EXPECT_LE(run.format.size, c.largestSize);
                }
            }
        }
        for (int r = 0; r < c.rows; ++r)
            ASSERT_EQ(joined[r], cells[r].mid(1)) << r;
    }
}

// A table too wide for the page in any type, whose wide text can wrap at
// its blanks (a corner naming two factors six blanks apart, long level
// labels heading the columns), stays one table when its numbers and words
// fit: the long text wraps in its column and every number stays on one
// line, in the largest type that allows. A table whose numbers do not fit
// even in the smallest type, or whose long text has no blank to break at,
// still goes in parts of columns, its long text wrapped where that makes
// fewer parts; one that fits in smaller type keeps doing so, unwrapped.
struct WrapCase {
    QString corner;
    QString heading;  // over each column of numbers, with its number after
    QString number;   // in every cell of numbers
    int columns;      // of numbers
    int parts;        // how many, at least
    bool wraps;
    double smallestSize, largestSize;  // points the layout sets the text in
    const char* what;
};

TEST(DocxTables, AWideTableWrapsItsLongTextBeforeItGoesInParts)
{
    // In 12-point Courier New a character is 0.6 of 12 points (144 twips)
    // wide and a cell's margins take 216 twips: the corner of 91 characters
    // needs 13,320 twips on one line, more than the text width of 9,360
    // even in 7-point type (7,860 with the three columns of numbers);
    // its longest word ("subjects") 1,368.
    const QString names = QStringLiteral("Pitch of the tone heard by the subjects in trials      "
                                         "Dose of the drug given before a test");
    const QString unbroken = QString(names).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString level = QStringLiteral("Before the first training session, level");
    const WrapCase cases[] = {
        {names, "", "(1234567.25)", 3, 1, true, 12, 12, "a long corner over three columns of means"},
        {"Dose", level, "123.45", 4, 1, true, 12, 12, "long level labels over four columns"},
        {names, "", "123", 30, 2, true, 7, 7, "thirty numbers a row: parts, the corner wrapped"},
        {unbroken, "", "(1234567.25)", 3, 2, false, 7, 7, "a corner with no blank: parts as before"},
        {"n", "", "123", 11, 1, false, 10.5, 11.5, "eleven columns of numbers: a little smaller"},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QStringList> cells{{c.corner}};
        for (int col = 1; col <= c.columns; ++col)
            cells[0] << (c.heading.isEmpty() ? QString::number(col) : c.heading + QStringLiteral(" %1").arg(col));
        for (int r = 1; r <= 3; ++r)
            cells << (QStringList{QString::number(r)} + QStringList(c.columns, c.number));
        Document d;
        typeTable(d, cells, 12);
        const word::Table& table = *tablesOf(d).first();
        const word::TableLayout layout = word::layOutTable(table, d.pageSetup, d.defaultFontName, d.defaultFontSize);

        EXPECT_EQ(layout.textWraps, c.wraps);
        if (c.parts == 1)
            EXPECT_EQ(layout.parts.size(), 1);
        else
            EXPECT_GE(layout.parts.size(), c.parts);
        const double size = layout.textSize > 0 ? layout.textSize : 12.0;
        EXPECT_GE(size, c.smallestSize);
        EXPECT_LE(size, c.largestSize);
        if (c.parts == 1) {
            qint64 width = 0;
            for (int w : layout.widths)
                width += w;
            EXPECT_LE(width, kTextWidth);
        }
        // Every number, and every text of one word, on one line of its
        // column; the long text wraps only where the layout says so.
        const double twipsPerCharacter = 0.6 * size * 20;
        for (int col = 0; col <= c.columns; ++col)
            for (const QStringList& row : cells) {
                const bool oneWord = !row[col].trimmed().contains(QLatin1Char(' '));
                if (oneWord || !c.wraps) {
                    EXPECT_GE(layout.widths[col], row[col].size() * twipsPerCharacter + 216)
                        << "column " << col << ": " << row[col].toStdString();
                }
            }
    }
}

// Wrapped text makes its rows taller: thirty rows, each labelled by a note
// of 200 characters that wraps onto four lines of the page in 12-point
// Courier New (about 57 characters a line beside its column of numbers),
// stand higher than a page, though thirty single lines would not. The
// table is then kept as a long one: its first two rows with the next and
// its last two together, not every row.
TEST(DocxTables, RowsOfWrappedTextCountTheirLinesWhenTheTableIsKeptTogether)
{
    QString note;
    while (note.size() < 200)
        note += QStringLiteral("a note on the row ");
    note.truncate(200);
    QList<QStringList> cells{{QStringLiteral("Row"), QStringLiteral("n")}};
    for (int r = 1; r <= 30; ++r)
        cells << QStringList{note, QString::number(100 + r)};
    Document d;
    typeTable(d, cells, 12);
    const word::TableLayout layout =
        word::layOutTable(*tablesOf(d).first(), d.pageSetup, d.defaultFontName, d.defaultFontSize);
    ASSERT_TRUE(layout.textWraps);
    ASSERT_EQ(layout.parts.size(), 1);
    EXPECT_EQ(layout.rowsKeptWithNext, 2);
    EXPECT_TRUE(layout.lastRowsKept);
}
