// The ANOVA table payloads on the WordBasic object and the application
// object, and the table window's two Word commands.

#include "common/wordout/anovatoword.h"

#include "common/wordout/textgridword.h"

namespace {

using Args = QList<QVariant>;
// Holds the place of an argument that is left out, so that the ones after it keep their positions
// in the call.
const QVariant missing;

}  // namespace

// A new Word 6 or 7 document: the tab-separated text becomes a Word table,
// formatted, with spacer rows after the header and before the last row.
void WordBasicTextToTable(word::WordBasic& wb, const QString& text, int columns, TableHeading heading,
                          QChar placeholder)
{
    auto call = [&](const char* name, const Args& args = {}) { wb.call(QLatin1String(name), args); };
    wb.Insert(QString(kTableMarker));
    wb.Insert(text);
    call("Seltype", {1});
    call("ExtendSelection");
    call("EditFind", {QString(kTableMarker), missing, 1});
    // Takes the marker back out of the extended selection before the text is converted, so it
    // stays in front of the table until the last EditFind.
    call("CharRight");
    call("TableInsertTable", {1, columns});
    for (const char* name : {"Cancel", "StartofRow", "StartofColumn"})
        call(name);
    if (heading == TableHeading::FirstRow)
        call("TableHeadings", {1});
    call("TableSelectRow");
    call("FormatFont", {missing, 2});
    call("StartofRow");
    call("NextCell");
    // Arguments go by position: 17 are left out so that the 1 lands in the eighteenth place, which
    // sets italics.
    Args italic(17, missing);
    italic.append(1);
    call("FormatFont", italic);
    for (int i = 0; i < 3; ++i)
        for (const char* name : {"TableSelectColumn", "RightPara", "StartofColumn", "NextCell"})
            call(name);
    // The loop above ends at the top of the fifth column. Its heading is centred here, and the
    // placeholder then goes into the cell below.
    for (const char* name : {"CenterPara", "LineDown", "WordRight"})
        call(name);
    wb.Insert(QString(placeholder));
    // The argument 1 makes the move select as it goes, so the tab is set from the second row down
    // and the heading keeps its centring.
    call("EndofColumn", {1});
    call("FormatTabs", {QStringLiteral("0.3"), missing, 3, 0, 1});
    // Walks left along the header row and centres the headings of columns 4, 3 and 2, which the
    // loop above had right-aligned along with their numbers.
    for (const char* name : {"StartofColumn", "PrevCell", "CenterPara", "StartofColumn", "PrevCell",
                             "CenterPara", "PrevCell", "CenterPara"})
        call(name);
    for (const char* name : {"EndOfRow", "StartofColumn", "LineDown", "TableSelectRow", "TableInsertCells"})
        call(name);
    call("TableRowHeight", {missing, 2, 6});
    for (const char* name : {"EndofColumn", "TableSelectRow", "TableInsertCells"})
        call(name);
    call("TableRowHeight", {missing, 2, 6});
    call("TableSelectTable");
    // The fifth argument asks for AutoFit: widths follow the texts here, where the Word 2 form
    // works them out as shares of the page.
    call("TableColumnWidth", {missing, missing, missing, missing, 1});
    for (const char* name : {"StartofColumn", "EndOfRow", "CenterPara", "PrevCell", "LineDown"})
        call(name);
    // The insertion point was just moved to the spacer row above the placeholder's row, so this
    // search runs forward. The marker stands before the table and is therefore sought backwards,
    // from the end of the document.
    call("EditFind", {QString(placeholder), missing, 0});
    call("EditClear");
    call("EndofDocument");
    call("InsertPara");
    call("EditFind", {QString(kTableMarker), missing, 1});
    call("EditClear");
}

namespace {

// The alignment of a cell before its text is typed.
void alignCell(word::om::Selection& s, int row, int column)
{
    // Rows and columns count from 1, and the numbers are Word's: 0 left, 1 centred, 2 right.
    // Column 2 is tested before the header row, so its heading is right-aligned like its numbers,
    // while the headings from column 3 on are centred. Body cells beyond column 6 are left as they
    // are.
    if (column == 1)
        s.Paragraphs().setAlignment(0);
    else if (column == 2)
        s.Paragraphs().setAlignment(2);
    else if (row == 1)
        s.ParagraphFormat().setAlignment(1);
    else if (column <= 5)
        s.Paragraphs().setAlignment(2);
    else if (column == 6)
        s.Paragraphs().setAlignment(1);
}

void applicationTable(word::om::Application& app, WordOutput& output, const AnovaTableView& view)
{
    word::om::Selection s = app.Selection();
    // Must be read before UseTableFont, or the table's own font would be taken for the earlier one
    // and put back at the end. For a new document, PriorWordFont keeps the name it already holds.
    if (output.existingDocument())
        output.PriorWordFont = s.Font().Name();
    UseTableFont(s);
    if (output.existingDocument() && view.variant == AnovaWordVariant::TableOnly)
        s.InsertParagraphAfter();
    s.TypeText(TableHeadingText(view));
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    // InsertParagraphAfter stretches the selection over the paragraphs it adds; collapsing to the
    // end means that typing the table replaces none of them.
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    TypeWordTable(s, view.tableTexts, alignCell, TableHeading::FirstRow);
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

void writeAnovaTable(WordOutputState& state, const AnovaTableView& view, const FileChooser& dialog,
                     bool existing)
{
    // The callbacks hold references to view and headed, so the payload is good only while this
    // call runs. Appending under Word 6 and 7 sends blank-padded lines, while a new document gets
    // the tab-separated text that WordBasicTextToTable converts.
    WordTablePayload payload;
    const bool headed = view.variant == AnovaWordVariant::HeadedAppend;
    payload.window = headed ? WordWindow::AnovaTableKeepingWord : WordWindow::AnovaTable;
    payload.word2 = [&](bool appending) { return AnovaTableCommands(view, appending); };
    payload.word6 = [&](word::WordBasic& wb, bool appending) {
        if (appending) {
            InsertKeptTableText(wb, headed ? TableHeadingText(view) : QString(), PaddedTableText(view.tableTexts));
            wb.InsertPara();
        } else {
            WordBasicTextToTable(wb, FlatTableText(view.tableTexts), view.tableTexts.Cols(), TableHeading::FirstRow);
        }
    };
    payload.word8 = [&](word::om::Application& app, WordOutput& output) { applicationTable(app, output, view); };
    TableToWordDocument(state, payload, dialog, existing);
}

}  // namespace

void AnovaTableToNewWordDocument(WordOutputState& state, const AnovaTableView& view,
                                 const FileChooser& saveDialog)
{
    writeAnovaTable(state, view, saveDialog, false);
}

void AnovaTableToExistingWordDocument(WordOutputState& state, const AnovaTableView& view,
                                      const FileChooser& openDialog)
{
    writeAnovaTable(state, view, openDialog, true);
}
