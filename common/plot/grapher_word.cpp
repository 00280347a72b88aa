// The plot window's Word commands: the plot's picture pasted into a new
// document or at the end of an existing one.

#include "common/plot/grapher.h"

#include "common/output/wordcommands.h"
#include "common/wordout/pictureword.h"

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
    payload.window = WordWindow::Plot;
    payload.copyPicture = [this] { CopyPlotPicture(); };
    if (brimmeck())
        payload.pasteCommand = QStringLiteral("EditPasteSpecial");
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       PictureToWordDocument(state, payload, choose, existingDocument);
                   });
}
