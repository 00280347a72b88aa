// What an office suite shows of the documents each Word version's path
// writes: the grid and the ANOVA table in new documents and appended to the
// fixture, converted to PDF in one run of the suite. Every row of the grid
// and of the table must come out on one line of the PDF's text; a cell too
// narrow for its text wraps, and its row then spans two lines.

#include "tests/common/wordout/wordouttest.h"

using namespace docxtest;
using namespace wordouttest;

namespace {

// The table with texts that need the whole of their columns: six- and
// seven-character numbers, a source indented by two blanks, one-letter
// names.
AnovaTableView wideTable()
{
    AnovaTableView view;
    view.tableTexts.cells = {{"Source", "df", "  SS", "  MS", "  F", "  p"},
                        {"A", "1", "396.09", "396.09", "23.25", "<.001"},
                        {"B", "2", "34.072", "17.036", "1.00", "  .398"},
                        {"  Within", "12", "204.45", "17.04", "", ""},
                        {"Total", "15", "634.61", "", "", ""}};
    view.headingCaption = QStringLiteral("Problem 1  Group");
    view.legendCaption = QStringLiteral("  Factors\r  A    2\n\r  B    3\n\r");
    view.NumScores = 16;
    return view;
}

// A row as one line of text: its cells without their blanks, one blank
// between them.
QString rowLine(const QStringList& cells)
{
    QStringList parts;
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            parts << cell.trimmed();
    return parts.join(QLatin1Char(' '));
}

// The rows of `grid` that no line of `text` shows whole.
QStringList rowsNotOnOneLine(const TextGrid& grid, const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.replace(QChar(160), QLatin1Char(' '));
        lines << line.simplified();
    }
    QStringList missing;
    for (const QStringList& row : grid.cells)
        if (!lines.contains(rowLine(row)))
            missing << rowLine(row);
    return missing;
}

class WordOutOffice : public WordOutTest {};

}  // namespace

TEST_F(WordOutOffice, EveryPathShowsEachRowOnOneLine)
{
    if (officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite installed";
    struct Written {
        QString path;
        bool grid;
        bool table;
    };
    QList<Written> documents;
    for (int version : {2, 6, 8, 16}) {
        SCOPED_TRACE(version);
        const QString gridPath = file(QStringLiteral("grid%1.docx").arg(version));
        WordOutputState state = stateFor(version, gridPath);
        DataGridToNewWordDocument(state, dataGrid(), 0, choose(gridPath));
        closeWord();
        const QString tablePath = file(QStringLiteral("table%1.docx").arg(version));
        state = stateFor(version, tablePath);
        AnovaTableToNewWordDocument(state, wideTable(), choose(tablePath));
        closeWord();
        const QString appended = copyOfFixture(QStringLiteral("appended%1.docx").arg(version));
        state = stateFor(version);
        DataGridToExistingWordDocument(state, dataGrid(), -1, choose(appended));
        state = stateFor(version);
        AnovaTableToExistingWordDocument(state, wideTable(), choose(appended));
        closeWord();
        documents << Written{gridPath, true, false} << Written{tablePath, false, true}
                  << Written{appended, true, true};
        user.clear();
    }
    for (const Written& w : documents)
        checkOfficePdf(w.path, [w](const OfficePdf& converted) {
            const QString& text = converted.text;
            if (w.grid) {
                EXPECT_EQ(rowsNotOnOneLine(dataGrid(), text), QStringList()) << text.toStdString();
            }
            if (w.table) {
                EXPECT_EQ(rowsNotOnOneLine(wideTable().tableTexts, text), QStringList()) << text.toStdString();
            }
        });
}

namespace {

// The sizes of the images `pdfimages -list` finds in `pdf`, as "width x
// height".
QStringList pdfImageSizes(const QString& pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QStringList sizes;
    if (!list.waitForFinished(60000) || list.exitCode() != 0)
        return sizes;
    // Two heading lines, then one line per image: page, num, type, width,
    // height ...
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(QLatin1Char(' '));
        if (fields.size() > 4)
            sizes << fields[3] + QStringLiteral(" x ") + fields[4];
    }
    return sizes;
}

}  // namespace

// The plot, scale values and cell means documents of every path: each is
// converted, the appended ones still show the fixture's first line, the
// plot's picture is an image of its size in the PDF, and the values' and
// means' rows each come out on one line.
TEST_F(WordOutOffice, PicturesScaleValuesAndCellMeansAreShown)
{
    if (officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite installed";
    enum class Kind { Plot, Values, Means };
    struct Written {
        QString path;
        Kind kind;
        bool appended;
        int version;
    };
    QList<Written> documents;
    for (int version : {2, 6, 8, 16}) {
        SCOPED_TRACE(version);
        const QString plot = file(QStringLiteral("plot%1.docx").arg(version));
        WordOutputState state = stateFor(version, plot);
        PictureToWordDocument(state, picturePayload(), choose(plot), false);
        closeWord();
        const QString values = file(QStringLiteral("values%1.docx").arg(version));
        state = stateFor(version, values);
        ScaleValuesToNewWordDocument(state, scaleValues(), choose(values));
        closeWord();
        const QString means = file(QStringLiteral("means%1.docx").arg(version));
        state = stateFor(version, means);
        CellMeansToNewWordDocument(state, cellMeans(), choose(means));
        closeWord();
        documents << Written{plot, Kind::Plot, false, version} << Written{values, Kind::Values, false, version}
                  << Written{means, Kind::Means, false, version};
        for (Kind kind : {Kind::Plot, Kind::Values, Kind::Means}) {
            const QString appended = copyOfFixture(QStringLiteral("appended%1-%2.docx").arg(version).arg(int(kind)));
            state = stateFor(version);
            if (kind == Kind::Plot)
                PictureToWordDocument(state, picturePayload(), choose(appended), true);
            else if (kind == Kind::Values)
                ScaleValuesToExistingWordDocument(state, scaleValues(), choose(appended));
            else
                CellMeansToExistingWordDocument(state, cellMeans(), choose(appended));
            closeWord();
            documents << Written{appended, kind, true, version};
        }
        user.clear();
    }
    for (const Written& w : documents)
        checkOfficePdf(w.path, [w](const OfficePdf& converted) {
            const QString& text = converted.text;
            if (w.appended) {
                EXPECT_TRUE(text.contains(QStringLiteral("Experiment 3: Pilot results"))) << text.toStdString();
            }
            if (w.kind == Kind::Plot) {
                EXPECT_TRUE(pdfImageSizes(converted.pdf).contains(QStringLiteral("240 x 160")));
            }
            if (w.kind == Kind::Values) {
                // A new Word 2 document is headed by the data heading instead.
                const QString heading = w.version == 2 && !w.appended ? QStringLiteral("Raw Data")
                                                                      : scaleValues().headingCaption;
                EXPECT_TRUE(text.contains(heading)) << text.toStdString();
                EXPECT_EQ(rowsNotOnOneLine(scaleValues().valueTexts, text), QStringList()) << text.toStdString();
            }
            if (w.kind == Kind::Means) {
                EXPECT_TRUE(text.contains(QStringLiteral("Cell means, using raw data"))) << text.toStdString();
                TextGrid numbers = cellMeans().Means;
                numbers.cells.removeFirst();  // the heading row carries the factor's name on some paths
                EXPECT_EQ(rowsNotOnOneLine(numbers, text), QStringList()) << text.toStdString();
            }
        });
}
