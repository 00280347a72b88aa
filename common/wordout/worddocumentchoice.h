#pragma once
// The first half of every Word output command: choosing the document.
// A new document is named in the Save As dialog (Word 8 and later) or typed
// into an input box, with the folder and overwrite questions (other
// versions); an existing document is chosen in the Open dialog.

#include "common/wordout/wordoutput.h"

// The dialogs' settings. Word documents are .docx files.
FileDialogRequest NewWordDocumentDialog();
FileDialogRequest ExistingWordDocumentDialog();

// Sets `WordDocument`, `WordDocumentDir` and, for a confirmed overwrite,
// `OverwriteExisting` of the command. False when the command ends here: a
// cancelled dialog, an empty name or Cancel to the overwrite question, each
// without a message, or no Word version to write through, with one.
bool ChooseNewWordDocument(WordOutput& output, const FileChooser& saveDialog);
bool ChooseExistingWordDocument(WordOutput& output, const FileChooser& openDialog);
