#pragma once
// What the key filters of the number boxes tell apart. A filter sees every
// key pressed in its box before the box does.

class QKeyEvent;

bool IsEnterKey(const QKeyEvent* key);
// A key that types one of the digits 0 to 9.
bool IsDigitKey(const QKeyEvent* key);
// A key that types a character, control characters (Ctrl+V) and Backspace
// included. Tab, Esc and the keys that type nothing (arrows, Delete,
// modifiers) type none: they pass every filter.
bool TypesCharacter(const QKeyEvent* key);
