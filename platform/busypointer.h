#pragma once
// The mouse pointer shown during long work: the hourglass while an analysis
// runs, the normal arrow while a question waits for the user.

class BusyPointer {
public:
    virtual ~BusyPointer() = default;
    virtual void showBusy() = 0;
    virtual void showDefault() = 0;
};

// The installed pointer; does nothing until a desktop one is installed.
BusyPointer& busyPointer();
void installBusyPointer(BusyPointer* pointer);
