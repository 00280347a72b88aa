#include "common/shell/keyfilters.h"

#include <QKeyEvent>

bool IsEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool IsDigitKey(const QKeyEvent* key)
{
    const QString text = key->text();
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

// Delete types nothing although the X11 keyboard hands it the DEL code
// (127) as its text: it removes the character after the cursor, like the
// arrows it only edits.
bool TypesCharacter(const QKeyEvent* key)
{
    const int k = key->key();
    return k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Escape && k != Qt::Key_Delete
           && !key->text().isEmpty();
}
