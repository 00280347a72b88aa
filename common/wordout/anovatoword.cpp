/*
 * Turns the table's texts into strings for Word and touches no Word object itself. Each text form
 * hands its own cell function and layout settings to the shared grid loops. For Word 2,
 * AnovaTableCommands cuts the grid into chunks and ChunksToTableCommands strings one macro
 * together: table made and formatted, columns sized, marker cleared. The macro's parts depend on
 * their order, since each starts from the selection the one before left, and the sizing reads the
 * variable Available that the formatting part sets.
 */
#include "common/wordout/anovatoword.h"

#include "common/wordout/textgridword.h"
#include "platform/basic.h"

namespace {

const QChar kCr(13);

QString trimmedLeft(const QString& t)
{
    qsizetype start = 0;
    while (start < t.size() && t[start] == QLatin1Char(' '))
        ++start;
    return t.mid(start);
}

QString trimmed(const QString& t)
{
    return trimmedLeft(RTrim(t));
}

// Columns count from 0, so 2 and 3 are the SS and MS columns that TableChunks measures. Below the
// header, column 4 keeps its leading blanks and column 5 its trailing ones. paddedCell falls back
// on this function, so a change here alters both the tab-separated and the blank-padded text.
QString flatCell(int row, int column, const QString& text)
{
    switch (column) {
    case 2:
    case 3: return RTrim(text);
    case 4: return row == 0 ? trimmed(text) : RTrim(text);
    case 5: return row == 0 ? trimmed(text) : trimmedLeft(text);
    default: return text;
    }
}

QString chunkCell(int row, int column, const QString& text)
{
    switch (column) {
    case 2:
    case 3: return RTrim(text);
    // The header's extra blanks shift it inside its column: this heading is left-aligned in the
    // Word table, over numbers placed by a tab.
    case 4: return row == 0 ? QStringLiteral("   ") + RTrim(text) : RTrim(text);
    case 5: return row == 0 ? QStringLiteral(" ") + trimmedLeft(text) : text;
    default: return text;
    }
}

// Fixed positions: the source as shown, df without blanks, the others as
// on the tab-separated text.
QString paddedCell(int row, int column, const QString& text)
{
    switch (column) {
    case 0: return text;
    case 1: return trimmed(text);
    default: return flatCell(row, column, text);
    }
}

// The length of the longest text in the column, blanks included.
int longestText(const TextGrid& grid, int column)
{
    int longest = 0;
    if (column >= grid.Cols())
        return longest;
    for (int r = 0; r < grid.Rows(); ++r)
        longest = std::max(longest, int(grid.Text(r, column).size()));
    return longest;
}

// Inserts (length - 2) \ 2 no-break spaces after the first `heading`, so
// that it stands over the middle of its right-aligned column.
void centreHeading(QString& element, const QString& heading, int length)
{
    const qsizetype at = element.indexOf(heading);
    // The padding follows the heading because the column is right-aligned, so it pushes the
    // heading left. A longest text of 8 characters gives 3 spaces; lengths up to 3 give none, the
    // max guarding an empty column.
    if (at >= 0)
        element.insert(at + heading.size(), QString(std::max(0, (length - 2) / 2), QChar(160)));
}

QString columnWidthCommands(const char* share)
{
    // Str$ puts a blank before a positive number, so Mid$ starts at the second character and keeps
    // three: 6 * .29 gives " 1.74" and CW$ becomes "1.7".
    return QStringLiteral("[CW$ = Mid$(Str$(Available*%1),2,3)]").arg(QLatin1String(share));
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString findMarkerCommand()
{
    return QStringLiteral("[EditFind .Find = ") + quoted(QString(kTableMarker)) + QStringLiteral(", .Direction = 0]");
}

}  // namespace

QString TableHeadingText(const AnovaTableView& view)
{
    QString text;
    // Only the exact designed caption drops the line; an empty heading still gives five blanks and
    // a CR.
    if (view.headingCaption != kNoHeadingCaption)
        text += QStringLiteral("     ") + view.headingCaption + kCr;
    return text + view.legendCaption + kCr;
}

QString FlatTableText(const TextGrid& grid)
{
    GridTextForm form;
    form.cell = flatCell;
    return GridText(grid, form);
}

QString PaddedTableText(const TextGrid& grid)
{
    GridTextForm form;
    form.cell = paddedCell;
    form.columnStarts = {0, 17, 23, 31, 39, 45};
    // A value that fills its column to the next one's start (an SS or MS
    // of 8 characters) still has a blank after it.
    form.leastGap = 1;
    return GridText(grid, form);
}

QStringList TableChunks(const TextGrid& grid, int& ssLength, int& msLength)
{
    GridTextForm form;
    form.cell = chunkCell;
    QStringList chunks = GridTextChunks(grid, form);
    ssLength = longestText(grid, 2);
    msLength = longestText(grid, 3);
    // Index 0 is unused, so the header row is in chunks[1]; a list without it has nothing to
    // centre.
    if (chunks.size() > 1) {
        centreHeading(chunks[1], QStringLiteral("SS"), ssLength);
        centreHeading(chunks[1], QStringLiteral("MS"), msLength);
    }
    return chunks;
}

QString AnovaTableCommands(const AnovaTableView& view, bool appending)
{
    int ssLength = 0, msLength = 0;
    const QStringList chunks = TableChunks(view.tableTexts, ssLength, msLength);
    // NumScores - 1 passes 99 from 101 scores on, when it takes three digits. A new document never
    // gets the separate width for the second column.
    return ChunksToTableCommands(chunks, view.tableTexts.Cols(), appending && view.NumScores - 1 > 99);
}

namespace {

// The chunks inserted after the table marker, made a Word table of
// `columns` columns, formatted, and the page's usable width worked out.
QString chunksToFormattedTable(const QStringList& chunks, int columns, TableHeading heading)
{
    QString c = WordOutput::InsertWordTextCommand(QString(kTableMarker)) + GridChunkCommands(chunks);
    // The insertion point stands after the inserted chunks, so finding the marker with the
    // selection extending takes in the whole text. CharRight then leaves the marker itself out,
    // which keeps it outside the table for tableEndCommands to find.
    c += QStringLiteral("[Seltype 1][ExtendSelection]") + findMarkerCommand() + QStringLiteral("[CharRight]");
    c += QStringLiteral("[TableInsertTable .ConvertFrom = 1, .NumColumns = ") + quoted(Str(columns))
         + QStringLiteral("]");
    // Cancel ends the extending; without it the moves that follow would go on stretching the
    // selection.
    c += QStringLiteral("[Cancel][StartofRow][StartofColumn]");
    if (heading == TableHeading::FirstRow)
        c += QStringLiteral("[TableHeadings 1]");
    c += QStringLiteral("[TableSelectRow][FormatCharacter .Underline =  2 ]");
    c += QStringLiteral("[StartofRow][NextCell][FormatCharacter .Italic = 1]");
    // Starts in the second column, where the italic heading was just set, and right-aligns columns
    // 2 to 4. The last NextCell leaves the selection in the fifth, which gets the tab instead.
    for (int i = 0; i < 3; ++i)
        c += QStringLiteral("[TableSelectColumn][RightPara][StartofColumn][NextCell]");
    c += QStringLiteral("[TableSelectColumn][FormatTabs .Position = \".5\", .Align= 3, .Set]");
    c += QStringLiteral("[StartofColumn][LeftPara]");
    c += QStringLiteral("[EndOfRow][StartofColumn][TableSelectColumn][CenterPara]");
    // TableInsertCells on a selected row adds the new row above it, so the second row is selected
    // for the spacer under the header and the last row for the one before it.
    c += QStringLiteral("[StartofColumn][LineDown][TableSelectRow][TableInsertCells]"
                        "[TableRowHeight .RulerStyle = 0, .LineSpacingRule =  2, .LineSpacing = 6]");
    c += QStringLiteral("[EndofColumn][TableSelectRow][TableInsertCells]"
                        "[TableRowHeight .RulerStyle = 0, .LineSpacingRule = 2, .LineSpacing = 6 ]");
    c += QStringLiteral("[StartofRow][StartOfColumn]");
    // The page measures are read as texts ending in a one-character unit, which Left$ cuts off
    // before Val: a width of 8.5 with margins of 1.25 each leaves Available at 6.
    c += QStringLiteral("[Dim PS as FormatPageSetup][Seltype 1][GetCurValues PS]"
                        "[PageWidth$ = PS.PageWidth][LeftMargin$ = PS.LeftMargin][RightMargin$ = PS.RightMargin]"
                        "[Available = Val(Left$(PageWidth$,Len(PageWidth$)-1)) - "
                        "Val(Left$(LeftMargin$,Len(LeftMargin$)-1))- Val(Left$(RightMargin$,Len(RightMargin$)-1)) ]");
    return c;
}

// Reads the macro variable CW$, so a command that sets CW$ for the column has to come before it.
const QString kSetColumnWidth = QStringLiteral("[TableColumnWidth .ColumnWidth =    CW$   ]");

// The marker removed and Word's font put back.
QString tableEndCommands()
{
    // Has to close the macro: once the marker is cleared, nothing is left to find the table's
    // start by.
    return QStringLiteral("[EndofDocument][InsertPara]") + findMarkerCommand() + QStringLiteral("[EditClear]")
           + WordOutput::RestoreWordFontCommand() + QStringLiteral("[EndofDocument]");
}

}  // namespace

QString ChunksToTableCommands(const QStringList& chunks, int columns, bool narrowSecondColumn)
{
    QString c = chunksToFormattedTable(chunks, columns, TableHeading::FirstRow);
    c += columnWidthCommands(".29") + QStringLiteral("[Seltype 1][TableSelectColumn]") + kSetColumnWidth
         + QStringLiteral("[StartOfColumn][NextCell]");
    // With or without this step the selection ends at the top of column 2, which the loop below
    // counts on: its first NextCell must open column 3.
    if (narrowSecondColumn)
        c += QStringLiteral("[TableSelectColumn]") + columnWidthCommands(".15") + kSetColumnWidth
             + QStringLiteral("[StartOfColumn]");
    const char* shares[] = {".19", ".19", ".15", ".15"};
    for (int column = 3; column <= 6; ++column) {
        c += QStringLiteral("[NextCell][TableSelectColumn]") + columnWidthCommands(shares[column - 3]) + kSetColumnWidth;
        if (column < 6)
            c += QStringLiteral("[StartOfColumn]");
    }
    return c + tableEndCommands();
}

QString ChunksToTableCommands(const QStringList& chunks, int columns, const QStringList& shares,
                              TableHeading heading)
{
    QString c = chunksToFormattedTable(chunks, columns, heading);
    for (qsizetype i = 0; i < shares.size(); ++i) {
        const QString width = QStringLiteral("[CW$ = Mid$(Str$(Available*%1),2,3)]").arg(shares[i]);
        // The formatting part leaves the selection in the first cell, so column 1 needs no move.
        // Later columns first go back to the top of the column just sized, since NextCell from
        // there leads to the next column. Columns beyond the shares keep the width they were made
        // with.
        if (i == 0)
            c += width + QStringLiteral("[Seltype 1][TableSelectColumn]") + kSetColumnWidth;
        else
            c += QStringLiteral("[StartOfColumn][NextCell][TableSelectColumn]") + width + kSetColumnWidth;
    }
    return c + tableEndCommands();
}
