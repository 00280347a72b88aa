#pragma once
// Libraries of the program opened at run time rather than linked, so that
// the program starts without mapping them (and the libraries they bring)
// until their first use: the chart drawing and the printing.

#include <QString>
#include <QStringList>

// The entry point `entry` of the library `fileName` opened from the first
// of `folders` that holds it; null with the loader's reason in `why` when
// none holds it or it cannot be opened. An opened library stays open.
void* OpenModuleEntry(const QString& fileName, const QStringList& folders, const char* entry, QString& why);

// Where a program looks for such a library: its own folder, then
// `buildFolder`, where the build put it (programs and tests run in the
// build tree find it there).
QStringList ModuleFolders(const QString& buildFolder);
