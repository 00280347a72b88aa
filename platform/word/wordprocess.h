#pragma once
// The word processor as a running program, as the WordBasic front doors see
// it: once started it keeps its documents open from one command to the
// next, until it is closed. A document's file is held only while a command
// writes it: one word processor serves every program, so that a researcher
// adds to one document from each program in turn. "Word is running" means that a session of the
// stand-in is open (see platform/wordstandin.h); closing it ends the session.

#include "platform/word/worddocument.h"

#include <QString>

#include <memory>
#include <vector>

namespace word {

// WordBasic's save options, kept by the running word processor. The stand-in
// never saves on its own and never asks for a summary; the values are kept
// so that the programs can read and put them back.
struct SaveOptions {
    int autoSave = 0;
    QString saveInterval = QStringLiteral("10");
    int summaryPrompt = 1;
};

// Opens the .docx file at `path` for editing, failing as the word processor
// does: 5174 when the file does not exist, 5356 when another program has it
// open (locked), WordError::NotDocx for a binary .doc or any other file that
// is not a .docx package, 75 when it cannot be read. The document holds the
// file's write lock until it is closed or lets go of its file: another
// program opening the same file to add to it waits for that, up to ten
// seconds, and then hears 5356.
std::unique_ptr<Document> openDocumentFile(const QString& path);

// Whether two paths or document names name the same document, compared as
// the word processor compares them: without regard to case.
bool sameDocumentName(const QString& a, const QString& b);

// Open sessions of the stand-in: each running word processor and each
// application object counts one, and the shared "session open" flag is set
// while any is open.
void beginWordSession();
void endWordSession();

class WordProcess {
public:
    // The running word processor, or null when it is not running.
    static WordProcess* running();
    // Starts the word processor with a new document, or with the document at
    // `path` open (throws as openDocumentFile, and then does not start).
    // When it runs already, returns it as it is.
    static WordProcess& start(const QString& path = {});
    // Closes the word processor and every document in it, unsaved.
    static void exit();

    int documentCount() const { return int(documents_.size()); }
    Document* document(int index) const { return documents_[index].get(); }
    Document* activeDocument() const { return active_; }
    // The open document with this path or name, or null.
    Document* find(const QString& pathOrName) const;
    void activate(Document* document) { active_ = document; }

    // A new untitled document ("Document2" ...), made active.
    Document& newDocument();
    // The document at `path`, opened or (when open already) made active. An
    // open document whose file it does not hold (saved as a new file, or let
    // go of at the end of the command that wrote it) is read from its file
    // again, so that what another program has added since is kept.
    Document& openDocument(const QString& path);
    // Lets go of the files of the open documents, which stay open: another
    // program may add to them, and the next command to open one here reads
    // it again.
    void letGoOfFiles();
    // Closes the active document without saving.
    void closeActiveDocument();

    SaveOptions saveOptions;

private:
    WordProcess() = default;
    std::vector<std::unique_ptr<Document>> documents_;  // in the order they were opened
    Document* active_ = nullptr;
    int untitledCount_ = 0;
};

}  // namespace word
