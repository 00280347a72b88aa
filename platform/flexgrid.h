#pragma once
// The grid control of the windows: a table of text cells addressed by row and
// column from 0, with fixed rows at the top and fixed columns at the left that
// look like headings and never take the cursor. Nothing is edited in place:
// a window that takes input in a cell does so through the key events below.
//
// The cells live in a table model under the view (FlexGridModel): a column
// keeps texts once one of its cells is given one, a column whose texts
// follow the row number keeps none, and only cells given a colour or
// boldness keep a record of it.
//
// Sizes and positions are in twips. The current cell (Row, Col) always lies
// outside the fixed rows and columns; Text and the Cell... properties act on
// it. A fixed row is drawn as the grid's heading line and stays in view when
// the rows scroll; the grid supports one fixed row.
//
// Events, after the control's own handling of mouse and keys:
//   Click      a left-button click on a cell (the clicked row is current);
//   GotFocus   the grid took the keyboard focus;
//   KeyDown    every key going down, with its key code and the Shift (1),
//              Ctrl (2) and Alt (4) state; a handler that sets the code to 0
//              keeps the grid's own navigation (arrows, Page Up/Down, Home,
//              End) from acting on the key;
//   KeyPress   the character a key types (Enter 13, Backspace 8, Escape 27);
//   DblClick   a left-button double-click on a cell (the clicked row is
//              current; the Click of its release follows);
//   MouseUp    a mouse button released: 1 left, 2 right, 4 middle, with the
//              Shift state and the position in twips.

#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>

#include <functional>
#include <optional>

class FlexGridModel;

// Key codes of the KeyDown event for the keys the windows handle themselves.
namespace KeyCode {
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Up = 38;
constexpr int Down = 40;
constexpr int Delete = 46;
}  // namespace KeyCode

// Alignments of a column's text.
namespace FlexAlign {
constexpr int LeftTop = 0;
constexpr int LeftCenter = 1;
constexpr int LeftBottom = 2;
constexpr int CenterTop = 3;
constexpr int CenterCenter = 4;
constexpr int CenterBottom = 5;
constexpr int RightTop = 6;
constexpr int RightCenter = 7;
constexpr int RightBottom = 8;
constexpr int General = 9;  // text to the left, numbers to the right
}  // namespace FlexAlign

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    // The error number of a row or column that the grid does not have.
    static constexpr int InvalidRowValue = 30009;
    static constexpr int InvalidColValue = 30010;

    explicit FlexGrid(QWidget* parent = nullptr);

    // Shape. Rows and Cols count the fixed rows and columns too.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);  // 0 or 1
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // The current cell and the other corner of the selection.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);

    // The text of the current cell, and of any cell.
    QString Text() const;
    void setText(const QString& text);
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // A text written for a number it shows (rounded, as a score the grid
    // writes back): the cell keeps the number until its text is written
    // again, so that it can be read without the rounding. A text written
    // without a number ends the one the cell held.
    void setTextMatrix(int row, int col, const QString& text, std::optional<double> number);
    std::optional<double> CellNumber(int row, int col) const;

    // Makes every cell of `col` show texts(row), computed when asked for,
    // unless a text is written to it: a column that follows a rule keeps no
    // text per cell.
    void setColumnTexts(int col, std::function<QString(int row)> texts);

    // The first scrollable row in view. Setting it scrolls that row to the
    // top as far as the rows below allow; a row outside the scrollable rows
    // throws BasicError InvalidRowValue.
    int TopRow() const;
    void setTopRow(int row);

    // Column widths and row heights in twips. (QTableView's own
    // setRowHeight in pixels is hidden by the twips form.)
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Alignment (FlexAlign) of a column's cells; FixedAlignment, when set,
    // takes its place in the fixed rows.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);

    // Colours and boldness of the current cell; an invalid colour is the
    // grid's default.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& colour);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& colour);
    // The text colour of any cell, without moving the current cell.
    QColor ForeColorAt(int row, int col) const;
    void setForeColorAt(int row, int col, const QColor& colour);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);

    // The rows and columns of the view (the fixed row not counted), and the
    // current cell in them (-1 when none).
    int rowCount() const;
    int columnCount() const;
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int col);

    // A column's cell in the fixed row, as the heading shows it; none
    // without a fixed row.
    class Heading {
    public:
        Heading(QString text, int alignment) : text_(std::move(text)), alignment_(alignment) {}
        QString text() const { return text_; }
        int textAlignment() const { return alignment_; }  // Qt::Alignment, 0 for the default
    private:
        QString text_;
        int alignment_;
    };
    std::optional<Heading> horizontalHeaderItem(int col) const;

    // The width in twips a cell needs to show `text` whole: the text in the
    // grid's font and the margin the grid keeps on either side of it.
    double CellTextWidth(const QString& text) const;

    // Twips in one screen pixel, across and down.
    double twipsPerPixelX() const { return twipsPerPixelX_; }
    double twipsPerPixelY() const { return twipsPerPixelY_; }

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class FlexGridDelegate;

    void checkCell(int row, int col) const;
    void applyAlignment(int col);
    Qt::Alignment qtAlignment(int row, int col) const;
    void updateHeading();
    void updateDefaultRowHeight();
    int firstScrollableCol() const;

    FlexGridModel* model_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    bool explicitRowHeights_ = false;
    bool pressedInside_ = false;
    QList<int> colWidthTwips_;     // -1: not set
    QList<int> colAlignment_;      // FlexAlign
    QList<int> fixedAlignment_;    // -1: as ColAlignment
    double twipsPerPixelX_ = 15.0;
    double twipsPerPixelY_ = 15.0;
};
