/*
 * Puts the pair texts of the Tukey window into Word in one of three forms: a command string for
 * Word 2, WordBasic calls for Word 6, or text typed at the selection for Word 8.
 * TukeyTableToWordDocument wraps each form in a callback of one payload and hands that to the
 * shared session. The WordBasic and typed forms share the blank-padded text of TukeyTableText,
 * while the command string is built from blocks of the raw grid.
 */
#include "programs/darrowin/results/tukeyword.h"

#include "common/wordout/anovatoword.h"
#include "common/wordout/textgridword.h"

#include <algorithm>

namespace darrowin {

namespace {

const QChar kTukeywordCr(13);

// The place the decimal tab is set from, found again and removed; the
// marks of the table are asterisks, so it must be another character, one
// that no group name holds.
constexpr QChar kTabPlaceholder(char16_t(0x2063));

// The text typed as it stands, after the paragraph the session began; two
// paragraphs follow it and the selection moves past them.
void typeTableText(word::om::Application& app, WordOutput& output, const QString& text)
{
    word::om::Selection s = app.Selection();
    // The font name must be read before UseTableFont replaces it, because the last step here puts
    // PriorWordFont back.
    if (output.existingDocument())
        output.PriorWordFont = s.Font().Name();
    UseTableFont(s);
    if (output.existingDocument())
        s.InsertParagraphAfter();
    s.TypeText(text);
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    // InsertParagraphAfter stretches the selection over the new paragraphs, so it is collapsed to
    // its end (0) before the moves.
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    s.MoveRight();
    s.Collapse(0);
    s.MoveRight();
    s.Font().setName(output.PriorWordFont);
}

}  // namespace

int TukeyValueColumn(const TukeyWordView& view)
{
    const TextGrid& grid = view.pairTexts;
    int column = view.PairLabelWidth;
    // Notes are left out, so a long note cannot push the values to the right; the smaller of the
    // two counts keeps r inside the grid.
    for (int r = 0; r < std::min(view.TukeyRowCount, grid.Rows()); ++r)
        column = std::max(column, int(grid.Text(r, 0).size()) + 1);
    return column;
}

QString TukeyTableText(const TukeyWordView& view)
{
    const TextGrid& grid = view.pairTexts;
    const int column = TukeyValueColumn(view);
    QString text;
    for (int r = 0; r < grid.Rows(); ++r) {
        const QString label = grid.Text(r, 0);
        // A note counts as using no width: with the column at 11, a label of 5 characters gets 6
        // blanks and a note gets 11 after its text.
        const int used = r < view.TukeyRowCount ? int(label.size()) : 0;
        text += label + QString(std::max(1, column - used), QLatin1Char(' ')) + TrimBlanks(grid.Text(r, 1));
        if (r + 1 < grid.Rows())
            text += kTukeywordCr;
    }
    return text;
}

QString TukeyLabelLine(const TukeyWordView& view)
{
    return view.ProblemLabel.isEmpty() ? QString() : QStringLiteral("     ") + view.ProblemLabel;
}

QStringList TukeyLineBlocks(const TextGrid& grid)
{
    GridTextForm form;
    form.rowEnd = QString(kTukeywordCr);
    return GridTextChunks(grid, form);
}

QString TukeyTableCommands(const TukeyWordView& view)
{
    const QString label = TukeyLabelLine(view);
    const QString heading =
        label.isEmpty() ? QString() : WordOutput::InsertWordTextCommand(label) + QStringLiteral("[InsertPara]");
    // The last argument turns true from 101 scores on: 100 scores give 99, which is not above 99.
    return heading
           + ChunksToTableCommands(TukeyLineBlocks(view.pairTexts), view.pairTexts.Cols(), view.ScoreCount - 1 > 99);
}

void TukeyTableToWordDocument(WordOutputState& state, const TukeyWordView& view, const FileChooser& dialog,
                              bool existingDocument)
{
    // The callbacks capture view and label by reference, so the payload must not be kept beyond
    // this call.
    WordTablePayload payload;
    payload.window = WordWindow::AnovaTableKeepingWord;
    payload.word2 = [&](bool) { return TukeyTableCommands(view); };
    const QString label = TukeyLabelLine(view);
    payload.word6 = [&](word::WordBasic& wb, bool) {
        if (!label.isEmpty()) {
            wb.Insert(label);
            wb.InsertPara();
        }
        WordBasicTextToTable(wb, TukeyTableText(view), view.pairTexts.Cols(), TableHeading::FirstRow, kTabPlaceholder);
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) {
        const QString heading = label.isEmpty() ? QString() : label + kTukeywordCr + kTukeywordCr;
        typeTableText(app, output, heading + TukeyTableText(view));
    };
    TableToWordDocument(state, payload, dialog, existingDocument);
}

}  // namespace darrowin
