#pragma once
// Brimmeck's icon: squares drawn one inside another, as the factors of a
// nested design sit inside each other, in the program's colours.

#include <QIcon>

QIcon BrimmeckIcon();
