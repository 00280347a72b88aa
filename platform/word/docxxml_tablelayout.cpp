// How a table written anew stands on the page: its columns measured from
// their text, their widths fitted to the text width, the size of the text,
// whether long text wraps or the table goes in parts of columns, and which
// rows keep with the next.

#include "platform/word/docxxml.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace word {

namespace {

// The width in twips a character of a run takes at most: a character of a
// fixed-pitch font is 0.6 of its size wide; in other fonts lower-case
// letters, digits and signs stay within 0.6 of the size and capitals within
// 0.95 (the widest, W and M, of the common text fonts). A point is 20
// twips.
class RunMeasure {
public:
    RunMeasure(const Run& run, const QString& defaultFont, double defaultSize)
    {
        const double size = run.format.size > 0 ? run.format.size : defaultSize;
        const QString font = run.format.fontName.isEmpty() ? defaultFont : run.format.fontName;
        fixedPitch_ = font.contains(QLatin1String("Courier"), Qt::CaseInsensitive)
                      || font.contains(QLatin1String("Mono"), Qt::CaseInsensitive)
                      || font.contains(QLatin1String("Console"), Qt::CaseInsensitive);
        twipsPerEm_ = size * 20;
    }
    double of(QChar c) const { return ((!fixedPitch_ && c.isUpper()) ? 0.95 : 0.6) * twipsPerEm_; }

private:
    bool fixedPitch_ = false;
    double twipsPerEm_ = 0.0;
};

// How wide a paragraph's text stands in twips: on one line, and in its
// widest piece that a line cannot break, where the paragraph wraps in a
// column too narrow for it. A line breaks after the blanks that follow a
// word, which stay at the line's end; blanks before the first word start
// the line with it.
struct TextWidths {
    double whole = 0.0;
    double longestPiece = 0.0;
};

TextWidths paragraphWidths(const Paragraph& p, const QString& defaultFont, double defaultSize)
{
    TextWidths widths;
    double piece = 0;
    bool word = false;          // the line holds a word
    bool breakBefore = false;   // a line may break before the next word
    for (const Run& run : p.runs) {
        const RunMeasure measure(run, defaultFont, defaultSize);
        for (QChar c : run.text) {
            const double w = measure.of(c);
            widths.whole += w;
            if (c == QLatin1Char(' ') && word) {
                breakBefore = true;
                continue;
            }
            if (breakBefore) {
                widths.longestPiece = std::max(widths.longestPiece, piece);
                piece = 0;
                breakBefore = false;
            }
            piece += w;
            word = word || c != QLatin1Char(' ');
        }
    }
    widths.longestPiece = std::max(widths.longestPiece, piece);
    return widths;
}

qint64 sum(const QList<int>& widths)
{
    qint64 total = 0;
    for (int w : widths)
        total += w;
    return total;
}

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

ColumnContent measureColumns(const Table& t, const QString& defaultFont, double defaultSize)
{
    ColumnContent content;
    content.widest = QList<double>(t.columnCount(), 0.0);
    content.longestPiece = content.widest;
    content.tabReach = content.widest;
    content.largestSize = defaultSize;
    for (const TableRow& row : t.rows)
        for (qsizetype c = 0; c < row.cells.size(); ++c)
            for (const Paragraph& p : row.cells[c].paragraphs) {
                for (const TabStop& stop : p.tabStops)
                    content.tabReach[c] = std::max(content.tabReach[c], double(stop.position));
                for (const Run& run : p.runs)
                    content.largestSize = std::max(content.largestSize, run.format.size);
                const TextWidths widths = paragraphWidths(p, defaultFont, defaultSize);
                content.widest[c] = std::max(content.widest[c], widths.whole * kOfficeMetricsMargin);
                content.longestPiece[c] =
                    std::max(content.longestPiece[c], widths.longestPiece * kOfficeMetricsMargin);
            }
    return content;
}

// The columns' widths with their text set at `size` points at most: each
// holds its furthest tab stop and its widest text beyond it, one character
// to spare and the cell's margins of 108 twips on each side.
QList<int> widthsAtSize(const ColumnContent& content, double size)
{
    const double scale = size / content.largestSize;
    QList<int> widths;
    widths.reserve(content.widest.size());
    for (qsizetype c = 0; c < content.widest.size(); ++c)
        widths.append(int(std::ceil(content.tabReach[c] + content.widest[c] * scale + 0.6 * size * 20 + 216)));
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

// The columns after the first in parts that each fit the text width with
// the first column before them and hold no more columns than a table may;
// a column too wide to fit beside the first still makes a part of its own.
QList<QList<int>> partsOfColumns(const QList<int>& widths, int textWidth)
{
    QList<QList<int>> parts;
    for (int c = 1; c < widths.size();) {
        QList<int> part{0};
        qint64 used = widths[0];
        while (c < widths.size() && part.size() < kMostTableColumns
               && (part.size() == 1 || used + widths[c] <= textWidth)) {
            part.append(c);
            used += widths[c++];
        }
        parts.append(part);
    }
    return parts;
}

// How many lines a paragraph of column `column` takes in the layout, its
// text set at `scale` times its sizes: one unless the layout wraps text,
// and then as many as its width needs within the column's margins.
int wrappedLines(const Paragraph& p, double scale, const TableLayout& layout, int column,
                 const QString& defaultFont, double defaultSize)
{
    if (!layout.textWraps || column >= layout.widths.size())
        return 1;
    const double room = layout.widths[column] - 216.0;
    const double width = paragraphWidths(p, defaultFont, defaultSize).whole * kOfficeMetricsMargin * scale;
    return room > 0 ? std::max(1, int(std::ceil(width / room))) : 1;
}

// About how high the table's rows stand, in twips, counted until they pass
// `enough`: a row of exact height is that high, any other as high as its
// tallest cell's lines (in the largest type of the cell's paragraphs, no
// larger than the layout's `textSize`; a paragraph that wraps in its column
// takes the lines its width needs there) or its least height.
int tableHeightUpTo(const Table& t, const QString& defaultFont, double defaultSize, const TableLayout& layout,
                    int enough)
{
    double height = 0;
    for (const TableRow& row : t.rows) {
        if (height > enough)
            break;
        if (row.exactHeight > 0) {
            height += row.exactHeight;
            continue;
        }
        double tallest = 0;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            double lines = 0;
            for (const Paragraph& p : row.cells[c].paragraphs) {
                double size = p.markFormat.size > 0 ? p.markFormat.size : defaultSize;
                for (const Run& run : p.runs)
                    size = std::max(size, run.format.size > 0 ? run.format.size : defaultSize);
                const double shown = layout.textSize > 0 ? std::min(size, layout.textSize) : size;
                lines += wrappedLines(p, shown / size, layout, int(c), defaultFont, defaultSize) * shown
                         * kLineHeightPerPoint;
            }
            tallest = std::max(tallest, lines);
        }
        height += std::max(tallest, double(row.minimumHeight));
    }
    return int(std::min(height, double(enough) + 1));
}

// The content measured by the pieces of its text that a line cannot break.
ColumnContent unbrokenPieces(ColumnContent content)
{
    content.widest = content.longestPiece;
    return content;
}

// The widths of columns that share `room` twips: each holds its longest
// piece that a line cannot break (`pieces`), and what is left goes to the
// columns whose text wraps, in proportion to how much more their whole text
// (`whole`) needs, so that the longest of them wrap least; none takes more
// than its whole text.
QList<int> sharedWidths(const QList<int>& pieces, const QList<int>& whole, qint64 room)
{
    QList<int> widths = pieces;
    const qint64 left = room - sum(pieces);
    qint64 more = 0;
    for (qsizetype c = 0; c < widths.size(); ++c)
        more += whole[c] - pieces[c];
    for (qsizetype c = 0; c < widths.size() && more > 0 && left > 0; ++c)
        widths[c] += int(std::min<qint64>(whole[c] - pieces[c], left * (whole[c] - pieces[c]) / more));
    return widths;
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

// The entries of `widths` for the columns of `part`, in its order.
QList<int> ofPart(const QList<int>& widths, const QList<int>& part)
{
    QList<int> chosen;
    chosen.reserve(part.size());
    for (int c : part)
        chosen.append(widths[c]);
    return chosen;
}

bool eachPartFits(const TableLayout& layout, int textWidth)
{
    return std::all_of(layout.parts.begin(), layout.parts.end(),
                       [&](const QList<int>& part) { return sum(ofPart(layout.widths, part)) <= textWidth; });
}

// Lays out in parts, at `size` points, a table whose parts would not fit
// the text width with their text whole (a corner or a heading too long to
// stand beside a column on one line), letting its text wrap at its blanks:
// each part holds as many columns as fit by their longest pieces that a
// line cannot break. The rows' labels are as wide in every part as the
// fullest part lets them be when its text wraps as one table's does; where
// their pieces leave no room for a column beside them, they take what the
// widest column leaves, so that a number is never split. What each part
// leaves beside the labels goes to its columns whose text wraps.
void wrapInParts(TableLayout& layout, const ColumnContent& content, double size, int textWidth)
{
    const QList<int> pieces = widthsAtSize(unbrokenPieces(content), size);
    const QList<int> whole = widthsAtSize(content, size);
    layout.parts = partsOfColumns(pieces, textWidth);
    int labels = whole[0];
    for (const QList<int>& part : layout.parts) {
        const QList<int> partPieces = ofPart(pieces, part);
        const qint64 beside = sum(partPieces) - pieces[0];
        labels = std::min(labels, beside + pieces[0] <= textWidth
                                      ? sharedWidths(partPieces, ofPart(whole, part), textWidth).first()
                                      : int(textWidth - beside));
    }
    // The cell's margins and a character, however wide the columns.
    labels = std::max(labels, int(std::ceil(0.6 * size * 20 + 216)));
    layout.widths = whole;
    layout.widths[0] = labels;
    for (const QList<int>& part : layout.parts) {
        const QList<int> columns = part.mid(1);
        const QList<int> shared = sharedWidths(ofPart(pieces, columns), ofPart(whole, columns), textWidth - labels);
        for (qsizetype i = 0; i < columns.size(); ++i)
            layout.widths[columns[i]] = shared[i];
    }
    // Text wraps only at its blanks: a column with none that is set a
    // little narrower than its measure still holds its text on one line.
    for (qsizetype c = 0; c < whole.size(); ++c)
        layout.textWraps = layout.textWraps || (layout.widths[c] < whole[c] && pieces[c] < whole[c]);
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
// with its text whole where every part fits the text width so, and
// otherwise with its long text wrapped in every part.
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
    layout.parts = partsOfColumns(layout.widths, textWidth);
    if (!eachPartFits(layout, textWidth))
        wrapInParts(layout, content, size, textWidth);
    return layout;
}

}  // namespace

// A table that fits on a page keeps all its rows with the next, so that it
// is never split; a longer one keeps its first two rows together, and its
// last two, so that no page holds a heading alone or a last row alone.
TableLayout layOutTable(const Table& t, const PageSetup& page, const QString& defaultFont, double defaultSize)
{
    TableLayout layout = columnLayout(t, page, defaultFont, defaultSize);
    const bool fits = tableHeightUpTo(t, defaultFont, defaultSize, layout, kPageTextHeight) <= kPageTextHeight;
    layout.rowsKeptWithNext = fits ? t.rowCount() - 1 : std::min(2, t.rowCount() - 1);
    layout.lastRowsKept = !fits;
    return layout;
}

}  // namespace word
