#include "platform/settingsstore.h"

#include "platform/basicerror.h"

#include <QStringList>

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : application_(application), section_(section)
{
    open();
}

void SettingsStore::open()
{
    settings_ =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, application_);
    settings_->beginGroup(section_);
}

QString SettingsStore::storedKey(const QString& name) const
{
    const QStringList keys = settings_->childKeys();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return name;
}

QString SettingsStore::value(const QString& name) const
{
    const QVariant stored = settings_->value(storedKey(name));
    // A hand-written value with unquoted commas comes back as a list.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

void SettingsStore::setValue(const QString& name, const QString& text)
{
    setValues({{name, text}});
}

void SettingsStore::setValues(const QList<std::pair<QString, QString>>& namesAndTexts)
{
    // A failure stays set on the settings object for good: after one, the
    // write goes through a fresh object, which first writes what the failed
    // one still holds.
    if (settings_->status() == QSettings::AccessError)
        open();
    for (const auto& [name, text] : namesAndTexts)
        settings_->setValue(storedKey(name), text);
    settings_->sync();
    if (settings_->status() == QSettings::AccessError)
        throw BasicError(
            BasicError::PathFileAccessError,
            QStringLiteral("The settings file %1 could not be written").arg(fileName()));
}
