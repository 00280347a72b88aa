#pragma once
// The clipboard's text as the paste commands read it.

#include <QString>

// The text the clipboard holds, up to its first NUL character. A text on the
// clipboard ends at a NUL, as the text formats of other desktops do; some
// X11 programs that fill the clipboard put NULs after the text (the toolkit
// takes off only one), and those would otherwise reach a paste as characters
// after the last score. Empty when the clipboard holds no text.
QString ClipboardText();
