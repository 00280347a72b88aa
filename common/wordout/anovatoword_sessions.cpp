// The ANOVA table payloads on the WordBasic object and the application
// object, and the table window's two Word commands.

#include "common/wordout/anovatoword.h"

#include "common/wordout/worddocumentchoice.h"
#include "platform/busypointer.h"

namespace {

const QChar kMarker(255);
using Args = QList<QVariant>;
const QVariant missing;

// A new Word 6 or 7 document: the tab-separated text becomes a Word table,
// formatted, with spacer rows after the header and before the last row.
void wordBasicNewTable(word::WordBasic& wb, const TextGrid& grid)
{
    auto call = [&](const char* name, const Args& args = {}) { wb.call(QLatin1String(name), args); };
    wb.Insert(QString(kMarker));
    wb.Insert(FlatTableText(grid));
    call("Seltype", {1});
    call("ExtendSelection");
    call("EditFind", {QString(kMarker), missing, 1});
    call("CharRight");
    call("TableInsertTable", {1, grid.Cols()});
    for (const char* name : {"Cancel", "StartofRow", "StartofColumn", "TableSelectRow"})
        call(name);
    call("FormatFont", {missing, 2});
    call("StartofRow");
    call("NextCell");
    Args italic(17, missing);
    italic.append(1);
    call("FormatFont", italic);
    for (int i = 0; i < 3; ++i)
        for (const char* name : {"TableSelectColumn", "RightPara", "StartofColumn", "NextCell"})
            call(name);
    for (const char* name : {"CenterPara", "LineDown", "WordRight"})
        call(name);
    wb.Insert(QStringLiteral("*"));
    call("EndofColumn", {1});
    call("FormatTabs", {QStringLiteral("0.3"), missing, 3, 0, 1});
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
    call("TableColumnWidth", {missing, missing, missing, missing, 1});
    for (const char* name : {"StartofColumn", "EndOfRow", "CenterPara", "PrevCell", "LineDown"})
        call(name);
    call("EditFind", {QStringLiteral("*"), missing, 0});
    call("EditClear");
    call("EndofDocument");
    call("InsertPara");
    call("EditFind", {QString(kMarker), missing, 1});
    call("EditClear");
}

// The alignment of a cell before its text is typed.
void alignCell(word::om::Selection& s, int row, int column)
{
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
    const TextGrid& grid = view.Grid2;
    word::om::Selection s = app.Selection();
    if (output.existingDocument())
        output.PriorWordFont = s.Font().Name();
    s.Font().setSize(12);
    s.Font().setName(QStringLiteral("Courier New"));
    s.Paragraphs().setAlignment(0);
    if (output.existingDocument())
        s.InsertParagraphAfter();
    s.TypeText(TableHeadingText(view));
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    word::om::Table table = s.Tables().Add(s.Range(), grid.Rows(), grid.Cols());
    table.Select();
    s.Collapse(1);
    for (int i = 1; i <= grid.Rows(); ++i) {
        for (int j = 1; j <= grid.Cols(); ++j) {
            table.Cell(i, j).Range().Select();
            alignCell(s, i, j);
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
    s.InsertParagraphAfter();
    s.Font().setName(output.PriorWordFont);
}

void runAnovaCommand(WordOutput& output, const AnovaTableView& view)
{
    const bool appending = output.existingDocument();
    const int version = output.state().WordVersion;
    // The texts for Word 2, 6 and 7 are made in full before Word is reached.
    const QString text = (version == 6 || version == 7)
                             ? (appending ? PaddedTableText(view.Grid2) : QString())
                             : QString();
    const QString commands = version == 2 ? AnovaTableCommands(view, appending) : QString();
    WordOutput::Payload payload;
    payload.ddeCommands = [&] { return commands; };
    payload.wordBasic = [&](word::WordBasic& wb) {
        if (appending) {
            wb.Insert(text);
            wb.InsertPara();
        } else {
            wordBasicNewTable(wb, view.Grid2);
        }
    };
    payload.application = [&](word::om::Application& app) { applicationTable(app, output, view); };
    output.run(payload);
}

}  // namespace

void AnovaTableToNewWordDocument(WordOutputState& state, const AnovaTableView& view,
                                 const FileChooser& saveDialog)
{
    WordOutput output(state, WordWindow::AnovaTable, false);
    try {
        if (!ChooseNewWordDocument(output, saveDialog))
            return;
        runAnovaCommand(output, view);
    } catch (const WordOutput::Ended&) {
        // The message has been shown; the session objects go with `output`.
    }
}

void AnovaTableToExistingWordDocument(WordOutputState& state, const AnovaTableView& view,
                                      const FileChooser& openDialog)
{
    WordOutput output(state, WordWindow::AnovaTable, true);
    try {
        if (!ChooseExistingWordDocument(output, openDialog))
            return;
        busyPointer().showBusy();
        runAnovaCommand(output, view);
    } catch (const WordOutput::Ended&) {
        // The message has been shown; the session objects go with `output`.
    }
}
