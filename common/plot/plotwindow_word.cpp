// The plot window's picture: copied to the clipboard, and pasted into a new
// Word document or at the end of an existing one.

#include "common/plot/plotwindow.h"

#include "common/output/windowpicture.h"
#include "common/output/wordcommands.h"
#include "common/plot/chartcommands.h"
#include "common/results/analysiswindows.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "common/wordout/pictureword.h"
#include "platform/basicerror.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

// Mode 1 copies the chart's window picture; the graph copies itself.
void PlotWindow::onCopyTriggered()
{
    if (!twoWay()) {
        CopyChartToClipboard(*plotChart, shell_.helperWindow() ? shell_.helperWindow()->pictureBox : nullptr);
        return;
    }
    try {
        // An engine error ends here as a message. The Word commands run the same method through
        // the payload, without this catch.
        CopyPlotPicture();
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Clipboard Problem!"));
    }
}

void PlotWindow::CopyPlotPicture()
{
    if (DrawsOnGraph(plots_.PlotMode)) {
        // Property 8 is the draw style and 7 the draw mode, as named in plotwindow_yaxis.cpp; the
        // style is set before the draw mode is used.
        plotGraph->set(8, 1);
        plotGraph->set(7, 3);
        plotGraph->set(7, 4);
        return;
    }
    CopyWindowPicture(PictureSourceOf(plotChart), shell_.helperWindow() ? shell_.helperWindow()->pictureBox : nullptr);
}

void PlotWindow::onNewWordDocumentTriggered()
{
    writePlotToWord(false);
}

void PlotWindow::onExistingWordDocumentTriggered()
{
    writePlotToWord(true);
}

void PlotWindow::writePlotToWord(bool existingDocument)
{
    WordPicturePayload payload;
    // Only a plot that is not two-way, sent to a new document, counts as MeansPlot; the same plot
    // added to an existing document goes as Plot, like each two-way plot.
    payload.window = !twoWay() && !existingDocument ? WordWindow::MeansPlot : WordWindow::Plot;
    if (!twoWay())
        payload.pasteCommand = QStringLiteral("EditPasteSpecial");
    // The picture is not copied here but when the payload's function is called, so it shows the
    // plot as it stands at that moment.
    payload.copyPicture = [this] { CopyPlotPicture(); };
    if (brimmeck())
        payload.pasteCommand = QStringLiteral("EditPasteSpecial");
    // The callback refers to the local payload, so it must run before RunWordCommand returns.
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       PictureToWordDocument(state, payload, choose, existingDocument);
                   });
}
