// The cell means window's copy and print commands.

#include "common/results/cellmeans.h"

#include "common/results/analysiswindows.h"
#include "common/results/cellmeanstext.h"
#include "common/shell/dummy.h"
#include "common/shell/printwrapped.h"
#include "common/shell/shell.h"
#include "engine/state.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/printer.h"
#include "platform/prompter.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Reads back the texts the grid shows, heading row and heading column included, so copying and
// printing repeat the table on show without computing its means again.
QList<QStringList> gridTexts(const FlexGrid& grid)
{
    QList<QStringList> texts;
    for (int row = 0; row < grid.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.Cols(); ++col)
            cells << grid.TextMatrix(row, col);
        texts << cells;
    }
    return texts;
}

// Cancelling the printer dialog arrives here too, because Printitem_Click sets CancelError; it is
// the one case that ends without a message. An error without a case of its own is reported by its
// bare number.
void reportPrinterError(const BasicError& error, const QString& programName)
{
    using namespace MsgBoxStyle;
    switch (error.number()) {
    case BasicError::CancelError:
        return;
    case BasicError::DeviceUnavailable:
        prompter().MsgBox(QStringLiteral("The printer is unavailable or not ready.  Please correct the "
                                         "condition and retry."),
                          OKOnly | Exclamation, QStringLiteral("Printer Problem!"));
        return;
    case BasicError::PrinterError:
        prompter().MsgBox(QStringLiteral("The printer is not ready, or jammed, or out of paper.  Please "
                                         "correct the condition and retry."),
                          OKOnly | Exclamation, QStringLiteral("Printer problem!"));
        return;
    case BasicError::Overflow:
        prompter().MsgBox(QStringLiteral("Overflow"), OKOnly | Critical, programName);
        return;
    default:
        prompter().MsgBox(QStringLiteral("Error #") + Str(error.number()), OKOnly | Critical, programName);
        return;
    }
}

}  // namespace

void CellMeans::Copyitem_Click()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    const Design& d = engine_.design;
    // The abscissa factor heads the columns and the curve factor the rows. Both indices are read
    // at the click, so they must still belong to the pair the grid was last filled for.
    const QString text = CellMeansClipboardText(gridTexts(*Means), d.ProblemLabel,
                                                d.FactorNames[size_t(windows_.AbscissaFactor)],
                                                d.FactorNames[size_t(windows_.CurveFactor)]);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    busyPointer().showDefault();
    EnableFormWindow(this);
}

void CellMeans::Printitem_Click()
{
    CommonDialog& dialog = shell_.dummy()->CMDialog1;
    // With this set, Cancel in the dialog throws a BasicError instead of returning normally, so
    // control skips printPage and goes to the handler below.
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Print Cell Means");
    dialog.Flags = PrinterDialogFlags::PrintToFile;
    try {
        dialog.ShowPrinter();
        busyPointer().showBusy();
        printPage();
    } catch (const BasicError& error) {
        // The pointer goes back to normal before reportPrinterError can open a message box.
        busyPointer().showDefault();
        printer().EndDoc();  // whatever was printed before the failure ends the document
        reportPrinterError(error, shell_.profile.programName);
        return;
    }
    busyPointer().showDefault();
}

// The page: the problem label (once more after the change to the
// fixed-pitch font), what the means are of, the factors' names, and the
// table's rows with an empty line after each.
void CellMeans::printPage()
{
    PrinterDevice& page = printer();
    const Design& d = engine_.design;
    const QString& label = d.ProblemLabel;
    if (!label.isEmpty()) {
        page.Print(QStringLiteral("   ") + label);
        page.Print(QString());
    }
    // CellMeansPrintedRow aligns its columns by counting characters, so this font has to be in
    // force before the first row is printed.
    page.FontName = QStringLiteral("Courier New");
    if (!label.isEmpty()) {
        page.Print(QStringLiteral("   ") + label);
        page.Print(QString());
    }
    page.Print(QStringLiteral("  Cell means, using ")
               + (engine_.scores.DataTransformed ? QStringLiteral("transformed data") : QStringLiteral("raw data")));
    page.Print(QString());
    // Nineteen blanks put the column factor's name above the data columns, whose slots start after
    // 13, 24, 35 characters and so on.
    page.Print(QString(19, QLatin1Char(' ')) + d.FactorNames[size_t(windows_.AbscissaFactor)]);
    page.Print(QLatin1Char(' ') + d.FactorNames[size_t(windows_.CurveFactor)]);
    page.Print(QString());
    for (const QStringList& row : gridTexts(*Means)) {
        // The width handed over is the length of the line with its carriage return: a row of 46
        // characters is passed with 47.
        const QString line = CellMeansPrintedRow(row) + QLatin1Char('\r');
        PrintWrapped(line, line.size());
    }
    page.Print(QString());
    // Ends the document of a complete page; when a print call throws first, the handler in
    // Printitem_Click ends it instead.
    page.EndDoc();
}
