// Glaswick's largest tables in Word: thirty numbers in a thousand orderings
// (31 columns, wider than the page) and a thousand numbers in thirty
// (1,001 columns, more than a Word table may have), written under each Word
// version's route, hold every number of every ordering, in its row, when
// the office suite converts them. The office suite converts them together
// with the program's other documents after its last test.

#include "tests/programs/glaswick/glaswicktest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/samplereport.h"

#include <string>

#include <QAction>
#include <QHash>
#include <QTemporaryDir>

namespace {

// Each ordering's numbers, from the row labels the office suite's lines
// begin with: a table in parts of columns gives a row one line in each
// part, which follow each other in the order of the parts.
QHash<QString, QStringList> rowsByLabel(const QString& text)
{
    QHash<QString, QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList tokens = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.size() > 1)
            rows[tokens.first()] += tokens.mid(1);
    }
    return rows;
}

}  // namespace

// A Word version and the table it writes: K numbers in n orderings. The
// office suite takes half a minute over each, so each route writes one of
// the two: the object model's the one of more columns than a table may
// have, the WordBasic routes (whose formatting sets tab stops and widths
// of its own) the one of thousand rows.
struct WideTable {
    int version;
    int K;
    int n;
};

class GlaswickWideWordTest : public GlaswickTest, public ::testing::WithParamInterface<WideTable> {};

TEST_P(GlaswickWideWordTest, TheLargestTablesHoldEveryNumberInTheOfficeSuite)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite installed";
    const auto [version, K, n] = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    startSeeded();
    QTemporaryDir dir;
    {
        display(K, n);
        const FlexGrid* g = form->permutationGrid;
        QList<QStringList> orderings;
        for (int r = 1; r <= n; ++r) {
            QStringList numbers;
            for (int c = 1; c <= K; ++c)
                numbers << g->TextMatrix(r, c);
            orderings << numbers;
        }
        const QString path = dir.filePath(QStringLiteral("orders-%1x%2.docx").arg(K).arg(n));
        AnswerNewDocumentName(prompts, version, path);
        form->newWordItem->trigger();
        ASSERT_TRUE(messageBoxes().isEmpty());
        docxtest::checkOfficePdf(path, [orderings](const docxtest::OfficePdf& converted) {
            const QHash<QString, QStringList> rows = rowsByLabel(converted.text);
            for (qsizetype r = 0; r < orderings.size(); ++r)
                ASSERT_EQ(rows.value(QString::number(r + 1)), orderings[r]) << "ordering " << r + 1;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(WordVersions, GlaswickWideWordTest,
                         ::testing::Values(WideTable{2, 30, 1000}, WideTable{6, 30, 1000}, WideTable{16, 1000, 30}),
                         [](const ::testing::TestParamInfo<WideTable>& info) {
                             return "Word" + std::to_string(info.param.version) + "Numbers"
                                    + std::to_string(info.param.K) + "Orderings" + std::to_string(info.param.n);
                         });
