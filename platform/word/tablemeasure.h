#pragma once
// The measures a table written anew is laid out by: how wide its text
// stands in the fonts and sizes it is written in, whole and in the pieces a
// line cannot break, per column, and how the text width is shared among
// columns whose text wraps. Used by the layout of a table and of its parts
// only.

#include "platform/word/docxxml.h"

namespace word::tablemeasure {

// How wide a paragraph's text stands in twips: on one line, and in its
// widest piece that a line cannot break, where the paragraph wraps in a
// column too narrow for it.
struct TextWidths {
    double whole = 0.0;
    double longestPiece = 0.0;
};

TextWidths paragraphWidths(const Paragraph& p, const QString& defaultFont, double defaultSize);

// Per column, the width in twips its widest paragraph takes in the
// fonts and sizes it is written in, with a tenth more, as office suites lay
// text out with metrics of their own; the same for the widest piece of a
// paragraph that a line cannot break (a number, a word), which is what the
// column holds at least where its text wraps; and the largest size of its
// text. A column whose text stands at a tab stop (a decimal tab) reaches
// that far whatever its type's size.
struct ColumnContent {
    QList<double> widest;
    QList<double> longestPiece;
    QList<double> tabReach;  // twips, the furthest tab stop
    double largestSize = 0.0;
};

// The tenth more that every measured text width takes.
constexpr double kOfficeMetricsMargin = 1.1;

ColumnContent measureColumns(const Table& t, const QString& defaultFont, double defaultSize);

// The columns' widths with their text set at `size` points at most: each
// holds its furthest tab stop and its widest text beyond it, one character
// to spare and the cell's margins of 108 twips on each side.
QList<int> widthsAtSize(const ColumnContent& content, double size);

// The width of a column that holds one character at `size` points, with
// its margins.
int oneCharacterWidth(double size);

// The content measured by the pieces of its text that a line cannot break.
ColumnContent unbrokenPieces(ColumnContent content);

// Per column, as widthsAtSize gives it at `size` points, the width of the
// widest piece of its text that a line cannot break and that fits a line
// of `textWidth` twips on its own (a word wider than the page is split
// wherever its column ends, and claims no width), or the width at which
// its widest text stands in no more lines than half a page holds, where
// that is wider and within a line of the page.
QList<int> claimedWidths(const Table& t, const ColumnContent& content, double size, int textWidth,
                         const QString& defaultFont, double defaultSize);

qint64 sum(const QList<int>& widths);

// The entries of `widths` for the columns of `part`, in its order.
QList<int> ofPart(const QList<int>& widths, const QList<int>& part);

// The widths of columns that share `room` twips: each holds its longest
// piece that a line cannot break (`pieces`), and what is left goes to the
// columns whose text wraps, in proportion to how much more their whole text
// (`whole`) needs, so that the longest of them wrap least; none takes more
// than its whole text.
QList<int> sharedWidths(const QList<int>& pieces, const QList<int>& whole, qint64 room);

// How many lines a paragraph takes in a column `columnWidth` twips wide,
// its text set at `scale` times its sizes: as many as its width needs
// within the column's margins, one at least.
int linesInColumn(const Paragraph& p, double scale, int columnWidth, const QString& defaultFont,
                  double defaultSize);

// The largest size a paragraph's text is set in, in points: that of its
// largest run, or of its mark where that is larger.
double largestSizeOf(const Paragraph& p, double defaultSize);

// The columns after the first in parts that each fit the text width with
// the first column before them (as wide as `widths` gives it) and hold no
// more columns than a table may; a column too wide to fit beside the first
// still makes a part of its own.
QList<QList<int>> partsOfColumns(const QList<int>& widths, int textWidth);

// Lays out, at `size` points, a table of one column, or of the rows'
// labels and one column, whose column holds a word wider than a line of the
// page, or one that leaves the labels less than their longest word (see
// wrapBesideLabels): the labels keep their width, up to half the text
// width (beyond it they wrap, and a word of theirs too long for it is split
// as well), and the column takes the rest of the text width, its word split
// wherever a line ends; so the table ends at the right margin however long
// the word.
void splitWordAtTextWidth(TableLayout& layout, const ColumnContent& content, double size, int textWidth);

// Lays out a table of two columns too wide for the text width, at `size`
// points, with its text wrapped at its blanks; see the definition.
void wrapBesideLabels(TableLayout& layout, const ColumnContent& content, double size, int textWidth);

// Lays out a table that goes in parts, at `size` points, with its text
// wrapped at its blanks where the parts need it; see the definition.
void wrapInParts(TableLayout& layout, const ColumnContent& content, const QList<int>& claims, double size,
                 int textWidth);

}  // namespace word::tablemeasure
