#pragma once
// Any grid of texts written into Word, on every version's path, through one
// loop per form:
//   Word 2     the grid as text in chunks of five rows, each inserted with
//              its own font command (a WordBasic string has a length limit);
//   Word 6, 7  the grid as one text, cells separated by tabs or set at fixed
//              character positions;
//   Word 8 on  a Word table filled cell by cell, without border lines.
// A table (the data grid, the ANOVA table) gives only what is its own: how
// each cell's text is trimmed, the row end, each cell's alignment and
// italics, its heading and the formatting around the table. One command
// runs the session for any table.

#include "common/wordout/wordoutput.h"

#include <functional>

// The line ends of texts typed into Word: a new line, and a new line with a
// carriage return that ends a row of text typed as a table.
inline const QString kWordLf = QStringLiteral("\n");
inline const QString kWordLfCr = QStringLiteral("\n\r");

// How a grid's rows become text for Word 2, 6 and 7.
struct GridTextForm {
    // The text written for cell (row, column), both from 0, given its text
    // as shown; the text as shown when not set.
    std::function<QString(int row, int column, const QString& text)> cell;
    // Between rows.
    QString rowEnd = QStringLiteral("\r");
    // Empty: cells separated by tabs. Otherwise cell c starts at character
    // columnStarts[c] of its line (from 0); a cell that would start earlier
    // than the line reaches starts one blank after it, and columns past the
    // list are left out.
    QList<int> columnStarts;
    // A row end after the last row as well and, with tab-separated cells, a
    // tab after the last cell of each row.
    bool closed = false;
    // With columnStarts: at least this many blanks before every cell after
    // the first, so that a cell that fills its column exactly does not run
    // into the next.
    int leastGap = 0;
};

// The text without its trailing blanks.
QString RTrim(const QString& text);
// The text without its leading and trailing blanks (tabs and other white
// space stay).
QString TrimBlanks(const QString& text);

// The grid as one text.
QString GridText(const TextGrid& grid, const GridTextForm& form);

// Word 6 and 7: the grid's rows as lines of text, every cell followed by a
// tab and every row by LF CR.
QString TabbedGridLines(const TextGrid& grid);

// The same text cut into chunks of n rows (five unless given) for Word 2:
// index 0 empty, chunk k (from 1) rows n(k - 1) to nk - 1, Rows \ n + 2
// entries in all (the last empty when the rows divide by n).
QStringList GridTextChunks(const TextGrid& grid, const GridTextForm& form, int rowsPerChunk = 5);

// The Word 2 commands that insert the chunks: each chunk that holds text
// after a command setting "Courier New".
QString GridChunkCommands(const QStringList& chunks);

// The Word 2 text of a heading and its chunks: the heading and the chunks
// inserted as KeptTableCommands inserts them, a paragraph, for a new
// document the summary prompt switched off, and Word's font put back.
QString HeadedChunkCommands(const QString& heading, const QStringList& chunks, bool appending);

// Word 6 and 7: a table typed as lines of text (`rows`) after the lines
// of its `heading` (each ended; none when empty), the lines ended as Word's
// typing ends a paragraph (CR, LF, CR LF or LF CR), kept on one page as the
// word processor keeps a table: when the lines fit on a page, in the type
// in force where they are typed, every line before the last row keeps with the
// next, so that the table is never split; a longer table keeps its heading
// and first two rows together, and its last two, so that no page holds a
// heading alone or a last row alone. The rows are the lines that hold text;
// empty lines among them keep with the rows around them. Every line keeps
// its own lines together, so that a row too wide for one line is never
// broken across a page. The text typed is the text given.
void InsertKeptTableText(word::WordBasic& wordBasic, const QString& heading, const QString& rows);

// Word 2: the command text that types a table's heading and then its rows,
// kept as InsertKeptTableText keeps them, whether the table fits on a page
// tested by Word in the type in force. The rows are given in the pieces
// they are inserted in (a WordBasic string has a length limit; empty
// pieces are skipped), each after the command setting "Courier New" when
// `fontBeforePieces`; a piece is cut where the keeping changes. An empty
// heading is still inserted.
QString KeptTableCommands(const QString& heading, const QStringList& rowPieces, bool fontBeforePieces);

// How a Word 8 table cell is formatted before its text is typed; row and
// column from 1, as Word counts them.
using WordCellFormat = std::function<void(word::om::Selection& selection, int row, int column)>;

// Word 8 and later: a table of the grid's size made at the selection, each
// cell formatted and its text typed, the columns fitted to their texts and
// every border line removed, and its first row marked as its heading when
// `heading` says it is one; the selection is left after the table.
void TypeWordTable(word::om::Selection& selection, const TextGrid& grid, const WordCellFormat& format,
                   TableHeading heading);

// The selection's font set to 12-point "Courier New" and its paragraph
// aligned left, as every table's text starts.
void UseTableFont(word::om::Selection& selection);
// How many characters of that font one line of a new document's page holds
// between its margins: a line of text typed in it that is no longer stays
// on one line.
int TableFontLineLength();

// Word 8 and later: a table under a heading of its own. Word's font is kept
// in the output's PriorWordFont and the table font set; two paragraphs
// begin, the selection moves into the second; the heading is typed and two
// more paragraphs begun; then the table (TypeWordTable), its following
// paragraph aligned left when `leftAfter`, a paragraph, and the kept font
// put back.
void TypeHeadedWordTable(word::om::Selection& selection, WordOutput& output, const QString& heading,
                         const TextGrid& grid, const WordCellFormat& format, bool leftAfter,
                         TableHeading tableHeading);

// What a table writes on each path, between the opening of the text and its
// closing (see WordOutput::run).
struct WordTablePayload {
    WordWindow window = WordWindow::DataGrid;
    // Word 2: the command text; true when appending.
    std::function<QString(bool appending)> word2;
    // Word 6 and 7.
    std::function<void(word::WordBasic& wordBasic, bool appending)> word6;
    // Word 8 and later.
    std::function<void(word::om::Application& application, WordOutput& output)> word8;
};

// The Word command of any table: the document chosen (a new one in
// `dialog` as Save As, or an existing one in `dialog` as Open), then the
// payload written on the path of the run's Word version. A cancelled
// dialog, an empty name or a failure the user does not retry ends the
// command; its message has been shown by then.
void TableToWordDocument(WordOutputState& state, const WordTablePayload& payload,
                         const FileChooser& dialog, bool existingDocument);
