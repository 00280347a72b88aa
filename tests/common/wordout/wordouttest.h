#pragma once
// What the Word output tests share: a data grid, an ANOVA table, scale
// values and cell means as their windows show them, a plot's picture, a
// scratch folder, and the scripted user.

#include "common/wordout/anovatoword.h"
#include "common/wordout/cellmeansword.h"
#include "common/wordout/gridtoword.h"
#include "common/wordout/pictureword.h"
#include "common/wordout/scalevaluesword.h"
#include "platform/scriptedprompter.h"
#include "tests/platform/word/docxinspect.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

namespace wordouttest {

// A two-factor design with three scores: factor name and level in
// alternate columns, the score last (one with a trailing blank, as a grid
// may show it).
inline TextGrid dataGrid()
{
    TextGrid grid;
    grid.cells = {{"A", "1", "B", "1", "3.5"}, {"A", "2", "B", "1", "4 "}, {"A", "1", "B", "2", "5"}};
    return grid;
}

// An ANOVA table as its window shows it: the header with two blanks before
// SS, MS, F and p, a row with F below 1 shown as "<1", the error and total
// rows.
inline AnovaTableView anovaView(int numScores = 12)
{
    AnovaTableView view;
    view.tableTexts.cells = {{"Source", "df", "  SS", "  MS", "  F", "  p"},
                        {"A", "1", "12.50", "12.50", "3.20", "  .110"},
                        {"B", "1", "2.00", "2.00", "<1", ""},
                        {"Error", "8", "31.25", "3.91", "", ""},
                        {"Total", "11", "45.75", "", "", ""}};
    view.headingCaption = QStringLiteral("Problem 1  Group");
    view.legendCaption = QStringLiteral("  Factors\r  A    2\n\r  B    2\n\r");
    view.NumScores = numScores;
    return view;
}

// 240 x 160 pixels, white with a blue square in its top left quarter: at
// 9525 EMU to the pixel, 2286000 x 1524000 EMU.
inline QImage plotPicture()
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 120, 80), Qt::blue);
    return image;
}

inline WordPicturePayload picturePayload()
{
    WordPicturePayload payload;
    payload.copyPicture = [] { QGuiApplication::clipboard()->setImage(plotPicture()); };
    return payload;
}

// Seven rows, so that Word 2's chunks of five (new) and of three
// (appended) both split them; one value with a trailing blank.
inline ScaleValuesView scaleValues()
{
    ScaleValuesView view;
    view.valueTexts.cells = {{"Level", "Value"}, {"1", "2.50 "}, {"2", "3.75"}, {"3", "4.00"},
                        {"4", "5.25"},      {"5", "6.50"},  {"6", "7.00"}};
    view.headingCaption = QStringLiteral("Functional Scale Values of Dose");
    view.stepCaption = QStringLiteral("Group");
    return view;
}

// Dose (2 levels) across, Light (3 levels) down; a mean with a trailing
// blank.
inline CellMeansView cellMeans()
{
    CellMeansView view;
    view.Means.cells = {{"", "1", "2", "Marginal"},
                        {"1", "3.50 ", "4.00", "(3.75)"},
                        {"2", "5.00", "6.50", "(5.75)"},
                        {"3", "2.25", "3.25", "(2.75)"},
                        {"Marginal", "(3.58)", "(4.58)", ""}};
    view.abscissaFullName = QStringLiteral("Dose");
    view.curveFullName = QStringLiteral("Light");
    view.abscissaName = QStringLiteral("D");
    view.curveName = QStringLiteral("L");
    view.ProblemLabel = QStringLiteral("Problem 1  Group");
    return view;
}

// The fixture's blocks, as its README describes them.
inline QStringList fixtureOutline()
{
    return {QStringLiteral("P:Experiment 3: Pilot results"),
            QStringLiteral("P:Participants rated twelve stimuli. The table below gives the cell means."),
            QStringLiteral("T:Level|A1|A2/B1|3.25|4.50/B2|5.75|7.00"),
            QStringLiteral("P:Figure 1 shows the gradient used for the stimuli."),
            QStringLiteral("P:") + QChar(0xFFFC),
            QStringLiteral("P:Note. Scores are on a 1–9 scale; n = 12.")};
}

// The runs of text from block `from` on, in paragraphs and in table cells,
// whose font is not `font` at `size` points; each as "text: font size",
// with the document's default where the run sets none.
inline QStringList runsNotIn(const word::Document& d, int from, const QString& font, double size)
{
    QStringList others;
    auto check = [&](const word::Paragraph& p) {
        for (const word::Run& r : p.runs) {
            if (r.text.trimmed().isEmpty())
                continue;
            const QString name = r.format.fontName.isEmpty() ? d.defaultFontName : r.format.fontName;
            const double points = r.format.size > 0 ? r.format.size : d.defaultFontSize;
            if (name != font || points != size)
                others << QStringLiteral("%1: %2 %3").arg(r.text, name).arg(points);
        }
    };
    for (qsizetype b = from; b < d.blocks.size(); ++b) {
        const word::Block& block = d.blocks[b];
        if (block.kind == word::Block::Kind::Paragraph)
            check(block.paragraph);
        else if (block.kind == word::Block::Kind::Table)
            for (const word::TableRow& row : block.table.rows)
                for (const word::TableCell& cell : row.cells)
                    for (const word::Paragraph& p : cell.paragraphs)
                        check(p);
    }
    return others;
}

inline FileChooser choose(const QString& path)
{
    return [path](const FileDialogRequest&) { return std::optional<QString>(path); };
}

inline FileChooser cancelDialog()
{
    return [](const FileDialogRequest&) { return std::optional<QString>(); };
}

class WordOutTest : public docxtest::WordTest {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QString copyOfFixture(const QString& name) const
    {
        const QString path = file(name);
        QFile::copy(docxtest::fixturePath(), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // The state of a run with this version; versions up to 7 type the
    // document's name, later ones choose it in the dialog.
    WordOutputState stateFor(int version, const QString& typedName = {})
    {
        WordOutputState state;
        state.WordVersion = version;
        if (version <= 7 && !typedName.isEmpty())
            user.answerInput(typedName);
        return state;
    }

    QTemporaryDir dir;
    ScriptedPrompter user;
};

}  // namespace wordouttest
