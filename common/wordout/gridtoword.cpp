/*
 * Turns one grid of texts into what each Word path needs and hands the three as callbacks to
 * TableToWordDocument, which chooses the document and runs the session. Both public commands end
 * in writeDataGrid and differ in the existing flag and the cell style. The Word 2 and Word 6 paths
 * build plain text, from trimmed chunks and from closed rows respectively, while the Word 8 path
 * drives the selection step by step, so the order of its calls matters.
 */
#include "common/wordout/gridtoword.h"

#include "common/wordout/textgridword.h"

namespace {

// The lines of DataGridText under its heading.
QString gridLines(const TextGrid& grid, bool appending, AppendedCells cells)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    // Closed rows carry a tab after the last cell and a row end after the last row, so cells a and
    // b give "a", tab, "b", tab, LF CR.
    form.closed = true;
    // A new document gets its cells as shown. In an indented appended grid "12" becomes five
    // blanks and "12", "Group 1" stays as it is, and an empty cell becomes five blanks.
    if (appending && cells == AppendedCells::Indented)
        form.cell = [](int, int, const QString& text) {
            return text.contains(QLatin1String("Group")) ? text : QStringLiteral("     ") + text;
        };
    return GridText(grid, form);
}

// The heading goes above the table: on a new document after an empty
// paragraph, when appending right after the document's text.
void typeHeading(word::om::Selection& s, const QString& heading, bool appending)
{
    s.InsertParagraphAfter();
    if (!appending) {
        s.Collapse(0);
        s.MoveRight();
        s.MoveDown();
        s.TypeText(heading);
        s.InsertParagraphAfter();
    } else {
        s.TypeText(heading);
        s.InsertParagraphAfter();
        s.Collapse(0);
        s.MoveRight();
        s.MoveDown();
    }
}

// Every cell centred, the levels (every second table column) in italics.
void formatDataCell(word::om::Selection& s, int, int column)
{
    s.ParagraphFormat().setAlignment(1);
    // Columns count from 1, so 2, 4 and so on turn italic. The setting is written for odd columns
    // too, so that italics do not carry over from the cell before.
    s.Font().setItalic(column % 2 == 0);
}

void wordPayload(word::om::Application& app, WordOutput& output, const TextGrid& grid,
                 int DataTransformed)
{
    word::om::Selection s = app.Selection();
    // Read before UseTableFont replaces the name, since the last step puts this name back.
    output.PriorWordFont = s.Font().Name();
    UseTableFont(s);
    typeHeading(s, DataHeading(DataTransformed), output.existingDocument());
    TypeWordTable(s, grid, formatDataCell, TableHeading::None);
    s.ParagraphFormat().setAlignment(0);
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

void writeDataGrid(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                   const FileChooser& dialog, bool existing, AppendedCells cells = AppendedCells::Indented)
{
    // The callbacks capture this function's arguments by reference, so they must not be kept
    // beyond this call. `cells` affects the Word 6 path alone.
    WordTablePayload payload;
    payload.window = WordWindow::DataGrid;
    payload.word2 = [&](bool appending) { return DataGridCommands(grid, DataTransformed, appending); };
    payload.word6 = [&](word::WordBasic& wb, bool appending) {
        // Heading and rows go in separately, because the keeping rules treat heading lines
        // differently from rows; DataGridText joins the two.
        InsertKeptTableText(wb, DataHeading(DataTransformed), gridLines(grid, appending, cells));
        wb.InsertPara();
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) {
        wordPayload(app, output, grid, DataTransformed);
    };
    TableToWordDocument(state, payload, dialog, existing);
}

}  // namespace

QString DataHeading(int DataTransformed)
{
    if (DataTransformed == -1)
        return QStringLiteral("   Transformed Data\n");
    if (DataTransformed == 0)
        return QStringLiteral("   Raw Data\n");
    return {};
}

QString DataGridText(const TextGrid& grid, int DataTransformed, bool appending, AppendedCells cells)
{
    return DataHeading(DataTransformed) + gridLines(grid, appending, cells);
}

QStringList DataGridChunks(const TextGrid& grid)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.cell = [](int, int, const QString& text) { return RTrim(text); };
    return GridTextChunks(grid, form) << QString();
}

QString DataGridCommands(const TextGrid& grid, int DataTransformed, bool appending)
{
    return HeadedChunkCommands(DataHeading(DataTransformed), DataGridChunks(grid), appending);
}

void DataGridToNewWordDocument(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                               const FileChooser& saveDialog)
{
    writeDataGrid(state, grid, DataTransformed, saveDialog, false);
}

void DataGridToExistingWordDocument(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                                    const FileChooser& openDialog, AppendedCells cells)
{
    writeDataGrid(state, grid, DataTransformed, openDialog, true, cells);
}
