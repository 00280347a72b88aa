#pragma once
// A table under a title, written into a new or an existing Word document:
// the tables of the small programs (a probability table, a table of
// permutations). The window gives the texts of each path; the sessions are
// the shared ones of wordoutput.h and the loops those of textgridword.h:
//   Word 2     a new document: the rows in blocks of five made a Word table
//              and formatted as any table of the suite (no title); an
//              existing document: the text inserted as it stands, its
//              lines kept on one page as a table is (KeptTableCommands);
//   Word 6, 7  a new document: the title and the grid as one tab-separated
//              text made a Word table; an existing document: that text
//              inserted as it stands, its lines kept on one page as a
//              table is (InsertKeptTableText);
//   Word 8 on  the title typed, then a Word table of the cells without
//              border lines, in 12-point "Courier New".

#include "common/wordout/wordoutput.h"

struct TitledTableWordView {
    // Word 8 and later: the title typed above the table, and how many new
    // paragraphs follow it before the table.
    QString title;
    int paragraphsAfterTitle = 2;
    // The cells of the Word table (Word 8 and later), row by row; and
    // whether its first column is centred like the others (else left).
    TextGrid table;
    bool centreFirstColumn = false;
    // Whether the table's first row (under Word 6 and 7, the title's)
    // heads it on every page.
    TableHeading heading = TableHeading::FirstRow;
    // Word 2, 6 and 7: the lines of the title (each ended) and of the table
    // as tab-separated text; together, in a new Word 6 or 7 document, made a
    // table of as many columns as `table` has, and at the end of an
    // existing document inserted as they stand.
    QString tabTitle;
    QString tabRows;
    // Word 2, a new document: the table's rows in blocks of five, index 0
    // unused (GridTextChunks).
    QStringList rowBlocks;
};

// The Word 2 text of a new document's table: the blocks made a table of
// `columns` columns and formatted, each column up to the sixth given its
// share of the page's width (.29, .15, .19, .19, .15, .15).
QString TitledTableCommands(const QStringList& rowBlocks, int columns, TableHeading heading);

// The Word 2 blocks of a table of numbers as the square and permutation
// tables send them (GridTextChunks, rows ended by CR): the third and
// fourth columns cut of trailing blanks; the fifth too, three blanks
// before it in the first row; the sixth in the first row with one blank
// in place of its leading ones.
QStringList TitledTableRowBlocks(const TextGrid& grid);

void TitledTableToWordDocument(WordOutputState& state, const TitledTableWordView& view, const FileChooser& dialog,
                               bool existingDocument);

// A text in 12-point "Courier New" (the result text of a test) written
// into a new or an existing Word document: under Word 2, 6 and 7 the text
// inserted and a paragraph after it; under Word 8 and later typed at the
// insertion point, followed in a new document by a paragraph and Word's
// font put back, at the end of an existing one by two paragraphs.
void TextToWordDocument(WordOutputState& state, const QString& text, const FileChooser& dialog,
                        bool existingDocument);
