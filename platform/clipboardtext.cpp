/*
 * Reads the desktop clipboard through Qt and cuts the text at its first NUL.
 */
#include "platform/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>

QString ClipboardText()
{
    QString text = QGuiApplication::clipboard()->text();
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    return text;
}
