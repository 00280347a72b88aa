// The formatting the Word commands give the grid and the table, read back
// from the written files: fonts, italics, underlining, alignment, tab stops,
// row heights, column widths and border lines, and the lines of a table
// appended as text kept together on a page.

#include "tests/common/wordout/wordouttest.h"

#include "common/wordout/titledtableword.h"

#include "platform/word/wordselection.h"

using namespace docxtest;
using namespace wordouttest;
using word::Alignment;

namespace {

class WordOutFormat : public WordOutTest {
protected:
    std::unique_ptr<word::Document> newTable(int version, int numScores = 12, bool appending = false)
    {
        const QString name = QStringLiteral("t%1-%2-%3.docx").arg(version).arg(numScores).arg(appending);
        const QString path = appending ? copyOfFixture(name) : file(name);
        WordOutputState state = stateFor(version, appending ? QString() : path);
        if (appending)
            AnovaTableToExistingWordDocument(state, anovaView(numScores), choose(path));
        else
            AnovaTableToNewWordDocument(state, anovaView(numScores), choose(path));
        return reopen(path);
    }
};

const word::Table& firstNewTable(const word::Document& d, int skip = 0)
{
    for (const word::Block& b : d.blocks)
        if (b.kind == word::Block::Kind::Table && skip-- == 0)
            return b.table;
    static const word::Table none;
    ADD_FAILURE() << "no table";
    return none;
}

const word::Paragraph& cellParagraph(const word::Table& t, int row, int column)
{
    return t.cell(row, column).paragraphs.first();
}

word::CharacterFormat cellFormat(const word::Table& t, int row, int column)
{
    const word::Paragraph& p = cellParagraph(t, row, column);
    return p.runs.isEmpty() ? p.markFormat : p.runs.first().format;
}

bool noBorders(const word::Table& t)
{
    return std::none_of(t.borders.begin(), t.borders.end(), [](bool b) { return b; });
}

}  // namespace

TEST_F(WordOutFormat, Word8GridIsCentredWithLevelColumnsInItalicsAndNoLines)
{
    for (int version : {8, 16}) {
        SCOPED_TRACE(version);
        const QString path = file(QStringLiteral("grid.docx"));
        WordOutputState state = stateFor(version);
        DataGridToNewWordDocument(state, dataGrid(), 0, choose(path));
        const auto d = reopen(path);
        const word::Table& t = firstNewTable(*d);
        EXPECT_TRUE(noBorders(t));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) {
                SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(r).arg(c).toStdString());
                EXPECT_EQ(cellParagraph(t, r, c).alignment, Alignment::Center);
                // Table columns 2 and 4 (the levels) are italic.
                EXPECT_EQ(cellFormat(t, r, c).italic, c == 1 || c == 3);
                EXPECT_EQ(cellFormat(t, r, c).fontName, QStringLiteral("Courier New"));
                EXPECT_EQ(cellFormat(t, r, c).size, 12.0);
            }
        closeWord();
    }
}

TEST_F(WordOutFormat, Word2And6GridTextIsInCourierNew)
{
    for (int version : {2, 6}) {
        SCOPED_TRACE(version);
        const QString path = file(QStringLiteral("grid%1.docx").arg(version));
        WordOutputState state = stateFor(version, path);
        DataGridToNewWordDocument(state, dataGrid(), 0, choose(path));
        const auto d = reopen(path);
        for (const word::Block& b : d->blocks)
            for (const word::Run& r : b.paragraph.runs)
                EXPECT_EQ(r.format.fontName, QStringLiteral("Courier New")) << r.text.toStdString();
        closeWord();
    }
}

TEST_F(WordOutFormat, ConvertedTablesAreFormattedAsTheCommandsSay)
{
    for (int version : {2, 6}) {
        SCOPED_TRACE(version);
        const auto d = newTable(version);
        const word::Table& t = firstNewTable(*d);
        ASSERT_EQ(t.rowCount(), 7);
        EXPECT_TRUE(noBorders(t));
        // Header underlined (words only), the df heading italic.
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cellFormat(t, 0, c).underline, word::Underline::Words) << c;
        EXPECT_TRUE(cellFormat(t, 0, 1).italic);
        EXPECT_FALSE(cellFormat(t, 0, 0).italic);
        EXPECT_FALSE(cellFormat(t, 2, 1).italic);
        // Spacer rows of exactly 6 points after the header and before the last row.
        for (int r = 0; r < 7; ++r)
            EXPECT_EQ(t.rows[r].exactHeight, (r == 1 || r == 5) ? 120 : 0) << r;
        // df, SS and MS right-aligned in the body; F has a decimal tab.
        for (int c : {1, 2, 3})
            EXPECT_EQ(cellParagraph(t, 2, c).alignment, Alignment::Right) << c;
        EXPECT_EQ(cellParagraph(t, 2, 4).tabStops.size(), 1);
        EXPECT_EQ(cellParagraph(t, 2, 4).tabStops.value(0).alignment, 3);
        EXPECT_EQ(cellParagraph(t, 2, 4).tabStops.value(0).position, version == 2 ? 720 : 432);
        if (version == 2) {
            // F heading left, p column centred.
            EXPECT_EQ(cellParagraph(t, 0, 4).alignment, Alignment::Left);
            EXPECT_EQ(cellParagraph(t, 2, 5).alignment, Alignment::Center);
            // Widths from the page: 8.5 in less two 1 in margins is 6.5 in;
            // .29 x 6.5 = 1.885 -> "1.8" in = 2592 twips; .19 -> "1.2" =
            // 1728; .15 x 6.5 = .975 -> ".97" in = 1397 twips; df keeps its
            // share of the text width (9360 / 6 = 1560) in a new document.
            // Those add up to 10402 twips, more than the 9360 of text
            // width, so each is scaled by 9360 / 10402 (rounded down, the
            // last column taking the rest) to end at the right margin.
            EXPECT_EQ(t.columnWidths, (QList<int>{2332, 1403, 1554, 1554, 1257, 1260}));
            EXPECT_FALSE(t.autoFit);
        } else {
            // Word 6 centres every heading but the source and sizes the
            // columns to their contents.
            for (int c = 1; c < 6; ++c)
                EXPECT_EQ(cellParagraph(t, 0, c).alignment, Alignment::Center) << c;
            EXPECT_TRUE(t.autoFit);
        }
        closeWord();
    }
}

TEST_F(WordOutFormat, Word2AppendWidensTheDfColumnOnlyAbove100Scores)
{
    // The fixture's text width is 11906 - 1134 - 567 = 10205 twips, 7.087 in.
    // The source column gets .29 of it, "2.0" in = 2880 twips. N - 1 > 99:
    // with N = 100 the df column keeps its share (10205 / 6 = 1700), with
    // 101 it gets .15, "1.0" in = 1440 twips. Either way the columns add up
    // to more than the text width and are scaled down together, which keeps
    // the df column's width in proportion to the source column's.
    struct Case {
        int numScores;
        int dfWidth;
    };
    for (const Case& c : {Case{100, 10205 / 6}, Case{101, 1440}}) {
        SCOPED_TRACE(c.numScores);
        const auto d = newTable(2, c.numScores, true);
        const word::Table& t = firstNewTable(*d, 1);
        ASSERT_EQ(t.columnWidths.size(), 6);
        int total = 0;
        for (int w : t.columnWidths)
            total += w;
        EXPECT_EQ(total, 10205);
        EXPECT_NEAR(double(t.columnWidths[1]) / t.columnWidths[0], c.dfWidth / 2880.0, 1e-3);
        closeWord();
    }
}

TEST_F(WordOutFormat, Word8TableCellsAreAlignedByRowAndColumn)
{
    const auto d = newTable(16);
    const word::Table& t = firstNewTable(*d);
    ASSERT_EQ(t.rowCount(), 5);
    EXPECT_TRUE(noBorders(t));
    const Alignment L = Alignment::Left, R = Alignment::Right, C = Alignment::Center;
    const Alignment header[] = {L, R, C, C, C, C};
    const Alignment body[] = {L, R, R, R, R, C};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(cellParagraph(t, 0, c).alignment, header[c]) << c;
        for (int r = 1; r < 5; ++r)
            EXPECT_EQ(cellParagraph(t, r, c).alignment, body[c]) << r << "," << c;
    }
    // No underlined headings on this path; the size 12 stays.
    EXPECT_EQ(cellFormat(t, 0, 2).underline, word::Underline::None);
    EXPECT_EQ(cellFormat(t, 3, 2).size, 12.0);
}

namespace {

// A table as Lisketh's comparison window shows it: the header, the groups'
// row, `comparisons` comparisons, the error and the total. With `heading`
// it is appended under a heading and a factor legend, as the other table
// windows append theirs.
AnovaTableView comparisonTable(int comparisons, bool heading)
{
    AnovaTableView view;
    view.tableTexts.cells = {{"Source", "df", "  SS", "  MS", "  F", "  p"},
                             {"Between Groups", "3", "110.94", "36.98", "20.17", "<.001"}};
    for (int i = 1; i <= comparisons; ++i)
        view.tableTexts.cells.append({QStringLiteral("  Comp. %1").arg(i), "1", "27.73", "27.73", "15.13", "  .002"});
    view.tableTexts.cells.append({"Within Groups", "12", "22.00", "1.83", "", ""});
    view.tableTexts.cells.append({"Total", "15", "132.94", "", "", ""});
    if (heading) {
        view.headingCaption = QStringLiteral("Problem 1  Group");
        view.legendCaption = QStringLiteral("  Factors\r  A    4\n\r");
        view.variant = AnovaWordVariant::HeadedAppend;
    }
    view.NumScores = 16;
    return view;
}

// A data grid of `rows` scores of a 2 x 3 design, each score its own
// (row r holds r + 10.25), so that the last row is told by its score.
TextGrid scoreGrid(int rows)
{
    TextGrid grid;
    for (int r = 0; r < rows; ++r)
        grid.cells.append({"A", QString::number(r % 2 + 1), "B", QString::number(r / 2 % 3 + 1),
                           QStringLiteral("%1.25").arg(r + 10)});
    return grid;
}

// Three groups' means as the group means window shows them.
CellMeansView groupMeans()
{
    CellMeansView view = cellMeans();
    view.groupMeans = true;
    view.Means.cells = {{"Group", "n", "Mean", "SD"},
                        {"1", "4", "3.50", "1.29"},
                        {"2", "4", "4.00", "0.82"},
                        {"3", "4", "2.25", "0.96"}};
    return view;
}

// A small program's table as it is appended: a title, an empty line, the
// header, an empty line, then the rows, every line ended by LF, as the
// probability table sends it.
TitledTableWordView titledTable()
{
    TitledTableWordView view;
    view.tabTitle = QStringLiteral("Probabilities of the range\r\n\r\n");
    view.tabRows = QStringLiteral("k\t.05\t.01\t\n\n");
    for (int k = 2; k <= 6; ++k)
        view.tabRows += QStringLiteral("%1\t%2\t%3\t\n").arg(k).arg(k + 0.5).arg(k + 0.75);
    return view;
}

// A user's document of `lines` lines of 12-point text.
void writeReport(const QString& path, int lines)
{
    word::Document d;
    word::Selection& s = d.selection();
    s.setFontSize(12);
    for (int i = 1; i <= lines; ++i)
        s.typeText(QStringLiteral("Line %1 of the report's text.\r").arg(i));
    d.saveAs(path);
}

// The paragraphs from the first that holds `first` to the next that holds
// `last`, each with whether it keeps with the next.
QList<std::pair<QString, bool>> tableLines(const word::Document& d, const QString& first, const QString& last)
{
    QList<std::pair<QString, bool>> lines;
    for (const word::Block& b : d.blocks) {
        if (b.kind != word::Block::Kind::Paragraph)
            continue;
        const QString text = b.paragraph.text();
        if (lines.isEmpty() && !text.contains(first))
            continue;
        lines.append({text, b.paragraph.keepWithNext});
        if (text.contains(last))
            break;
    }
    return lines;
}

// The `lineCount` paragraphs from the first that holds `first` to the next
// that holds `last` keep with the next as a table's lines do: every one
// but the last when `keptAtTop` is 0 (the table fits on a page), else the
// first `keptAtTop` (its heading's lines and first two rows) and the one
// before the last.
void expectKeptAsATable(const word::Document& d, const QString& first, const QString& last, int lineCount,
                        int keptAtTop)
{
    const QList<std::pair<QString, bool>> lines = tableLines(d, first, last);
    ASSERT_EQ(lines.size(), lineCount);
    const qsizetype end = lines.size() - 1;
    for (qsizetype i = 0; i <= end; ++i) {
        const bool kept = keptAtTop == 0 ? i < end : i < keptAtTop || i == end - 1;
        EXPECT_EQ(lines[i].second, kept) << lines[i].first.toStdString();
    }
}

}  // namespace

// Word 6 and 7 type these tables as lines of text (the ANOVA table when
// appending; the cell and group means, the scale values and the data grid
// always; a small program's table when appending), and keep them on one
// page as the other versions keep their tables: a table that fits on a
// page has every line but its last kept with the next (its heading lines,
// legends and empty lines with it), so that wherever the document's page
// ends, the office suite puts the whole table on one page, neither its
// Total row alone on the next page nor its header alone at the foot; a
// table longer than a page keeps its heading and its first two rows
// together, and its last two.
TEST_F(WordOutFormat, Word6And7KeepAnAppendedTableTogetherOnOnePage)
{
    using Route = std::function<void(WordOutputState&, const FileChooser&)>;
    const auto anova = [](int comparisons, bool heading) -> Route {
        return [=](WordOutputState& state, const FileChooser& dialog) {
            AnovaTableToExistingWordDocument(state, comparisonTable(comparisons, heading), dialog);
        };
    };
    struct Case {
        const char* route;
        int version;
        Route write;
        int reportLines;  // the table is appended after them; none: a new document
        QString first, last;  // held by the table's first and last lines
        int lines;            // from the first to the last
        int keptAtTop;        // longer than a page: its heading's lines and first two rows; else 0
        bool office;          // where the office suite puts the table's lines
    };
    const Case cases[] = {
        // unkept, Total stood alone on the next page
        {"ANOVA table", 6, anova(4, false), 40, "Source", "Total", 8, 0, true},
        // unkept, the header stood alone at the foot
        {"ANOVA table", 7, anova(4, false), 45, "Source", "Total", 8, 0, true},
        // unkept, the table went on without its heading
        {"ANOVA table, headed", 7, anova(4, true), 43, "     Problem 1", "Total", 12, 0, false},
        // 64 lines of 12-point type are more than a page's 47
        {"ANOVA table, headed, long", 6, anova(60, true), 10, "     Problem 1", "Total", 68, 6, false},
        {"cell means", 6,
         [](WordOutputState& state, const FileChooser& dialog) {
             CellMeansToExistingWordDocument(state, cellMeans(), dialog);
         },
         43, "Cell means", "Light", 8, 0, false},
        {"group means", 7,
         [](WordOutputState& state, const FileChooser& dialog) {
             CellMeansToExistingWordDocument(state, groupMeans(), dialog);
         },
         43, "Group means", "2.25", 6, 0, false},
        {"cell means, new document", 7,
         [](WordOutputState& state, const FileChooser& dialog) {
             CellMeansToNewWordDocument(state, cellMeans(), dialog);
         },
         0, "Cell means", "Light", 8, 0, false},
        {"scale values", 7,
         [](WordOutputState& state, const FileChooser& dialog) {
             ScaleValuesToExistingWordDocument(state, scaleValues(), dialog);
         },
         40, "Functional Scale", "7.00", 9, 0, false},
        {"data grid", 6,
         [](WordOutputState& state, const FileChooser& dialog) {
             DataGridToExistingWordDocument(state, scoreGrid(8), 0, dialog);
         },
         42, "Raw Data", "17.25", 9, 0, false},
        {"data grid, long", 7,
         [](WordOutputState& state, const FileChooser& dialog) {
             DataGridToExistingWordDocument(state, scoreGrid(70), -1, dialog, AppendedCells::AsShown);
         },
         10, "Transformed Data", "79.25", 71, 3, false},
        {"titled table", 6,
         [](WordOutputState& state, const FileChooser& dialog) {
             TitledTableToWordDocument(state, titledTable(), dialog, true);
         },
         41, "Probabilities", "6.75", 9, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route << ", Word " << c.version << ", " << c.lines << " lines");
        const QString path = file(QStringLiteral("report-%1.docx").arg(&c - cases));
        const bool appending = c.reportLines > 0;
        if (appending)
            writeReport(path, c.reportLines);
        WordOutputState state = stateFor(c.version, appending ? QString() : path);
        c.write(state, choose(path));
        closeWord();
        expectKeptAsATable(*reopen(path), c.first, c.last, c.lines, c.keptAtTop);
        if (!c.office)
            continue;
        checkOfficePdf(path, [](const OfficePdf& converted) {
            const QStringList pages = converted.text.split(QLatin1Char('\f'));
            const auto total = std::find_if(pages.begin(), pages.end(),
                                            [](const QString& p) { return p.contains(QStringLiteral("Total")); });
            ASSERT_NE(total, pages.end()) << converted.text.toStdString();
            const QStringList together{QStringLiteral("Source"), QStringLiteral("Between Groups"),
                                       QStringLiteral("Comp. 4"), QStringLiteral("Within Groups")};
            for (const QString& text : together)
                EXPECT_TRUE(total->contains(text)) << text.toStdString() << '\n' << converted.text.toStdString();
        });
    }
}

namespace {

// The paragraphs from the first that holds `first` to the next that holds
// `last` that do not keep their own lines together on one page.
QStringList linesSplittable(const word::Document& d, const QString& first, const QString& last)
{
    QStringList splittable;
    bool in = false;
    for (const word::Block& b : d.blocks) {
        if (b.kind != word::Block::Kind::Paragraph)
            continue;
        const QString text = b.paragraph.text();
        in = in || text.contains(first);
        if (!in)
            continue;
        if (!b.paragraph.keepLinesTogether)
            splittable << text;
        if (text.contains(last))
            break;
    }
    return splittable;
}

// Has the office suite check that the texts stand on one page.
void checkOnOnePage(const QString& path, const QStringList& together)
{
    checkOfficePdf(path, [together](const OfficePdf& converted) {
        const QStringList pages = converted.text.split(QLatin1Char('\f'));
        const auto holding = std::find_if(pages.begin(), pages.end(),
                                          [&](const QString& p) { return p.contains(together.last()); });
        ASSERT_NE(holding, pages.end()) << converted.text.toStdString();
        for (const QString& text : together)
            EXPECT_TRUE(holding->contains(text)) << text.toStdString() << '\n' << converted.text.toStdString();
    });
}

}  // namespace

// Word 2 types the same tables as text as Word 6 and 7 do (the data grid,
// the cell and group means and the scale values always, a small program's
// table when appending) and keeps them on one page through its command
// text, as Word 6 and 7 keep theirs: a table that fits on a page has every
// line but its last kept with the next, a longer one its heading and first
// two rows, and its last two; every line keeps its own lines together. So
// wherever the document's page ends, a title never stands alone at a
// page's foot with its rows on the next page.
TEST_F(WordOutFormat, Word2KeepsATableTypedAsTextTogetherOnOnePage)
{
    using Route = std::function<void(WordOutputState&, const FileChooser&)>;
    struct Case {
        const char* route;
        Route write;
        int reportLines;  // the table is appended after them; none: a new document
        QString first, last;  // held by the table's first and last lines
        int lines;            // from the first to the last
        int keptAtTop;        // longer than a page: its heading's lines and first two rows; else 0
        QStringList onOnePage;  // where the office suite puts the table's lines; none: not asked
    };
    const Case cases[] = {
        // unkept, the title stood alone at the page's foot
        {"titled table", [](WordOutputState& state, const FileChooser& dialog) {
             TitledTableToWordDocument(state, titledTable(), dialog, true);
         },
         44, "Probabilities", "6.75", 9, 0, {"Probabilities", "k", "2.5", "6.75"}},
        // unkept, the grid ran over the page's end
        {"data grid", [](WordOutputState& state, const FileChooser& dialog) {
             DataGridToExistingWordDocument(state, scoreGrid(8), 0, dialog);
         },
         42, "Raw Data", "17.25", 9, 0, {"Raw Data", "10.25", "17.25"}},
        {"data grid, long", [](WordOutputState& state, const FileChooser& dialog) {
             DataGridToExistingWordDocument(state, scoreGrid(70), -1, dialog);
         },
         10, "Transformed Data", "79.25", 71, 3, {}},
        {"data grid, new document", [](WordOutputState& state, const FileChooser& dialog) {
             DataGridToNewWordDocument(state, scoreGrid(8), 0, dialog);
         },
         0, "Raw Data", "17.25", 9, 0, {}},
        {"cell means", [](WordOutputState& state, const FileChooser& dialog) {
             CellMeansToExistingWordDocument(state, cellMeans(), dialog);
         },
         43, "Cell means", "Light", 8, 0, {}},
        {"group means", [](WordOutputState& state, const FileChooser& dialog) {
             CellMeansToExistingWordDocument(state, groupMeans(), dialog);
         },
         43, "Group means", "2.25", 6, 0, {}},
        {"scale values", [](WordOutputState& state, const FileChooser& dialog) {
             ScaleValuesToExistingWordDocument(state, scaleValues(), dialog);
         },
         40, "Functional Scale", "7.00", 9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route << ", " << c.lines << " lines");
        const QString path = file(QStringLiteral("word2-%1.docx").arg(&c - cases));
        const bool appending = c.reportLines > 0;
        if (appending)
            writeReport(path, c.reportLines);
        WordOutputState state = stateFor(2, appending ? QString() : path);
        c.write(state, choose(path));
        closeWord();
        const auto d = reopen(path);
        expectKeptAsATable(*d, c.first, c.last, c.lines, c.keptAtTop);
        EXPECT_EQ(linesSplittable(*d, c.first, c.last), QStringList());
        if (c.onOnePage.isEmpty())
            checkOfficePdf(path, [](const OfficePdf&) {});
        else
            checkOnOnePage(path, c.onOnePage);
    }
}

namespace {

// `rows` orderings of 48 numbers as a table of text, each row its label,
// the numbers and its label again ("R7 ... E7"), so that a row's first and
// last cells tell it: 50 cells at Word's half-inch tab stops run to four
// lines of the page, which the office suite would break two and two
// across a page were they not kept together.
QString wideRows(int rows)
{
    QString text;
    for (int r = 1; r <= rows; ++r) {
        text += QStringLiteral("R%1").arg(r);
        for (int c = 0; c < 48; ++c)
            text += QStringLiteral("\t%1").arg((c + r) % 48 + 1);
        text += QStringLiteral("\tE%1\n").arg(r);
    }
    return text;
}

}  // namespace

// A row of a table typed as text that is wider than the page wraps onto
// several lines; Word 6 and 7 keep those lines together, so that no row is
// broken across a page: every row keeps its lines together, and the office
// suite puts each row's first and last cells on one page.
TEST_F(WordOutFormat, Word6And7KeepEachWrappedRowOnOnePage)
{
    constexpr int kRows = 40;
    for (const int version : {6, 7}) {
        SCOPED_TRACE(version);
        const QString path = file(QStringLiteral("wide%1.docx").arg(version));
        writeReport(path, 10 + version);
        TitledTableWordView view;
        view.tabTitle = QStringLiteral("Orderings of 48 numbers\r\n");
        view.tabRows = wideRows(kRows);
        WordOutputState state = stateFor(version);
        TitledTableToWordDocument(state, view, choose(path), true);
        closeWord();
        const auto d = reopen(path);
        ASSERT_EQ(tableLines(*d, QStringLiteral("Orderings"), QStringLiteral("E40")).size(), kRows + 1);
        EXPECT_EQ(linesSplittable(*d, QStringLiteral("Orderings"), QStringLiteral("E40")), QStringList());
        checkOfficePdf(path, [](const OfficePdf& converted) {
            const QStringList pages = converted.text.split(QLatin1Char('\f'));
            const auto pageOf = [&](const QString& cell) {
                const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(cell));
                for (qsizetype p = 0; p < pages.size(); ++p)
                    if (pages[p].contains(word))
                        return p;
                return qsizetype(-1);
            };
            ASSERT_GT(pageOf(QStringLiteral("E%1").arg(kRows)), 0) << "the rows fill more than one page";
            for (int r = 1; r <= kRows; ++r) {
                const qsizetype first = pageOf(QStringLiteral("R%1").arg(r));
                EXPECT_GE(first, 0) << r;
                EXPECT_EQ(first, pageOf(QStringLiteral("E%1").arg(r))) << "row " << r;
            }
        });
    }
}
