#pragma once
// The desktop busy pointer: the application's override cursor.

#include "platform/busypointer.h"

class GuiBusyPointer : public BusyPointer {
public:
    void showBusy() override;
    void showDefault() override;

private:
    bool busy_ = false;
};
