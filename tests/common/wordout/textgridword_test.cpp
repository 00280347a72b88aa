// Any grid of texts, not only the data grid and the ANOVA table, through
// the one loop of each text form and each Word version's path. The
// expected texts are worked by hand from the forms' rules; the expected
// documents from the command sequences, as in wordoutpaths_test.cpp.

#include "common/wordout/textgridword.h"
#include "tests/common/wordout/wordouttest.h"

using namespace docxtest;
using namespace wordouttest;

namespace {

TextGrid gridOf(const QList<QStringList>& rows)
{
    TextGrid grid;
    grid.cells = rows;
    return grid;
}

QString upper(int, int, const QString& text)
{
    return text.toUpper();
}

struct FormCase {
    const char* why;
    GridTextForm form;
    QString text;
};

// A cell with a trailing blank and an empty last cell show where each
// form puts its blanks and tabs.
QList<FormCase> formCases()
{
    GridTextForm tabs;
    GridTextForm closed;
    closed.rowEnd = QStringLiteral("\n\r");
    closed.closed = true;
    GridTextForm wide;
    wide.columnStarts = {0, 4};
    GridTextForm tight;
    tight.columnStarts = {0, 1};
    GridTextForm firstOnly;
    firstOnly.columnStarts = {0};
    GridTextForm changed;
    changed.cell = upper;
    return {
        {"tabs between cells, CR between rows", tabs, QStringLiteral("a \tb\rc\t")},
        {"a tab after every cell, LF CR after every row", closed, QStringLiteral("a \tb\t\n\rc\t\t\n\r")},
        {"b at character 4: two blanks after \"a \", three after \"c\"", wide, QStringLiteral("a   b\rc   ")},
        {"\"a \" already reaches past character 1: one blank; \"c\" ends there: none", tight,
         QStringLiteral("a  b\rc")},
        {"columns past the positions given are left out", firstOnly, QStringLiteral("a \rc")},
        {"each cell's text as the table writes it", changed, QStringLiteral("A \tB\rC\t")},
    };
}

TextGrid numberedRows(int rows)
{
    TextGrid grid;
    for (int r = 0; r < rows; ++r)
        grid.cells << QStringList{QStringLiteral("r%1").arg(r), QStringLiteral("x")};
    return grid;
}

// A table of cell means, neither the data grid nor the ANOVA table.
TextGrid meansGrid()
{
    return gridOf({{"", "1", "2"}, {"1", "11.0", "21.0"}});
}

// The table written with nothing but the shared pieces: tab-separated text
// for Word 2, 6 and 7; for Word 8 and later a table whose first column is
// left-aligned and the others right-aligned.
WordTablePayload meansPayload(const TextGrid& grid)
{
    WordTablePayload payload;
    payload.word2 = [grid](bool) { return GridChunkCommands(GridTextChunks(grid, GridTextForm())); };
    payload.word6 = [grid](word::WordBasic& wb, bool) { wb.Insert(GridText(grid, GridTextForm())); };
    payload.word8 = [grid](word::om::Application& app, WordOutput&) {
        word::om::Selection s = app.Selection();
        UseTableFont(s);
        TypeWordTable(
            s, grid,
            [](word::om::Selection& cell, int, int column) { cell.Paragraphs().setAlignment(column == 1 ? 0 : 2); },
            TableHeading::FirstRow);
    };
    return payload;
}

struct VersionCase {
    int version;
    QStringList outline;
};

// Word 2, 6 and 7 open the text with an empty paragraph; each CR ends a
// paragraph. Word 8 makes the table in the new document's one paragraph,
// and the document ends with a paragraph.
const QList<VersionCase> kVersionCases{
    {2, {"P:", "P:\t1\t2", "P:1\t11.0\t21.0"}},
    {6, {"P:", "P:\t1\t2", "P:1\t11.0\t21.0"}},
    {7, {"P:", "P:\t1\t2", "P:1\t11.0\t21.0"}},
    {8, {"T:|1|2/1|11.0|21.0", "P:"}},
    {16, {"T:|1|2/1|11.0|21.0", "P:"}},
};

class TextGridWord : public WordOutTest {};

}  // namespace

TEST(GridTextForms, WriteEachFormAsItsRulesSay)
{
    const TextGrid grid = gridOf({{"a ", "b"}, {"c", ""}});
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(GridText(grid, c.form), c.text);
    }
}

TEST(GridTextForms, ChunksCutTheOneTextEveryFiveRows)
{
    // Rows \ 5 + 2 chunks: index 0 and, when the rows divide by five, the
    // last stay empty.
    struct Case {
        int rows;
        int chunks;
    };
    GridTextForm closed;
    closed.closed = true;
    for (const GridTextForm& form : {GridTextForm(), closed}) {
        for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{5, 3}, Case{6, 3}, Case{11, 4}}) {
            SCOPED_TRACE(c.rows);
            const TextGrid grid = numberedRows(c.rows);
            const QStringList chunks = GridTextChunks(grid, form);
            ASSERT_EQ(chunks.size(), c.chunks);
            EXPECT_EQ(chunks.first(), QString());
            EXPECT_EQ(chunks.join(QString()), GridText(grid, form));
            for (qsizetype k = 1; k < chunks.size(); ++k)
                for (int r = 0; r < c.rows; ++r)
                    EXPECT_EQ(chunks[k].contains(QStringLiteral("r%1\t").arg(r)), r / 5 + 1 == k) << k << " " << r;
        }
    }
}

TEST_F(TextGridWord, AnyGridReachesANewDocumentOnEveryPath)
{
    for (const VersionCase& c : kVersionCases) {
        SCOPED_TRACE(c.version);
        const QString path = file(QStringLiteral("means%1.docx").arg(c.version));
        WordOutputState state = stateFor(c.version, path);
        TableToWordDocument(state, meansPayload(meansGrid()), choose(path), false);
        const auto d = reopen(path);
        EXPECT_EQ(outline(*d), c.outline);
        EXPECT_EQ(state.WordDocument, path);
        for (const word::Block& b : d->blocks) {
            for (const word::Run& r : b.paragraph.runs)
                EXPECT_EQ(r.format.fontName, QStringLiteral("Courier New")) << r.text.toStdString();
            if (b.kind != word::Block::Kind::Table)
                continue;
            for (int column = 0; column < 3; ++column) {
                const word::Paragraph& cell = b.table.cell(1, column).paragraphs.first();
                EXPECT_EQ(cell.alignment, column == 0 ? word::Alignment::Left : word::Alignment::Right) << column;
                EXPECT_EQ(cell.runs.first().format.fontName, QStringLiteral("Courier New"));
                EXPECT_EQ(cell.runs.first().format.size, 12.0);
            }
            EXPECT_TRUE(std::none_of(b.table.borders.begin(), b.table.borders.end(), [](bool on) { return on; }));
        }
        closeWord();
    }
}
