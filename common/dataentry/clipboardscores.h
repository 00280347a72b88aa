#pragma once
// The scores on the clipboard: a vertical list of score texts, one per line.

#include <QString>
#include <QStringList>

// The list that Copy puts on the clipboard: every text followed by a line
// feed, the last one included; an empty text gives an empty line.
QString ScoresClipboardText(const QStringList& texts);

// How a paste ended.
enum class PasteOutcome {
    Pasted,          // the whole text was taken
    DoesNotFit,      // more lines than rows from the start row on
    NotNumerical,    // a character other than digits, blank, comma, minus, period
};

// Pastes `text` into the score column `column` from row `startRow` on: each
// line goes into one row, carriage returns are ignored, and a row that
// receives characters is overwritten by them (a row that an empty line
// reaches keeps its text). Characters other than digits, blank, comma,
// minus, period, carriage return and line feed stop the paste, as does a
// line beyond the last row; line feeds alone after the last row are
// allowed. What was pasted before the stop stays in `column`.
PasteOutcome PasteScores(QStringList& column, const QString& text, int startRow);
