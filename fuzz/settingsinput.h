#pragma once
// Any bytes as a program's settings file, for the settings drivers. The
// store is read as at start-up (the preferences and the recent-files list);
// every entry the list keeps must be a complete design within the program's
// limits. The file's values are then written again as the store writes
// them and read back by QSettings: every text and list must come back the
// same.

#include "common/shell/preferences.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shellstate.h"
#include "platform/inifile.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace settingsinput {

constexpr int kMaxScores = 16352;

// The folder that stands for the user's settings folder, made once.
inline const QTemporaryDir& settingsFolder()
{
    static QTemporaryDir folder;
    static const bool placed = [] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)placed;
    return folder;
}

inline void checkEntry(const RecentFile& entry, int maxFactors)
{
    if (entry.FactorCount < 2 || entry.FactorCount > maxFactors
        || entry.FactorNames.size() != entry.FactorCount || entry.Levels.size() != entry.FactorCount)
        std::abort();
    long long scores = 1;
    for (int levels : entry.Levels) {
        if (levels < 2)
            std::abort();
        scores *= levels;
    }
    if (scores > kMaxScores)
        std::abort();
}

// The texts and lists of the ini file at `path`, as QSettings reads them.
// A name with an empty part ("/le" from a section "[]", "a//b", "a/") is
// left out: QSettings gives any name without its empty parts, so such a
// value stands for another name's.
inline QMap<QString, QVariant> textValues(const QString& path)
{
    QMap<QString, QVariant> values;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
        if (key.startsWith(u'/') || key.endsWith(u'/') || key.contains(QStringLiteral("//")))
            continue;
        const QVariant value = settings.value(key);
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QStringList)
            values[key] = value;
    }
    return values;
}

inline void checkRewrite(const QString& path, const QString& copy)
{
    const QMap<QString, QVariant> values = textValues(path);
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(IniFileBytes(values));
    file.close();
    if (textValues(copy) != values)
        std::abort();
    QFile::remove(copy);
}

inline int readSettingsFile(const uint8_t* data, size_t size, const QString& stem, int maxFactors)
{
    // A new name for every input: the settings classes keep a file they
    // have read in a cache of their own.
    static int run = 0;
    const QString application = QStringLiteral("%1_%2").arg(stem).arg(++run);
    const QString path = settingsFolder().filePath(application + QStringLiteral(".ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    {
        SettingsStore store(application);
        Preferences preferences;
        ReadPreferences(store, QStringLiteral("."), preferences);
        RecentFileList list;
        ReadRecentFiles(store, kMaxScores, list, maxFactors);
        if (list.RecentFileCount < 0 || list.RecentFileCount > RecentFileList::kMaxEntries)
            std::abort();
        for (int e = 1; e <= list.RecentFileCount; ++e)
            if (!list.entry(e).Path.isEmpty())
                checkEntry(list.entry(e), maxFactors);
    }
    checkRewrite(path, settingsFolder().filePath(QStringLiteral("rewritten_%1.ini").arg(run)));
    QFile::remove(path);
    return 0;
}

}  // namespace settingsinput
