#pragma once
// The text of a settings file in the ini format that QSettings reads:
// sections in brackets, one "name=value" line per value. Names keep letters,
// digits, "_", "-" and "." and write any other character as %XX or %UXXXX;
// values escape control characters, quotes and backslashes, are quoted when
// they hold ";", "," or "=" or begin or end with a blank, and a value that
// begins with "@" has it doubled. Other characters are written in UTF-8. A
// list of texts is written as its items, each escaped, separated by ", ".

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// The file holding `values`, each under its full name "Section/Name" (a name
// without a section goes to [General]); a value is a text or a list of texts
// (anything else is written as its text). Read back by QSettings, every
// value is the same text or list.
QByteArray IniFileBytes(const QMap<QString, QVariant>& values);
