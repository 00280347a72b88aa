// The data grid and the ANOVA table written through each version's path, to
// a new document and appended to the fixture, then read back. The expected
// outlines are worked by hand from the command sequences: each line end
// (CR, LF, CR LF or LF CR) and each paragraph command ends a paragraph, a
// table takes the place of the empty paragraph it is made in, and a
// document always ends with a paragraph.

#include "tests/common/wordout/wordouttest.h"

#include "platform/word/worderrors.h"

using namespace docxtest;
using namespace wordouttest;

namespace {

const QString kNbsp(QChar(160));

struct PathCase {
    int version;
    QStringList gridNew;         // after writing the grid of raw data to a new document
    QStringList gridAppended;    // the grid of transformed data after the fixture
    QStringList tableNew;
    QStringList tableAppended;
};

// Word 2 and the Word 6/7 new document make the same converted table: the
// header, a spacer row after it and one before the last row; Word 2 keeps
// the blanks before the headings and centres SS and MS with a no-break
// space ((5 - 2) \ 2 = 1 for five-character columns), Word 6 trims F and p.
const QString kWord2Table = QStringLiteral("T:Source|df|  SS") + kNbsp + QStringLiteral("|  MS") + kNbsp
                            + QStringLiteral("|     F| p/|||||/A|1|12.50|12.50|3.20|  .110/B|1|2.00|2.00|<1|/"
                                             "Error|8|31.25|3.91||/|||||/Total|11|45.75|||");
const QString kWord6Table = QStringLiteral("T:Source|df|  SS|  MS|F|p/|||||/A|1|12.50|12.50|3.20|.110/"
                                           "B|1|2.00|2.00|<1|/Error|8|31.25|3.91||/|||||/Total|11|45.75|||");
const QString kWord8Table = QStringLiteral("T:Source|df|  SS|  MS|  F|  p/A|1|12.50|12.50|3.20|  .110/"
                                           "B|1|2.00|2.00|<1|/Error|8|31.25|3.91||/Total|11|45.75|||");
const QStringList kWord8Heading{QStringLiteral("P:     Problem 1  Group"), QStringLiteral("P:  Factors"),
                                QStringLiteral("P:  A    2"), QStringLiteral("P:  B    2"), QStringLiteral("P:"),
                                QStringLiteral("P:"), QStringLiteral("P:")};

// Word 6 and 7 append the table as lines, columns starting after characters
// 17, 23, 31, 39 and 45 (counted by hand).
QStringList paddedLines()
{
    const QString s = QStringLiteral(" ");
    return {QStringLiteral("P:Source") + s.repeated(11) + QStringLiteral("df") + s.repeated(4) + QStringLiteral("  SS")
                + s.repeated(4) + QStringLiteral("  MS") + s.repeated(4) + QStringLiteral("F") + s.repeated(5)
                + QStringLiteral("p"),
            QStringLiteral("P:A") + s.repeated(16) + QStringLiteral("1") + s.repeated(5) + QStringLiteral("12.50")
                + s.repeated(3) + QStringLiteral("12.50") + s.repeated(3) + QStringLiteral("3.20") + s.repeated(2)
                + QStringLiteral(".110"),
            QStringLiteral("P:B") + s.repeated(16) + QStringLiteral("1") + s.repeated(5) + QStringLiteral("2.00")
                + s.repeated(4) + QStringLiteral("2.00") + s.repeated(4) + QStringLiteral("<1") + s.repeated(4),
            QStringLiteral("P:Error") + s.repeated(12) + QStringLiteral("8") + s.repeated(5) + QStringLiteral("31.25")
                + s.repeated(3) + QStringLiteral("3.91") + s.repeated(10),
            QStringLiteral("P:Total") + s.repeated(12) + QStringLiteral("11") + s.repeated(4)
                + QStringLiteral("45.75") + s.repeated(17)};
}

QList<PathCase> pathCases()
{
    const QStringList gridLines2{QStringLiteral("P:A\t1\tB\t1\t3.5"), QStringLiteral("P:A\t2\tB\t1\t4"),
                                 QStringLiteral("P:A\t1\tB\t2\t5")};
    const QStringList gridLines6{QStringLiteral("P:A\t1\tB\t1\t3.5\t"), QStringLiteral("P:A\t2\tB\t1\t4 \t"),
                                 QStringLiteral("P:A\t1\tB\t2\t5\t")};
    const QString indent = QStringLiteral("     ");
    QStringList indented;
    for (const QStringList& row : dataGrid().cells) {
        QString line = QStringLiteral("P:");
        for (const QString& cell : row)
            line += indent + cell + QLatin1Char('\t');
        indented << line;
    }
    const QString table8 = QStringLiteral("T:A|1|B|1|3.5/A|2|B|1|4 /A|1|B|2|5");
    const QString raw = QStringLiteral("P:   Raw Data");
    const QString transformed = QStringLiteral("P:   Transformed Data");
    const QString empty = QStringLiteral("P:");
    PathCase word2{2,
                   QStringList{empty, raw} + gridLines2 + QStringList{empty},
                   QStringList{transformed} + gridLines2 + QStringList{empty},
                   {empty, kWord2Table, empty, empty},
                   {kWord2Table, empty, empty}};
    PathCase word6{6,
                   QStringList{empty, raw} + gridLines6 + QStringList{empty, empty},
                   QStringList{transformed} + indented + QStringList{empty, empty},
                   {empty, kWord6Table, empty, empty},
                   paddedLines() + QStringList{empty}};
    PathCase word8{8,
                   {empty, raw, empty, table8, empty, empty},
                   {transformed, empty, table8, empty, empty},
                   kWord8Heading + QStringList{kWord8Table, empty, empty},
                   kWord8Heading + QStringList{kWord8Table, empty, empty}};
    PathCase word16 = word8;
    word16.version = 16;
    return {word2, word6, word8, word16};
}

class WordOutPaths : public WordOutTest {};

}  // namespace

TEST_F(WordOutPaths, NewDocumentsHoldTheGridAndTheTable)
{
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.version);
        const QString gridPath = file(QStringLiteral("grid%1.docx").arg(c.version));
        WordOutputState state = stateFor(c.version, gridPath);
        DataGridToNewWordDocument(state, dataGrid(), 0, choose(gridPath));
        // In Courier New throughout: 12 points from Word 8 on, the new
        // document's default of 10 points before.
        const double size = c.version >= 8 ? 12 : 10;
        EXPECT_EQ(outline(*reopen(gridPath)), c.gridNew);
        EXPECT_EQ(runsNotIn(*reopen(gridPath), 0, QStringLiteral("Courier New"), size), QStringList());
        EXPECT_EQ(packageProblems(gridPath), QStringList());

        const QString tablePath = file(QStringLiteral("table%1.docx").arg(c.version));
        state = stateFor(c.version, tablePath);
        AnovaTableToNewWordDocument(state, anovaView(), choose(tablePath));
        EXPECT_EQ(outline(*reopen(tablePath)), c.tableNew);
        EXPECT_EQ(runsNotIn(*reopen(tablePath), 0, QStringLiteral("Courier New"), size), QStringList());
        EXPECT_EQ(packageProblems(tablePath), QStringList());
        EXPECT_EQ(state.WordDocument, tablePath);
        EXPECT_TRUE(user.allAnswersUsed());
        EXPECT_EQ(user.titles(), c.version <= 7 ? QStringList(2, QStringLiteral("File name needed!")) : QStringList());
        user.clear();
        closeWord();
    }
}

TEST_F(WordOutPaths, AppendingKeepsTheOldDocumentFirst)
{
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.version);
        const QString path = copyOfFixture(QStringLiteral("report%1.docx").arg(c.version));
        WordOutputState state = stateFor(c.version);
        DataGridToExistingWordDocument(state, dataGrid(), -1, choose(path));
        EXPECT_EQ(outline(*reopen(path)), fixtureOutline() + c.gridAppended);

        state = stateFor(c.version);
        AnovaTableToExistingWordDocument(state, anovaView(), choose(path));
        // The table's output starts a paragraph after the last one the grid
        // left, which stays empty.
        const auto d = reopen(path);
        EXPECT_EQ(outline(*d), fixtureOutline() + c.gridAppended + c.tableAppended);
        // Everything appended is in Courier New; Word 8 and later set 12
        // points, the earlier versions keep the fixture's default of 12.
        EXPECT_EQ(runsNotIn(*d, int(fixtureOutline().size()), QStringLiteral("Courier New"), 12), QStringList());
        EXPECT_EQ(packageProblems(path), QStringList());
        EXPECT_TRUE(user.boxes().isEmpty());
        EXPECT_EQ(state.WordDocumentDir, dir.path());
        closeWord();
    }
}
