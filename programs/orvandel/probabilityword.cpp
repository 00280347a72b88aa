/*
 * Turns the table's cell texts into tab-separated text and into the view that the Word output
 * writes. The clipboard and the view share one row builder and differ only in the header's
 * padding.
 */
#include "programs/orvandel/probabilityword.h"

#include "common/wordout/textgridword.h"

namespace orvandel {

namespace {

const QString kTab(QChar(9));
const QString kLf(QChar(10));
const QString kCrLf = QStringLiteral("\r\n");

QString tabbedRow(const TextGrid& grid, int row, int padding)
{
    QString line;
    // The padding goes in front of column 1 only, and the last cell gets its tab too, so five
    // cells give five tabs.
    for (int c = 0; c < grid.Cols(); ++c)
        line += (c == 1 ? QString(padding, QLatin1Char(' ')) : QString()) + grid.Text(row, c) + kTab;
    return line;
}

}  // namespace

QString ProbabilityTabText(const TextGrid& grid, int headerPadding)
{
    // Without this return an empty grid would still be asked for its header row.
    if (grid.Rows() == 0)
        return {};
    QString text = tabbedRow(grid, 0, headerPadding) + kLf + kLf;
    for (int r = 1; r < grid.Rows(); ++r)
        text += tabbedRow(grid, r, 31) + kLf;
    return text;
}

TitledTableWordView ProbabilityWordView(const QString& heading, const TextGrid& grid, const TableOptions& options)
{
    TitledTableWordView view;
    view.title = heading;
    view.paragraphsAfterTitle = 2;
    const int rows = options.SpecificKSet ? grid.Rows() : grid.Rows() - 1;
    // Without a further level the last column is cut, leaving four of five.
    const int columns = options.ExtraAlphaSet ? grid.Cols() : grid.Cols() - 1;
    for (int r = 0; r < rows; ++r)
        view.table.cells << grid.cells.value(r).mid(0, columns);
    view.tabTitle = heading + kCrLf + kCrLf;
    view.tabRows = ProbabilityTabText(grid, 14);
    GridTextForm blocks;
    blocks.cell = [](int row, int column, const QString& text) {
        // This case must come first, since column 4 also meets the range test below.
        if (column == 4 && row == 0)
            return QStringLiteral("   ") + RTrim(text);
        return column >= 2 && column <= 4 ? RTrim(text) : text;
    };
    view.rowBlocks = GridTextChunks(view.table, blocks);
    return view;
}

}  // namespace orvandel
