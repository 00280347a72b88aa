#pragma once
// Settings files in the ini format of QSettings, written and read here. The
// text of a file:
// sections in brackets, one "name=value" line per value. Names keep letters,
// digits, "_", "-" and "." and write any other character as %XX or %UXXXX;
// values escape control characters, U+FEFF, quotes and backslashes, are quoted when
// they hold ";", "," or "=" or begin or end with a blank, and a value that
// begins with "@" has it doubled. Other characters are written in UTF-8. A
// list of texts is written as its items, each escaped, separated by ", ".

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

// The file holding `values`, each under its full name "Section/Name" (a name
// without a section goes to [General]); a value is a text or a list of texts
// (anything else is written as its text). Read back by QSettings, every
// value is the same text or list.
QByteArray IniFileBytes(const QMap<QString, QVariant>& values);

// Reads the values of an ini text as QSettings does, giving each to `take`
// in the order of the file with its full name ("Settings/Run_Maximized", a
// name of [General] or of no section without a section) and its value: a
// text, or a list of texts where the value holds commas outside quotes.
// Lines start after blanks; ";" starts a comment; a line with no "=" is
// skipped; a name loses the blanks before its "="; "%XX" and "%UXXXX" in
// names and the escapes, quotes and "@" forms of values are read back as
// IniFileBytes writes them ("@@" is "@", "@Invalid()" the empty text, and
// other typed "@...(...)" forms, which no text of this store takes, read as
// the empty text; "@ByteArray(...)" and "@String(...)" as what they hold).
// A text in UTF-8 after a byte-order mark reads as without it. Every byte
// sequence is read to its end: nothing stops the reading early.
void ReadIniFile(const QByteArray& bytes,
                 const std::function<void(QString fullName, QVariant value)>& take);

// How many lines of an ini text hold a "=": at least as many as the values
// ReadIniFile gives, found without reading any of them.
qsizetype IniValueLineCount(const QByteArray& bytes);

// Every value of an ini text under its full name, as ReadIniFile reads them
// (a name given twice keeps its last value).
QMap<QString, QVariant> IniFileValues(const QByteArray& bytes);
