// The scale values window's Word commands from its File menu, for each Word
// version's path: Dose's marginal means for subject 1 (4.00, 6.00 and 12.00,
// worked by hand in scalevalueswindow_test.cpp, in a grid of two columns) written to a new document, then
// appended to it. The expected outlines follow from the command sequences:
// each line end and each paragraph command ends a paragraph, and a table
// takes the place of the empty paragraph it is made in.

#include "tests/programs/tesselin/scalevaluestest.h"
#include "tests/support/samplereport.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/common/wordout/wordouttest.h"

#include <QAction>

using namespace tesselin;

namespace {

const QString kEmptyParagraph = QStringLiteral("P:");

struct ValuesCase {
    int version;
    QStringList newDocument;
    QStringList appended;
};

QList<ValuesCase> valuesCases()
{
    const QStringList heading{QStringLiteral("P:Marginal Means"), QStringLiteral("P:Subject 1")};
    // Word 2: cells without trailing blanks, tabs between them; a new
    // document is headed by the data heading, an appended one by the
    // window's heading lines.
    const QStringList rows2{QStringLiteral("P:Dose\t"), QStringLiteral("P:1\t4.00"), QStringLiteral("P:2\t6.00"),
                            QStringLiteral("P:3\t12.00")};
    // Word 6 and 7: a tab after every cell.
    const QStringList rows6{QStringLiteral("P:Dose\t\t"), QStringLiteral("P:1\t4.00\t"),
                            QStringLiteral("P:2\t6.00\t"), QStringLiteral("P:3\t12.00\t")};
    const QStringList table8 = heading
                               + QStringList{kEmptyParagraph, kEmptyParagraph, QStringLiteral("T:Dose|/1|4.00/2|6.00/3|12.00"), kEmptyParagraph,
                                             kEmptyParagraph};
    return {{2, QStringList{kEmptyParagraph, QStringLiteral("P:   Raw Data")} + rows2 + QStringList{kEmptyParagraph},
             heading + rows2 + QStringList{kEmptyParagraph}},
            {6, QStringList{kEmptyParagraph} + heading + rows6 + QStringList{kEmptyParagraph, kEmptyParagraph},
             heading + rows6 + QStringList{kEmptyParagraph, kEmptyParagraph}},
            {8, QStringList{kEmptyParagraph, kEmptyParagraph} + table8, QStringList{kEmptyParagraph} + table8},
            {16, QStringList{kEmptyParagraph, kEmptyParagraph} + table8, QStringList{kEmptyParagraph} + table8}};
}

}  // namespace

TEST_F(ScaleValuesTest, ValuesShownGoToANewDocumentThenAreAppendedThere)
{
    designate(0);
    for (const ValuesCase& c : valuesCases()) {
        SCOPED_TRACE(c.version);
        outputtest::WordVersionScope word(program->shell.system, c.version);
        designWindow->ScaleValues->click();
        ScaleValuesWindow* w = scaleValues();
        ASSERT_NE(w, nullptr);
        const QString path = sandbox.filePath(QStringLiteral("values%1.docx").arg(c.version));
        AnswerNewDocumentName(prompts, c.version, path);
        w->valuesGrid->setRow(1);
        w->NewWinword->trigger();
        const auto written = docxtest::reopen(path);
        ASSERT_TRUE(written);
        EXPECT_EQ(docxtest::outline(*written), c.newDocument);
        // The grid was read to its last cell.
        EXPECT_EQ(w->valuesGrid->Row(), 3);
        EXPECT_EQ(w->valuesGrid->Col(), 1);
        EXPECT_EQ(program->shell.system.WordDocument, path);

        prompts.answerFile(path);
        w->ExistingWinword->trigger();
        const auto appended = docxtest::reopen(path);
        EXPECT_EQ(docxtest::outline(*appended), c.newDocument + c.appended);
        EXPECT_EQ(docxtest::packageProblems(path), QStringList());
        // Everything in "Courier New": 12 points from Word 8 on, the new
        // document's default of 10 before.
        EXPECT_EQ(wordouttest::runsNotIn(*appended, 0, QStringLiteral("Courier New"), c.version >= 8 ? 12 : 10),
                  QStringList());
        EXPECT_TRUE(prompts.allAnswersUsed());
        w->ReturnButton->click();
        settle();
        prompts.clear();
    }
}
