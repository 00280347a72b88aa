// Quendle's means in Word, new and appended, for each Word version's path,
// read back from the written document and converted by the office suite.
// The group means are the worked example of groupmeans_test.cpp (three
// groups of 6 scores: 3.50 and 1.87, 10.00 and 0.00, 2.42 and 1.43); the
// two-way table that of cellmeans_output_test.cpp (A x B, cells 2.0 5.0 /
// 8.0 11.33, marginals 3.5 9.67 / 5.0 8.17). The problem label "Pilot"
// names neither heading: Quendle's Word headings say only what the means
// are of.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/filebytes.h"
#include "tests/support/samplereport.h"

#include "common/results/cellmeanswindow.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

using startwindowdriver::Settle;

const QString kEmpty = QStringLiteral("P:");

class QuendleMeansWordTest : public QuendleTest {
protected:
    // The design named in a recent-files record with the problem label
    // "Pilot", its data file opened from the start window's list, accepted,
    // and the two-way tables asked for.
    CellMeansWindow* openMeans(const QString& names, const QString& levels, const QString& perSubject,
                         const QStringList& scores)
    {
        const QString path = dir.filePath(QStringLiteral("scores.dat"));
        writeBytes(path, dataFileBytes(scores));
        storeRecentFile(path, QStringLiteral("Pilot"), names, levels, perSubject);
        DataGridWindow* grid = openRecentFile();
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        grid->DataOK->click();
        QTest::mouseClick(grid->Tables, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<CellMeansWindow>();
    }
    CellMeansWindow* groupMeans()
    {
        return openMeans(QStringLiteral("Dose,Time,Subj"), QStringLiteral("3,3,3"), QStringLiteral("1,3,2"),
                         {"1", "2", "3", "4", "5", "6", "10", "10", "10", "10", "10", "10", ".5", "1.5", "2", "2.5",
                          "3.5", "4.5"});
    }
    CellMeansWindow* twoWayMeans()
    {
        return openMeans(QStringLiteral("A,B,Time,Subj"), QStringLiteral("2,2,2,2"), QStringLiteral("1,2"),
                         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "13"});
    }
    // Writes a new document, then appends to it; what each step left.
    std::pair<QStringList, QStringList> writeAndAppend(CellMeansWindow* table, int version)
    {
        const QString path = dir.filePath(QStringLiteral("means.docx"));
        AnswerNewDocumentName(prompts, version, path);
        table->NewWinword->trigger();
        const auto created = docxtest::reopen(path);
        if (!created)
            return {};
        const QStringList fresh = docxtest::outline(*created);
        prompts.answerFile(path);
        table->ExistingWinword->trigger();
        EXPECT_EQ(docxtest::packageProblems(path), QStringList());
        return {fresh, docxtest::outline(*docxtest::reopen(path))};
    }

    QTemporaryDir dir;
};

class QuendleMeansWordVersions : public QuendleMeansWordTest, public ::testing::WithParamInterface<int> {};

// Word 6 and 7: the rows joined by CR, tab-separated, without trailing
// blanks in the mean and SD; Word 8 on: a four-column table, nothing typed
// into its corner.
TEST_P(QuendleMeansWordVersions, GroupMeansGoToANewDocumentThenAreAppended)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    CellMeansWindow* table = groupMeans();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headingLabel->text(), "Pilot");
    const QString v = QString::number(version);
    EXPECT_EQ(table->NewWinword->text(), "Print Cell Means to &New Winword " + v + ".0 Document");
    EXPECT_EQ(table->ExistingWinword->text(), "Append Cell Means to &Existing Winword " + v + ".0 Document");
    const auto [fresh, appended] = writeAndAppend(table, version);
    const QString heading = QStringLiteral("P:Group means, using raw data");
    QStringList means;
    if (version <= 7)
        means = QStringList{heading, "P:Group\tn\tMean\tSt. Dev.", "P: 1\t6\t3.50\t1.87", "P: 2\t6\t10.00\t0.00",
                            "P: 3\t6\t2.42\t1.43", kEmpty};
    else
        means = QStringList{heading, kEmpty, kEmpty,
                            "T:Group|n|Mean |St. Dev./ 1|6|3.50|1.87/ 2|6|10.00|0.00/ 3|6|2.42|1.43",
                            kEmpty, kEmpty};
    const QStringList before = version <= 7 ? QStringList{kEmpty} : QStringList{kEmpty, kEmpty};
    EXPECT_EQ(fresh, before + means);
    EXPECT_EQ(appended, before + means + QStringList{kEmpty}.mid(version <= 7 ? 1 : 0) + means);
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_P(QuendleMeansWordVersions, TwoWayMeansGoToANewDocumentThenAreAppended)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    CellMeansWindow* table = twoWayMeans();
    ASSERT_NE(table, nullptr);
    const auto [fresh, appended] = writeAndAppend(table, version);
    const QString heading = QStringLiteral("P:Cell means, using raw data");
    QStringList means;
    if (version <= 7)
        means = QStringList{heading, "P:\t 1\t 2\tMarginal\tA", "P: 1\t2.0\t5.0\t(3.5)\t", "P: 2\t8.0\t11.33\t(9.67)\t",
                            "P:Marginal\t(5.0)\t(8.17)\t\t", "P:B", kEmpty};
    else
        means = QStringList{heading, kEmpty, kEmpty,
                            "T:B      A| 1| 2|Marginal/ 1|2.0|5.0|(3.5)/ 2|8.0|11.33|(9.67)/Marginal|(5.0)|(8.17)|",
                            kEmpty, kEmpty};
    const QStringList before = version <= 7 ? QStringList{kEmpty} : QStringList{kEmpty, kEmpty};
    EXPECT_EQ(fresh, before + means);
    EXPECT_EQ(appended, before + means + QStringList{kEmpty}.mid(version <= 7 ? 1 : 0) + means);
}

INSTANTIATE_TEST_SUITE_P(WordVersions, QuendleMeansWordVersions, ::testing::Values(6, 8, 16), WordVersionTestName);

// The office suite reads every new document (after the program's last
// test, with the documents of the other tests) and lays each row of the
// means out on one line.
TEST_F(QuendleMeansWordTest, TheOfficeSuiteReadsEveryNewDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    for (bool groups : {true, false}) {
        const QStringList rows = groups ? QStringList{"Group means, using raw data", "1 6 3.50 1.87",
                                                      "2 6 10.00 0.00", "3 6 2.42 1.43"}
                                        : QStringList{"Cell means, using raw data", "1 2.0 5.0 (3.5)",
                                                      "2 8.0 11.33 (9.67)", "Marginal (5.0) (8.17)"};
        const QStringList written =
            newDocumentUnderEachVersion(dir.path(), groups ? QStringLiteral("groups") : QStringLiteral("cells"),
                                        [&]() -> QAction* {
                                            CellMeansWindow* table = groups ? groupMeans() : twoWayMeans();
                                            return table ? table->NewWinword : nullptr;
                                        });
        ASSERT_EQ(written.size(), 3);
        for (const QString& path : written)
            docxtest::checkOfficePdf(path, [rows](const docxtest::OfficePdf& converted) {
                const QStringList lines = FoldedLines(converted.text);
                for (const QString& row : rows)
                    EXPECT_TRUE(lines.contains(row)) << row.toStdString() << '\n' << converted.text.toStdString();
                EXPECT_FALSE(converted.text.contains(QStringLiteral("Pilot")));
            });
    }
}

}  // namespace
