// The scale values window's copy, print and Word commands: exactly what
// the window shows, its two headings and every cell of its grid.

#include "programs/tesselin/scalevalueswindow.h"

#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/problem/problem.h"
#include "common/wordout/scalevaluesword.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/printwrapped.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "platform/flexgrid.h"
#include "platform/printer.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QLabel>

namespace tesselin {

namespace {

// The clipboard text: the problem label when there is one, the two
// headings, then each grid row with a TAB after every cell; every line ends
// in a line feed alone.
QString clipboardText(const QString& problemLabel, const QString& what, const QString& whose,
                      const TextGrid& grid)
{
    QString text;
    if (!problemLabel.isEmpty())
        text += problemLabel + QLatin1Char('\n');
    text += what + QLatin1Char('\n') + whose + QLatin1Char('\n');
    for (const QStringList& row : grid.cells) {
        for (const QString& cell : row)
            text += cell + QLatin1Char('\t');
        text += QLatin1Char('\n');
    }
    return text;
}

// A grid row as printed in a fixed-pitch font: column c starts after
// 2 + 11 c characters; a text that reaches that place already is followed
// at once by the next.
QString printedRow(const QStringList& row)
{
    QString line;
    for (qsizetype c = 0; c < row.size(); ++c) {
        const qsizetype start = 2 + 11 * c;
        if (line.size() < start)
            line += QString(start - line.size(), QLatin1Char(' '));
        line += row[c];
    }
    return line;
}

}  // namespace

void ScaleValuesWindow::onCopyItemTriggered()
{
    CopyTextToClipboard(this, [&] {
        return clipboardText(StepHeading(engine_), valuesTitleLabel->text(), valuesOwnerLabel->text(), GridTextsOf(*valuesGrid));
    });
}

// Whatever was printed before a failure ends the document.
void ScaleValuesWindow::onPrintItemTriggered()
{
    PrintJob job;
    job.print = [&] { printPage(); };
    job.abandon = [] { printer().EndDoc(); };
    const QString title = coefficientMode() ? QStringLiteral("Print Coefficients") : QStringLiteral("Print Scale Values");
    RunPrintCommand(shell_.helperWindow()->printerDialog, title, shell_.profile.programName, job);
}

// The page: the two headings indented by 15 blanks, then the grid's rows,
// each followed by an empty line.
void ScaleValuesWindow::printPage()
{
    PrinterDevice& page = printer();
    page.FontName = QStringLiteral("Courier New");
    const QString indent(15, QLatin1Char(' '));
    page.Print(QString());
    page.Print(QString());
    page.Print(indent + valuesTitleLabel->text());
    page.Print(QString());
    page.Print(indent + valuesOwnerLabel->text());
    page.Print(QString());
    page.Print(QString());
    for (const QStringList& row : GridTextsOf(*valuesGrid).cells) {
        const QString line = printedRow(row) + QLatin1Char('\r');
        PrintWrapped(line, line.size());
    }
    page.Print(QString());
    page.EndDoc();
}

void ScaleValuesWindow::onNewWinwordTriggered()
{
    writeValuesToWord(false);
}

void ScaleValuesWindow::onExistingWinwordTriggered()
{
    writeValuesToWord(true);
}

// The values on show into a new document (Save As) or appended to an
// existing one (Open). Reading the grid for Word leaves its last cell
// current: Word 2, 6 and 7 read it before a new document is named, Word 8
// and later once the document is chosen, and so does every appending run.
bool ScaleValuesWindow::writeValuesToWord(bool existingDocument)
{
    ScaleValuesView view;
    view.valueTexts = GridTextsOf(*valuesGrid);
    view.headingCaption = valuesTitleLabel->text();
    view.stepCaption = valuesOwnerLabel->text();
    view.DataTransformed = windows_.problem.scores.DataTransformed ? -1 : 0;
    const WordDialog dialog = existingDocument ? WordDialog::Open : WordDialog::Save;
    const bool chosen = RunWordCommand(shell_, dialog, [&](WordOutputState& state, const FileChooser& choose) {
        if (existingDocument)
            ScaleValuesToExistingWordDocument(state, view, choose);
        else
            ScaleValuesToNewWordDocument(state, view, choose);
    });
    const WordInterface wordPath = WordInterfaceOf(shell_.system.WordVersion);
    const bool readBeforeName
        = !existingDocument && (wordPath == WordInterface::Dde || wordPath == WordInterface::WordBasicObject);
    if ((readBeforeName || (chosen && wordPath != WordInterface::None)) && valuesGrid->Rows() > 0) {
        valuesGrid->setRow(valuesGrid->Rows() - 1);
        valuesGrid->setCol(valuesGrid->Cols() - 1);
    }
    return chosen;
}

}  // namespace tesselin
