// Brimmeck's cell means, opened from the data grid's two-way tables,
// written to a new Word document under the default Word version with long
// factor names: one table with its corner wrapped where that fits the
// page's text width, and otherwise parts of columns, each within the text
// width, the office suite showing every mean on the page.

#include "tests/programs/brimmeck/twowaytest.h"
#include "tests/platform/word/typedtables.h"
#include "tests/support/documentrows.h"
#include "tests/support/samplereport.h"

#include "common/results/cellmeanswindow.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// Every word of the PDF that stands on its page's text width, as pdftotext
// places it, counted by its text; `outside` gets those that do not, with
// where they end. The text width is that of a new document: Letter, an inch
// of margin each side.
std::map<QString, int> wordsWithinTextWidth(const QString& pdf, QStringList& outside)
{
    constexpr double kLeftEdge = 72, kRightEdge = 612 - 72;  // points
    constexpr double kTolerance = 1;                          // a word's box to the point
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!bbox.waitForFinished(60000) || bbox.exitCode() != 0)
        return {};
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([0-9.-]+)" yMin="[0-9.-]+" xMax="([0-9.-]+)" yMax="[0-9.-]+">([^<]*)</word>)re"));
    std::map<QString, int> words;
    const QString text = QString::fromUtf8(bbox.readAllStandardOutput());
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double left = m.captured(1).toDouble(), right = m.captured(2).toDouble();
        if (left >= kLeftEdge - kTolerance && right <= kRightEdge + kTolerance)
            ++words[m.captured(3)];
        else
            outside << QStringLiteral("%1 (%2 to %3)").arg(m.captured(3)).arg(left).arg(right);
    }
    return words;
}

class CellMeansWordTest : public TwoWayTest {
protected:
    // The cell means on show written to a new document at `path` through
    // the window's command, under the default Word version (the object
    // model's table), with nothing asked but the document's name.
    void writeNewDocument(CellMeansWindow* table, const QString& path)
    {
        ASSERT_GE(program->shell.system.WordVersion, 8) << "the object model's table by default";
        AnswerNewDocumentName(prompts, program->shell.system.WordVersion, path);
        table->NewWinword->trigger();
        EXPECT_TRUE(prompts.allAnswersUsed());
        EXPECT_TRUE(messageBoxes().isEmpty());
    }
};

// Five-digit reaction times in milliseconds, a different one in every
// cell, with means to two decimals.
std::vector<double> reactionTimes(int count)
{
    std::vector<double> scores;
    for (int r = 0; r < count; ++r)
        scores.push_back(18000 + 137 * r + (r % 4) * 0.25 + (r % 3) * 0.33);
    return scores;
}

class CellMeansPartsTest : public CellMeansWordTest, public ::testing::WithParamInterface<int> {};

// The means of the window's table (below its headings, right of its
// labels), each with how often it stands there.
std::map<QString, int> meansShown(const CellMeansWindow* table)
{
    std::map<QString, int> means;
    for (int r = 1; r < table->Means->Rows(); ++r)
        for (int c = 1; c < table->Means->Cols(); ++c) {
            const QString text = table->Means->TextMatrix(r, c).trimmed();
            if (!text.isEmpty())
                ++means[text];
        }
    return means;
}

// The means of `means` that the PDF does not show whole between the text
// width's edges as often as the table holds them.
QStringList meansOffThePage(const std::map<QString, int>& means, const QString& pdf, QStringList& outside)
{
    const std::map<QString, int> onPage = wordsWithinTextWidth(pdf, outside);
    QStringList missing;
    for (const auto& [mean, count] : means) {
        const auto found = onPage.find(mean);
        if ((found == onPage.end() ? 0 : found->second) < count)
            missing << mean;
    }
    return missing;
}

}  // namespace

// Factor names of 36 and 49 characters: the corner of the cell means in
// Word, the row factor's name and the column factor's six blanks apart, is
// 91 characters, longer than a line of the page in any type the table may
// be set in. Written to a new document under the default Word version, the
// cell means stay one table within the page's text width, as the window
// shows them: the corner wraps in its column, both levels and the Marginal
// stand side by side beside it, and every row of means is one line of the
// office suite's text.
TEST_F(CellMeansWordTest, LongFactorNamesKeepTheCellMeansOneTable)
{
    const QString columnName = QStringLiteral("Dose of the drug given before a test");
    const QString rowName = QStringLiteral("Pitch of the tone heard by the subjects in trials");
    enterData({2, 3}, {columnName, rowName});
    choosePairs({1}, false);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowFactorLabel->text(), rowName);
    ASSERT_EQ(table->Means->Cols(), 4);
    QStringList shownRows;  // the window's rows under the headings, blanks folded
    for (int r = 1; r < table->Means->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->Means->Cols(); ++c)
            cells << table->Means->TextMatrix(r, c);
        shownRows << cells.join(QLatin1Char(' ')).simplified();
    }
    ASSERT_EQ(shownRows.size(), 4);
    ASSERT_TRUE(shownRows.last().startsWith(QLatin1String("Marginal ")));

    const QString path = sandbox.filePath(QStringLiteral("longnames.docx"));
    ASSERT_NO_FATAL_FAILURE(writeNewDocument(table, path));

    if (!docxtest::officeSuite().isEmpty())
        docxtest::checkOfficePdf(path, [shownRows](const docxtest::OfficePdf& converted) {
            const QStringList lines = readback::officeLines(converted.text);
            const bool headed = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
                return line.endsWith(QLatin1String(" 1 2 Marginal"));
            });
            EXPECT_TRUE(headed) << converted.text.toStdString();
            for (const QString& row : shownRows)
                EXPECT_TRUE(lines.contains(row)) << row.toStdString() << '\n' << converted.text.toStdString();
        });

    const auto written = docxtest::reopen(path);
    ASSERT_NE(written, nullptr);
    const QList<const word::Table*> tables = docxtest::tablesOf(*written);
    ASSERT_EQ(tables.size(), 1) << docxtest::outline(*written).join('\n').toStdString();
    const word::Table& means = *tables.first();
    ASSERT_EQ(means.rowCount(), 5);
    ASSERT_EQ(means.columnCount(), 4);
    EXPECT_TRUE(means.cellText(0, 0).startsWith(rowName + QString(6, QLatin1Char(' ')) + columnName));
    EXPECT_EQ((QStringList{means.cellText(0, 1).trimmed(), means.cellText(0, 2).trimmed(),
                           means.cellText(0, 3).trimmed()}),
              (QStringList{"1", "2", "Marginal"}));
    // Every row of means as the window shows it, in the table's own type:
    // the corner wraps rather than shrinking the numbers.
    for (int r = 1; r < means.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < means.columnCount(); ++c) {
            cells << means.cellText(r, c);
            for (const word::Run& run : means.cell(r, c).paragraphs.first().runs)
                EXPECT_EQ(run.format.size, 12.0) << r << ' ' << c;
        }
        EXPECT_EQ(cells.join(QLatin1Char(' ')).simplified(), shownRows[r - 1]);
    }
    int width = 0;
    for (int w : means.columnWidths)
        width += w;
    const word::PageSetup& page = written->pageSetup;
    EXPECT_LE(width, page.pageWidth - page.leftMargin - page.rightMargin);
}

// Factor names of 57 and 58 characters, 7 or 9 levels each, and means of five
// digits: the cell means do not fit one table within the page's text width
// even with the corner wrapped, so they go in parts of columns. Every part
// stands within the text width, each row of means joined over the parts is
// the window's row, and the office suite shows every mean of the window on
// the page, whole and between the margins.
TEST_P(CellMeansPartsTest, ATableInPartsKeepsEveryMeanOnThePage)
{
    const int levels = GetParam();
    const QString columnName = QStringLiteral("Intensity of the masking noise delivered through both ears");
    const QString rowName = QStringLiteral("Number of practice trials completed before the first test");
    enterData({levels, levels}, {columnName, rowName}, reactionTimes(levels * levels));
    choosePairs({1}, false);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowFactorLabel->text(), rowName);
    ASSERT_EQ(table->Means->Cols(), levels + 2);
    ASSERT_EQ(table->Means->Rows(), levels + 2);
    QList<QStringList> shown;  // the window's cells, blanks trimmed
    std::map<QString, int> means;
    for (int r = 0; r < table->Means->Rows(); ++r) {
        shown << QStringList();
        for (int c = 0; c < table->Means->Cols(); ++c) {
            const QString text = table->Means->TextMatrix(r, c).trimmed();
            shown.last() << text;
            if (r > 0 && c > 0 && !text.isEmpty())
                ++means[text];
        }
    }
    static const QRegularExpression marginal(QStringLiteral(R"re(^\(\d{5}\.\d+\)$)re"));
    ASSERT_TRUE(marginal.match(shown[1].last()).hasMatch()) << "a marginal mean of five digits: "
                                                            << shown[1].join(' ').toStdString();

    const QString path = sandbox.filePath(QStringLiteral("parts%1.docx").arg(levels));
    ASSERT_NO_FATAL_FAILURE(writeNewDocument(table, path));

    if (!docxtest::officeSuite().isEmpty())
        docxtest::checkOfficePdf(path, [means](const docxtest::OfficePdf& converted) {
            QStringList outside;
            const std::map<QString, int> onPage = wordsWithinTextWidth(converted.pdf, outside);
            QStringList missing;
            for (const auto& [mean, count] : means) {
                const auto found = onPage.find(mean);
                if ((found == onPage.end() ? 0 : found->second) < count)
                    missing << mean;
            }
            EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << means.size() << " means not on the page: "
                                           << missing.join(QLatin1Char(' ')).toStdString() << "\nwords outside it: "
                                           << outside.join(QStringLiteral(", ")).toStdString() << '\n'
                                           << converted.text.toStdString();
        });

    const auto written = docxtest::reopen(path);
    ASSERT_NE(written, nullptr);
    const word::PageSetup& page = written->pageSetup;
    const int textWidth = page.pageWidth - page.leftMargin - page.rightMargin;
    QList<QStringList> joined(shown.size());
    int parts = 0;
    for (const word::Table* table : docxtest::tablesOf(*written)) {
        ++parts;
        const word::Table& part = *table;
        ASSERT_EQ(part.rowCount(), shown.size());
        qint64 width = 0;
        for (int w : part.columnWidths)
            width += w;
        EXPECT_LE(width, textWidth) << "part " << parts;
        for (int r = 0; r < part.rowCount(); ++r) {
            if (r == 0)
                EXPECT_TRUE(part.cellText(r, 0).startsWith(rowName + QString(6, QLatin1Char(' ')) + columnName));
            else
                EXPECT_EQ(part.cellText(r, 0).trimmed(), shown[r][0]);
            for (int c = 1; c < part.columnCount(); ++c)
                joined[r] << part.cellText(r, c).trimmed();
        }
    }
    EXPECT_GE(parts, 2);
    for (int r = 0; r < shown.size(); ++r)
        EXPECT_EQ(joined[r], shown[r].mid(1)) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Levels, CellMeansPartsTest, ::testing::Values(7, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Levels" + std::to_string(info.param);
                         });

namespace {

// Two factors' names, the row factor's first as the corner of the cell
// means in Word gives them.
struct CornerNames {
    const char* row;
    const char* column;
    const char* test;
};

class CellMeansCornerTest : public CellMeansWordTest, public ::testing::WithParamInterface<CornerNames> {};

// The first word of `text`, or its last.
QString firstWord(const QString& text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

QString lastWord(const QString& text)
{
    return text.section(QLatin1Char(' '), -1);
}

}  // namespace

// Nine levels of each factor and means of five digits: the cell means do
// not fit one table on the page, and their corner, the factors' names six
// blanks apart, wraps so that they go in as few parts as fit. With names
// of 49 and 20 characters the corner (75 characters) fits beside one
// column of means on a line of the page in the smallest type a table is
// given, but beside no two: whole, it would make ten parts of one column;
// wrapped at its blanks, six columns fit beside it (see the parts' layout
// tests). With names of 58 and 57 characters, wrapped as before, the row
// factor's name ends ("both ears") where the column factor's first word
// ("Number") would still fit on its line. Written to a new document the
// cell means stand in at most two parts, every mean whole between the
// margins of the office suite's page, and the corner shows the column
// factor's name from the start of a line of its own, below the row
// factor's, its text as the window gives it.
TEST_P(CellMeansCornerTest, TheCornerWrapsForFewestPartsWithEachNameOnLinesOfItsOwn)
{
    const int levels = 9;
    const QString rowName = QString::fromLatin1(GetParam().row);
    const QString columnName = QString::fromLatin1(GetParam().column);
    enterData({levels, levels}, {columnName, rowName}, reactionTimes(levels * levels));
    choosePairs({1}, false);
    CellMeansWindow* table = showTables();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowFactorLabel->text(), rowName);
    ASSERT_EQ(table->Means->Cols(), levels + 2);
    const std::map<QString, int> means = meansShown(table);
    ASSERT_GE(means.size(), size_t(levels * levels));

    const QString path = sandbox.filePath(QStringLiteral("corner.docx"));
    ASSERT_NO_FATAL_FAILURE(writeNewDocument(table, path));

    const QString runTogether = lastWord(rowName) + QLatin1Char(' ') + firstWord(columnName);
    const QString secondStart = columnName.section(QLatin1Char(' '), 0, 1);
    if (!docxtest::officeSuite().isEmpty())
        docxtest::checkOfficePdf(path, [means, runTogether, secondStart](const docxtest::OfficePdf& converted) {
            QStringList outside;
            const QStringList missing = meansOffThePage(means, converted.pdf, outside);
            EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << means.size() << " means not on the page: "
                                           << missing.join(QLatin1Char(' ')).toStdString() << "\nwords outside it: "
                                           << outside.join(QStringLiteral(", ")).toStdString() << '\n'
                                           << converted.text.toStdString();
            const QStringList lines = readback::officeLines(converted.text);
            const bool nameStartsLine = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(secondStart);
            });
            const bool namesRunTogether = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.contains(runTogether);
            });
            EXPECT_TRUE(nameStartsLine) << secondStart.toStdString() << '\n' << converted.text.toStdString();
            EXPECT_FALSE(namesRunTogether) << runTogether.toStdString() << '\n' << converted.text.toStdString();
        });

    const auto written = docxtest::reopen(path);
    ASSERT_NE(written, nullptr);
    const QList<const word::Table*> parts = docxtest::tablesOf(*written);
    EXPECT_GE(parts.size(), 1);
    EXPECT_LE(parts.size(), 2) << docxtest::outline(*written).join('\n').toStdString();
    for (const word::Table* part : parts)
        EXPECT_EQ(part->cellText(0, 0), rowName + QString(6, QLatin1Char(' ')) + columnName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CellMeansCornerTest,
    ::testing::Values(CornerNames{"Pitch of the tone presented at the right ear only", "Duration of the tone",
                                  "Corner75"},
                      CornerNames{"Intensity of the masking noise delivered through both ears",
                                  "Number of practice trials completed before the first test", "Corner121"}),
    [](const ::testing::TestParamInfo<CornerNames>& info) { return std::string(info.param.test); });
