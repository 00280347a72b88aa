#pragma once
// The per-user settings store: text values addressed by an application name
// ("Tesselin_Setup"), a section ("Settings") and a value name. A value never
// written reads as the empty text; writing replaces the stored text; nothing
// is ever deleted.
//
// Value names compare without regard to case: a value written as
// "Recent_File1_LevelLabels" is found again as "Recent_File1_Levellabels".
// The file keeps the spelling of the first write, so a hand-edited file
// whose names differ only in case is read all the same.
//
// The file is in QSettings' ini format (inifile.h). It is read once, when
// the store is first asked for a value, into memory, and read again only
// when another writer has replaced it since; it is read as a data file is,
// through ReadRegularFile: a regular file of at most kLargestSettingsFile
// bytes holding at most kMostSettingsValues values. A file that cannot be
// read (larger than that, of more values, a pipe or a device, unreadable)
// is damaged: the store then holds no values (every setting takes its
// default) and says so through damaged(), and it replaces the file only
// once the user has agreed to it. No write makes a file past either bound:
// such a write is refused with 75, and the file is left as it was.
//
// Every write reads the file again and writes it through
// WriteFileAtomically, the new values merged into what the file holds at
// that moment, while holding an advisory lock on the lock file beside it
// ("<name>.ini.lock"): two programs writing at once keep each other's
// values, and a write that does not reach the disk leaves the old file
// whole. setValues writes several values with one rewrite, as a record of
// many values wants. A write that fails throws BasicError with the writer's
// number (61 disk full, 70 a read-only file, 75 a folder that cannot be
// written or a damaged file the user chose to keep ...) and a text naming
// the file; later writes are tried and checked again.

#include "platform/basicerror.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class ResolvedFile;

// The most bytes a settings file is read to: far beyond the largest file
// the programs write (four recent files whose designs have every label of
// the largest designs, some hundreds of kilobytes).
constexpr qint64 kLargestSettingsFile = qint64(16) << 20;

// The most values a settings file is read with. The programs keep some
// hundreds at most; a file of many more (16 MB of short values holds
// 1.6 million) would stall the start-up and every write, so it is damaged
// as a file past kLargestSettingsFile is. Within both bounds a file is read
// and written again in well under half a second.
constexpr qsizetype kMostSettingsValues = 10000;

class SettingsStore {
public:
    explicit SettingsStore(const QString& application,
                           const QString& section = QStringLiteral("Settings"));

    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);
    void setValues(const QList<std::pair<QString, QString>>& namesAndTexts);

    // Whether the file could not be read (too large, no regular file,
    // unreadable) when its values were last needed.
    bool damaged() const;

    // The file that holds the store ($XDG_CONFIG_HOME/<application>.ini).
    QString fileName() const { return path_; }

    // A value as the file holds it: the name as first written and a text or
    // list of texts. Keyed by the full name ("Settings/Run_Maximized")
    // folded to lower case.
    struct StoredValue {
        QString name;
        QVariant value;
    };
    using Values = QHash<QString, StoredValue>;

    // Where a file came from when it was read: the same identity later means
    // no other writer has replaced it since.
    struct FileIdentity {
        qint64 device = 0, inode = 0, size = 0, seconds = 0, nanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };

private:
    // The file's contents as read now, with `damaged_` and `identity_` set.
    Values readFile() const;
    Values readFile(const ResolvedFile& file) const;
    // Reads the file when it has not been read yet or was replaced since.
    void refresh() const;
    // Whether the damaged file may be replaced; asks the user once.
    bool mayReplaceDamagedFile();
    void writeMerged(const ResolvedFile& file,
                     const QList<std::pair<QString, QString>>& namesAndTexts);
    // The error a failed write throws: `why`'s number, a text naming the file.
    BasicError notWritten(const BasicError& why) const;

    QString section_;
    QString path_;
    mutable std::optional<Values> values_;
    mutable std::optional<FileIdentity> identity_;
    mutable bool damaged_ = false;
    std::optional<bool> replaceDamaged_;
};
