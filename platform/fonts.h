#pragma once
// The interface fonts the windows name ("MS Sans Serif", "Arial",
// "Courier New") stand for installed fonts of the same metrics where the
// system's font configuration has no alias of its own.

#include <QFont>
#include <QString>

void InstallFontSubstitutes();

// The font of face `name` at `size` points (left at the default when not
// above 0), bold and italic as given.
QFont FontOf(const QString& name, double size, bool bold, bool italic);
