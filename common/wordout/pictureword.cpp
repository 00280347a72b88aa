/*
 * Hands a window's picture to Word through the clipboard: the payload's copyPicture fills it, and
 * one of three paste routines, picked by the session's run, empties it into the document.
 * PictureToWordDocument fixes the order of copying and choosing the document, and the clipboard
 * must still hold the picture when the paste runs. Word 2 gets the paste as command text, later
 * versions as direct calls.
 */
#include "common/wordout/pictureword.h"

#include "common/wordout/worddocumentchoice.h"
#include "platform/busypointer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QString bracketed(const QString& command)
{
    return QLatin1Char('[') + command + QLatin1Char(']');
}

void pasteWithWordBasic(word::WordBasic& wb, const WordPicturePayload& payload, bool existing)
{
    // In an existing document the insertion point stays where the session has put it, so that the
    // picture does not land above the old text.
    if (!existing)
        wb.StartofDocument();
    wb.InsertPara();
    wb.call(payload.pasteCommand);
    wb.InsertPara();
}

// Left-aligned, pasted at the selection, two paragraphs after it; the
// selection ends below them.
void pasteWithApplication(word::om::Application& app)
{
    word::om::Selection s = app.Selection();
    s.Paragraphs().setAlignment(0);
    // Pasting replaces what its range covers, so the selection is first reduced to an insertion
    // point.
    s.Collapse();
    s.Range().Paste();
    s.Collapse(0);
    s.InsertParagraphAfter();
    s.InsertParagraphAfter();
    s.Collapse(0);
    s.MoveRight();
    s.MoveDown();
    word::om::Selection again = app.Selection();
    again.MoveRight();
    again.Collapse(0);
    again.MoveRight();
}

void clearClipboard()
{
    // The clipboard belongs to the GUI application object; under a plain QCoreApplication, or with
    // none, the cast gives null and nothing is done.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->clear();
}

}  // namespace

QString PictureCommands(const WordPicturePayload& payload)
{
    return WordOutput::InsertWordParagraphCommand() + bracketed(payload.pasteCommand)
           + WordOutput::InsertWordParagraphCommand();
}

void PictureToWordDocument(WordOutputState& state, const WordPicturePayload& payload, const FileChooser& dialog,
                           bool existingDocument)
{
    // Declared outside the try block so that it outlives the handler and is released on every way
    // out, early returns included.
    WordOutput output(state, payload.window, existingDocument);
    try {
        if (existingDocument) {
            if (!ChooseExistingWordDocument(output, dialog))
                return;
            busyPointer().showBusy();
            output.step(payload.copyPicture);
        } else {
            // The copy comes before the dialog here, so cancelling the dialog leaves the picture
            // on the clipboard.
            output.step(payload.copyPicture);
            if (!ChooseNewWordDocument(output, dialog))
                return;
        }
        WordOutput::Payload session;
        session.fixedPitchText = false;
        session.ddeCommands = [&] { return PictureCommands(payload); };
        session.wordBasic = [&](word::WordBasic& wb) { pasteWithWordBasic(wb, payload, existingDocument); };
        session.application = [&](word::om::Application& app) { pasteWithApplication(app); };
        // After the locked document's message the picture stays.
        if (output.run(session) && existingDocument)
            clearClipboard();
    } catch (const WordOutput::Ended&) {
        // The message has been shown; the session objects go with `output`.
    }
}
