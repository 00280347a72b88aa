/*
 * Sends a table of cell or group means to Word by way of the shared table loops. writeCellMeans
 * packs one callback for each Word generation (a command text, tabbed lines, a typed table) and
 * hands them to TableToWordDocument. All three take their title from CellMeansHeading, and
 * view.groupMeans decides in each whether factor names are added. The public text functions build
 * their strings from the view alone, without Word.
 */
#include "common/wordout/cellmeansword.h"

#include "common/wordout/textgridword.h"

namespace {

constexpr int kRowsPerPiece = 3;

// These are Word's own paragraph alignment numbers, passed straight to setAlignment, so they
// cannot be renumbered.
enum Align { kLeft = 0, kCentred = 1, kRight = 2 };

// The corner of a two-way table names both factors; the headings and means
// take the alignments of a fixed column map: column 1 left, 2 right, the
// heading row's others centred, the other rows' columns 3 to 5 right and 6
// centred; columns from 7 on keep the alignment they were made with.
void formatCell(word::om::Selection& s, const CellMeansView& view, int row, int column)
{
    int alignment = -1;
    if (column == 1)
        alignment = kLeft;
    else if (column == 2)
        alignment = kRight;
    else if (row == 1)
        alignment = kCentred;
    else if (column <= 5)
        alignment = kRight;
    else if (column == 6)
        alignment = kCentred;
    if (alignment >= 0)
        s.ParagraphFormat().setAlignment(alignment);
    if (row == 1 && column == 1 && !view.groupMeans)
        s.TypeText(view.curveName + QString(6, QLatin1Char(' ')) + view.abscissaName);
}

// The lines of CellMeansTableText under its heading.
QString cellMeansLines(const CellMeansView& view)
{
    if (view.groupMeans) {
        GridTextForm groups;
        groups.cell = [](int, int column, const QString& text) { return column >= 2 ? RTrim(text) : text; };
        return GridText(view.Means, groups);
    }
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.closed = true;
    QString table = GridText(view.Means, form);
    // The first row end belongs to the header row, so the name lands after that row's closing tab:
    // headings A1 and A2 give A1, tab, A2, tab, name, LF CR. This relies on no heading holding LF
    // CR itself.
    const qsizetype firstEnd = table.indexOf(kWordLfCr);
    if (firstEnd >= 0)
        table.insert(firstEnd, view.abscissaFullName);
    return table + view.curveFullName;
}

void writeCellMeans(WordOutputState& state, const CellMeansView& view, const FileChooser& dialog, bool existing)
{
    WordTablePayload payload;
    payload.window = view.window;
    payload.word2 = [&](bool appending) { return CellMeansCommands(view, appending); };
    // The flag has no name because a new and an existing document get the same text.
    payload.word6 = [&](word::WordBasic& wb, bool) {
        InsertKeptTableText(wb, CellMeansHeading(view), cellMeansLines(view));
        wb.InsertPara();
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) {
        word::om::Selection s = app.Selection();
        TypeHeadedWordTable(
            s, output, CellMeansHeading(view), view.Means,
            [&](word::om::Selection& cell, int row, int column) { formatCell(cell, view, row, column); }, false,
            TableHeading::FirstRow);
    };
    TableToWordDocument(state, payload, dialog, existing);
}

}  // namespace

QString CellMeansHeading(const CellMeansView& view)
{
    // Only -1 reads as transformed; 1 or any other value gives "raw data".
    QString heading = (view.groupMeans ? QStringLiteral("Group means, using ") : QStringLiteral("Cell means, using "))
                      + (view.DataTransformed == -1 ? QStringLiteral("transformed data") : QStringLiteral("raw data"))
                      + kWordLf;
    if (!view.ProblemLabel.isEmpty())
        heading += view.ProblemLabel + kWordLf;
    return heading;
}

QString CellMeansTableText(const CellMeansView& view)
{
    // Joins the two texts that writeCellMeans passes to InsertKeptTableText separately, so a
    // change to either shows in both places.
    return CellMeansHeading(view) + cellMeansLines(view);
}

QStringList CellMeansPieces(const CellMeansView& view)
{
    const int lastRow = view.Means.Rows() - 1;
    const int lastColumn = view.Means.Cols() - 1;
    GridTextForm form;
    if (view.groupMeans) {
        form.cell = [](int, int, const QString& text) { return RTrim(text); };
        return GridTextChunks(view.Means, form, kRowsPerPiece);
    }
    form.rowEnd = kWordLfCr;
    // Rows and columns count from 0 here, unlike in formatCell. The names are added to the cells
    // before the grid is cut, so they stay with their rows wherever the pieces break: seven rows
    // make pieces of 3, 3 and 1, and the last carries the row factor's name. In a table of one
    // row, both names follow the same cell.
    form.cell = [&](int row, int column, const QString& text) {
        QString cell = RTrim(text);
        if (column == lastColumn && row == 0)
            cell += QStringLiteral("   ") + view.abscissaFullName;
        if (column == lastColumn && row == lastRow)
            cell += QLatin1Char('\r') + view.curveFullName;
        return cell;
    };
    return GridTextChunks(view.Means, form, kRowsPerPiece);
}

QString CellMeansCommands(const CellMeansView& view, bool appending)
{
    return HeadedChunkCommands(CellMeansHeading(view), CellMeansPieces(view), appending);
}

void CellMeansToNewWordDocument(WordOutputState& state, const CellMeansView& view, const FileChooser& saveDialog)
{
    writeCellMeans(state, view, saveDialog, false);
}

void CellMeansToExistingWordDocument(WordOutputState& state, const CellMeansView& view,
                                     const FileChooser& openDialog)
{
    writeCellMeans(state, view, openDialog, true);
}
