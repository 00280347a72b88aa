/*
 * Turns a key string into Qt key events for the widget that has the focus. SendKeyString goes
 * through the records of ParseKeyString in order, keeps the held Shift, Ctrl and Alt as bits, and
 * gives each event the key from QtKeyFor, those modifiers and the text the key types. Without a
 * focused widget nothing is posted.
 */
#include "platform/keysender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

struct QtKeyOf {
    int virtualKey;
    Qt::Key key;
};

constexpr QtKeyOf kKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},       {13, Qt::Key_Return},
    {16, Qt::Key_Shift},    {17, Qt::Key_Control},  {18, Qt::Key_Alt},
    {19, Qt::Key_Pause},    {20, Qt::Key_CapsLock}, {27, Qt::Key_Escape},
    {32, Qt::Key_Space},    {33, Qt::Key_PageUp},   {34, Qt::Key_PageDown},
    {35, Qt::Key_End},      {36, Qt::Key_Home},     {37, Qt::Key_Left},
    {38, Qt::Key_Up},       {39, Qt::Key_Right},    {40, Qt::Key_Down},
    {41, Qt::Key_Select},   {42, Qt::Key_Print},    {44, Qt::Key_Print},
    {45, Qt::Key_Insert},   {46, Qt::Key_Delete},   {47, Qt::Key_Help},
    {144, Qt::Key_NumLock}, {145, Qt::Key_ScrollLock},
};

Qt::KeyboardModifiers modifiersOf(int held)
{
    Qt::KeyboardModifiers out;
    if (held & 1)
        out |= Qt::ShiftModifier;
    if (held & 2)
        out |= Qt::ControlModifier;
    if (held & 4)
        out |= Qt::AltModifier;
    return out;
}

int modifierBit(int virtualKey)
{
    switch (virtualKey) {
    case VirtualKey::Shift: return 1;
    case VirtualKey::Control: return 2;
    case VirtualKey::Menu: return 4;
    default: return 0;
    }
}

}  // namespace

int QtKeyFor(const KeyInput& input, bool shift)
{
    if (input.isUnicode)
        return QChar(input.unicode).toUpper().unicode();
    if (input.virtualKey >= 112 && input.virtualKey <= 127)
        return Qt::Key_F1 + (input.virtualKey - 112);
    // Searched before the layout, which also knows Return, Tab and Escape but would give their
    // control characters instead of Qt's key codes.
    for (const QtKeyOf& k : kKeys)
        if (k.virtualKey == input.virtualKey)
            return k.key;
    // Qt's codes for Latin letters are the capitals: code 65 without Shift types "a", which
    // becomes "A", the value of Qt::Key_A.
    const QChar typed = UsLayoutCharacter(input.virtualKey, shift);
    return typed.isNull() ? int(Qt::Key_unknown) : int(typed.toUpper().unicode());
}

void SendKeyString(const QString& text, bool /*wait*/)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    int held = 0;
    for (const KeyInput& input : ParseKeyString(text)) {
        const int bit = input.isUnicode ? 0 : modifierBit(input.virtualKey);
        // Set before the event is made and cleared only after the release is posted, so a
        // modifier's own press and release both carry its bit.
        if (bit && !input.keyUp)
            held |= bit;
        QString typed;
        if (input.isUnicode)
            typed = QChar(input.unicode);
        else if (!(held & 6))  // Ctrl or Alt held: a command, not text
            if (const QChar c = UsLayoutCharacter(input.virtualKey, held & 1); !c.isNull())
                typed = c;
        const auto type = input.keyUp ? QEvent::KeyRelease : QEvent::KeyPress;
        // postEvent takes ownership and deletes the event after delivery, so it must come from
        // new.
        QCoreApplication::postEvent(target, new QKeyEvent(type, QtKeyFor(input, held & 1),
                                                          modifiersOf(held), typed));
        if (bit && input.keyUp)
            held &= ~bit;
    }
}
