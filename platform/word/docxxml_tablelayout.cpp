// How a table written anew stands on the page: its columns measured from
// their text, their widths fitted to the text width, the size of the text,
// whether long text wraps or the table goes in parts of columns, and which
// rows keep with the next.

#include "platform/word/tablemeasure.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace word {

namespace {

using tablemeasure::claimedWidths;
using tablemeasure::ColumnContent;
using tablemeasure::largestSizeOf;
using tablemeasure::linesInColumn;
using tablemeasure::measureColumns;
using tablemeasure::ofPart;
using tablemeasure::partsOfColumns;
using tablemeasure::sharedWidths;
using tablemeasure::splitWordAtTextWidth;
using tablemeasure::sum;
using tablemeasure::unbrokenPieces;
using tablemeasure::widthsAtSize;
using tablemeasure::wrapBesideLabels;
using tablemeasure::wrapInParts;

// Set widths that add up to more than the text width are scaled down in
// proportion, so that the table ends at the right margin instead of running
// past the page's edge; the last column takes what the rounding leaves.
QList<int> fittedToTextWidth(QList<int> widths, int textWidth)
{
    const qint64 total = sum(widths);
    if (total <= textWidth || widths.isEmpty())
        return widths;
    int used = 0;
    for (qsizetype c = 0; c + 1 < widths.size(); ++c) {
        widths[c] = int(qint64(widths[c]) * textWidth / total);
        used += widths[c];
    }
    widths.last() = textWidth - used;
    return widths;
}

// The size, in half points, at which the columns' widths add up to the text
// width at most; kept between the smallest readable size and the text's own.
double fittingSize(const ColumnContent& content, int textWidth)
{
    double growing = 0;  // twips per point of size
    for (double widest : content.widest)
        growing += widest / content.largestSize + 0.6 * 20;
    double room = textWidth - 216.0 * double(content.widest.size());
    for (double reach : content.tabReach)
        room -= reach;
    const double size = room > 0 ? std::floor(2 * room / growing) / 2 : 0.0;
    return std::clamp(size, kSmallestTableTextSize, content.largestSize);
}

// The narrowest the column stands in any part of the layout.
int narrowestWidth(const TableLayout& layout, int column)
{
    if (column == 0 && !layout.labelWidths.isEmpty())
        return *std::min_element(layout.labelWidths.begin(), layout.labelWidths.end());
    return layout.widths[column];
}

// How many lines a paragraph of column `column` takes in the layout, its
// text set at `scale` times its sizes: one unless the layout wraps text,
// and then as many as its width needs within the column's margins, in the
// part where the column is narrowest.
int wrappedLines(const Paragraph& p, double scale, const TableLayout& layout, int column,
                 const QString& defaultFont, double defaultSize)
{
    if (!layout.textWraps || column >= layout.widths.size())
        return 1;
    return linesInColumn(p, scale, narrowestWidth(layout, column), defaultFont, defaultSize);
}

// About how high a row stands, in twips: a row of exact height is that
// high, any other as high as its tallest cell's lines (in the largest type
// of the cell's paragraphs, no larger than the layout's `textSize`; a
// paragraph that wraps in its column takes the lines its width needs there)
// or its least height.
double rowHeight(const TableRow& row, const QString& defaultFont, double defaultSize, const TableLayout& layout)
{
    if (row.exactHeight > 0)
        return row.exactHeight;
    double tallest = 0;
    for (qsizetype c = 0; c < row.cells.size(); ++c) {
        double lines = 0;
        for (const Paragraph& p : row.cells[c].paragraphs) {
            const double size = largestSizeOf(p, defaultSize);
            const double shown = layout.textSize > 0 ? std::min(size, layout.textSize) : size;
            lines += wrappedLines(p, shown / size, layout, int(c), defaultFont, defaultSize) * shown
                     * kLineHeightPerPoint;
        }
        tallest = std::max(tallest, lines);
    }
    return std::max(tallest, double(row.minimumHeight));
}

// About how high the table's rows stand, in twips, counted until they pass
// `enough`.
int tableHeightUpTo(const Table& t, const QString& defaultFont, double defaultSize, const TableLayout& layout,
                    int enough)
{
    double height = 0;
    for (const TableRow& row : t.rows) {
        if (height > enough)
            break;
        height += rowHeight(row, defaultFont, defaultSize, layout);
    }
    return int(std::min(height, double(enough) + 1));
}

// About how high the rows marked as the heading stand together, in twips:
// those at the table's top, which the word processor repeats.
double headingHeight(const Table& t, const QString& defaultFont, double defaultSize, const TableLayout& layout)
{
    double height = 0;
    for (const TableRow& row : t.rows) {
        if (!row.repeatsAsHeading)
            break;
        height += rowHeight(row, defaultFont, defaultSize, layout);
    }
    return height;
}

// The widths of a table whose text wraps, set at `size` points, sharing the
// text width. Empty when the pieces do not fit the text width at that size.
QList<int> wrappedWidths(const ColumnContent& content, double size, int textWidth)
{
    const QList<int> pieces = widthsAtSize(unbrokenPieces(content), size);
    if (sum(pieces) > textWidth)
        return {};
    return sharedWidths(pieces, widthsAtSize(content, size), textWidth);
}

bool eachPartFits(const TableLayout& layout, int textWidth)
{
    return std::all_of(layout.parts.begin(), layout.parts.end(),
                       [&](const QList<int>& part) { return sum(ofPart(layout.widths, part)) <= textWidth; });
}

// Set widths are kept, scaled down to the text width where they pass it,
// as long as each column still holds its text in the smallest type.
// Otherwise a table fitted to its contents gets its columns' widths, and
// one of equal columns equal shares of the text width, as long as its text
// fits them; a table whose text does not fit is set in smaller type, down to
// the smallest readable size. One that still does not fit lets the text of
// its cells wrap at its blanks (a long heading, a corner naming two
// factors), in the largest type at which every column holds its numbers and
// words whole; only a table whose numbers and words do not fit even in the
// smallest type, or of more columns than a table may have, goes in parts:
// with its text whole where every part fits the text width so and no
// fewer parts would with its long text wrapped, and otherwise with its
// long text wrapped in every part. A table of one column, or of the rows'
// labels and one column, whose word is wider than a line of the page even
// in the smallest type, or leaves the labels less than their longest word,
// stays one table as wide as the text width, the word split where its
// lines end.
TableLayout columnLayout(const Table& t, const PageSetup& page, const QString& defaultFont, double defaultSize)
{
    const int columns = t.columnCount();
    const int textWidth = std::max(1440, page.pageWidth - page.leftMargin - page.rightMargin);
    TableLayout layout;
    QList<int> all(columns);
    std::iota(all.begin(), all.end(), 0);
    layout.parts = {all};
    const ColumnContent content = measureColumns(t, defaultFont, defaultSize);
    if (t.columnWidths.size() == columns && columns <= kMostTableColumns) {
        layout.widths = fittedToTextWidth(t.columnWidths, textWidth);
        // The tab stops the widths were set for are the setter's concern.
        ColumnContent text = content;
        text.tabReach.fill(0.0);
        const QList<int> smallest = widthsAtSize(text, std::min(kSmallestTableTextSize, content.largestSize));
        bool holdsText = true;
        for (int c = 0; c < columns; ++c)
            holdsText = holdsText && layout.widths[c] >= smallest[c];
        if (holdsText)
            return layout;
    }
    const QList<int> natural = widthsAtSize(content, content.largestSize);
    if (sum(natural) <= textWidth && columns <= kMostTableColumns) {
        layout.widths = t.autoFit ? natural : QList<int>(columns, textWidth / std::max(1, columns));
        return layout;
    }
    const double size = fittingSize(content, textWidth);
    if (size < content.largestSize)
        layout.textSize = size;
    layout.widths = widthsAtSize(content, size);
    if (sum(layout.widths) <= textWidth && columns <= kMostTableColumns)
        return layout;
    if (columns <= kMostTableColumns) {
        const double wrappedSize = fittingSize(unbrokenPieces(content), textWidth);
        QList<int> wrapped = wrappedWidths(content, wrappedSize, textWidth);
        if (!wrapped.isEmpty()) {
            layout.textSize = wrappedSize < content.largestSize ? wrappedSize : 0.0;
            layout.widths = std::move(wrapped);
            layout.textWraps = true;
            return layout;
        }
    }
    if (columns == 1) {
        splitWordAtTextWidth(layout, content, size, textWidth);
        return layout;
    }
    layout.parts = partsOfColumns(layout.widths, textWidth);
    if (columns == 2) {
        if (!eachPartFits(layout, textWidth))
            wrapBesideLabels(layout, content, size, textWidth);
        return layout;
    }
    const QList<int> claims = claimedWidths(t, content, size, textWidth, defaultFont, defaultSize);
    if (!eachPartFits(layout, textWidth) || partsOfColumns(claims, textWidth).size() < layout.parts.size())
        wrapInParts(layout, content, claims, size, textWidth);
    return layout;
}

}  // namespace

// A table that fits on a page keeps all its rows with the next, so that it
// is never split; a longer one keeps its first two rows together, and its
// last two, so that no page holds a heading alone or a last row alone. The
// heading of a table in parts, whose long text wraps to make fewer parts,
// repeats on every page it runs onto as long as it stands within half a
// page: a page must hold it with rows under it, and the word processor
// cannot lay out a table whose repeated heading fills the page.
TableLayout layOutTable(const Table& t, const PageSetup& page, const QString& defaultFont, double defaultSize)
{
    TableLayout layout = columnLayout(t, page, defaultFont, defaultSize);
    const bool fits = tableHeightUpTo(t, defaultFont, defaultSize, layout, kPageTextHeight) <= kPageTextHeight;
    layout.rowsKeptWithNext = fits ? t.rowCount() - 1 : std::min(2, t.rowCount() - 1);
    layout.lastRowsKept = !fits;
    layout.headingRepeats =
        layout.parts.size() < 2 || headingHeight(t, defaultFont, defaultSize, layout) <= kPageTextHeight / 2;
    return layout;
}

}  // namespace word
