#include "platform/wordstandin.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

int ReportedWordVersion()
{
    bool ok = false;
    const int chosen = qEnvironmentVariable("WORD_VERSION").trimmed().toInt(&ok);
    if (!ok)
        return kNewestWordVersion;
    if (chosen == -1 || chosen == 2 || chosen == 6 || chosen == 7 || chosen >= 8)
        return chosen;
    return kNewestWordVersion;
}

namespace {
bool& sessionOpen()
{
    static bool open = false;
    return open;
}
}  // namespace

bool WordSessionOpen()
{
    return sessionOpen();
}

void setWordSessionOpen(bool open)
{
    sessionOpen() = open;
}
