/*
 * Passes the address to the desktop's handler, discarding openUrl's success flag.
 */
#include "platform/browser.h"

#include <QDesktopServices>

void OpenInBrowser(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
