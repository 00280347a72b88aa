/*
 * Builds a QFont from name and style, skipping sizes setPointSizeF would reject.
 */
#include "platform/fonts.h"

#include <QFont>

QFont FontOf(const QString& name, double size, bool bold, bool italic)
{
    QFont font(name);
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
