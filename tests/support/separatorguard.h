#pragma once
// Puts back the decimal separator in force when it goes out of scope, so a
// test may set another.

#include "platform/basic.h"

struct SeparatorGuard {
    QChar saved = decimalSeparator();
    ~SeparatorGuard() { setDecimalSeparator(saved); }
};
