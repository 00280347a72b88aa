#include "programs/glaswick/permutationword.h"

#include "common/wordout/textgridword.h"

namespace glaswick {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

}  // namespace

QString PermutationTableText(const QString& title, const TextGrid& grid)
{
    GridTextForm form;
    form.rowEnd = kWordLfCr;
    form.closed = true;
    return title + kCrLf + GridText(grid, form);
}

TitledTableWordView PermutationWordView(const QString& title, const TextGrid& grid)
{
    TitledTableWordView view;
    view.title = title + kCrLf;
    view.paragraphsAfterTitle = 1;
    view.table = grid;
    view.centreFirstColumn = true;
    view.tabText = PermutationTableText(title, grid);
    view.appendText = view.tabText;
    GridTextForm blocks;
    blocks.cell = [](int row, int column, const QString& text) {
        if (column == 2 || column == 3)
            return RTrim(text);
        if (column == 4)
            return row == 0 ? QStringLiteral("   ") + RTrim(text) : RTrim(text);
        if (column == 5 && row == 0)
            return QStringLiteral(" ") + withoutLeadingBlanks(text);
        return text;
    };
    view.rowBlocks = GridTextChunks(grid, blocks);
    return view;
}

}  // namespace glaswick
