/*
 * Settles which Word version the programs see and how it is reached, and keeps one session flag
 * for the whole process.
 */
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
    // A number that no interface serves falls back to the newest: 3 reports 16, while 7 stays 7.
    if (chosen == kNoWord || WordInterfaceOf(chosen) != WordInterface::None)
        return chosen;
    return kNewestWordVersion;
}

WordInterface WordInterfaceOf(int version)
{
    if (version == 2)
        return WordInterface::Dde;
    if (version == 6 || version == 7)
        return WordInterface::WordBasicObject;
    if (version >= 8)
        return WordInterface::Application;
    return WordInterface::None;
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
