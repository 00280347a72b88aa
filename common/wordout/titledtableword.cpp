/*
 * Turns a titled table, or a plain text, into the input each Word interface takes: command text
 * for Word 2, WordBasic calls for Word 6 and 7, and selection calls for Word 8 and later. Each of
 * the two document functions fills a WordTablePayload with one callback per interface and hands it
 * to TableToWordDocument. The callbacks hold their arguments by reference, so they are valid only
 * while that call lasts.
 */
#include "common/wordout/titledtableword.h"

#include "common/wordout/anovatoword.h"
#include "common/wordout/textgridword.h"

namespace {

// Word 8 and later: the title and the table at the end of the document,
// in the table font, the font in force before put back after.
void typeTitledTable(word::om::Application& app, WordOutput& output, const TitledTableWordView& view)
{
    word::om::Selection s = app.Selection();
    output.PriorWordFont = s.Font().Name();
    UseTableFont(s);
    // Typing starts from the end of what is selected, so the title does not replace it.
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    s.TypeText(view.title);
    for (int i = 0; i < view.paragraphsAfterTitle; ++i)
        s.InsertParagraphAfter();
    s.MoveRight();
    s.MoveDown();
    TypeWordTable(
        s, view.table,
        [&](word::om::Selection& cell, int, int column) {
            // Columns count from 1 here: with centreFirstColumn false, column 1 gets 0 (left) and
            // column 2 gets 1 (centred).
            cell.Paragraphs().setAlignment(column == 1 && !view.centreFirstColumn ? 0 : 1);
        },
        view.heading);
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

// Word 2 appending: the inserted text (`typed`) and a paragraph, Word's
// font put back and the summary prompt switched off before saving.
QString appendedTextCommands(const QString& typed)
{
    return typed + WordOutput::InsertWordParagraphCommand() + WordOutput::RestoreWordFontCommand()
           + QStringLiteral("[ToolsOptionsSave .SummaryPrompt = 0 ]");
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    // Only spaces are skipped, not tabs; a text of spaces alone comes back empty.
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

}  // namespace

QStringList TitledTableRowBlocks(const TextGrid& grid)
{
    GridTextForm blocks;
    // Rows and columns count from 0 here, so column 2 is the third.
    blocks.cell = [](int row, int column, const QString& text) {
        if (column == 2 || column == 3)
            return RTrim(text);
        if (column == 4)
            return row == 0 ? QStringLiteral("   ") + RTrim(text) : RTrim(text);
        // In row 0, "   12" becomes " 12"; lower rows of this column pass unchanged.
        if (column == 5 && row == 0)
            return QStringLiteral(" ") + withoutLeadingBlanks(text);
        return text;
    };
    return GridTextChunks(grid, blocks);
}

QString TitledTableCommands(const QStringList& rowBlocks, int columns, TableHeading heading)
{
    static const char* const shares[] = {".29", ".15", ".19", ".19", ".15", ".15"};
    QStringList widths;
    // Three columns take .29, .15 and .19; a column past the sixth adds no width.
    for (int c = 0; c < columns && c < 6; ++c)
        widths << QLatin1String(shares[c]);
    return ChunksToTableCommands(rowBlocks, columns, widths, heading);
}

void TextToWordDocument(WordOutputState& state, const QString& text, const FileChooser& dialog,
                        bool existingDocument)
{
    WordTablePayload payload;
    payload.window = WordWindow::SmallProgramTable;
    // The flag for appending is ignored: a plain text is sent the same way to a new and an
    // existing document.
    payload.word2 = [&](bool) { return appendedTextCommands(WordOutput::InsertWordTextCommand(text)); };
    payload.word6 = [&](word::WordBasic& wb, bool) {
        wb.Insert(text);
        wb.InsertPara();
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) {
        word::om::Selection s = app.Selection();
        // This branch returns early and neither reads nor puts back the prior font.
        if (output.existingDocument()) {
            UseTableFont(s);
            s.TypeText(text);
            s.InsertParagraphAfter();
            s.InsertParagraphAfter();
            s.Collapse(0);
            s.MoveRight();
            s.MoveDown();
            return;
        }
        output.PriorWordFont = s.Font().Name();
        UseTableFont(s);
        s.Collapse(0);
        s.MoveRight();
        s.MoveDown();
        s.TypeText(text);
        s.InsertParagraphAfter();
        s.MoveRight();
        s.Collapse(0);
        s.MoveRight();
        s.InsertParagraphAfter();
        s.Font().setName(output.PriorWordFont);
    };
    TableToWordDocument(state, payload, dialog, existingDocument);
}

void TitledTableToWordDocument(WordOutputState& state, const TitledTableWordView& view, const FileChooser& dialog,
                               bool existingDocument)
{
    WordTablePayload payload;
    payload.window = WordWindow::SmallProgramTable;
    payload.word2 = [&](bool appending) {
        // The column count comes from the first row of `table`, so `table` must be filled even
        // though its cells are not sent here.
        return appending ? appendedTextCommands(KeptTableCommands(view.tabTitle, {view.tabRows}, false))
                         : TitledTableCommands(view.rowBlocks, view.table.Cols(), view.heading);
    };
    payload.word6 = [&](word::WordBasic& wb, bool appending) {
        if (appending) {
            InsertKeptTableText(wb, view.tabTitle, view.tabRows);
            wb.InsertPara();
        } else {
            // The title must end its own last line, or that line would run into the first table
            // row.
            WordBasicTextToTable(wb, view.tabTitle + view.tabRows, view.table.Cols(), view.heading);
        }
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) { typeTitledTable(app, output, view); };
    TableToWordDocument(state, payload, dialog, existingDocument);
}
