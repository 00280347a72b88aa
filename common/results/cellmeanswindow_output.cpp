// The cell means window's copy, print and Word commands.

#include "common/results/cellmeanswindow.h"

#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/results/analysiswindows.h"
#include "common/results/cellmeanstext.h"
#include "common/results/groupmeanstext.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/printwrapped.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "common/shell/systemservices.h"
#include "common/wordout/cellmeansword.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/printer.h"

#include <QLabel>

// The group means are copied without a pair's factor names: they have none.
void CellMeansWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] {
        if (showsGroupMeans())
            return GroupMeansClipboardText(GridTextsOf(*Means).cells, copyLabel_);
        const Design& d = problem_.design;
        return CellMeansClipboardText(GridTextsOf(*Means).cells, copyLabel_,
                                      d.FactorNames[size_t(windows_.AbscissaFactor)],
                                      d.FactorNames[size_t(windows_.CurveFactor)]);
    });
}

void CellMeansWindow::onNewWordDocumentTriggered()
{
    writeMeansToWord(false);
}

void CellMeansWindow::onExistingWordDocumentTriggered()
{
    writeMeansToWord(true);
}

// The table on show, as displayed, into a new document (Save As) or
// appended to an existing one (Open), headed by the problem label of the
// step on show where the variant names it.
void CellMeansWindow::writeMeansToWord(bool existingDocument)
{
    const Design& d = problem_.design;
    CellMeansView view;
    view.Means = GridTextsOf(*Means);
    view.groupMeans = showsGroupMeans();
    view.window = variant_.wordWindow();
    view.abscissaFullName = columnFactorLabel->text();
    view.curveFullName = rowFactorLabel->text();
    view.abscissaName = d.FactorNames[size_t(windows_.AbscissaFactor)];
    view.curveName = d.FactorNames[size_t(windows_.CurveFactor)];
    if (variant_.wordHeadingWithLabel())
        view.ProblemLabel = headingLabel->text();
    view.DataTransformed = problem_.scores.DataTransformed ? -1 : 0;
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       if (existingDocument)
                           CellMeansToExistingWordDocument(state, view, choose);
                       else
                           CellMeansToNewWordDocument(state, view, choose);
                   });
}

// Whatever was printed before a failure ends the document.
void CellMeansWindow::onPrintTriggered()
{
    PrintJob job;
    job.print = [&] { printPage(); };
    job.abandon = [] { printer().EndDoc(); };
    const QString title = showsGroupMeans() ? QStringLiteral("Print Group Means") : QStringLiteral("Print Cell Means");
    RunPrintCommand(shell_.helperWindow()->printerDialog, title, shell_.profile.programName, job);
}

// The page: the problem label (once more after the change to the
// fixed-pitch font, where the program's variant repeats it), what the
// means are of, then the table: the group means line by line, or the
// factors' names and the two-way table's rows with an empty line after
// each.
void CellMeansWindow::printPage()
{
    PrinterDevice& page = printer();
    const QString& label = copyLabel_;
    if (!label.isEmpty() && variant_.repeatsPrintedHeading()) {
        page.Print(QStringLiteral("   ") + label);
        page.Print(QString());
    }
    page.FontName = QStringLiteral("Courier New");
    if (!label.isEmpty()) {
        page.Print(QStringLiteral("   ") + label);
        page.Print(QString());
    }
    page.Print((showsGroupMeans() ? QStringLiteral("  Group means, using ") : QStringLiteral("  Cell means, using "))
               + (problem_.scores.DataTransformed ? QStringLiteral("transformed data") : QStringLiteral("raw data")));
    page.Print(QString());
    if (showsGroupMeans()) {
        for (const QString& line : GroupMeansPrintedLines(groups_, groupLabels()))
            page.Print(line);
    } else {
        printTwoWayTable();
    }
    page.Print(QString());
    page.EndDoc();
}

// The factors' names are wrapped at the paper's edge as the rows are: a
// long name goes on over the lines it needs.
void CellMeansWindow::printTwoWayTable()
{
    PrinterDevice& page = printer();
    const Design& d = problem_.design;
    for (const QString& name : {QString(19, QLatin1Char(' ')) + d.FactorNames[size_t(windows_.AbscissaFactor)],
                                QLatin1Char(' ') + d.FactorNames[size_t(windows_.CurveFactor)]})
        PrintWrapped(name, name.size());
    page.Print(QString());
    for (const QStringList& row : GridTextsOf(*Means).cells) {
        const QString line = CellMeansPrintedRow(row) + QLatin1Char('\r');
        PrintWrapped(line, line.size());
    }
}
