#pragma once
// Opens an address in the user's web browser. Failures are ignored: the
// program has nothing to tell the user that the desktop would not.

#include <QUrl>

void OpenInBrowser(const QUrl& url);
