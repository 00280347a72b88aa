// The scale values window's copy, print and Word commands: exactly what
// the window shows, its two headings and every cell of its grid.

#include "programs/tesselin/form7.h"

#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/problem/problem.h"
#include "common/wordout/scalevaluesword.h"
#include "common/shell/dummy.h"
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

void Form7::Copyitem_Click()
{
    CopyTextToClipboard(this, [&] {
        return clipboardText(StepHeading(engine_), Label1->text(), Label2->text(), GridTextsOf(*Grid3));
    });
}

// Whatever was printed before a failure ends the document.
void Form7::printitem_Click()
{
    PrintJob job;
    job.print = [&] { printPage(); };
    job.abandon = [] { printer().EndDoc(); };
    const QString title = coefficientMode() ? QStringLiteral("Print Coefficients") : QStringLiteral("Print Scale Values");
    RunPrintCommand(shell_.dummy()->CMDialog1, title, shell_.profile.programName, job);
}

// The page: the two headings indented by 15 blanks, then the grid's rows,
// each followed by an empty line.
void Form7::printPage()
{
    PrinterDevice& page = printer();
    page.FontName = QStringLiteral("Courier New");
    const QString indent(15, QLatin1Char(' '));
    page.Print(QString());
    page.Print(QString());
    page.Print(indent + Label1->text());
    page.Print(QString());
    page.Print(indent + Label2->text());
    page.Print(QString());
    page.Print(QString());
    for (const QStringList& row : GridTextsOf(*Grid3).cells) {
        const QString line = printedRow(row) + QLatin1Char('\r');
        PrintWrapped(line, line.size());
    }
    page.Print(QString());
    page.EndDoc();
}

void Form7::NewWinword_Click()
{
    writeValuesToWord(false);
}

void Form7::ExistingWinword_Click()
{
    writeValuesToWord(true);
}

// The values on show into a new document (Save As) or appended to an
// existing one (Open). Reading the grid for Word leaves its last cell
// current: Word 2, 6 and 7 read it before a new document is named, Word 8
// and later once the document is chosen, and so does every appending run.
bool Form7::writeValuesToWord(bool existingDocument)
{
    ScaleValuesView view;
    view.Grid3 = GridTextsOf(*Grid3);
    view.Label1Caption = Label1->text();
    view.Label2Caption = Label2->text();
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
    if ((readBeforeName || (chosen && wordPath != WordInterface::None)) && Grid3->Rows() > 0) {
        Grid3->setRow(Grid3->Rows() - 1);
        Grid3->setCol(Grid3->Cols() - 1);
    }
    return chosen;
}

}  // namespace tesselin
