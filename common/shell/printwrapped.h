#pragma once
// Printing a block of text so that no printed line runs past 90% of the
// page width. Table printouts build each row as one text padded into
// columns in a fixed-pitch font, end it with a line end, and print it
// through here; breaks fall at character positions measured with the width
// of the digit "0".

#include <QString>
#include <QStringList>

// The printed lines of the first n characters of `text`. The text is split
// at its line ends (CR LF, CR or LF); a text ending in a line end ends with
// an empty line. A line of L characters prints whole when L x c <= W, with
// W = 0.9 x the page width and c the width of "0", both rounded to whole
// twips; a longer line prints as pieces of the largest m characters with
// m x c < W (at least one), then its rest.
QStringList WrappedLines(const QString& text, qsizetype n, double pageWidthTwips,
                         double zeroWidthTwips);

// Prints the lines on the program's printer, each from the left edge of the
// printable area, in the printer's current font.
void PrintWrapped(const QString& text, qsizetype n);
