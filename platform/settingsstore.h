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
// The file is in QSettings' ini format and is read by QSettings; it is
// written by the store itself (IniFileBytes) through WriteFileAtomically,
// so that a write that does not reach the disk leaves the old file whole.
// Every write goes to the file at once, over what the file holds then;
// setValues writes several values with one rewrite, as a record of many
// values wants. A
// write that fails throws BasicError with the writer's number (61 disk full,
// 70 a read-only file, 75 a folder that cannot be written ...) and a text
// naming the file; later writes are tried and checked again.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class SettingsStore {
public:
    explicit SettingsStore(const QString& application,
                           const QString& section = QStringLiteral("Settings"));

    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);
    void setValues(const QList<std::pair<QString, QString>>& namesAndTexts);

    // The file that holds the store ($XDG_CONFIG_HOME/<application>.ini).
    QString fileName() const { return path_; }

private:
    // Every value of the file under its full name ("Settings/Run_Maximized");
    // none when the file exists but cannot be read.
    std::optional<QMap<QString, QVariant>> storedValues() const;

    // The full name of the stored value that matches `name` without regard
    // to case, or the full name of `name` itself when none is stored yet.
    QString storedKey(const QMap<QString, QVariant>& values, const QString& name) const;

    QString section_;
    QString path_;
};
