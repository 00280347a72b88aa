#pragma once
// A window's picture written into a new or an existing Word document. The
// window puts its picture on the clipboard, and Word pastes it: between
// two new paragraphs at the start of a new document or at the end of an
// existing one (Word 2, 6 and 7), or left-aligned and followed by two
// empty paragraphs (Word 8 and later). Any window with a picture (a chart,
// a graph) writes it through here.

#include "common/wordout/wordoutput.h"

#include <functional>

struct WordPicturePayload {
    WordWindow window = WordWindow::Plot;
    // Puts the window's picture on the clipboard; throws BasicError when
    // the clipboard does not take it. A new document's picture is made
    // before the name is asked, an existing document's once it is chosen.
    std::function<void()> copyPicture;
    // The WordBasic paste command: "EditPaste", or "EditPasteSpecial" for
    // windows that paste so.
    QString pasteCommand = QStringLiteral("EditPaste");
};

// The paste commands of Word 2: at the start of a new document, or at the
// end of an existing one (the session has moved there).
QString PictureCommands(const WordPicturePayload& payload);

// The Word command: the picture made and the document chosen in the order
// above, then pasted on the path of the run's Word version. Appending
// clears the clipboard at its normal end (a locked document's message
// leaves the picture there); a new document leaves the picture there. A cancelled dialog, an empty name or a failure the user
// does not retry ends the command; its message has been shown by then.
void PictureToWordDocument(WordOutputState& state, const WordPicturePayload& payload, const FileChooser& dialog,
                           bool existingDocument);
