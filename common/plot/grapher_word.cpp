// The plot window's picture: copied to the clipboard, and pasted into a new
// Word document or at the end of an existing one.

#include "common/plot/grapher.h"

#include "common/output/windowpicture.h"
#include "common/output/wordcommands.h"
#include "common/plot/chartcommands.h"
#include "common/results/analysiswindows.h"
#include "common/shell/dummy.h"
#include "common/shell/shell.h"
#include "common/wordout/pictureword.h"
#include "platform/basicerror.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"

// Mode 1 copies the chart's window picture; the graph copies itself.
void Grapher::CopyItem_Click()
{
    // CopyChartToClipboard reports a failed copy itself, so this branch stands outside the try
    // block. Without a Dummy window there is no canvas and null is passed.
    if (!twoWay()) {
        CopyChartToClipboard(*Chart1, shell_.dummy() ? shell_.dummy()->Picture1 : nullptr);
        return;
    }
    try {
        CopyPlotPicture();
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Clipboard Problem!"));
    }
}

// Lets a BasicError through, because it serves two callers: CopyItem_Click turns the error into a
// message, while writePlotToWord hands this method on as a callback.
void Grapher::CopyPlotPicture()
{
    if (DrawsOnGraph(plots_.PlotMode)) {
        Graph1->set(8, 1);
        Graph1->set(7, 3);
        Graph1->set(7, 4);
        return;
    }
    CopyWindowPicture(PictureSourceOf(Chart1), shell_.dummy() ? shell_.dummy()->Picture1 : nullptr);
}

void Grapher::NewWinword_Click()
{
    writePlotToWord(false);
}

void Grapher::ExistingWinword_Click()
{
    writePlotToWord(true);
}

void Grapher::writePlotToWord(bool existingDocument)
{
    WordPicturePayload payload;
    // Only a one-way plot going into a new document counts as MeansPlot; an existing document gets
    // Plot in either case.
    payload.window = !twoWay() && !existingDocument ? WordWindow::MeansPlot : WordWindow::Plot;
    if (!twoWay())
        payload.pasteCommand = QStringLiteral("EditPasteSpecial");
    // The picture is taken when the callback runs, not here, so this window must still exist then.
    payload.copyPicture = [this] { CopyPlotPicture(); };
    if (brimmeck())
        payload.pasteCommand = QStringLiteral("EditPasteSpecial");
    // The inner function refers to payload and existingDocument on this stack frame, so it must
    // not be called after this method returns.
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       PictureToWordDocument(state, payload, choose, existingDocument);
                   });
}
