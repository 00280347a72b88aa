#pragma once
// What the Word output tests share: a data grid and an ANOVA table as their
// windows show them, a scratch folder, and the scripted user.

#include "common/wordout/anovatoword.h"
#include "common/wordout/gridtoword.h"
#include "platform/scriptedprompter.h"
#include "tests/platform/word/docxinspect.h"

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
    view.Grid2.cells = {{"Source", "df", "  SS", "  MS", "  F", "  p"},
                        {"A", "1", "12.50", "12.50", "3.20", "  .110"},
                        {"B", "1", "2.00", "2.00", "<1", ""},
                        {"Error", "8", "31.25", "3.91", "", ""},
                        {"Total", "11", "45.75", "", "", ""}};
    view.Label1Caption = QStringLiteral("Problem 1  Group");
    view.Label2Caption = QStringLiteral("  Factors\r  A    2\n\r  B    2\n\r");
    view.NumScores = numScores;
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
