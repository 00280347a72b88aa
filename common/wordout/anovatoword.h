#pragma once
// The ANOVA table written into a new or an existing Word document, from the
// texts the table window shows: a formatted Word table (header underlined,
// the df heading in italics, numbers right-aligned, thin spacer rows after
// the header and before the last row) for Word 2 and for a new Word 6 or 7
// document, blank-padded lines in "Courier New", kept on one page as a
// table is, when Word 6 or 7 appends, and a table without border lines under the heading and factor legend for
// Word 8 and later. The table goes through the shared loops of
// textgridword.h; what is here is its own.

#include "common/wordout/wordoutput.h"

// The character typed where the table is to start, then found again to
// place it (a character no table text holds).
constexpr QChar kTableMarker(char16_t(255));

// What the table window shows.
// Where the programs' table windows write to Word differently.
enum class AnovaWordVariant {
    // Appending: the table lines alone under Word 6 and 7, a paragraph
    // before the heading under Word 8 and later; Word is told to quit after
    // "File in Use Elsewhere?".
    TableOnly,
    // Appending: the heading and then the table lines under Word 6 and 7,
    // the heading typed with no paragraph before it under Word 8 and later;
    // Word is left running after "File in Use Elsewhere?".
    HeadedAppend,
};

// The table heading's designed caption, which a table without a heading
// keeps; its Word text then has no heading line.
inline const QString kNoHeadingCaption = QStringLiteral("Label1");

struct AnovaTableView {
    TextGrid tableTexts;                               // row 0 the header
    QString headingCaption = kNoHeadingCaption;  // the heading, if any
    QString legendCaption;                        // the factor legend
    int NumScores = 0;                            // N of the analysis shown
    AnovaWordVariant variant = AnovaWordVariant::TableOnly;
};

// The heading for Word 8 and later: five blanks, the heading and CR when
// there is one, then the legend and CR.
QString TableHeadingText(const AnovaTableView& view);
// The table as tab-separated text (new document, Word 6 and 7).
QString FlatTableText(const TextGrid& grid);
// The table as lines with columns at fixed character positions (appending,
// Word 6 and 7); a text that reaches the next column's position moves that
// column on its line one blank past it.
QString PaddedTableText(const TextGrid& grid);
// The chunks for Word 2 (index 0 unused), with no-break spaces after the
// "SS" and "MS" headings; `ssLength` and `msLength` receive the longest
// untrimmed SS and MS texts.
QStringList TableChunks(const TextGrid& grid, int& ssLength, int& msLength);
// The payload's part of the Word 2 command text.
QString AnovaTableCommands(const AnovaTableView& view, bool appending);

// Any table's Word 2 text from its chunks of `columns` columns: the chunks
// inserted after the table marker and made a Word table, its header
// underlined, the next cell in italics, the columns aligned, thin spacer
// rows after the header and before the last row, the columns sized in
// shares of the page's width (the second narrower when
// `narrowSecondColumn`), the marker removed and Word's font put back.
QString ChunksToTableCommands(const QStringList& chunks, int columns, bool narrowSecondColumn);
// The same with one width command for each of the first shares.size()
// columns, column i taking `shares[i]` of the page's width (".29").
QString ChunksToTableCommands(const QStringList& chunks, int columns, const QStringList& shares,
                              TableHeading heading);

// Any table's Word 6 and 7 form: `text` inserted after the table marker
// and made a Word table of `columns` columns, formatted as the Word 2 form
// formats it. The numbers' decimal tab is set from `placeholder`, typed in
// the second row and found again and removed afterwards: a table whose
// texts may hold "*" needs a character none of them holds.
void WordBasicTextToTable(word::WordBasic& wordBasic, const QString& text, int columns, TableHeading heading,
                          QChar placeholder = QLatin1Char('*'));

void AnovaTableToNewWordDocument(WordOutputState& state, const AnovaTableView& view,
                                 const FileChooser& saveDialog);
void AnovaTableToExistingWordDocument(WordOutputState& state, const AnovaTableView& view,
                                      const FileChooser& openDialog);
