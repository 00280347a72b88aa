#pragma once
// Keeps a test's settings and files out of the user's home: a temporary
// folder that the settings store writes into, made anew for every test.

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

class SettingsSandbox {
public:
    SettingsSandbox()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
