#pragma once
// The application object of the word processor ("Word.Application"): the
// subset of its object model the programs drive Word 8 and later through.
// Members keep the object model's names; property setters read setName,
// setAlignment ... . The constants are the object model's own:
//   Collapse direction: 0 end, 1 start.   Units: 1 character, 5 line, 6 story.
//   Alignment: 0 left, 1 centre, 2 right, 3 justify.
//   View type: 1 normal, 3 page layout.   InsertBreak type 7: page break.
//
// Each object is a small handle on the application; a handle kept past a
// change of the text before it (a table moved down by new text above it)
// is not to be used again.

#include "platform/word/worddocument.h"

#include <QString>

#include <memory>
#include <vector>

namespace word {
namespace om {

class Application;

class Font {
public:
    QString Name() const;
    void setName(const QString& name);
    double Size() const;
    void setSize(double points);
    bool Bold() const;
    void setBold(bool on);
    bool Italic() const;
    void setItalic(bool on);

private:
    friend class Range;
    friend class Selection;
    Font(Application* app, word::Document* document, int start, int end, bool ofSelection);
    template <typename Change> void apply(Change change) const;
    Application* app_;
    word::Document* document_;
    int start_, end_;
    bool ofSelection_;
};

class Range {
public:
    int Start() const
    {
        findCellBounds();
        return start_;
    }
    int End() const
    {
        findCellBounds();
        return end_;
    }
    QString Text() const;
    void Select() const;
    om::Font Font() const;
    // What the clipboard holds in place of the range's text (see
    // word::Selection::paste); the document's selection is left after it.
    void Paste() const;

private:
    friend class Document;
    friend class Selection;
    friend class Cell;
    friend class Tables;
    Range(Application* app, word::Document* document, int start, int end);
    // A table cell's range finds where it starts and ends in the story when
    // first asked: that walks the whole story, and selecting the cell, all
    // that a table's filling asks of it, needs neither.
    void findCellBounds() const;
    Application* app_;
    word::Document* document_;
    mutable int start_, end_;
    int cellBlock_ = -1, cellRow_ = 0, cellColumn_ = 0;  // a table cell's range
    mutable bool cellBoundsFound_ = true;
};

// The alignment of the paragraphs of the selection (`Paragraphs` and
// `ParagraphFormat` alike).
class ParagraphFormat {
public:
    void setAlignment(int alignment);

private:
    friend class Selection;
    explicit ParagraphFormat(Application* app) : app_(app) {}
    Application* app_;
};

class Border {
public:
    int LineStyle() const;
    void setLineStyle(int style);

private:
    friend class Borders;
    Border(Application* app, word::Document* document, int block, int side);
    Application* app_;
    word::Document* document_;
    int block_, side_;
};

class Borders {
public:
    int Count() const { return kBorderSides; }
    // Items 1 to Count: top, left, bottom, right, inside horizontal, inside
    // vertical.
    Border Item(int index) const;

private:
    friend class Table;
    Borders(Application* app, word::Document* document, int block)
        : app_(app), document_(document), block_(block) {}
    Application* app_;
    word::Document* document_;
    int block_;
};

class Cell {
public:
    om::Range Range() const;

private:
    friend class Table;
    Cell(Application* app, word::Document* document, int block, int row, int column)
        : app_(app), document_(document), block_(block), row_(row), column_(column) {}
    Application* app_;
    word::Document* document_;
    int block_, row_, column_;
};

class Columns {
public:
    void AutoFit();

private:
    friend class Table;
    Columns(Application* app, word::Document* document, int block)
        : app_(app), document_(document), block_(block) {}
    Application* app_;
    word::Document* document_;
    int block_;
};

class Row {
public:
    // The row repeats as the table's heading at the top of every page the
    // table runs onto.
    void setHeadingFormat(bool on);

private:
    friend class Table;
    Row(Application* app, word::Document* document, int block, int row)
        : app_(app), document_(document), block_(block), row_(row) {}
    Application* app_;
    word::Document* document_;
    int block_, row_;
};

class Table {
public:
    void Select();
    // Rows and columns from 1.
    om::Cell Cell(int row, int column) const;
    om::Row Rows(int row) const { return om::Row(app_, document_, block_, row - 1); }
    om::Columns Columns() const { return om::Columns(app_, document_, block_); }
    om::Borders Borders() const { return om::Borders(app_, document_, block_); }

private:
    friend class Tables;
    Table(Application* app, word::Document* document, int block)
        : app_(app), document_(document), block_(block) {}
    Application* app_;
    word::Document* document_;
    int block_;
};

class Tables {
public:
    // A table with border lines at the start of `range`.
    Table Add(const Range& range, int numRows, int numColumns);

private:
    friend class Selection;
    friend class Document;
    Tables(Application* app, word::Document* document) : app_(app), document_(document) {}
    Application* app_;
    word::Document* document_;
};

class Selection {
public:
    void WholeStory();
    int StoryLength() const;
    void Delete();
    om::Font Font() const;
    om::ParagraphFormat Paragraphs() const { return om::ParagraphFormat(app_); }
    om::ParagraphFormat ParagraphFormat() const { return om::ParagraphFormat(app_); }
    void TypeText(const QString& text);
    void TypeParagraph();
    void InsertParagraphAfter();
    void InsertBreak(int type = 7);
    void Collapse(int direction = 1);
    void MoveRight(int unit = 1, int count = 1);
    void MoveDown(int unit = 5, int count = 1);
    void EndKey(int unit = 5);
    om::Range Range() const;
    om::Tables Tables() const;

private:
    friend class Application;
    explicit Selection(Application* app) : app_(app) {}
    Application* app_;
};

class Document {
public:
    QString Name() const;
    QString FullName() const;
    void Activate();
    // Closes the document without saving it.
    void Close();
    void SaveAs(const QString& fileName);
    // The range between two story positions; the whole text by default.
    om::Range Range(int start = -1, int end = -1) const;
    om::Tables Tables() const { return om::Tables(app_, document_); }

private:
    friend class Documents;
    friend class Application;
    Document(Application* app, word::Document* document) : app_(app), document_(document) {}
    Application* app_;
    word::Document* document_;
};

class Documents {
public:
    int Count() const;
    // A new document from the template (the stand-in's one template).
    Document Add(const QString& templateName = QStringLiteral("Normal.dot"));
    // Opens the .docx file (5174 missing, 5356 in use, WordError::NotDocx
    // not a .docx), or makes it active when it is open already.
    Document Open(const QString& fileName);
    // By position from 1, or by name or full path (5941 when there is none).
    Document Item(int index) const;
    Document Item(const QString& nameOrPath) const;

private:
    friend class Application;
    explicit Documents(Application* app) : app_(app) {}
    Application* app_;
};

class View {
public:
    int Type() const;
    void setType(int type);

private:
    friend class Window;
    explicit View(Application* app) : app_(app) {}
    Application* app_;
};

class Window {
public:
    om::View View() const { return om::View(app_); }

private:
    friend class Application;
    explicit Window(Application* app) : app_(app) {}
    Application* app_;
};

class Application {
public:
    // A new, hidden instance of the word processor with no document; a
    // session of the stand-in is open while it lives.
    Application();
    // Releasing the instance without Quit closes it too; its documents go
    // unsaved, as an invisible instance's would be out of every user's reach.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool Visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    om::Documents Documents() { return om::Documents(this); }
    om::Document ActiveDocument();
    om::Selection Selection() { return om::Selection(this); }
    om::Window ActiveWindow();
    // Ends the instance; its documents close unsaved.
    void Quit();

    // For the handles: the instance's documents, the active one (throws
    // 4248 when none is open, 462 after Quit).
    word::Document& active();
    void checkRunning() const;

private:
    friend class om::Documents;
    friend class om::Document;
    std::vector<std::unique_ptr<word::Document>> documents_;
    word::Document* active_ = nullptr;
    int untitledCount_ = 0;
    bool visible_ = false;
    bool running_ = true;
};

}  // namespace om
}  // namespace word
