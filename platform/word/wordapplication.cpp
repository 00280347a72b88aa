/*
 * Handles of the word processor's object model, carried out on the engine's documents and
 * selections. The application owns the open documents in one list and points at the active one;
 * handles carry plain pointers and own nothing. Selection calls look up the active document
 * afresh, while document, range and font handles stay with the document they were made for.
 * Reading a range's text or changing its font goes through a temporary selection, so the
 * document's own selection moves only for calls such as Select and Paste. After Quit, calls that
 * check the instance throw.
 */
#include "platform/word/wordapplication.h"

#include "platform/word/worderrors.h"

#include "platform/basicerror.h"
#include "platform/word/wordprocess.h"
#include "platform/word/wordselection.h"

#include <QFileInfo>

namespace word {
namespace om {

namespace {

constexpr int kServerUnavailable = 462;   // "The remote server machine does not exist or is unavailable"
constexpr int kNoDocumentOpen = 4248;     // "This command is not available because no document is open"
constexpr int kCollapseEnd = 0;
constexpr int kUnitStory = 6;

}  // namespace

// --- Application

Application::Application()
{
    beginWordSession();
}

Application::~Application()
{
    // Quit ends the session itself and clears running_, so this test keeps one session from being
    // ended twice.
    if (running_)
        endWordSession();
}

void Application::checkRunning() const
{
    if (!running_)
        throw BasicError(kServerUnavailable,
                         QStringLiteral("The remote server machine does not exist or is unavailable"));
}

// Checks for a running instance first: after Quit there is no active document either, and the
// caller must get 462 then, not 4248.
word::Document& Application::active()
{
    checkRunning();
    if (!active_)
        throw BasicError(kNoDocumentOpen,
                         QStringLiteral("This command is not available because no document is open."));
    return *active_;
}

Document Application::ActiveDocument()
{
    return Document(this, &active());
}

Window Application::ActiveWindow()
{
    // Called only for its checks. The window keeps just the application, so its view follows
    // whichever document is active later.
    active();
    return Window(this);
}

void Application::Quit()
{
    // A second Quit throws 462 here instead of ending the session again.
    checkRunning();
    documents_.clear();
    active_ = nullptr;
    running_ = false;
    endWordSession();
}

// --- Documents

int Documents::Count() const
{
    app_->checkRunning();
    return int(app_->documents_.size());
}

// The template name is ignored. The counter never goes back, so closing Document2 and adding
// another gives Document3, not a second Document2.
Document Documents::Add(const QString&)
{
    app_->checkRunning();
    app_->documents_.push_back(
        std::make_unique<word::Document>(QStringLiteral("Document%1").arg(++app_->untitledCount_)));
    // The list holds pointers to the documents, so its growth does not move them, and active_ and
    // the handles stay valid.
    app_->active_ = app_->documents_.back().get();
    return Document(app_, app_->active_);
}

Document Documents::Open(const QString& fileName)
{
    app_->checkRunning();
    // A file that is already open is activated, not loaded a second time. Untitled documents have
    // an empty path and are passed over.
    for (const auto& d : app_->documents_)
        if (!d->path().isEmpty() && sameDocumentName(d->path(), QFileInfo(fileName).absoluteFilePath())) {
            app_->active_ = d.get();
            return Document(app_, d.get());
        }
    // If loading throws, neither the list nor active_ has changed yet.
    app_->documents_.push_back(openDocumentFile(fileName));
    app_->active_ = app_->documents_.back().get();
    return Document(app_, app_->active_);
}

Document Documents::Item(int index) const
{
    app_->checkRunning();
    // Positions count from 1, so index 1 is documents_[0]. They shift down when an earlier
    // document is closed.
    if (index < 1 || index > int(app_->documents_.size()))
        throw BasicError(WordError::NoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
    return Document(app_, app_->documents_[index - 1].get());
}

Document Documents::Item(const QString& nameOrPath) const
{
    app_->checkRunning();
    // The first match in list order wins, by name or by path made absolute. Unlike Open, this
    // leaves the active document as it was.
    for (const auto& d : app_->documents_)
        if (sameDocumentName(d->name(), nameOrPath)
            || (!d->path().isEmpty() && sameDocumentName(d->path(), QFileInfo(nameOrPath).absoluteFilePath())))
            return Document(app_, d.get());
    throw BasicError(WordError::NoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
}

// --- Document

QString Document::Name() const
{
    return document_->name();
}

QString Document::FullName() const
{
    return document_->path().isEmpty() ? document_->name() : document_->path();
}

void Document::Activate()
{
    app_->checkRunning();
    app_->active_ = document_;
}

void Document::Close()
{
    app_->checkRunning();
    auto& list = app_->documents_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == document_) {
            // Erasing destroys the document, so no handle on it may be used afterwards.
            list.erase(it);
            break;
        }
    // Closing a document that isn't active leaves the active one alone. Otherwise the last in the
    // list takes over: with A, B and C open and B active, closing B activates C.
    if (app_->active_ == document_)
        app_->active_ = list.empty() ? nullptr : list.back().get();
}

void Document::SaveAs(const QString& fileName)
{
    app_->checkRunning();
    document_->saveAs(fileName);
}

Range Document::Range(int start, int end) const
{
    app_->checkRunning();
    const int length = document_->selection().storyLength();
    // A negative value means the default, and the end is cut to the story. With a length of 50,
    // (-1, -1) gives 0 to 50 and (10, 80) gives 10 to 50.
    return om::Range(app_, document_, start < 0 ? 0 : start, end < 0 ? length : std::min(end, length));
}

// --- Range and Font

Range::Range(Application* app, word::Document* document, int start, int end)
    : app_(app), document_(document), start_(start), end_(end)
{
}

QString Range::Text() const
{
    // A cell's range holds 0 and 0 until this has run, so it must come before start_ and end_ are
    // read.
    findCellBounds();
    word::Selection temporary(*document_);
    temporary.selectStory(start_, end_);
    return temporary.text();
}

void Range::Select() const
{
    app_->checkRunning();
    word::Selection& s = document_->selection();
    // cellBlock_ is -1 for a range of plain text. A cell is selected by its row and column,
    // without finding its story positions.
    if (cellBlock_ >= 0)
        s.selectCells(cellBlock_, cellRow_, cellColumn_, cellRow_, cellColumn_);
    else
        s.selectStory(start_, end_);
}

void Range::findCellBounds() const
{
    // Ranges start with the flag set and return here; Cell::Range clears it. Once found, the
    // bounds are kept, even if the cell's text changes later.
    if (cellBoundsFound_)
        return;
    cellBoundsFound_ = true;
    word::Selection temporary(*document_);
    const word::TableCell& cell = document_->blocks[cellBlock_].table.cell(cellRow_, cellColumn_);
    start_ = temporary.storyIndexOf(Position{cellBlock_, cellRow_, cellColumn_, 0, 0});
    // The end is the end of the last paragraph: for paragraphs "ab" and "xyz", paragraph 1 at
    // offset 3.
    end_ = temporary.storyIndexOf(Position{cellBlock_, cellRow_, cellColumn_, int(cell.paragraphs.size()) - 1,
                                           cell.paragraphs.last().length()});
}

void Range::Paste() const
{
    Select();
    document_->selection().paste();
}

Font Range::Font() const
{
    findCellBounds();
    return om::Font(app_, document_, start_, end_, false);
}

Font::Font(Application* app, word::Document* document, int start, int end, bool ofSelection)
    : app_(app), document_(document), start_(start), end_(end), ofSelection_(ofSelection)
{
}

// Getters use this too, with a change that copies the value out to a local variable. A font of the
// selection ignores start_ and end_ and works on the selection as it stands at the time of the
// call.
template <typename Change> void Font::apply(Change change) const
{
    app_->checkRunning();
    if (ofSelection_) {
        change(document_->selection());
        return;
    }
    word::Selection temporary(*document_);
    temporary.selectStory(start_, end_);
    change(temporary);
}

QString Font::Name() const
{
    QString name;
    apply([&](word::Selection& s) { name = s.fontName(); });
    return name;
}

void Font::setName(const QString& name)
{
    apply([&](word::Selection& s) { s.setFontName(name); });
}

double Font::Size() const
{
    double size = 0;
    apply([&](word::Selection& s) { size = s.fontSize(); });
    return size;
}

void Font::setSize(double points)
{
    apply([&](word::Selection& s) { s.setFontSize(points); });
}

bool Font::Bold() const
{
    bool on = false;
    apply([&](word::Selection& s) { on = s.typingFormat().bold; });
    return on;
}

void Font::setBold(bool on)
{
    apply([&](word::Selection& s) { s.setBold(on); });
}

bool Font::Italic() const
{
    bool on = false;
    apply([&](word::Selection& s) { on = s.typingFormat().italic; });
    return on;
}

void Font::setItalic(bool on)
{
    apply([&](word::Selection& s) { s.setItalic(on); });
}

// --- Selection

void Selection::WholeStory()
{
    app_->active().selection().selectAll();
}

int Selection::StoryLength() const
{
    return app_->active().selection().storyLength();
}

void Selection::Delete()
{
    app_->active().selection().deleteSelection();
}

Font Selection::Font() const
{
    // The document is fixed here: activating another one later does not redirect this font.
    return om::Font(app_, &app_->active(), 0, 0, true);
}

void ParagraphFormat::setAlignment(int alignment)
{
    // Clamped before the cast so that it is always one of the four alignments: 7 becomes 3 and -2
    // becomes 0.
    app_->active().selection().setAlignment(Alignment(std::clamp(alignment, 0, 3)));
}

void Selection::TypeText(const QString& text)
{
    app_->active().selection().typeText(text);
}

void Selection::TypeParagraph()
{
    app_->active().selection().typeParagraph();
}

void Selection::InsertParagraphAfter()
{
    word::Selection& s = app_->active().selection();
    // Collapsing to the end first keeps the selected text out of the selection when the paragraph
    // is typed.
    s.collapse(true);
    s.typeParagraph();
}

void Selection::InsertBreak(int)
{
    app_->active().selection().insertPageBreak();
}

void Selection::Collapse(int direction)
{
    app_->active().selection().collapse(direction == kCollapseEnd);
}

// The unit is ignored and each step is one character. A count of zero or less moves nothing.
void Selection::MoveRight(int, int count)
{
    word::Selection& s = app_->active().selection();
    for (int i = 0; i < count; ++i)
        s.charRight();
}

void Selection::MoveDown(int, int count)
{
    word::Selection& s = app_->active().selection();
    for (int i = 0; i < count; ++i)
        s.lineDown();
}

void Selection::EndKey(int unit)
{
    word::Selection& s = app_->active().selection();
    if (unit == kUnitStory)
        s.endOfDocument();
    else
        s.setInsertionPoint([&] {
            Position p = s.end();
            p.offset = app_->active().paragraphAt(p).length();
            return p;
        }());
}

Range Selection::Range() const
{
    word::Document& d = app_->active();
    word::Selection& s = d.selection();
    om::Range range(app_, &d, s.storyIndexOf(s.start()), s.storyIndexOf(s.end()));
    int block = 0, row = 0, column = 0;
    // Recording the cell makes Select choose the cell again, not its text. The bounds are already
    // known, so cellBoundsFound_ stays true.
    if (s.cellsSelected() && s.currentCell(block, row, column)) {
        range.cellBlock_ = block;
        range.cellRow_ = row;
        range.cellColumn_ = column;
    }
    return range;
}

Tables Selection::Tables() const
{
    return om::Tables(app_, &app_->active());
}

}  // namespace om
}  // namespace word
