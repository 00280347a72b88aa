#pragma once
// The scale values window's grid written into a new or an existing Word
// document: the window's two heading lines and the grid in "Courier New",
// as tab-separated lines (Word 6 and 7), as chunks of lines (Word 2: a new
// document under the raw or transformed data heading in chunks of five
// rows, an appended one under the heading lines in chunks of three), both
// kept on one page as a table is, or as a Word table without border lines, every cell right-aligned (Word 8 and
// later). Word's font in force before is put back afterwards.

#include "common/wordout/wordoutput.h"

// What the scale values window shows.
struct ScaleValuesView {
    TextGrid valueTexts;
    QString headingCaption;  // what the grid shows
    QString stepCaption;  // whose values they are
    int DataTransformed = 0;  // -1 transformed scores, 0 raw scores
};

// The two heading lines, each ended by a line feed.
QString ScaleValueText(const ScaleValuesView& view);

// Word 2's chunks of `rowsPerChunk` rows (index 0 empty): cells without
// their trailing blanks separated by tabs, rows separated by LF CR.
QStringList ScaleValueChunks(const TextGrid& grid, int rowsPerChunk);

// The payload's part of the Word 2 command text.
QString ScaleValueCommands(const ScaleValuesView& view, bool appending);

void ScaleValuesToNewWordDocument(WordOutputState& state, const ScaleValuesView& view,
                                  const FileChooser& saveDialog);
void ScaleValuesToExistingWordDocument(WordOutputState& state, const ScaleValuesView& view,
                                       const FileChooser& openDialog);
