#pragma once
// Fonts by name, size and style. The interface fonts the windows name stand
// for installed fonts through the aliases of platform/fontconfiguration.

#include <QFont>
#include <QString>

// The font of face `name` at `size` points (left at the default when not
// above 0), bold and italic as given.
QFont FontOf(const QString& name, double size, bool bold, bool italic);
