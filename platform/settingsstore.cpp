#include "platform/settingsstore.h"

#include <QStringList>

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : settings_(QSettings::IniFormat, QSettings::UserScope, application)
{
    settings_.beginGroup(section);
}

QString SettingsStore::storedKey(const QString& name) const
{
    const QStringList keys = settings_.childKeys();
    for (const QString& key : keys)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    return name;
}

QString SettingsStore::value(const QString& name) const
{
    const QVariant stored = settings_.value(storedKey(name));
    // A hand-written value with unquoted commas comes back as a list.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

void SettingsStore::setValue(const QString& name, const QString& text)
{
    settings_.setValue(storedKey(name), text);
    settings_.sync();
}
