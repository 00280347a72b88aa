// The transformation graph window's commands: the graph and the transformed
// values to the clipboard, the graph and the values to the printer, and the
// values to a file.

#include "programs/tesselin/transformationgraphwindow.h"

#include "common/output/textgridoutput.h"
#include "common/output/wordcommands.h"
#include "common/wordout/pictureword.h"
#include "common/output/windowpicture.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/clipboardtext.h"
#include "platform/formatnumber.h"
#include "platform/graphcontrol.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "programs/tesselin/savetransformedvalues.h"
#include "programs/tesselin/transformedvalues.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace tesselin {

namespace {

// The errors of a clipboard that another program holds.
constexpr int kClipboardErrors[] = {520, 521, 31003};

}  // namespace

void TransformationGraphWindow::copyGraphPicture()
{
    CopyWindowPicture(PictureSourceOf(transformationChart), shell_.helperWindow() ? shell_.helperWindow()->pictureBox : nullptr);
}

// The graph's picture replaces whatever the clipboard held.
void TransformationGraphWindow::onCopyItemTriggered()
{
    try {
        copyGraphPicture();
    } catch (const BasicError& error) {
        if (std::find(std::begin(kClipboardErrors), std::end(kClipboardErrors), error.number())
            != std::end(kClipboardErrors))
            prompter().MsgBox(QStringLiteral("The clipboard is currently being used by another application."
                                             "Please close the other application and retry."),
                              MsgBoxStyle::OKOnly, QStringLiteral("Clipboard Problem!"));
    }
}

void TransformationGraphWindow::onNewWinwordTriggered()
{
    writeGraphToWord(false);
}

void TransformationGraphWindow::onExistingWinwordTriggered()
{
    writeGraphToWord(true);
}

// The graph goes to Word as the picture Copy Graph puts on the clipboard,
// pasted as a picture of its own.
void TransformationGraphWindow::writeGraphToWord(bool existingDocument)
{
    WordPicturePayload payload;
    payload.window = WordWindow::Plot;
    payload.pasteCommand = QStringLiteral("EditPasteSpecial");
    payload.copyPicture = [this] { copyGraphPicture(); };
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       PictureToWordDocument(state, payload, choose, existingDocument);
                   });
}

// Each transformed score with two decimals, a line feed after each.
QString TransformationGraphWindow::valuesText() const
{
    QString text;
    for (double value : content_.TransformedScores)
        text += FormatNumber(value, 2, false) + QLatin1Char('\n');
    return text;
}

void TransformationGraphWindow::onCopyValuesItemTriggered()
{
    CopyTextToClipboard(this, [this] { return valuesText(); });
}

// This subject's values after the text the clipboard holds, so that the
// subjects' values gather in one column.
void TransformationGraphWindow::onAppendItemTriggered()
{
    CopyTextToClipboard(this, [this] { return ClipboardText() + valuesText(); });
}

// The window as it shows, without its Return button.
void TransformationGraphWindow::onPrintItemTriggered()
{
    ReturnButton->hide();
    PrintJob job;
    job.print = [this] { PrintWindowPicture(centralWidget(), layout_.displayScale()); };
    job.abandon = [] {};
    RunPrintCommand(shell_.helperWindow()->printerDialog, QStringLiteral("Print Transformation"), shell_.profile.programName,
                    job);
    ReturnButton->show();
}

void TransformationGraphWindow::onPrintValuesItemTriggered()
{
    PrintJob job;
    job.print = [this] { printValues(); };
    job.abandon = [] { printer().EndDoc(); };
    RunPrintCommand(shell_.helperWindow()->printerDialog, QStringLiteral("Print Transformed Data"),
                    shell_.profile.programName, job);
}

// The problem label, the transformation, then each original score beside
// its transformed score, both to thousandths, in the order of the scores
// whatever the graph shows.
void TransformationGraphWindow::printValues()
{
    PrinterDevice& page = printer();
    if (!content_.ProblemLabel.isEmpty()) {
        page.Print(QString(8, QLatin1Char(' ')) + content_.ProblemLabel);
        page.Print(QString());
    }
    page.Print(content_.TransformedUsing);
    page.Print(QString());
    page.Print(QStringLiteral("   Data      Transformed Value"));
    const size_t n = std::min(content_.OriginalScores.size(), content_.TransformedScores.size());
    for (size_t i = 0; i < n; ++i)
        page.Print(QStringLiteral("  ") + PrintedValue(RoundToThousandths(content_.OriginalScores[i]))
                   + QString(8, QLatin1Char(' ')) + PrintedValue(RoundToThousandths(content_.TransformedScores[i])));
    page.EndDoc();
}

// The values are saved at once from here; the table window is not needed.
void TransformationGraphWindow::onSaveItemTriggered()
{
    SaveTransformedValuesAs(shell_, content_.ValuesExtension, content_.TransformedScores,
                            int(content_.TransformedScores.size()));
}

}  // namespace tesselin
