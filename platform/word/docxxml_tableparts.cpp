// How a table that goes in parts of columns stands on the page: as few
// parts as its numbers and words allow, each within the text width, its
// long text wrapped at its blanks.

#include "platform/word/tablemeasure.h"

#include <algorithm>

namespace word::tablemeasure {

namespace {

// The width of the rows' labels in a part whose one column cannot stand
// beside them with both their claims whole (`labels` and `column`, in
// twips): of the two, the narrower keeps its claim, up to half the text
// width, and the wider takes what that leaves. So a row's label or a
// number stays whole beside a long word, which is split; two long words
// share the line.
int labelsBesideTooWide(int labels, int column, int textWidth)
{
    const int half = textWidth / 2;
    return labels <= column ? std::min(labels, half) : textWidth - std::min(column, half);
}

}  // namespace

void splitWordAtTextWidth(TableLayout& layout, const ColumnContent& content, double size, int textWidth)
{
    Q_ASSERT(content.widest.size() == 1 || content.widest.size() == 2);
    layout.widths = widthsAtSize(content, size);
    if (layout.widths.size() > 1)
        layout.widths[0] = std::min(layout.widths[0], textWidth / 2);
    layout.widths.last() = int(textWidth - sum(layout.widths.first(layout.widths.size() - 1)));
    layout.textWraps = true;
}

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

// Lays out, at `size` points, a table of the rows' labels and one column
// that do not fit the text width with their text whole, letting its text
// wrap at its blanks: the labels take their share of the text width where
// both fit by their longest pieces that a line cannot break, and otherwise
// what the column's longest piece leaves them, so that a number is never
// split. A column whose word would leave the labels less than their
// longest word (or number), or less than half the text width where that
// word is wider, is split wherever the line ends (see
// splitWordAtTextWidth) and leaves the labels their width.
void wrapBesideLabels(TableLayout& layout, const ColumnContent& content, double size, int textWidth)
{
    const QList<int> whole = widthsAtSize(content, size);
    const QList<int> pieces = widthsAtSize(unbrokenPieces(content), size);
    // Beside such a word the labels would stand a letter or two a line, a
    // number split over two; and they hold a character at least.
    const int labelsClaim = std::max(std::min(pieces[0], textWidth / 2), oneCharacterWidth(size));
    if (pieces[1] > textWidth - labelsClaim) {
        splitWordAtTextWidth(layout, content, size, textWidth);
        return;
    }
    int labels = sum(pieces) <= textWidth ? sharedWidths(pieces, whole, textWidth).first() : textWidth - pieces[1];
    labels = std::max(std::min(labels, whole[0]), oneCharacterWidth(size));
    layout.widths = {labels, sharedWidths({pieces[1]}, {whole[1]}, textWidth - labels).first()};
    for (qsizetype c = 0; c < whole.size(); ++c)
        layout.textWraps = layout.textWraps || (layout.widths[c] < whole[c] && pieces[c] < whole[c]);
}

// Lays out in parts, at `size` points, a table whose text wraps at its
// blanks where that makes fewer parts (a corner or a heading too long to
// stand beside its columns on one line): each part holds as many columns
// as fit beside the rows' labels by their claims (the widest piece of
// their text that a line cannot break and a line of the text width can
// hold; a longer word is split in any case and claims nothing). The rows'
// labels are as wide in every part as the fullest part lets them be when
// its text wraps as one table's does, and what each part leaves beside
// them goes to its columns whose text wraps. A part whose one column
// cannot stand whole beside the labels sets its own labels beside it (see
// labelsBesideTooWide); the other parts keep theirs.
void wrapInParts(TableLayout& layout, const ColumnContent& content, const QList<int>& claims, double size,
                 int textWidth)
{
    const QList<int> whole = widthsAtSize(content, size);
    const QList<int> pieces = widthsAtSize(unbrokenPieces(content), size);
    layout.parts = partsOfColumns(claims, textWidth);
    const auto fits = [&](const QList<int>& part) { return sum(ofPart(claims, part)) <= textWidth; };
    int labels = whole[0];
    for (const QList<int>& part : layout.parts)
        if (fits(part))
            labels = std::min(labels, sharedWidths(ofPart(claims, part), ofPart(whole, part), textWidth).first());
    // The cell's margins and a character, however wide the columns.
    labels = std::max(labels, oneCharacterWidth(size));
    layout.widths = whole;
    QList<int> partLabels;
    for (const QList<int>& part : layout.parts) {
        const QList<int> columns = part.mid(1);
        if (fits(part)) {
            const QList<int> shared =
                sharedWidths(ofPart(claims, columns), ofPart(whole, columns), textWidth - labels);
            for (qsizetype i = 0; i < columns.size(); ++i)
                layout.widths[columns[i]] = shared[i];
            partLabels.append(labels);
        } else {
            const int own = std::max(labelsBesideTooWide(claims[0], claims[columns[0]], textWidth),
                                     oneCharacterWidth(size));
            layout.widths[columns[0]] = textWidth - own;
            partLabels.append(own);
        }
    }
    const bool anyFits = std::any_of(layout.parts.begin(), layout.parts.end(), fits);
    layout.widths[0] = anyFits ? labels : *std::min_element(partLabels.begin(), partLabels.end());
    if (std::any_of(partLabels.begin(), partLabels.end(), [&](int w) { return w != layout.widths[0]; }))
        layout.labelWidths = partLabels;
    // Text wraps at its blanks: a column with none that is set a little
    // narrower than its measure still holds its text on one line, unless
    // its text is a word wider than the page, which is split.
    for (qsizetype p = 0; p < layout.parts.size(); ++p)
        for (int c : layout.parts[p])
            layout.textWraps = layout.textWraps
                               || (layout.width(int(p), c) < whole[c] && (pieces[c] < whole[c] || pieces[c] > textWidth));
}

}  // namespace word::tablemeasure
