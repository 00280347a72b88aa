#pragma once
// The square's texts for Word, from the grid as the window shows it.

#include "common/wordout/titledtableword.h"

namespace tuvrenne {

// The title line: "Standard Square" or "Randomized Square" and LF CR.
QString SquareTitleLine(const QString& title);

// What goes to Word: under Word 8 and later the title line typed, two
// paragraphs and a table of the symbols, every cell centred; under Word 6
// and 7 the title line and the table text (made a table in a new document,
// inserted as they stand in an existing one); under Word 2 the rows in
// blocks of five for a new document, the title line and the table text for
// an existing one.
TitledTableWordView SquareWordView(const QString& title, const TextGrid& grid);

}  // namespace tuvrenne
