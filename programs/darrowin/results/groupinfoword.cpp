/*
 * Turns the group information grid into a Word table at the end of a chosen document, by DDE
 * command text, by WordBasic calls or through Word's object model. The entry point settles the
 * document and the user's consent, then hands one callback for each of these routes to the shared
 * output object. The DDE and WordBasic routes insert a marker and plain text, select back to the
 * marker, convert the selection to a table and delete the marker last. The object model route
 * types the cells itself and needs no marker.
 */
#include "programs/darrowin/results/groupinfoword.h"

#include "common/wordout/anovatoword.h"
#include "common/wordout/textgridword.h"
#include "common/wordout/worddocumentchoice.h"
#include "platform/basic.h"

#include <algorithm>

namespace darrowin {

namespace {

using Args = QList<QVariant>;
// Stands in a positional WordBasic call for an argument that is left out, so that the later ones
// keep their places.
const QVariant missing;
const QChar kGroupinfowordCr(13);

QString alignedCell(int row, int column, const QString& text)
{
    // Rows and columns count from 0. The sizes lose their leading blank too, and so does the last
    // column's heading; that column's other cells keep theirs.
    switch (column) {
    case 0: return text;
    case 1: return TrimBlanks(text);
    case 4: return row == 0 ? TrimBlanks(text) : RTrim(text);
    default: return RTrim(text);
    }
}

// The blanks that bring a cell of `longest` characters to ten; one when
// it is longer.
QString padTo10(int longest)
{
    // A longest cell of 7 characters gives 3 blanks, one of exactly 10 gives none and one of 11
    // gives the single blank.
    const int blanks = 10 - longest;
    return QString(blanks < 0 ? 1 : blanks, QLatin1Char(' '));
}

int longestText(const TextGrid& grid, int column)
{
    int longest = 0;
    // The heading and the last row count as well, and trailing blanks are included.
    for (int r = 0; r < grid.Rows(); ++r)
        longest = std::max(longest, int(grid.Text(r, column).size()));
    return longest;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void wordBasicTable(word::WordBasic& wb, const TextGrid& grid)
{
    auto call = [&](const char* name, const Args& args = {}) { wb.call(QLatin1String(name), args); };
    wb.Insert(QString(kTableMarker));
    wb.Insert(GroupInfoAlignedText(grid));
    // The selection is extended from the end of the text back to the marker, and CharRight then
    // moves its edge off the marker, which has to stay outside the table to be found again.
    call("Seltype", {1});
    call("ExtendSelection");
    call("EditFind", {QString(kTableMarker), missing, 1});
    call("CharRight");
    call("TableInsertTable", {1, grid.Cols()});
    // Cancel ends the extend mode; without it the moves to the first cell would stretch the
    // selection.
    for (const char* name : {"Cancel", "StartofRow", "StartofColumn"})
        call(name);
    call("TableHeadings", {1});
    for (const char* name : {"TableSelectColumn", "LeftPara", "StartofColumn", "NextCell"})
        call(name);
    // Columns 2 to 4 go right. StartofColumn returns to the heading, so NextCell reaches the next
    // column's heading; after the last column it is left out, and LineDown then starts from the
    // heading row.
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"TableSelectColumn", "RightPara", "StartofColumn"})
            call(name);
        if (i < 2)
            call("NextCell");
    }
    for (const char* name : {"LineDown", "TableSelectRow", "TableInsertCells"})
        call(name);
    call("TableRowHeight", {missing, 2, 6});
    call("TableSelectTable");
    call("TableColumnWidth", {missing, missing, missing, missing, 1});
    // The paragraph after the table comes first, then the search back for the marker, which
    // nothing needs any more.
    call("EndofDocument");
    call("InsertPara");
    call("EditFind", {QString(kTableMarker), missing, 1});
    call("EditClear");
}

// The heading row: the group left, n right, the other headings centred;
// the other rows: the group left, the numbers right.
void alignCell(word::om::Selection& s, int row, int column)
{
    // Rows and columns count from 1 here, unlike in alignedCell. Word's values are 0 for left, 1
    // for centred and 2 for right.
    if (column == 1)
        s.ParagraphFormat().setAlignment(0);
    else if (row == 1)
        s.ParagraphFormat().setAlignment(column == 2 ? 2 : 1);
    else if (column <= 5)
        s.ParagraphFormat().setAlignment(2);
    else if (column == 6)
        s.ParagraphFormat().setAlignment(1);
}

void applicationTable(word::om::Application& app, WordOutput& output, const TextGrid& grid)
{
    word::om::Selection s = app.Selection();
    s.MoveRight();
    s.Collapse(0);
    s.MoveRight();
    // The font has to be read before UseTableFont changes it, as the last line puts it back.
    output.PriorWordFont = s.Font().Name();
    UseTableFont(s);
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    // InsertParagraphAfter stretches the selection over the new paragraphs, so it is collapsed to
    // its end before anything is typed.
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    TypeWordTable(s, grid, alignCell, TableHeading::FirstRow);
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

// OK to the question under Word 2, 6 and 7; the later versions write
// without asking.
bool confirmed(WordOutput& output)
{
    const int version = output.state().WordVersion;
    // The output path decides whether to ask; the version only words the title.
    if (output.path() != WordOutput::Path::Dde && output.path() != WordOutput::Path::WordBasicObject)
        return true;
    const QString title = version == 2 ? QStringLiteral("Printing to WinWord 2.0")
                                       : QStringLiteral("Printing to Winword ") + QString::number(version)
                                             + QStringLiteral(".0");
    return prompter().MsgBox(QStringLiteral("The group information will be added to the document: ")
                                 + output.state().WordDocument,
                             MsgBoxStyle::OKCancel | MsgBoxStyle::Information, title)
           == MsgBoxAnswer::OK;
}

}  // namespace

QString GroupInfoAlignedText(const TextGrid& grid)
{
    // An empty grid has no last row to take off below.
    if (grid.Rows() == 0)
        return {};
    TextGrid body = grid;
    const QStringList last = body.cells.takeLast();
    GridTextForm form;
    form.cell = alignedCell;
    form.columnStarts = {0, 7, 14, 25, 35};
    // A 12-character group name pushes its size from 7 to 13, one blank after the name.
    form.leastGap = 1;
    form.rowEnd = QString(kGroupinfowordCr);
    form.closed = true;
    // The body's last row already ends in CR, so this second one makes the empty line.
    return GridText(body, form) + kGroupinfowordCr + last.value(0) + QStringLiteral("    ") + last.value(1);
}

QString GroupInfoTabText(const TextGrid& grid)
{
    GridTextForm form;
    form.cell = [](int, int, const QString& text) { return RTrim(text); };
    form.rowEnd = QString(kGroupinfowordCr);
    return GridText(grid, form);
}

QString GroupInfoCommands(const TextGrid& grid)
{
    auto insert = [](const QString& text) { return WordOutput::InsertWordTextCommand(text); };
    QString c = insert(QString(kTableMarker)) + WordOutput::SetWordFontCommand() + insert(GroupInfoTabText(grid));
    c += QStringLiteral("[Seltype 1][ExtendSelection][EditFind .Find = ") + quoted(QString(kTableMarker))
         + QStringLiteral(", .Direction = 0][CharRight]");
    // Str puts a blank before the digits, so five columns give " 5" between the quotes.
    c += QStringLiteral("[TableInsertTable .ConvertFrom = 1, .NumColumns = ") + quoted(Str(grid.Cols()))
         + QStringLiteral("]");
    // NextCell selects the heading of the next column; the selection is
    // collapsed to the cell's start so that the padding goes before the
    // heading instead of replacing it.
    c += QStringLiteral("[Cancel][StartofRow][StartofColumn][TableHeadings 1]"
                        "[TableSelectColumn][LeftPara][StartofColumn][NextCell]");
    // Grid column 1 is Word's second column; if its longest text has 7 characters, 3 blanks go
    // before the heading.
    c += QStringLiteral("[CharLeft]") + insert(padTo10(longestText(grid, 1)));
    c += QStringLiteral("[TableSelectColumn][RightPara][StartofColumn][NextCell]");
    c += QStringLiteral("[CharLeft]") + insert(padTo10(longestText(grid, 2)));
    c += QStringLiteral("[TableSelectColumn][RightPara][StartofColumn][NextCell]"
                        "[TableSelectColumn][RightPara][StartofColumn]"
                        "[LineDown][TableSelectRow][TableInsertCells]"
                        "[TableRowHeight .RulerStyle = 0, .LineSpacingRule =  2, .LineSpacing = 6]"
                        "[StartofRow][StartOfColumn]");
    const char* widths[] = {"1.8 in", ".9 in", "1.1 in", "1.1 in"};
    for (int i = 0; i < 4; ++i) {
        c += QStringLiteral("[TableSelectColumn][TableColumnWidth .ColumnWidth = ")
             + quoted(QLatin1String(widths[i])) + QStringLiteral("]");
        if (i < 3)
            c += QStringLiteral("[StartOfColumn][NextCell]");
    }
    c += QStringLiteral("[EndofDocument][InsertPara][EditFind .Find = ") + quoted(QString(kTableMarker))
         + QStringLiteral(", .Direction = 0][EditClear]");
    // EditClear leaves the insertion point where the marker stood, above the table; the last
    // command takes it below.
    return c + WordOutput::RestoreWordFontCommand() + QStringLiteral("[EndofDocument]");
}

void GroupInfoToWordDocument(WordOutputState& state, const TextGrid& grid, const FileChooser& openDialog)
{
    WordOutput output(state, WordWindow::AnovaTable, true);
    try {
        if (state.WordDocument.isEmpty() && !ChooseExistingWordDocument(output, openDialog))
            return;
        if (!confirmed(output)) {
            // Forgetting the document makes the next attempt open the dialog again.
            state.WordDocument.clear();
            return;
        }
        // The callbacks refer to the grid and the output object, so they must not outlive this
        // call.
        WordOutput::Payload session;
        session.ddeCommands = [&] { return GroupInfoCommands(grid); };
        session.wordBasic = [&](word::WordBasic& wb) { wordBasicTable(wb, grid); };
        session.application = [&](word::om::Application& app) { applicationTable(app, output, grid); };
        output.run(session);
    } catch (const WordOutput::Ended&) {
        // The message has been shown.
    }
}

}  // namespace darrowin
