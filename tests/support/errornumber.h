#pragma once
// The number of the BasicError an action throws, or 0 when it throws none.

#include "platform/basicerror.h"

#include <functional>

inline int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const BasicError& error) {
        return error.number();
    }
    return 0;
}
