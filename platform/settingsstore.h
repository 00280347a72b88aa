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
// Every write goes to the file at once; setValues writes several values
// with one rewrite of the file, as a record of many values wants. A write that does not reach it (a
// full disk, a folder that cannot be written) throws BasicError 75 with a
// text naming the file; later writes are tried and checked again.

#include <QList>
#include <QSettings>
#include <QString>

#include <memory>
#include <utility>

class SettingsStore {
public:
    explicit SettingsStore(const QString& application,
                           const QString& section = QStringLiteral("Settings"));

    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);
    void setValues(const QList<std::pair<QString, QString>>& namesAndTexts);

    // The file that holds the store ($XDG_CONFIG_HOME/<application>.ini).
    QString fileName() const { return settings_->fileName(); }

private:
    void open();

    // The stored key that matches `name` without regard to case, or `name`
    // itself when none is stored yet.
    QString storedKey(const QString& name) const;

    QString application_;
    QString section_;
    std::unique_ptr<QSettings> settings_;
};
