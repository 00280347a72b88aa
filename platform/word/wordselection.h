#pragma once
// The selection of a document window: an insertion point, a stretch of text
// or a block of table cells, with the formatting that typed text takes. The
// word processor's commands move it, type at it and format what it covers;
// every front door works through it.

#include "platform/word/worddocument.h"

#include <QSize>

namespace word {

class Selection {
public:
    explicit Selection(Document& document);

    // --- What is selected
    bool isCollapsed() const { return !cells_ && anchor_ == active_; }
    bool cellsSelected() const { return cells_; }
    Position start() const { return std::min(anchor_, active_); }
    Position end() const { return std::max(anchor_, active_); }
    bool inTable() const;
    // The table block and cell the selection stands in (the top left cell
    // of a block of cells); false outside tables.
    bool currentCell(int& block, int& row, int& column) const;
    // The characters of the story (every paragraph mark, cell end and row end
    // counted), as the word processor counts them, and the story index of a
    // position.
    int storyLength() const;
    int storyIndexOf(const Position& p) const;
    // The selected text; paragraphs separated by '\r'.
    QString text() const;

    // --- Moving
    void setInsertionPoint(const Position& p);
    void select(const Position& from, const Position& to);
    // Selects the characters between two story positions.
    void selectStory(int from, int to);
    void startOfDocument();
    void endOfDocument();
    void selectAll();
    void collapse(bool toEnd);
    // An insertion point where the active end of the selection stands.
    void collapseToActive();
    // Extend mode: moves and finds move the active end only.
    void setExtend(bool on) { extend_ = on; }
    bool extending() const { return extend_; }
    void charRight();
    void charLeft();
    void wordRight();
    void lineDown();
    // Finds `text` from the selection on (forward) or back; selects it, or
    // in extend mode stretches the selection to it. False when not found.
    bool find(const QString& text, bool forward);

    // --- Typing and deleting
    // Replaces a stretch of selected text, then types. Line ends (CR, LF,
    // CR LF or LF CR) start new paragraphs.
    void typeText(const QString& text);
    void typeParagraph();
    void insertPageBreak();
    void insertPicture(const InlinePicture& picture);
    // Puts what the clipboard holds at the selection, in place of any
    // selected text: a picture as an inline picture at its size on a
    // 96-dpi screen, otherwise its text as typed. Throws BasicError
    // WordError::ClipboardEmpty when it holds neither.
    void paste();
    // Deletes the selection; at an insertion point, the character after it.
    void deleteSelection();

    // --- Formatting
    CharacterFormat typingFormat() const { return typing_; }
    // The font name and size in force at the selection (the document's
    // default where the text sets none).
    QString fontName() const;
    double fontSize() const;
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(Underline kind);
    void setAlignment(Alignment alignment);
    void setTabStop(const TabStop& stop);
    // The paragraphs the selection touches keep (or no longer keep) with
    // the paragraph after each on one page.
    void setKeepWithNext(bool on);
    // The same for keeping each paragraph's own lines on one page.
    void setKeepLinesTogether(bool on);

    // --- Tables (wordselection_tables.cpp)
    // A table of empty cells at the insertion point, with border lines or
    // without; returns its block.
    int insertTable(int rows, int columns, bool borders);
    // The paragraphs the selection touches become the rows of a table
    // without border lines, their tab-separated parts its cells.
    void convertTextToTable(int columns);
    void selectCells(int block, int row1, int column1, int row2, int column2);
    void selectTableRow();
    void selectTableColumn();
    void selectTable();
    void startOfRow();
    void endOfRow();
    void startOfColumn();
    void endOfColumn(bool select);
    void nextCell();
    void previousCell();
    // Inserts as many empty rows above the selected rows as are selected,
    // and selects them.
    void insertRowsAbove();
    // Row height of the selected rows: rule 0 automatic, 1 at least, 2
    // exactly `points`.
    void setRowHeight(int rule, double points);
    // The selected rows repeat (or no longer repeat) as the table's heading
    // at the top of every page it runs onto.
    void setHeadingRows(bool on);
    void setColumnWidth(int twips);
    void autoFitTable();

private:
    template <typename Visit> void forEachSelectedParagraph(Visit visit, bool editing = true);
    void changeCharacters(const std::function<void(CharacterFormat&)>& change);
    void typeLine(const QString& text);
    void deleteSpan(Position from, Position to);
    void moveActive(const Position& p);
    CharacterFormat formatAt(const Position& p) const;
    Table& currentTable(int& block, int& row, int& column);
    void selectCell(int block, int row, int column);
    void selectTable(int block);
    Position cellStart(int block, int row, int column) const;
    InlinePicture pastedPicture(const QByteArray& png, const QSize& pixels) const;

    Document& document_;
    Position anchor_;
    Position active_;
    bool extend_ = false;
    bool cells_ = false;
    int cellBlock_ = 0;
    int row1_ = 0, row2_ = 0, column1_ = 0, column2_ = 0;
    CharacterFormat typing_;
};

}  // namespace word
