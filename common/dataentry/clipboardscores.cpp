/*
 * Joins score texts into clipboard lines, and reads such lines back in one pass that checks and
 * stores each character before looking at the next.
 */
#include "common/dataentry/clipboardscores.h"

QString ScoresClipboardText(const QStringList& texts)
{
    QString list;
    for (const QString& text : texts) {
        list += text;
        list += QLatin1Char('\n');
    }
    return list;
}

namespace {

bool isScoreCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ')
           || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

}  // namespace

PasteOutcome PasteScores(QStringList& column, const QString& text, int startRow)
{
    const int rows = int(column.size());
    int row = startRow;
    bool rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\n')) {
            ++row;
            rowStarted = false;
            // With 3 rows from row 0, three lines each ending in a feed pass, because the third
            // feed is the last character; a 4 after it is refused. Testing last first keeps text[i
            // + 1] inside the text.
            const bool last = i == text.size() - 1;
            if (row > rows - 1 && !last && text[i + 1] != QLatin1Char('\n'))
                return PasteOutcome::DoesNotFit;
            continue;
        }
        if (!isScoreCharacter(c))
            return PasteOutcome::NotNumerical;
        // Only a startRow already past the end gets here, as later rows are checked at their line
        // feed.
        if (row > rows - 1)
            return PasteOutcome::DoesNotFit;
        if (!rowStarted) {
            column[row].clear();
            rowStarted = true;
        }
        column[row] += c;
    }
    return PasteOutcome::Pasted;
}
