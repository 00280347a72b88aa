#pragma once
// The result of a Schumann and Bradley test as text, in the forms the
// window, the clipboard, the printer and Word give it. Numbers are the
// fixed-decimal texts of the small programs: A, W and the critical values
// with 3 decimals, B with 2.

#include "programs/hollendt/engine/schumannbradley.h"

#include <QStringList>

namespace hollendt {

// What the texts are made of: the test's result and the pair it compared.
struct ShownResult {
    TestResult result;
    PairType pairType = PairType::FRatios;
};

// The window's lines as the test prints them: 14 lines, two empty lines
// between the observed W and the one-tailed critical value.
QStringList WindowResultLines(const ShownResult& shown);

// The window's lines as a resize prints them again: 13 lines, one empty
// line there.
QStringList ReprintedResultLines(const ShownResult& shown);

// The clipboard's text: a heading, an empty line, one line per result,
// every line ended by LF, the "then the larger" line running straight on
// into " significantly larger at the .05 level.".
QString ClipboardResultText(const ShownResult& shown);

// The printed page's lines: the heading after 10 blanks, then the window's
// lines with 5 blanks before every line that has text (the observed-W line
// has seven blanks of its own instead).
QStringList PrintedResultLines(const ShownResult& shown);

// The text that goes to Word: a heading, an empty line and the results
// without empty lines between them, every line ended by LF but the "then
// the larger" line, ended by CR LF, and nothing after the last.
QString WordResultText(const ShownResult& shown);

}  // namespace hollendt
