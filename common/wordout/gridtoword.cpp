#include "common/wordout/gridtoword.h"

#include "common/wordout/worddocumentchoice.h"

namespace {

const QString kLfCr = QStringLiteral("\n\r");

QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

void wordPayload(word::om::Application& app, WordOutput& output, const TextGrid& grid,
                 int DataTransformed)
{
    const QString heading = DataHeading(DataTransformed);
    word::om::Selection s = app.Selection();
    output.PriorWordFont = s.Font().Name();
    s.Font().setSize(12);
    s.Font().setName(QStringLiteral("Courier New"));
    s.Paragraphs().setAlignment(0);
    if (!output.existingDocument()) {
        s.InsertParagraphAfter();
        s.Collapse(0);
        s.MoveRight();
        s.MoveDown();
        s.TypeText(heading);
        s.InsertParagraphAfter();
    } else {
        s.InsertParagraphAfter();
        s.TypeText(heading);
        s.InsertParagraphAfter();
        s.Collapse(0);
        s.MoveRight();
        s.MoveDown();
    }
    word::om::Table table = s.Tables().Add(s.Range(), grid.Rows(), grid.Cols());
    table.Select();
    s.Collapse(1);
    for (int i = 1; i <= grid.Rows(); ++i) {
        for (int j = 1; j <= grid.Cols(); ++j) {
            table.Cell(i, j).Range().Select();
            s.ParagraphFormat().setAlignment(1);
            s.Font().setItalic(j % 2 == 0);
            s.TypeText(grid.Text(i - 1, j - 1));
        }
    }
    table.Columns().AutoFit();
    word::om::Borders borders = table.Borders();
    for (int b = 1; b <= borders.Count(); ++b)
        borders.Item(b).setLineStyle(0);
    s.MoveRight();
    s.Collapse(0);
    s.MoveRight();
    s.ParagraphFormat().setAlignment(0);
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

void runDataGridCommand(WordOutput& output, const TextGrid& grid, int DataTransformed)
{
    const bool appending = output.existingDocument();
    const int version = output.state().WordVersion;
    // The texts for Word 2, 6 and 7 are made in full before Word is reached.
    const QString text = (version == 6 || version == 7) ? DataGridText(grid, DataTransformed, appending) : QString();
    const QString commands = version == 2 ? DataGridCommands(grid, DataTransformed, appending) : QString();
    WordOutput::Payload payload;
    payload.ddeCommands = [&] { return commands; };
    payload.wordBasic = [&](word::WordBasic& wb) {
        wb.Insert(text);
        wb.InsertPara();
    };
    payload.application = [&](word::om::Application& app) { wordPayload(app, output, grid, DataTransformed); };
    output.run(payload);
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

QString DataGridText(const TextGrid& grid, int DataTransformed, bool appending)
{
    QString text = DataHeading(DataTransformed);
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString cell = grid.Text(r, c);
            if (appending && !cell.contains(QLatin1String("Group")))
                text += QStringLiteral("     ");
            text += cell + QLatin1Char('\t');
        }
        text += kLfCr;
    }
    return text;
}

QStringList DataGridChunks(const TextGrid& grid)
{
    const int rows = grid.Rows();
    const int columns = grid.Cols();
    QStringList chunks(rows / 5 + 3);
    for (int r = 0; r < rows; ++r) {
        QString& chunk = chunks[r / 5 + 1];
        for (int c = 0; c < columns; ++c) {
            chunk += trimmedRight(grid.Text(r, c));
            if (c < columns - 1)
                chunk += QLatin1Char('\t');
        }
        if (r < rows - 1)
            chunk += kLfCr;
    }
    return chunks;
}

QString DataGridCommands(const TextGrid& grid, int DataTransformed, bool appending)
{
    const QStringList chunks = DataGridChunks(grid);
    QString commands = WordOutput::InsertWordTextCommand(DataHeading(DataTransformed));
    for (int k = 1; k <= grid.Rows() / 5 + 1; ++k) {
        if (chunks[k].isEmpty())
            continue;
        commands += WordOutput::SetWordFontCommand() + WordOutput::InsertWordTextCommand(chunks[k]);
    }
    commands += WordOutput::InsertWordParagraphCommand();
    if (!appending)
        commands += QStringLiteral("[ToolsOptionsSave .SummaryPrompt = 0 ]");
    return commands + WordOutput::RestoreWordFontCommand();
}

void DataGridToNewWordDocument(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                               const FileChooser& saveDialog)
{
    WordOutput output(state, WordWindow::DataGrid, false);
    try {
        if (!ChooseNewWordDocument(output, saveDialog))
            return;
        runDataGridCommand(output, grid, DataTransformed);
    } catch (const WordOutput::Ended&) {
        // The message has been shown; the session objects go with `output`.
    }
}

void DataGridToExistingWordDocument(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                                    const FileChooser& openDialog)
{
    WordOutput output(state, WordWindow::DataGrid, true);
    try {
        if (!ChooseExistingWordDocument(output, openDialog))
            return;
        runDataGridCommand(output, grid, DataTransformed);
    } catch (const WordOutput::Ended&) {
        // The message has been shown; the session objects go with `output`.
    }
}
