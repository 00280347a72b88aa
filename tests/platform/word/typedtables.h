#pragma once
// Tables typed into a new document the way the programs type theirs, and
// the tables a document holds, for the tests of how tables stand on the
// page.

#include "platform/word/worddocument.h"
#include "platform/word/wordselection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace docxtest {

// The text width of the new documents: Letter, one-inch margins.
constexpr int kTextWidth = 12240 - 2 * 1440;

// Types `cells` into a new table at the insertion point, in `size` points;
// with `headed`, its first row is marked as its heading.
inline void typeTable(word::Document& d, const QList<QStringList>& cells, double size, bool headed = true)
{
    word::Selection& s = d.selection();
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(size);
    const int table = s.insertTable(int(cells.size()), int(cells.first().size()), false);
    if (headed) {
        s.selectCells(table, 0, 0, 0, 0);
        s.setHeadingRows(true);
    }
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c) {
            s.selectCells(table, r, c, r, c);
            s.typeText(cells[r][c]);
        }
    s.endOfDocument();
}

// The tables of `d`, in order.
inline QList<const word::Table*> tablesOf(const word::Document& d)
{
    QList<const word::Table*> tables;
    for (const word::Block& b : d.blocks)
        if (b.kind == word::Block::Kind::Table)
            tables << &b.table;
    return tables;
}

}  // namespace docxtest
