/*
 * Sounds the desktop beep and counts each call, heard or not.
 */
#include "platform/beep.h"

#include <QApplication>

namespace {
int& counter()
{
    static int count = 0;
    return count;
}
}  // namespace

void Beep()
{
    ++counter();
    QApplication::beep();
}

int beepCount()
{
    return counter();
}
