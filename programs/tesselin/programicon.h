#pragma once
// Tesselin's icon: a small tiling of squares in the program's colours.

#include <QIcon>

namespace tesselin {

QIcon TesselinIcon();

}  // namespace tesselin
