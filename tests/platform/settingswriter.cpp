// A program of the settings store's tests: writes `count` values named
// <prefix>1, <prefix>2 ... one write each, into the store of `application`
// whose files are in `folder`, as another running program would.
//   settingswriter FOLDER APPLICATION PREFIX COUNT

#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: settingswriter FOLDER APPLICATION PREFIX COUNT\n", stderr);
        return 2;
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, arguments[1]);
    SettingsStore store(arguments[2]);
    const int count = arguments[4].toInt();
    for (int i = 1; i <= count; ++i)
        store.setValue(arguments[3] + QString::number(i), QString::number(i));
    return 0;
}
