#include "platform/word/tablemeasure.h"

#include <algorithm>
#include <cmath>

namespace word::tablemeasure {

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

// Calls `onPiece` with the width in twips of each piece of the paragraph's
// text that a line cannot break, and gives back the width of its whole text
// on one line. A line breaks after the blanks that follow a word, which
// stay at the line's end; blanks before the first word start the line with
// it.
template <class OnPiece>
double walkPieces(const Paragraph& p, const QString& defaultFont, double defaultSize, OnPiece onPiece)
{
    double whole = 0;
    double piece = 0;
    bool word = false;          // the line holds a word
    bool breakBefore = false;   // a line may break before the next word
    for (const Run& run : p.runs) {
        const RunMeasure measure(run, defaultFont, defaultSize);
        for (QChar c : run.text) {
            const double w = measure.of(c);
            whole += w;
            if (c == QLatin1Char(' ') && word) {
                breakBefore = true;
                continue;
            }
            if (breakBefore) {
                onPiece(piece);
                piece = 0;
                breakBefore = false;
            }
            piece += w;
            word = word || c != QLatin1Char(' ');
        }
    }
    onPiece(piece);
    return whole;
}

// The width a column takes to hold `text` twips of text measured in its
// own sizes, set at `size` points at most, as widthsAtSize reckons it.
double columnWidthOf(const ColumnContent& content, qsizetype column, double text, double size)
{
    const double scale = size / content.largestSize;
    return content.tabReach[column] + text * scale + 0.6 * size * 20 + 216;
}

}  // namespace

TextWidths paragraphWidths(const Paragraph& p, const QString& defaultFont, double defaultSize)
{
    TextWidths widths;
    widths.whole = walkPieces(p, defaultFont, defaultSize,
                              [&](double piece) { widths.longestPiece = std::max(widths.longestPiece, piece); });
    return widths;
}

qint64 sum(const QList<int>& widths)
{
    qint64 total = 0;
    for (int w : widths)
        total += w;
    return total;
}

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

QList<int> widthsAtSize(const ColumnContent& content, double size)
{
    QList<int> widths;
    widths.reserve(content.widest.size());
    for (qsizetype c = 0; c < content.widest.size(); ++c)
        widths.append(int(std::ceil(columnWidthOf(content, c, content.widest[c], size))));
    return widths;
}

int oneCharacterWidth(double size)
{
    return int(std::ceil(0.6 * size * 20 + 216));
}

ColumnContent unbrokenPieces(ColumnContent content)
{
    content.widest = content.longestPiece;
    return content;
}

QList<int> claimedWidths(const Table& t, const ColumnContent& content, double size, int textWidth,
                         const QString& defaultFont, double defaultSize)
{
    // The most lines a cell stands in within half a page: a column whose
    // widest text would take more claims the width that keeps it within
    // them, so that a row (a repeated heading above all) never stands
    // higher than half a page where a column as wide as a line of the page
    // avoids it.
    const double lines = std::max(1.0, std::floor(kPageTextHeight / 2.0 / (size * kLineHeightPerPoint)));
    QList<int> claims;
    for (qsizetype c = 0; c < content.widest.size(); ++c) {
        const int least = int(std::ceil(columnWidthOf(content, c, content.widest[c] / lines, size)));
        const int none = int(std::ceil(columnWidthOf(content, c, 0.0, size)));
        claims.append(least <= textWidth ? least : none);
    }
    for (const TableRow& row : t.rows)
        for (qsizetype c = 0; c < row.cells.size(); ++c)
            for (const Paragraph& p : row.cells[c].paragraphs)
                walkPieces(p, defaultFont, defaultSize, [&](double piece) {
                    const int width = int(std::ceil(columnWidthOf(content, c, piece * kOfficeMetricsMargin, size)));
                    if (width <= textWidth)
                        claims[c] = std::max(claims[c], width);
                });
    return claims;
}

QList<int> ofPart(const QList<int>& widths, const QList<int>& part)
{
    QList<int> chosen;
    chosen.reserve(part.size());
    for (int c : part)
        chosen.append(widths[c]);
    return chosen;
}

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

int linesInColumn(const Paragraph& p, double scale, int columnWidth, const QString& defaultFont,
                  double defaultSize)
{
    const double room = columnWidth - 216.0;
    const double width = paragraphWidths(p, defaultFont, defaultSize).whole * kOfficeMetricsMargin * scale;
    return room > 0 ? std::max(1, int(std::ceil(width / room))) : 1;
}

double largestSizeOf(const Paragraph& p, double defaultSize)
{
    double size = p.markFormat.size > 0 ? p.markFormat.size : defaultSize;
    for (const Run& run : p.runs)
        size = std::max(size, run.format.size > 0 ? run.format.size : defaultSize);
    return size;
}

}  // namespace word::tablemeasure
