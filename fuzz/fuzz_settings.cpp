// libFuzzer driver: any bytes as the settings file. The store is read as
// at start-up (the preferences and the recent-files list); every entry the
// list keeps must be a complete design within the program's limits.

#include "common/shell/preferences.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shellstate.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxScores = 16352;
constexpr int kMaxFactors = 6;

// The folder that stands for the user's settings folder, made once.
const QTemporaryDir& settingsFolder()
{
    static QTemporaryDir folder;
    static const bool placed = [] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)placed;
    return folder;
}

void checkEntry(const RecentFile& entry)
{
    if (entry.FactorCount < 2 || entry.FactorCount > kMaxFactors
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A new name for every input: the settings classes keep a file they
    // have read in a cache of their own.
    static int run = 0;
    const QString application = QStringLiteral("Fuzz_Setup_%1").arg(++run);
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
        ReadRecentFiles(store, kMaxScores, list, kMaxFactors);
        if (list.RecentFileCount < 0 || list.RecentFileCount > RecentFileList::kMaxEntries)
            std::abort();
        for (int e = 1; e <= list.RecentFileCount; ++e)
            if (!list.entry(e).Path.isEmpty())
                checkEntry(list.entry(e));
    }
    QFile::remove(path);
    return 0;
}
