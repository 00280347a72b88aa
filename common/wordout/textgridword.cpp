#include "common/wordout/textgridword.h"

#include "common/wordout/worddocumentchoice.h"
#include "platform/word/worddocument.h"
#include "platform/busypointer.h"
#include "platform/workprogress.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace {

const QChar kTab(9);
const QString kTableFontName = QStringLiteral("Courier New");
constexpr int kTableFontPoints = 12;

int writtenColumns(const TextGrid& grid, const GridTextForm& form)
{
    const int columns = grid.Cols();
    return form.columnStarts.isEmpty() ? columns : std::min(columns, int(form.columnStarts.size()));
}

// Row r's text, without its row end.
QString rowText(const TextGrid& grid, int r, const GridTextForm& form)
{
    const bool tabbed = form.columnStarts.isEmpty();
    const int columns = writtenColumns(grid, form);
    QString line;
    for (int c = 0; c < columns; ++c) {
        const QString shown = grid.Text(r, c);
        const QString text = form.cell ? form.cell(r, c, shown) : shown;
        if (c > 0 && tabbed) {
            line += kTab;
        } else if (c > 0) {
            const int blanks = form.columnStarts[c] - int(line.size());
            line += QString(std::max(form.leastGap, blanks < 0 ? 1 : blanks), QLatin1Char(' '));
        }
        line += text;
    }
    if (form.closed && tabbed && columns > 0)
        line += kTab;
    return line;
}

QString rowWithEnd(const TextGrid& grid, int r, const GridTextForm& form)
{
    const bool last = r == grid.Rows() - 1;
    return rowText(grid, r, form) + (last && !form.closed ? QString() : form.rowEnd);
}

}  // namespace

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return RTrim(text.mid(start));
}

QString GridText(const TextGrid& grid, const GridTextForm& form)
{
    QString text;
    for (int r = 0; r < grid.Rows(); ++r)
        text += rowWithEnd(grid, r, form);
    return text;
}

QStringList GridTextChunks(const TextGrid& grid, const GridTextForm& form, int rowsPerChunk)
{
    Q_ASSERT(rowsPerChunk > 0);
    QStringList chunks(grid.Rows() / rowsPerChunk + 2);
    for (int r = 0; r < grid.Rows(); ++r)
        chunks[r / rowsPerChunk + 1] += rowWithEnd(grid, r, form);
    return chunks;
}

QString GridChunkCommands(const QStringList& chunks)
{
    QString commands;
    for (qsizetype k = 1; k < chunks.size(); ++k)
        if (!chunks[k].isEmpty())
            commands += WordOutput::SetWordFontCommand() + WordOutput::InsertWordTextCommand(chunks[k]);
    return commands;
}

QString HeadedChunkCommands(const QString& heading, const QStringList& chunks, bool appending)
{
    QString commands = WordOutput::InsertWordTextCommand(heading) + GridChunkCommands(chunks);
    commands += WordOutput::InsertWordParagraphCommand();
    if (!appending)
        commands += QStringLiteral("[ToolsOptionsSave .SummaryPrompt = 0 ]");
    return commands + WordOutput::RestoreWordFontCommand();
}

void UseTableFont(word::om::Selection& selection)
{
    selection.Font().setSize(kTableFontPoints);
    selection.Font().setName(kTableFontName);
    selection.Paragraphs().setAlignment(0);
}

// The font's advance is measured at 2048 pixels to the em, where it is not
// rounded to whole pixels: Word lays a line out by the font's own advance,
// by which 65 characters of 12-point Courier New are a little wider than
// the 6.5 inches between a page's margins, though rounded they would seem
// to fit.
int TableFontLineLength()
{
    constexpr int kMeasuredPixels = 2048;
    constexpr double kTwipsPerPoint = 20;
    QFont font(kTableFontName);
    font.setPixelSize(kMeasuredPixels);
    const double advance =
        QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) * kTableFontPoints * kTwipsPerPoint / kMeasuredPixels;
    const word::PageSetup page;
    return int((page.pageWidth - page.leftMargin - page.rightMargin) / advance);
}

void TypeWordTable(word::om::Selection& s, const TextGrid& grid, const WordCellFormat& format,
                   TableHeading heading)
{
    word::om::Table table = s.Tables().Add(s.Range(), grid.Rows(), grid.Cols());
    if (heading == TableHeading::FirstRow && grid.Rows() > 1)
        table.Rows(1).setHeadingFormat(true);
    table.Select();
    s.Collapse(1);
    for (int i = 1; i <= grid.Rows(); ++i) {
        ReportWorkProgress(i - 1, grid.Rows());
        for (int j = 1; j <= grid.Cols(); ++j) {
            table.Cell(i, j).Range().Select();
            format(s, i, j);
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
}

void TypeHeadedWordTable(word::om::Selection& s, WordOutput& output, const QString& heading,
                         const TextGrid& grid, const WordCellFormat& format, bool leftAfter,
                         TableHeading tableHeading)
{
    output.PriorWordFont = s.Font().Name();
    UseTableFont(s);
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    s.TypeText(heading);
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    TypeWordTable(s, grid, format, tableHeading);
    if (leftAfter)
        s.ParagraphFormat().setAlignment(0);
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

void TableToWordDocument(WordOutputState& state, const WordTablePayload& payload,
                         const FileChooser& dialog, bool existingDocument)
{
    WordOutput output(state, payload.window, existingDocument);
    try {
        const bool chosen = existingDocument ? ChooseExistingWordDocument(output, dialog)
                                             : ChooseNewWordDocument(output, dialog);
        if (!chosen)
            return;
        // The table window shows the busy pointer from the moment the
        // existing document is chosen.
        if (existingDocument && IsAnovaTableWindow(payload.window))
            busyPointer().showBusy();
        WordOutput::Payload session;
        session.ddeCommands = [&] { return payload.word2(existingDocument); };
        session.wordBasic = [&](word::WordBasic& wb) { payload.word6(wb, existingDocument); };
        session.application = [&](word::om::Application& app) { payload.word8(app, output); };
        output.run(session);
    } catch (const WordOutput::Ended&) {
        // The message has been shown; the session objects go with `output`.
    }
}
