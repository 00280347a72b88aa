#pragma once
// The permutation table's texts for Word, from the grid as the window
// holds it (shown or hidden).

#include "common/wordout/titledtableword.h"

namespace glaswick {

// What goes to Word: every row and column of the grid, every cell centred;
// under Word 8 and later the title with CR LF and one paragraph before the
// table; under Word 2 the rows in blocks of five. The texts of the older
// versions' paths (the tab text, the blocks) are made only for a
// `wordVersion` below 8, which uses them: for the largest table they are
// tens of megabytes.
TitledTableWordView PermutationWordView(const QString& title, const TextGrid& grid, int wordVersion);

}  // namespace glaswick
