// The session of a Word output command on each path: connecting, making or
// opening the document, the text frame around the payload, saving and
// ending. A new document replaces an old file of the same name only when it
// is saved, through a temporary file, so a failure never loses the old file.

#include "common/wordout/wordoutput.h"

#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/saving/fileinuse.h"
#include "platform/word/wordprocess.h"

namespace {

// The object model takes the three numbers below as they stand in Word's own enumerations:
// wdPrintView is 3, wdNormalView is 1 and wdStory is 6.
const QString kCourier = QStringLiteral("Courier New");
constexpr int kPageView = 3;
constexpr int kNormalView = 1;
constexpr int kStory = 6;

// A WordBasic literal cannot hold a double quote, so each one closes the literal, adds Chr$(34)
// and opens the next: a"b becomes "a" + Chr$(34) + "b".
QString wordBasicString(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\" + Chr$(34) + \""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString fileOpenCommand(const QString& path)
{
    return QStringLiteral("[FileOpen .Name=") + wordBasicString(path) + QStringLiteral(" ]");
}

}  // namespace

// Only the application path can report false, when the document to append to is locked; the other
// paths, and no path at all, count as written.
bool WordOutput::run(const Payload& payload)
{
    bool written = true;
    switch (path()) {
    case Path::Dde: runDde(payload); break;
    case Path::WordBasicObject: runWordBasic(payload); break;
    case Path::Application: written = runApplication(payload); break;
    case Path::None: break;
    }
    busyPointer().showDefault();
    return written;
}

// --- Word 2: a DDE conversation

void WordOutput::openConversation(const QString& topic)
{
    word::DdeLink& link = wordConversation();
    // Mode 0 ends a conversation the link may still hold, so the topic changes while it is closed;
    // mode 2 then opens the new one. The timeout counts tenths of a second: 60 is 6 seconds.
    link.setLinkMode(0);
    link.LinkTopic = QStringLiteral("Winword|") + topic;
    link.setLinkMode(2);
    link.LinkTimeout = 60;
}

// Leaves a conversation open on an empty document. OverwriteExisting is settled here for runDde as
// well: it stays -1 only if the document was already open and has been cleared, and then FileSave
// is enough; 0 leads to FileSaveAs.
void WordOutput::createDdeDocument()
{
    word::DdeLink& link = wordConversation();
    auto execute = [&](const QString& commands) { step([&] { link.LinkExecute(commands); }); };
    if (!word::WordProcess::running()) {
        if (OverwriteExisting == -1)
            OverwriteExisting = 0;
        // A freshly started Word is addressed through its first blank document, so no FileNew is
        // sent.
        step([] { word::WordProcess::start(); });
        step([&] { openConversation(QStringLiteral("document1")); });
        return;
    }
    if (OverwriteExisting == -1) {
        step([&] {
            openConversation(QStringLiteral("System"));
            link.LinkItem = QStringLiteral("Topics");
            link.LinkRequest();
        });
        const QString topics = link.Text;
        if (topics.contains(state_.WordDocument, Qt::CaseInsensitive)) {
            step([&] { openConversation(state_.WordDocument); });
            // The topics come separated by tabs. If the document is the last one, FileOpen is left
            // out; without a tab lastTopic is empty and FileOpen is sent.
            const qsizetype tab = topics.lastIndexOf(QLatin1Char('\t'));
            const QString lastTopic = tab < 0 ? QString() : topics.mid(tab + 1);
            if (lastTopic.compare(state_.WordDocument, Qt::CaseInsensitive) != 0)
                execute(fileOpenCommand(state_.WordDocument));
            execute(QStringLiteral("[StartofDocument]"));
            execute(QStringLiteral("[EditSelectAll]"));
            execute(QStringLiteral("[EditClear]"));
            return;
        }
        // The document is not open in Word, so a new one is made and later saved under the name.
        OverwriteExisting = 0;
    }
    step([&] { openConversation(QStringLiteral("System")); });
    execute(QStringLiteral("[FileNew]"));
}

void WordOutput::openDdeDocument()
{
    if (!word::WordProcess::running()) {
        // Word gets the path at its start and opens the document itself, so the conversation goes
        // straight to that document; a running Word is told through the System topic instead.
        step([&] { word::WordProcess::start(state_.WordDocument); });
        step([&] { openConversation(state_.WordDocument); });
        return;
    }
    step([&] { openConversation(QStringLiteral("System")); });
    step([&] { wordConversation().LinkExecute(fileOpenCommand(state_.WordDocument)); });
}

void WordOutput::runDde(const Payload& payload)
{
    busyPointer().showBusy();
    if (existing_)
        openDdeDocument();
    else
        createDdeDocument();
    // The whole job is gathered into one command string and sent at once, so the order of
    // appending is the order of execution: the guard commands come first and their restoring
    // counterpart last, after the save.
    QString text = GuardSaveOptionsCommands(window_);
    text += existing_ ? QStringLiteral("[EndofDocument]") : QStringLiteral("[StartofDocument]");
    // The font name is stored before the command from SetWordFontCommand follows, so CurrentFont$
    // keeps the earlier font.
    if (payload.fixedPitchText)
        text += QStringLiteral("[CurrentFont$ = Font$()]") + SetWordFontCommand() + InsertWordParagraphCommand();
    text += payload.ddeCommands();
    text += (OverwriteExisting == -1 || existing_)
                ? QStringLiteral("[FileSave]")
                : QStringLiteral("[FileSaveAs .Name=") + wordBasicString(state_.WordDocument) + QStringLiteral(" ]");
    text += EndWordSessionCommands() + RestoreSaveOptionsCommands(window_);
    step([&] {
        word::DdeLink& link = wordConversation();
        // The analysis table gets 15 seconds instead of the 6 set by openConversation.
        if (IsAnovaTableWindow(window_))
            link.LinkTimeout = 150;
        link.LinkExecute(text);
        link.setLinkMode(0);
    });
}

// --- Word 6 and 7: the "Word.Basic" object

void WordOutput::createWordBasicDocument()
{
    word::WordBasic& wb = *basic_;
    // With -1 the named document is reused: unless it is already the active one it is opened
    // first, then its contents are cleared. Otherwise a new document is made.
    if (OverwriteExisting == -1) {
        QString active;
        step([&] { active = wb.Evaluate(QStringLiteral("Filename$")); });
        if (active.compare(state_.WordDocument, Qt::CaseInsensitive) != 0) {
            step([&] { wb.FileClose(1); });
            step([&] { wb.FileOpen(state_.WordDocument); });
        }
        step([&] {
            wb.StartofDocument();
            wb.EditSelectAll();
            wb.EditClear();
        });
    } else {
        step([&] { wb.FileNew(); });
    }
    step([&] { wb.StartofDocument(); });
}

void WordOutput::runWordBasic(const Payload& payload)
{
    busyPointer().showBusy();
    bool wasRunning = false;
    step([&] {
        // This must be asked before the object is created, since creating it can itself start Word
        // and the answer would then always be yes.
        if (!existing_)
            wasRunning = word::WordProcess::running() != nullptr;
        basic_ = word::WordBasic::create(state_.WordVersion);
    });
    word::WordBasic& wb = *basic_;
    if (existing_) {
        step([&] { wb.FileOpen(state_.WordDocument); });
        step([&] { wb.EndofDocument(); });
    } else {
        // A Word that was not running has no document open to reuse, so the save at the end must
        // be FileSaveAs.
        if (OverwriteExisting == -1 && !wasRunning)
            OverwriteExisting = 0;
        createWordBasicDocument();
    }
    const bool text = payload.fixedPitchText;
    if (text)
        step([&] { PriorWordFont = wb.Evaluate(QStringLiteral("Font$")); });
    step([&] {
        // Called as a function, ViewPage only reports the state. Page view is left for the
        // insertion and taken up again before the save.
        PageViewWasOn = wb.ViewPage(word::WordBasic::AsFunction{});
        if (PageViewWasOn == -1)
            wb.ViewNormal();
    });
    if (text)
        step([&] {
            wb.Font(kCourier);
            wb.InsertPara();
        });
    step([&] { payload.wordBasic(wb); });
    step([&] {
        if (text)
            wb.Font(PriorWordFont);
        if (PageViewWasOn == -1)
            wb.ViewPage();
    });
    step([&] {
        if (OverwriteExisting == -1 || existing_)
            wb.FileSave();
        else
            wb.FileSaveAs(state_.WordDocument);
    });
    basic_.reset();  // the word processor keeps running with the document
}

// --- Word 8 and later: the application object

void WordOutput::leavePageView()
{
    // The state is kept as Basic's True and False, -1 and 0, for restorePageView.
    word::om::View view = application_->ActiveWindow().View();
    PageViewWasOn = view.Type() == kPageView ? -1 : 0;
    if (PageViewWasOn == -1)
        view.setType(kNormalView);
}

void WordOutput::restorePageView()
{
    if (PageViewWasOn == -1)
        application_->ActiveWindow().View().setType(kPageView);
}

void WordOutput::createApplicationDocument()
{
    word::om::Application& app = *application_;
    // Word will not save under the name of another document it has open, so that one is closed
    // first. Name() carries no folder, hence the search within the path. Closing shortens the
    // collection being counted, so the loop stops there.
    step([&] {
        word::om::Documents documents = app.Documents();
        for (int i = 1; i <= documents.Count(); ++i) {
            if (state_.WordDocument.contains(documents.Item(i).Name(), Qt::CaseInsensitive)) {
                documents.Item(state_.WordDocument).Close();
                break;
            }
        }
    });
    step([&] {
        word::om::Document document = app.Documents().Add(QStringLiteral("Normal.dot"));
        const word::om::Range whole = document.Range();
        const word::om::Range range = document.Range(whole.Start(), whole.End());
        range.Select();
        PriorWordFont = range.Font().Name();
        word::om::Selection selection = app.Selection();
        selection.WholeStory();
        // An empty document still has its final paragraph mark and so a length of 1; anything
        // longer is text that came with the template.
        if (selection.StoryLength() > 1)
            selection.Delete();
        leavePageView();
    });
}

// Leaves the document active with the selection at its end, where the payload is appended. On a
// lock nothing is opened, the application is ended here, and the caller must stop.
bool WordOutput::openApplicationDocument()
{
    const QString& path = state_.WordDocument;
    // A read-only file is no one's lock: opening it reports it as the
    // write-protected file it is.
    if (!IsFileReadOnly(path) && IsFileLocked(path)) {
        reportFileLocked();
        quitApplication();
        return false;
    }
    step([&] { application_->Documents().Open(path); });
    busyPointer().showBusy();
    step([&] {
        application_->Documents().Item(path).Activate();
        leavePageView();
        application_->Selection().EndKey(kStory);
    });
    return true;
}

bool WordOutput::runApplication(const Payload& payload)
{
    if (!existing_ || IsAnovaTableWindow(window_))
        busyPointer().showBusy();
    step([&] {
        application_ = std::make_unique<word::om::Application>();
        if (existing_)
            WordObjectCreated = -1;
    });
    if (existing_) {
        if (!openApplicationDocument())
            return false;
    } else {
        createApplicationDocument();
    }
    // The order matters: the payload needs the view set up before it, the view is restored while
    // the document is still active, and the save must come before the application ends.
    step([&] { payload.application(*application_); });
    step([&] { restorePageView(); });
    step([&] { application_->ActiveDocument().SaveAs(state_.WordDocument); });
    quitApplication();
    return true;
}
