#pragma once
// The key-string syntax of the key sender, parsed into the key strokes it
// describes, one record per key going down or up:
//
//   +x ^x %x        Shift, Ctrl or Alt held while item x is sent
//   (chars)         each character sent as typed (used after a modifier)
//   {NAME} {NAME n} the named key ({DOWN}, {TAB}, {F1} ...), n times
//   {c}             the character c itself: {+} {^} {%} {~} {(} {)} {{} {}}
//   ~               Enter
//   any other       that character
//
// Characters are mapped to keys on the US keyboard layout; a character no key
// produces is sent as a Unicode character record.

#include <QList>
#include <QString>

namespace VirtualKey {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Escape = 27;
constexpr int Down = 40;
constexpr int Up = 38;
}  // namespace VirtualKey

struct KeyInput {
    int virtualKey = 0;   // 0 in a Unicode record
    char16_t unicode = 0;  // the UTF-16 code unit of a Unicode record
    bool keyUp = false;
    bool extended = false;
    bool isUnicode = false;

    bool operator==(const KeyInput&) const = default;
};

// The records of the whole string, in sending order. With Caps Lock on,
// a letter typed outside braces is sent with the Shift state inverted, so
// that the letter arrives in the case written.
QList<KeyInput> ParseKeyString(const QString& text, bool capsLockOn = false);

// The character the US layout types for a key with or without Shift; a null
// character for keys that type none.
QChar UsLayoutCharacter(int virtualKey, bool shift);
