#pragma once
// The Tukey table written into a new or an existing Word document, from the
// texts the Tukey window shows: a Word table made from the table's text
// (Word 2, 6 and 7), or the text itself in 12-point "Courier New" (Word 8
// and later), with Word's font put back afterwards. The session and the
// table commands are the shared ones of the ANOVA table.

#include "common/wordout/wordoutput.h"

namespace darrowin {

// What the Tukey window shows.
struct TukeyWordView {
    TextGrid pairTexts;            // row 0 the header, then the pairs and the notes
    int PairLabelWidth = 10;   // the labels' padded width
    int TukeyRowCount = 0;     // the rows before the notes
    int ScoreCount = 0;        // N of the analysis
    QString ProblemLabel;      // the problem's label, over the table as on paper
};

// The column, counted from 0, in which the heading "Sqrt(2F)" and every
// value start: PairLabelWidth, or one more than the longest label where a
// label fills that width ("Comparison" at the least width, numbered pairs
// from group 100 on), so that no label runs into its value and the heading
// stands over its column.
int TukeyValueColumn(const TukeyWordView& view);

// The table as one text: each row's label, blanks up to the value column
// and its value and marks without their blanks; each note followed by
// blanks up to the value column; rows separated by CR.
QString TukeyTableText(const TukeyWordView& view);

// The line that puts the problem label over the table, as the printout
// does: five blanks and the label; empty when the problem has no label.
QString TukeyLabelLine(const TukeyWordView& view);

// The Word 2 blocks of five rows (index 0 empty): label, tab, value cell,
// rows separated by CR.
QStringList TukeyLineBlocks(const TextGrid& grid);

// The payload's part of the Word 2 command text.
QString TukeyTableCommands(const TukeyWordView& view);

void TukeyTableToWordDocument(WordOutputState& state, const TukeyWordView& view, const FileChooser& dialog,
                              bool existingDocument);

}  // namespace darrowin
