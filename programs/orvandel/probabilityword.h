#pragma once
// The probability table's texts for Word, from the grid as the table
// window shows it.

#include "common/wordout/titledtableword.h"
#include "programs/orvandel/engine/probabilitytable.h"

namespace orvandel {

// The grid as tab-separated text: row 0's cells, with `headerPadding`
// blanks before its second cell, each followed by a tab, and two line
// feeds; then every further row with 31 blanks before its second cell,
// each cell followed by a tab and the row by a line feed.
QString ProbabilityTabText(const TextGrid& grid, int headerPadding);

// What goes to Word: under Word 8 and later a table of the grid without
// the empty further-level column and without the empty row when there is
// no specific number of tests, its first column left and the others
// centred; under Word 6 and 7 the heading and the whole grid as one text
// (made a table in a new document); under Word 2 the table's rows in
// blocks of five, cut of trailing blanks in the probability columns.
TitledTableWordView ProbabilityWordView(const QString& heading, const TextGrid& grid, const TableOptions& options);

}  // namespace orvandel
