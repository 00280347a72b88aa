// The grid's own handling of keys and the mouse, and the events it passes
// on to the window: key codes and characters as the windows test them.

#include "platform/flexgrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

struct KeyCodeOf {
    int qtKey;
    int keyCode;
};

// Key codes of the keys that are not letters or digits.
constexpr KeyCodeOf kKeyCodes[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},       {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},        {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},      {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},
    {Qt::Key_NumLock, 144},  {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},     {Qt::Key_Comma, 188},    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},   {Qt::Key_Slash, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

// Keypad keys: the digits 96..105 and * + - . / at 106, 107, 109, 110, 111.
int keypadCode(int key)
{
    // A result of 0 sends keyCodeOf on to its general rules, so keypad Enter still becomes 13 and
    // a keypad arrow keeps its arrow code.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

// The keypad is tried first because Qt gives its digits the same key values as the main row: 5 is
// 96 + 5 = 101 on the keypad and 48 + 5 = 53 elsewhere. Letters, digits and function keys are
// consecutive Qt values, so an offset is enough: F5 is 112 + 4 = 116. A key without a code gives
// 0.
int keyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier)
        if (const int code = keypadCode(key))
            return code;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    for (const KeyCodeOf& k : kKeyCodes)
        if (k.qtKey == key)
            return k.keyCode;
    return 0;
}

// Packs the modifiers into bits, Shift 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5.
int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

// The character a key types, 0 for none: Enter, Backspace and Escape type
// their control characters, Ctrl with a letter types codes 1 to 26.
int keyAsciiOf(const QKeyEvent& event)
{
    // These keys are settled before the modifiers are looked at, so Ctrl with Enter still gives
    // 13. Delete is named because its text can be character 127, which the test for codes below 32
    // would let through.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    if (event.modifiers() & Qt::AltModifier)
        return 0;
    if (event.modifiers() & Qt::ControlModifier) {
        const int key = event.key();
        return (key >= Qt::Key_A && key <= Qt::Key_Z) ? 1 + (key - Qt::Key_A) : 0;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32)
        return 0;
    return text.at(0).unicode();
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

int mouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

}  // namespace

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateDefaultRowHeight();
}

// KeyDown goes out before the grid acts and KeyPress after it, so a KeyPress handler finds any
// cursor move already made. Only navigation keys reach QTableView, which keeps its search for
// typed text from running.
void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    int keyCode = keyCodeOf(*event);
    emit KeyDown(keyCode, shiftStateOf(event->modifiers()));
    // Each navigation key has a nonzero code in the table, so keyCode can be 0 here only if
    // emitting KeyDown changed it; the grid then stays put.
    if (keyCode != 0 && isNavigationKey(event->key())) {
        QTableView::keyPressEvent(event);
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    }
    int keyAscii = keyAsciiOf(*event);
    if (keyAscii != 0)
        emit KeyPress(keyAscii);
    event->accept();
}

// Keeps keyboard moves out of the fixed columns. With fixedCols_ at 1, a move that lands on column
// 0 goes to the first scrollable column of the same row; if there is none, the cursor stays where
// it is.
QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex moved = QTableView::moveCursor(action, modifiers);
    if (!moved.isValid() || moved.column() >= fixedCols_)
        return moved;
    const int first = firstScrollableCol();
    if (first < 0)
        return currentIndex();
    return model()->index(moved.row(), first);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    pressedInside_ = false;
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        const QModelIndex index = indexAt(event->position().toPoint());
        // A press on a fixed column selects the first scrollable cell of that row. Off the cells
        // the index is invalid and nothing is selected.
        const int col = index.isValid() && index.column() < fixedCols_ ? firstScrollableCol()
                                                                       : index.column();
        if (index.isValid() && col >= 0) {
            setCurrentCell(index.row(), col);
            // rowSel_ counts the fixed rows and the index does not: with one fixed row, body row 0
            // becomes 1.
            rowSel_ = index.row() + fixedRows_;
            colSel_ = col;
            pressedInside_ = true;
        }
    }
    event->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();  // a drag selects nothing more than the clicked cell
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // MouseUp goes out for each button released, wherever it was pressed; Click follows only if a
    // left press had landed on a cell.
    emit MouseUp(mouseButtonOf(event->button()), shiftStateOf(event->modifiers()),
                 at.x() * twipsPerPixelX_, at.y() * twipsPerPixelY_);
    if (event->button() == Qt::LeftButton && pressedInside_) {
        pressedInside_ = false;
        emit Click();
    }
    event->accept();
}

// Qt sends this event in place of the second press, so the press handling has to run here. The
// release that follows can then send its own Click.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && pressedInside_)
        emit DblClick();
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    emit GotFocus();
}
