#pragma once
// Runs of blanks in expected texts: sp(3) reads better than "   ".

#include <QString>

inline QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}
