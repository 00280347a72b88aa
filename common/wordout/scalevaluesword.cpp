/*
 * Writes the scale values grid by giving TableToWordDocument one callback for each Word path. Word
 * 6 and later use the same two caption lines for new and appended tables. Word 2 differs:
 * ScaleValueCommands picks another heading, chunk size and closing sequence for each case.
 */
#include "common/wordout/scalevaluesword.h"

#include "common/wordout/gridtoword.h"
#include "common/wordout/textgridword.h"

namespace {

constexpr int kNewDocumentChunkRows = 5;
constexpr int kAppendedChunkRows = 3;

void rightAligned(word::om::Selection& s, int, int)
{
    s.ParagraphFormat().setAlignment(2);
}

void writeScaleValues(WordOutputState& state, const ScaleValuesView& view, const FileChooser& dialog,
                      bool existing)
{
    WordTablePayload payload;
    payload.window = WordWindow::ScaleValues;
    payload.word2 = [&](bool appending) { return ScaleValueCommands(view, appending); };
    // The appending flag is ignored because heading and rows are the same in both cases.
    payload.word6 = [&](word::WordBasic& wb, bool) {
        InsertKeptTableText(wb, ScaleValueText(view), TabbedGridLines(view.valueTexts));
        wb.InsertPara();
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) {
        word::om::Selection s = app.Selection();
        // The paragraph after the table is set back to left alignment in a new document but not
        // when appending. The first row is marked as a heading if the grid has more than one row.
        TypeHeadedWordTable(s, output, ScaleValueText(view), view.valueTexts, rightAligned,
                            !output.existingDocument(), TableHeading::FirstRow);
    };
    TableToWordDocument(state, payload, dialog, existing);
}

}  // namespace

QString ScaleValueText(const ScaleValuesView& view)
{
    // An empty caption still gives its own line, so the rows start on the third line.
    return view.headingCaption + kWordLf + view.stepCaption + kWordLf;
}

// `rowsPerChunk` must be above zero, as it divides the row number. Seven rows in threes give four
// entries: an empty one, then rows 0-2, 3-5 and 6. The last row has no row end.
QStringList ScaleValueChunks(const TextGrid& grid, int rowsPerChunk)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.cell = [](int, int, const QString& text) { return RTrim(text); };
    return GridTextChunks(grid, form, rowsPerChunk);
}

QString ScaleValueCommands(const ScaleValuesView& view, bool appending)
{
    // HeadedChunkCommands switches the summary prompt off before the font is restored, and does so
    // for new documents alone, so the appended case builds its own sequence.
    if (!appending)
        return HeadedChunkCommands(DataHeading(view.DataTransformed),
                                   ScaleValueChunks(view.valueTexts, kNewDocumentChunkRows), false);
    // Appending leaves Word's summary prompt switched off after the font is
    // put back.
    return KeptTableCommands(ScaleValueText(view), ScaleValueChunks(view.valueTexts, kAppendedChunkRows), true)
           + WordOutput::InsertWordParagraphCommand() + WordOutput::RestoreWordFontCommand()
           + QStringLiteral("[ToolsOptionsSave .SummaryPrompt = 0 ]");
}

void ScaleValuesToNewWordDocument(WordOutputState& state, const ScaleValuesView& view,
                                  const FileChooser& saveDialog)
{
    writeScaleValues(state, view, saveDialog, false);
}

void ScaleValuesToExistingWordDocument(WordOutputState& state, const ScaleValuesView& view,
                                       const FileChooser& openDialog)
{
    writeScaleValues(state, view, openDialog, true);
}
