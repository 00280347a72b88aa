#pragma once
// The data grid written into a new or an existing Word document: a heading
// saying whether the scores are raw or transformed, then every cell of the
// grid in "Courier New" — tab-separated lines for Word 2, 6 and 7, kept on
// one page as a table is, a table without border lines (levels in italics,
// every cell centred) for Word 8 and later. The font in force before is put back afterwards. The grid goes
// through the shared loops of textgridword.h; what is here is its own.

#include "common/wordout/wordoutput.h"

// "   Transformed Data" (-1) or "   Raw Data" (0) and a line feed; empty for
// any other value.
QString DataHeading(int DataTransformed);

// How an appended grid's cells go into Word 6 and 7: the data grid indents
// every cell whose text does not contain "Group" by five blanks; the
// unequal cell sizes window writes them as shown.
enum class AppendedCells { Indented, AsShown };

// The text for Word 6 and 7: the heading, then each row's cells each
// followed by a tab, each row ended by LF CR, the cells of an appended grid
// as `cells` says.
QString DataGridText(const TextGrid& grid, int DataTransformed, bool appending,
                     AppendedCells cells = AppendedCells::Indented);

// The chunks for Word 2, indices 0 to Rows \ 5 + 2: chunk k (from 1) holds
// grid rows 5(k - 1) to 5k - 1, cells without trailing blanks separated by
// tabs, rows separated by LF CR; index 0 and the last stay empty.
QStringList DataGridChunks(const TextGrid& grid);

// The payload's part of the Word 2 command text.
QString DataGridCommands(const TextGrid& grid, int DataTransformed, bool appending);

// The two menu commands of the data grid window. `DataTransformed` is the
// program's flag (-1 transformed, 0 raw scores).
void DataGridToNewWordDocument(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                               const FileChooser& saveDialog);
void DataGridToExistingWordDocument(WordOutputState& state, const TextGrid& grid, int DataTransformed,
                                    const FileChooser& openDialog,
                                    AppendedCells cells = AppendedCells::Indented);
