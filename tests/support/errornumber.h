#pragma once
// The BasicError an action throws, or its number; 0 when it throws none.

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

// The error itself, for its text too; number 0 when the action went through.
inline BasicError errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const BasicError& error) {
        return error;
    }
    return BasicError(0, QStringLiteral("no error"));
}
