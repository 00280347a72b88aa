#include "platform/busypointer.h"

namespace {

class NoPointer : public BusyPointer {
public:
    void showBusy() override {}
    void showDefault() override {}
};

BusyPointer& fallback()
{
    static NoPointer instance;
    return instance;
}

BusyPointer*& installed()
{
    static BusyPointer* current = &fallback();
    return current;
}

}  // namespace

BusyPointer& busyPointer()
{
    return *installed();
}

void installBusyPointer(BusyPointer* pointer)
{
    installed() = pointer ? pointer : &fallback();
}
