#include "common/wordout/textgridword.h"

#include "common/wordout/worddocumentchoice.h"
#include "platform/word/worddocument.h"
#include "platform/busypointer.h"
#include "platform/workprogress.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <optional>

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

// The text cut where Word's typing ends a paragraph (at a CR, an LF, a
// CR LF or an LF CR), each piece with the line end that closes it; the last
// piece is what follows the last line end, empty when the text ends with one.
QStringList paragraphPieces(const QString& text)
{
    const auto lineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!lineEnd(text[i]))
            continue;
        if (i + 1 < text.size() && lineEnd(text[i + 1]) && text[i + 1] != text[i])
            ++i;
        pieces.append(text.mid(start, i + 1 - start));
        start = i + 1;
    }
    pieces.append(text.mid(start));
    return pieces;
}

// How a line of a table typed as text keeps on its page.
enum class LineKeeping { WithNext, WithNextWhenFits, Alone };

// The lines of a table typed as text, its heading's and then its rows'
// (paragraphPieces), each with its keeping: when the lines fit on a page,
// every line before the last row keeps with the next, so that the table is
// never split; a longer table keeps its heading and first two rows
// together, and its last two, so that no page holds a heading alone or a
// last row alone. The rows are the lines that hold text; an empty line
// between rows keeps as the rows around it do, and the lines after the
// last row do not keep.
struct KeptLines {
    QStringList lines;
    QList<LineKeeping> keeping;
    // The largest type size, in points to the hundredth below, at which
    // the lines up to the last row fit on a page.
    double fittingSize = 0;
};

KeptLines keptLines(const QString& heading, const QString& rows)
{
    KeptLines kept;
    QStringList& lines = kept.lines;
    lines = paragraphPieces(heading);
    if (lines.last().isEmpty())
        lines.removeLast();
    const qsizetype headingLines = lines.size();
    lines += paragraphPieces(rows);
    QList<qsizetype> textRows;
    for (qsizetype i = headingLines; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            textRows.append(i);
    const qsizetype last = textRows.value(textRows.size() - 1, headingLines);
    kept.fittingSize =
        std::floor(word::kPageTextHeight / (double(last + 1) * word::kLineHeightPerPoint) * 100) / 100;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < headingLines)
            kept.keeping.append(LineKeeping::WithNext);
        else if (i >= last)
            kept.keeping.append(LineKeeping::Alone);
        else if (i <= textRows.value(1) || i >= textRows.value(textRows.size() - 2))
            kept.keeping.append(LineKeeping::WithNext);
        else
            kept.keeping.append(LineKeeping::WithNextWhenFits);
    }
    return kept;
}

// The WordBasic variable of Word 2's command text that holds whether the
// table fits on a page in the type in force.
const QString kFitsVariable = QStringLiteral("KeptTable");

// Word 2's command that sets the keeping of the paragraph the text after it
// starts in, which the lines typed after it take: every line's own lines
// kept together, and each kept with the next as `keeping` says.
QString keepingCommand(LineKeeping keeping)
{
    const QString withNext = keeping == LineKeeping::WithNext           ? QStringLiteral("1")
                             : keeping == LineKeeping::WithNextWhenFits ? kFitsVariable
                                                                        : QStringLiteral("0");
    return QStringLiteral("[FormatParagraph .KeepWithNext = %1, .KeepTogether = 1]").arg(withNext);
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

QString TabbedGridLines(const TextGrid& grid)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.closed = true;
    return GridText(grid, form);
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
    QString commands = KeptTableCommands(heading, chunks, true);
    commands += WordOutput::InsertWordParagraphCommand();
    if (!appending)
        commands += QStringLiteral("[ToolsOptionsSave .SummaryPrompt = 0 ]");
    return commands + WordOutput::RestoreWordFontCommand();
}

void InsertKeptTableText(word::WordBasic& wb, const QString& heading, const QString& rows)
{
    const KeptLines table = keptLines(heading, rows);
    QVariant size;
    wb.function(QStringLiteral("FontSize"), {}, size);
    const bool fits = size.toDouble() <= table.fittingSize;
    const auto keptWithNext = [&](qsizetype i) {
        const LineKeeping keeping = table.keeping[i];
        return keeping == LineKeeping::WithNext || (keeping == LineKeeping::WithNextWhenFits && fits);
    };
    const auto keepWithNext = [&](bool on) {
        wb.callNamed(QStringLiteral("FormatParagraph"),
                     {{QStringLiteral("KeepWithNext"), on ? 1 : 0}, {QStringLiteral("KeepTogether"), 1}}, {});
    };
    // The lines are typed in runs of the same keeping, each run's keeping
    // set on the paragraph it starts in, which the lines after it take.
    bool kept = keptWithNext(0);
    keepWithNext(kept);
    QString run;
    for (qsizetype i = 0; i < table.lines.size(); ++i) {
        if (keptWithNext(i) != kept) {
            wb.Insert(run);
            run.clear();
            kept = !kept;
            keepWithNext(kept);
        }
        run += table.lines[i];
    }
    wb.Insert(run);
}

QString KeptTableCommands(const QString& heading, const QStringList& rowPieces, bool fontBeforePieces)
{
    const KeptLines kept = keptLines(heading, rowPieces.join(QString()));
    // The lines as runs of the same keeping, each with the offset in the
    // whole text where it ends.
    QList<std::pair<qsizetype, LineKeeping>> runs;
    qsizetype end = 0;
    for (qsizetype i = 0; i < kept.lines.size(); ++i) {
        end += kept.lines[i].size();
        if (!runs.isEmpty() && runs.last().second == kept.keeping[i])
            runs.last().first = end;
        else
            runs.append({end, kept.keeping[i]});
    }
    QString commands;
    if (kept.keeping.contains(LineKeeping::WithNextWhenFits))
        commands += QStringLiteral("[%1 = 0][If FontSize() <= %2 Then %1 = 1]")
                        .arg(kFitsVariable, QString::number(kept.fittingSize, 'f', 2));
    std::optional<LineKeeping> current;
    qsizetype at = 0;
    // The commands that insert `text`, which starts at `at` of the whole
    // text: cut where the keeping changes, each change set before the text
    // it applies to.
    const auto insert = [&](const QString& text) {
        qsizetype runStart = 0;
        for (const auto& [runEnd, keeping] : runs) {
            const qsizetype from = std::max(runStart, at);
            const qsizetype to = std::min(runEnd, at + text.size());
            runStart = runEnd;
            if (from >= to)
                continue;
            if (keeping != current)
                commands += keepingCommand(keeping);
            current = keeping;
            commands += WordOutput::InsertWordTextCommand(text.mid(from - at, to - from));
        }
        at += text.size();
    };
    if (heading.isEmpty())
        commands += WordOutput::InsertWordTextCommand(heading);
    insert(heading);
    for (const QString& piece : rowPieces) {
        if (piece.isEmpty())
            continue;
        if (fontBeforePieces)
            commands += WordOutput::SetWordFontCommand();
        insert(piece);
    }
    return commands;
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
