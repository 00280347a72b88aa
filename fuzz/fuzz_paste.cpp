// libFuzzer driver: any text pasted into a score column. The first two
// bytes choose the column's length (1 to 256 rows) and the row the paste
// starts from; the rest is the clipboard's text as UTF-8. The paste must
// keep the column's length and never crash, and what it leaves must go
// through the Data OK conversion.

#include "common/dataentry/clipboardscores.h"
#include "common/dataentry/datacheck.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int rows = data[0] + 1;
    const int startRow = data[1] % rows;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    QStringList column(rows, QStringLiteral("1"));
    PasteScores(column, text, startRow);
    if (column.size() != rows)
        std::abort();
    ConvertScoreTexts(column);
    FindMissingScore(column);
    return 0;
}
