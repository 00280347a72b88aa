#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    // "MS Sans Serif" is a narrow bitmap font found only on Windows; the
    // metric-compatible sans serif keeps the designed captions within their
    // controls. The others usually have fontconfig aliases already.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
}

QFont FontOf(const QString& name, double size, bool bold, bool italic)
{
    QFont font(name);
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
