#pragma once
// Any bytes as a program's settings file, for the settings drivers. The
// store is read as at start-up (the preferences and the recent-files list);
// every entry the list keeps must be a complete design within the program's
// limits in its layout. The file's values are then written again as the store writes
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

// An entry of the Factorial layout: 2 to `maxFactors` factors of 2 levels
// or more and at most kMaxScores scores.
inline void checkCrossed(const RecentFile& entry, int maxFactors)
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

// An entry of the SubjectsOverTime layout: 1 to `maxBetween` between
// factors, Time and Subj; each subject's scores within the time periods;
// at most kMaxScores scores.
inline void checkOverTime(const RecentFile& entry, int maxBetween)
{
    const int count = entry.FactorCount;
    if (count < 3 || count > maxBetween + 2 || entry.FactorNames.size() != count
        || entry.Levels.size() != count)
        std::abort();
    for (int levels : entry.Levels)
        if (levels < 2 || levels > kLargestCount)
            std::abort();
    const int time = entry.Levels[count - 2];
    if (entry.ScoresPerSubject.size() != entry.Levels[count - 1])
        std::abort();
    long long scores = 0;
    for (int n : entry.ScoresPerSubject) {
        if (n < 1 || n > time)
            std::abort();
        scores += n;
    }
    for (int f = 0; f < count - 2; ++f)
        scores *= entry.Levels[f];
    if (scores > kMaxScores)
        std::abort();
}

// An entry of the Groups layout: 2 to `maxGroups` groups of 2 scores or
// more, a name for each or for none, at most kMaxScores scores.
inline void checkGroups(const RecentFile& entry, int maxGroups)
{
    const qsizetype groups = entry.ScoresPerGroup.size();
    if (entry.FactorCount != 1 || groups < 2 || groups > maxGroups
        || entry.Levels != QList<int>{int(groups)} || entry.GroupNames.size() != groups)
        std::abort();
    long long scores = 0;
    for (int n : entry.ScoresPerGroup) {
        if (n < 2)
            std::abort();
        scores += n;
    }
    if (scores > kMaxScores)
        std::abort();
}

inline void checkEntry(const RecentFile& entry, int most, RecordLayout layout)
{
    switch (layout) {
    case RecordLayout::Factorial: checkCrossed(entry, most); break;
    case RecordLayout::SubjectsOverTime: checkOverTime(entry, most); break;
    case RecordLayout::Groups: checkGroups(entry, most); return;
    case RecordLayout::GroupsWithDesignType:
        // A damaged record stays in the list, to be refused when chosen.
        if (entry.Fault == RecordFault::None)
            checkGroups(entry, most);
        return;
    }
    if (entry.HasLabels) {
        if (entry.LevelLabels.size() != entry.FactorCount)
            std::abort();
        for (int f = 0; f < entry.FactorCount; ++f)
            if (entry.LevelLabels[f].size() != entry.Levels[f])
                std::abort();
    }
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

// `most`: the most factors (between factors in the SubjectsOverTime layout,
// groups in the Groups layout).
inline int readSettingsFile(const uint8_t* data, size_t size, const QString& stem, int most,
                            RecordLayout layout = RecordLayout::Factorial)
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
        ReadRecentFiles(store, kMaxScores, list, most, layout);
        if (list.RecentFileCount < 0 || list.RecentFileCount > RecentFileList::kMaxEntries)
            std::abort();
        for (int e = 1; e <= list.RecentFileCount; ++e)
            if (!list.entry(e).Path.isEmpty())
                checkEntry(list.entry(e), most, layout);
    }
    checkRewrite(path, settingsFolder().filePath(QStringLiteral("rewritten_%1.ini").arg(run)));
    QFile::remove(path);
    return 0;
}

}  // namespace settingsinput
