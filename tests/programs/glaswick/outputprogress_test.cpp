// The output of a large table through Glaswick's own wiring: the printout
// and the Word documents of a table of more than a hundred thousand cells
// show their progress in place of the Display button and can be given up
// midway, leaving nothing printed, no new document and the existing one as
// it was; left alone they run to their end.

#include "tests/programs/glaswick/glaswicktest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/samplereport.h"
#include "tests/support/worddocumentfiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace glaswick;

namespace {

// 21 x 1001 cells: beyond the twenty thousand that output quietly.
constexpr int kLargeK = 20;
constexpr int kLargeN = 1000;

enum class Output { Print, NewDocument, Append };

struct OutputCase {
    Output output;
    int wordVersion;  // 0: the newest
    const char* name;
};

std::string caseName(const ::testing::TestParamInfo<OutputCase>& info)
{
    return info.param.name;
}

}  // namespace

class GlaswickCancelTest : public GlaswickTest {
protected:
    // Presses Cancel once the bar has moved on from its start, so that the
    // work is given up midway; notes what the window showed then. The
    // window looks for the click at every report of its progress, so that
    // the output is given up at the same place on a machine of any speed.
    void cancelMidway()
    {
        form->outputEventInterval = 0;
        auto* watch = new QTimer(form);
        QObject::connect(watch, &QTimer::timeout, form, [this, watch] {
            if (!form->progressBar->isVisible() || form->progressBar->value() == 0)
                return;
            progressSeen = form->progressBar->value();
            displayHiddenMeanwhile = !form->displayButton->isVisible();
            menusDisabledMeanwhile = !form->menuBar()->isEnabled();
            watch->stop();
            QTest::mouseClick(form->cancelButton, Qt::LeftButton);
        });
        watch->start(0);
    }

    int progressSeen = 0;
    bool displayHiddenMeanwhile = false;
    bool menusDisabledMeanwhile = false;
};

class GlaswickLargeOutputTest : public GlaswickCancelTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(GlaswickLargeOutputTest, CanBeGivenUpMidwayLeavingNothingWritten)
{
    const OutputCase c = GetParam();
    SystemState probe;
    std::optional<outputtest::WordVersionScope> word;
    if (c.wordVersion != 0)
        word.emplace(probe, c.wordVersion);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("table.pdf");
    const QString document = dir.filePath("table.docx");
    outputtest::printToPdf(pdf);
    startSeeded();
    display(kLargeK, kLargeN);
    ASSERT_EQ(form->permutationGrid->Rows(), kLargeN + 1);
    QByteArray before;
    QAction* item = nullptr;
    switch (c.output) {
    case Output::Print:
        prompts.answerPrinter(true);
        item = form->printItem;
        break;
    case Output::NewDocument:
        AnswerNewDocumentName(prompts, c.wordVersion == 0 ? 16 : c.wordVersion, document);
        item = form->newWordItem;
        break;
    case Output::Append:
        ASSERT_TRUE(QFile::copy(docxtest::fixturePath(), document));
        QFile::setPermissions(document, QFile::ReadOwner | QFile::WriteOwner);
        before = docxtest::fileBytes(document);
        prompts.answerFile(document);
        item = form->existingWordItem;
        break;
    }
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    cancelMidway();
    item->trigger();
    Settle();

    EXPECT_GT(progressSeen, 0);
    EXPECT_LT(progressSeen, form->progressBar->maximum());
    EXPECT_TRUE(displayHiddenMeanwhile);
    EXPECT_TRUE(menusDisabledMeanwhile);
    EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
    // The window is as before the command, ready for the next.
    ASSERT_TRUE(program->shell.windows.isLoaded(form));
    EXPECT_TRUE(form->displayButton->isVisible());
    EXPECT_FALSE(form->progressBar->isVisible());
    EXPECT_FALSE(form->cancelButton->isVisible());
    EXPECT_TRUE(form->menuBar()->isEnabled());
    EXPECT_TRUE(form->countBox->isEnabled());
    // Nothing printed, no document made, the existing one unchanged, and
    // no temporary file left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    if (c.output == Output::Append) {
        EXPECT_EQ(docxtest::fileBytes(document), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GlaswickLargeOutputTest,
    ::testing::Values(OutputCase{Output::Print, 0, "Print"}, OutputCase{Output::NewDocument, 0, "NewDocument"},
                      OutputCase{Output::Append, 0, "Append"}, OutputCase{Output::NewDocument, 6, "NewDocumentWord6"},
                      OutputCase{Output::Append, 6, "AppendWord6"}, OutputCase{Output::NewDocument, 2, "NewDocumentWord2"},
                      OutputCase{Output::Append, 2, "AppendWord2"}),
    caseName);

// The largest table the window draws (30 objects, 32,766 orderings: a
// million cells) is given up midway through a new document, and the window
// goes on: a small table is drawn and written after it.
TEST_F(GlaswickCancelTest, TheLargestTableIsGivenUpMidwayAndTheWindowGoesOn)
{
    QTemporaryDir dir;
    const QString document = dir.filePath("table.docx");
    startSeeded();
    display(30, 32766);
    ASSERT_EQ(form->permutationGrid->Rows(), 32767);
    prompts.answerFile(document);
    cancelMidway();
    form->newWordItem->trigger();
    Settle();
    EXPECT_GT(progressSeen, 0);
    EXPECT_LT(progressSeen, form->progressBar->maximum());
    EXPECT_TRUE(messageBoxes().isEmpty()) << messageBoxes().value(0).prompt.toStdString();
    EXPECT_TRUE(displayHiddenMeanwhile);
    EXPECT_FALSE(QFile::exists(document));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    ASSERT_TRUE(program->shell.windows.isLoaded(form));
    EXPECT_TRUE(form->displayButton->isVisible());
    EXPECT_TRUE(form->menuBar()->isEnabled());

    display(3, 2);
    prompts.answerFile(document);
    form->newWordItem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QString main = QString::fromUtf8(docxtest::unzip({"-p", document, "word/document.xml"}));
    EXPECT_EQ(main.count("<w:tr>"), 3);
}

// Left alone, the new document holds every row of the table: the header
// row and the thousand orderings, each cell in its own table cell.
TEST_F(GlaswickTest, ALargeTableGoesWholeIntoANewDocument)
{
    QTemporaryDir dir;
    const QString document = dir.filePath("table.docx");
    startSeeded();
    display(kLargeK, kLargeN);
    prompts.answerFile(document);
    form->newWordItem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    EXPECT_TRUE(form->displayButton->isVisible());
    // The main text, unpacked: every row of the table in each of the parts
    // of columns the page holds, each part led by the rows' labels; the last
    // row as the grid shows it.
    const QString main = QString::fromUtf8(docxtest::unzip({"-p", document, "word/document.xml"}));
    const qsizetype rows = main.count("<w:tr>");
    const qsizetype parts = rows / (kLargeN + 1);
    EXPECT_EQ(rows, parts * (kLargeN + 1));
    EXPECT_EQ(main.count("<w:tc>"), (kLargeN + 1) * (kLargeK + parts));
    const FlexGrid* g = form->permutationGrid;
    QStringList lastRow;
    for (int c = 0; c <= kLargeK; ++c)
        lastRow << g->TextMatrix(kLargeN, c);
    QStringList written;
    static const QRegularExpression text("<w:t[^>]*>([^<]*)</w:t>");
    for (qsizetype end = main.indexOf("</w:tbl>"); end >= 0; end = main.indexOf("</w:tbl>", end + 1)) {
        QStringList part;
        const QString lastRowXml = main.mid(main.lastIndexOf("<w:tr>", end), end - main.lastIndexOf("<w:tr>", end));
        for (auto it = text.globalMatch(lastRowXml); it.hasNext();)
            part << it.next().captured(1);
        written << (written.isEmpty() ? part : part.mid(1));
    }
    EXPECT_EQ(written, lastRow);
}

// Under Word 2, 6 and 7 the word processor keeps its documents open from
// one command to the next: the report whose append was given up is closed
// unsaved, so that the next append to it adds its own table and nothing of
// the one given up.
class GlaswickCancelledAppendTest : public GlaswickLargeOutputTest {};

TEST_P(GlaswickCancelledAppendTest, LeavesNothingForTheNextAppend)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, GetParam().wordVersion);
    QTemporaryDir dir;
    ReportCopy report(dir.path());
    startSeeded();
    display(kLargeK, kLargeN);
    prompts.answerFile(report.path);
    cancelMidway();
    form->existingWordItem->trigger();
    Settle();
    ASSERT_GT(progressSeen, 0);

    display(2, 1);
    prompts.answerFile(report.path);
    form->existingWordItem->trigger();
    Settle();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QString added = report.added().join('\n');
    EXPECT_EQ(added.count(kPermutationTitle), 1) << added.toStdString();
    EXPECT_LT(added.size(), 200) << added.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OlderWords, GlaswickCancelledAppendTest,
                         ::testing::Values(OutputCase{Output::Append, 6, "Word6"}, OutputCase{Output::Append, 2, "Word2"}),
                         caseName);
