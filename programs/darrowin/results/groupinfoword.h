#pragma once
// The group information appended to a Word document, from the texts the
// results window shows: the run's Word document when there is one (else
// the one chosen in the Open dialog), after a confirmation under Word 2, 6
// and 7; a Word table without border lines, in "Courier New", with Word's
// font put back afterwards.

#include "common/wordout/wordoutput.h"

namespace darrowin {

// Word 6 and 7: every row but the last with its cells starting at
// characters 0, 7, 14, 25 and 35 (a cell that would start where the line
// reaches or earlier starts one blank after it: long labels and numbers
// never run into the next cell), each row ended by CR; then an empty line
// and the last row's two cells four blanks apart.
QString GroupInfoAlignedText(const TextGrid& grid);

// Word 2: the cells without trailing blanks, tabs between cells and CR
// between rows.
QString GroupInfoTabText(const TextGrid& grid);

// The payload's part of the Word 2 command text.
QString GroupInfoCommands(const TextGrid& grid);

void GroupInfoToWordDocument(WordOutputState& state, const TextGrid& grid, const FileChooser& openDialog);

}  // namespace darrowin
