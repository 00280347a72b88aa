// The comparison table and the coefficients on the printer (read back from
// a PDF) and the table in new and existing Word documents, for the three
// groups of three of comparisonstest.h: contrasts (1, -1, 0) and (1, 1, -2)
// with SS 13.5 and 60.5 against MS within 1; the trend sets over the
// abscissa values 1, 2 and 4, (-4, -1, 5) / sqrt(126) and
// (2, -3, 1) / sqrt(42).

#include "tests/programs/lisketh/comparisonstest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/common/wordout/wordouttest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QTemporaryDir>

using startwindowdriver::Settle;

namespace {

class LiskethComparisonsOutputTest : public LiskethComparisonsTest {
protected:
    lisketh::ComparisonTableWindow* typedTable()
    {
        lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
        if (!w)
            return nullptr;
        chooseComparisons(w, 2);
        enter(w, {"1", "-1", "0"});
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, {"1", "1", "-2"});
        w->ComputeButton->click();
        Settle();
        prompts.clear();
        return tableWindow();
    }
    // The coefficients of every trend component over `groups` groups of
    // two, displayed and printed to the PDF `pdf`: the window, or none.
    lisketh::ComparisonTableWindow* printTrendCoefficients(int groups, const QString& pdf)
    {
        outputtest::printToPdf(pdf);
        lisketh::ComparisonTableWindow* t = showTrendCoefficients(groups, 2);
        if (t) {
            prompts.answerPrinter(true);
            t->PrintCItem->trigger();
        }
        return t;
    }
};

// The coefficient rows as the window's grid shows them: the heading's
// abscissa values (its "Deg." left out, for no number leads it), then each
// set's number and its coefficients.
QList<QStringList> coefficientRows(const FlexGrid* g)
{
    QList<QStringList> rows;
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList& row = rows.emplace_back(r == 0 ? QString() : g->TextMatrix(r, 0));
        for (int c = 1; c < g->Cols(); ++c)
            row << g->TextMatrix(r, c);
    }
    return rows;
}

// The lines of the coefficient rows `rows` (each its number, or nothing
// for the heading's abscissa values, then a text for each group) printed
// for groups `first` to `last` - 1: the number from the left edge, the
// groups' texts from column 5, `spacing` apart.
QStringList coefficientBlockLines(const QList<QStringList>& rows, int first, int last, int spacing)
{
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line = row[0];
        for (int i = first; i < last && i + 1 < row.size(); ++i)
            line = line.leftJustified(4 + spacing * (i - first)) + row[i + 1];
        lines << line;
    }
    return lines;
}

QStringList trimmedRight(QStringList lines)
{
    for (QString& line : lines)
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    lines.removeAll(QString());
    return lines;
}

// One printed block of groups: its heading ("Deg." and the abscissa
// values' line) and a line for each set.
struct PrintedBlock {
    QStringList heading;
    QStringList sets;
};

// The coefficient rows in blocks of `perLine` groups, `spacing` apart.
QList<PrintedBlock> coefficientBlocks(const QList<QStringList>& rows, int perLine, int spacing)
{
    QList<PrintedBlock> blocks;
    const int groups = int(rows.front().size()) - 1;
    for (int first = 0; first < groups; first += perLine) {
        QStringList lines = trimmedRight(coefficientBlockLines(rows, first, first + perLine, spacing));
        blocks.append({QStringList{"Deg.", lines.takeFirst()}, lines});
    }
    return blocks;
}

// The lines a reader should find on each page of the printout (empty lines
// left out): "Coefficients" and the blocks in order, each page holding as
// many as the `printed` page does, and a page that starts inside a block
// starting with that block's heading again, so that its columns are named
// on the page. What the pages leave over goes on the last one.
QList<QStringList> expectedPages(const QList<PrintedBlock>& blocks, const QList<QStringList>& printed)
{
    struct Line {
        QString text;
        qsizetype block;  // -1 for the title
        qsizetype place;  // within the block, heading first
    };
    QList<Line> flat{{QStringLiteral("      Coefficients"), -1, 0}};
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const QStringList lines = blocks[b].heading + blocks[b].sets;
        for (qsizetype i = 0; i < lines.size(); ++i)
            flat.append({lines[i], b, i});
    }
    QList<QStringList> pages;
    qsizetype next = 0;
    for (qsizetype p = 0; p < printed.size(); ++p) {
        QStringList& page = pages.emplace_back();
        if (p > 0 && next < flat.size() && flat[next].block >= 0 && flat[next].place > 0) {
            const PrintedBlock& block = blocks[flat[next].block];
            page << block.heading;
            next += std::max<qsizetype>(0, block.heading.size() - flat[next].place);
        }
        while (page.size() < printed[p].size() && next < flat.size())
            page << flat[next++].text;
    }
    while (next < flat.size() && !pages.isEmpty())
        pages.last() << flat[next++].text;
    return pages;
}

// The printed coefficients `printed`, page by page as a reader finds them
// on their character grid (blanks at the lines' ends left out), set
// against the pages expectedPages lays `blocks` out on: the numbers of
// those pages, in order.
QStringList expectPagesOfBlocks(const QList<QStringList>& printed, const QList<PrintedBlock>& blocks)
{
    const QList<QStringList> expected = expectedPages(blocks, printed);
    EXPECT_EQ(printed.size(), expected.size());
    if (printed.size() != expected.size())
        return {};
    QStringList numbers;
    static const QRegularExpression numeric(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    for (qsizetype p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(printed[p].size(), expected[p].size()) << printed[p].join('\n').toStdString();
        for (qsizetype i = 0; i < std::min(printed[p].size(), expected[p].size()); ++i)
            EXPECT_EQ(printed[p][i], expected[p][i]) << "line " << i + 1;
        for (const QString& line : expected[p])
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (numeric.match(word).hasMatch())
                    numbers << word;
    }
    return numbers;
}

// The printed coefficients of the PDF `pdf` page by page set against the
// pages expectedPages lays `blocks` out on (expectPagesOfBlocks); then
// every number of those pages printed once, in their order, inside the
// printable edge (with the ink checked too when `inkToo`).
void expectCoefficientPages(const QString& pdf, const QList<PrintedBlock>& blocks, bool inkToo)
{
    QList<QStringList> printed = PrintedColumnLines(pdf, "Coefficients", 6);
    for (QStringList& page : printed)
        page = trimmedRight(page);
    const QStringList numbers = expectPagesOfBlocks(printed, blocks);
    if (!numbers.isEmpty())
        ExpectNumbersInsideTheEdge(pdf, numbers, inkToo);
}

}  // namespace

// The table as the grid shows it, at the columns that follow the longest
// source; the coefficients under "Coefficients", "Deg. " on a line of its
// own and the abscissa values on the next.
TEST_F(LiskethComparisonsOutputTest, PrintsTheTableAndTheCoefficients)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    outputtest::printToPdf(pdf);
    lisketh::ComparisonTableWindow* t = typedTable();
    ASSERT_NE(t, nullptr);
    const QString p1 = t->tableGrid->TextMatrix(2, 5).trimmed();
    prompts.answerPrinter(true);
    t->PrintItem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Source df SS MS F p", "(Between Groups) 2 74.00", "Comp. 1 1 13.50 13.50 13.50 " + p1,
                           "Comp. 2 1 60.50 60.50 60.50 <.001", "Within Groups 6 6.00 1.00", "Total 8 80.00"}));
    EXPECT_EQ(prompts.titles(), QStringList{"Print Anova Table"});

    t->ReturnButton->click();
    Settle();
    lisketh::ComparisonSetupWindow* w = setupWindow();
    ASSERT_NE(w, nullptr);
    w->RedefineButton->click();
    chooseAllComponents(w);
    prompts.answer(MsgBoxAnswer::OK);
    enter(w, {"1", "2", "4"});
    w->DisplayButton->click();
    Settle();
    t = tableWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->PrintItem->isEnabled());
    // The Word items write the table, which this view does not hold.
    EXPECT_FALSE(t->NewWinword->isEnabled());
    EXPECT_FALSE(t->ExistingWinword->isEnabled());
    ASSERT_TRUE(t->PrintCItem->isEnabled());
    prompts.answerPrinter(true);
    t->PrintCItem->trigger();
    EXPECT_EQ(outputtest::printedLines(pdf),
              (QStringList{"Coefficients", "Deg.", "1 2 4", "1 -.356 -.089 .445", "2 .309 -.463 .154"}));
    EXPECT_TRUE(prompts.allAnswersUsed());
}


// The coefficients of every trend component over 26 groups, wider than
// A4's printable width: every value printed once (the abscissa values
// again where a block goes on to a new page) and nothing inked past the
// edge. The printout reads as a table: the groups in blocks of as many as
// a line holds, each block's abscissa values and each set's coefficients 7
// columns apart from column 5, and each set's line in every block holding
// its next groups' coefficients.
TEST_F(LiskethComparisonsOutputTest, CoefficientsOfTwentySixGroupsPrintAsATableInsideThePrintableEdge)
{
    QTemporaryDir dir;
    const A4PaperScope a4;
    const QString pdf = dir.filePath("coefficients.pdf");
    constexpr int kGroups = 26;
    lisketh::ComparisonTableWindow* t = printTrendCoefficients(kGroups, pdf);
    ASSERT_NE(t, nullptr);
    const FlexGrid* g = t->coefficientGrid;
    ASSERT_EQ(g->Rows(), kGroups);

    // A line holds as many groups as leave room for the widest text at
    // the last one's column. Here the page holds 92 characters (559 points
    // of the fixed-pitch font's 6.02) and the widest text is "-.143": 12
    // groups a line (the twelfth from column 5 + 7 x 11 = 82 ends in 86,
    // a thirteenth from 89 would end past 92), in blocks of 12, 12 and 2,
    // each with its "Deg." line, as tables of their own.
    const double printable = printer().device().pageLayout().paintRect(QPageLayout::Point).width();
    const int width = int(printable / PrintedCharacterWidth(pdf, "Coefficients"));
    const QList<QStringList> rows = coefficientRows(g);
    qsizetype widest = 0;
    for (const QStringList& row : rows)
        for (qsizetype c = 1; c < row.size(); ++c)
            widest = std::max(widest, row[c].size());
    const int perLine = (width - 4 - int(widest)) / 7 + 1;
    ASSERT_LT(perLine, kGroups);
    ASSERT_GT(perLine, 1);
    expectCoefficientPages(pdf, coefficientBlocks(rows, perLine, 7), true);
}

// Abscissa values of 7 to 9 characters, negative ones among them, and
// coefficients of 7: each value stands over its own column with a blank
// before the next. The columns lie one character further apart than the
// widest text; the designed 7 would run "-200.75" into "-.001".
struct WideValuesCase {
    const char* name;
    QStringList abscissas;  // typed for trend tests; none for one typed comparison
    QStringList typed;      // that comparison's coefficients, over kThreeByThree
    QStringList lines;      // the printout as a reader finds it, on A4
};

void PrintTo(const WideValuesCase& c, std::ostream* out)
{
    *out << c.name;
}

class LiskethWideCoefficientsTest : public LiskethComparisonsOutputTest,
                                    public ::testing::WithParamInterface<WideValuesCase> {};

// Thirteen abscissa values, the widest "-1234.567" and " 12345.67"
// (9 characters as Str writes them, the blank before a positive number
// included): columns 10 apart, and 8 groups to a line of A4's 92
// characters (the eighth from 5 + 10 x 7 = 75 ends in 83, a ninth would
// end in 93), in blocks of 8 and 5. The abscissa lines are written here
// by hand; the coefficients are the window's.
const WideValuesCase kWideAbscissas{
    "WideAbscissas",
    {"-1234.567", "-1000.25", "-800.125", "-200.75", "-.001", "750.5", "1000.25", "2000.125", "3000.5",
     "4000.75", "5000.25", "9999.999", "12345.67"},
    {},
    {"Deg.", "    -1234.567 -1000.25  -800.125  -200.75   -.001      750.5     1000.25   2000.125",
     "Deg.", "     3000.5    4000.75   5000.25   9999.999  12345.67"}};

// One comparison typed over three groups, (-10, 10, 0): "-10.000" is 7
// characters, so the columns lie 8 apart; the abscissa values of typed
// comparisons print as 0.
const WideValuesCase kWideCoefficients{
    "WideCoefficients", {}, {"-10", "10", "0"}, {"Deg.", "     0       0       0", " 1  -10.000 10.000  .000"}};

TEST_P(LiskethWideCoefficientsTest, EveryValueStandsOverItsOwnColumnWithABlankBeforeTheNext)
{
    const WideValuesCase& c = GetParam();
    QTemporaryDir dir;
    const A4PaperScope a4;
    const QString pdf = dir.filePath("coefficients.pdf");
    outputtest::printToPdf(pdf);
    lisketh::ComparisonTableWindow* t = nullptr;
    if (c.typed.isEmpty()) {
        t = showTrendCoefficientsAt(c.abscissas, 2);
    } else {
        lisketh::ComparisonSetupWindow* w = setUp(false, {3, 3, 3}, kThreeByThree);
        ASSERT_NE(w, nullptr);
        chooseComparisons(w, 1);
        prompts.answer(MsgBoxAnswer::OK);
        enter(w, c.typed);
        w->DisplayButton->click();
        Settle();
        t = tableWindow();
    }
    ASSERT_NE(t, nullptr);
    prompts.answerPrinter(true);
    t->PrintCItem->trigger();

    const QList<QStringList> printed = PrintedColumnLines(pdf, "Coefficients", 6);
    ASSERT_EQ(printed.size(), 1);
    if (c.typed.isEmpty()) {
        // Each block: its two heading lines as written above, then its
        // sets' coefficients under them, as the window shows them; every
        // number a word of its own.
        const QList<QStringList> rows = coefficientRows(t->coefficientGrid);
        ASSERT_EQ(rows.size(), c.abscissas.size());
        for (qsizetype i = 0; i < c.abscissas.size(); ++i)
            EXPECT_EQ(rows[0][i + 1].trimmed(), c.abscissas[i]) << "the window's abscissa " << i + 1;
        const QList<PrintedBlock> blocks = coefficientBlocks(rows, 8, 10);
        ASSERT_EQ(blocks.size() * 2, c.lines.size());
        for (qsizetype b = 0; b < blocks.size(); ++b)
            EXPECT_EQ(blocks[b].heading, c.lines.mid(2 * b, 2)) << "block " << b + 1;
        expectCoefficientPages(pdf, blocks, false);
    } else {
        EXPECT_EQ(trimmedRight(printed.front()), QStringList{"      Coefficients"} + c.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, LiskethWideCoefficientsTest, ::testing::Values(kWideAbscissas, kWideCoefficients),
                         [](const ::testing::TestParamInfo<WideValuesCase>& info) { return info.param.name; });

// Forty groups on A4 print in blocks of 12, 12, 12 and 4 groups of 39
// sets each, more than a page holds: a block that goes on to the next
// page has its "Deg." line and abscissa values again at the top of it,
// so that the reader of that page knows which group each column holds.
TEST_F(LiskethComparisonsOutputTest, ABlockThatCrossesAPageEndRepeatsItsHeadingOnTheNextPage)
{
    QTemporaryDir dir;
    const A4PaperScope a4;
    const QString pdf = dir.filePath("coefficients.pdf");
    lisketh::ComparisonTableWindow* t = printTrendCoefficients(40, pdf);
    ASSERT_NE(t, nullptr);

    const QList<PrintedBlock> blocks = coefficientBlocks(coefficientRows(t->coefficientGrid), 12, 7);
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[3].heading[1], "     37     38     39     40");
    const QList<QStringList> printed = PrintedColumnLines(pdf, "Coefficients", 6);
    ASSERT_GE(printed.size(), 3);
    // Every page after the first opens with a block's heading.
    for (qsizetype p = 1; p < printed.size(); ++p) {
        ASSERT_GE(printed[p].size(), 2) << "page " << p + 1;
        EXPECT_EQ(printed[p][0], "Deg.") << "page " << p + 1;
    }
    expectCoefficientPages(pdf, blocks, false);
}

// A block whose "Deg." line, or "Deg." line and abscissa values, would
// fall at a page's foot with no set under them starts on the next page
// instead: every page ends with a set's line, and the printout still holds
// every line once, in its order. The group counts are those at which a
// heading was found at a page's foot, on A4 and on Letter (with this
// printer's font, the first page ends so at 32 groups on A4 and at 29 and
// 60 on Letter, the second at 40 on Letter).
TEST_F(LiskethComparisonsOutputTest, ABlockStartsOnTheNextPageWhenItsHeadingAndFirstRowDoNotFit)
{
    struct Case {
        QPageSize::PageSizeId paper;
        const char* name;
        int groups;
    };
    const Case cases[] = {
        {QPageSize::A4, "A4", 32},         {QPageSize::A4, "A4", 63},         {QPageSize::A4, "A4", 64},
        {QPageSize::Letter, "Letter", 29}, {QPageSize::Letter, "Letter", 40}, {QPageSize::Letter, "Letter", 60},
    };
    // A set's line: its number (with the blank before a positive number)
    // from the left edge; the abscissa values start at column 5.
    static const QRegularExpression setLine(QStringLiteral("^ ?[0-9]+ "));
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.groups) + " groups");
        restart();
        const PaperScope paper(c.paper);
        const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(c.name)).arg(c.groups));
        lisketh::ComparisonTableWindow* t = printTrendCoefficients(c.groups, pdf);
        ASSERT_NE(t, nullptr);
        QList<QStringList> printed = PrintedColumnLines(pdf, "Coefficients", 6);
        ASSERT_GE(printed.size(), 2);
        for (qsizetype p = 0; p < printed.size(); ++p) {
            printed[p] = trimmedRight(printed[p]);
            ASSERT_FALSE(printed[p].isEmpty()) << "page " << p + 1;
            EXPECT_TRUE(setLine.match(printed[p].last()).hasMatch())
                << "page " << p + 1 << " ends with a heading: \"" << printed[p].last().toStdString() << "\"";
        }
        // Every line the window's coefficients give, in blocks of as many
        // groups as the first block's abscissa line holds, once.
        ASSERT_GE(printed[0].size(), 3);
        ASSERT_EQ(printed[0][1], "Deg.");
        const int perLine = int(printed[0][2].split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        expectPagesOfBlocks(printed, coefficientBlocks(coefficientRows(t->coefficientGrid), perLine, 7));
    }
}

class LiskethComparisonsWordTest : public LiskethComparisonsOutputTest, public ::testing::WithParamInterface<int> {};

// The table into a new document and appended to a report: every row's
// cells as the window shows them.
TEST_P(LiskethComparisonsWordTest, WritesTheTableToANewDocumentAndAppendsIt)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    lisketh::ComparisonTableWindow* t = typedTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->NewWinword->text(), "Print Table to &New Winword " + QString::number(version) + ".0 Document");
    EXPECT_EQ(t->ExistingWinword->text(),
              "Append Table to &Existing Winword " + QString::number(version) + ".0 Document");
    QTemporaryDir dir;
    const QString fresh = dir.filePath("table.docx");
    AnswerNewDocumentName(prompts, version, fresh);
    t->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty()) << prompts.titles().join(' ').toStdString();
    ASSERT_TRUE(QFile::exists(fresh));
    // The office suite reads the new document and the report too (converted
    // with the program's other documents after its last test).
    const auto officeReads = [](const docxtest::OfficePdf& converted) {
        const QString text = converted.text.simplified();
        for (const char* row : {"Comp. 2 1 60.50 60.50 60.50 <.001", "Total 8 80.00"})
            EXPECT_TRUE(text.contains(QLatin1String(row))) << row << '\n' << converted.text.toStdString();
    };
    docxtest::checkOfficePdf(fresh, officeReads);
    const QString created = docxtest::outline(*docxtest::reopen(fresh)).join('\n');
    for (const char* row : {"(Between Groups)| 2|74.00|||", "Comp. 2| 1|60.50|60.50|60.50|<.001",
                            "Within Groups| 6|6.00|1.00||", "Total| 8|80.00|||"})
        EXPECT_TRUE(created.contains(QLatin1String(row))) << row << '\n' << created.toStdString();

    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    t->ExistingWinword->trigger();
    docxtest::checkOfficePdf(report.path, officeReads);
    const QString added = report.added().join('\n');
    for (const char* text : {"Comp. 1", "Comp. 2", "60.50", "Total", "80.00"})
        EXPECT_TRUE(added.contains(QLatin1String(text))) << text << '\n' << added.toStdString();
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, LiskethComparisonsWordTest, ::testing::Values(2, 6, 8, 16),
                         WordVersionTestName);
