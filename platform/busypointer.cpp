/*
 * Keeps one process-wide pointer object, a do-nothing one until another is installed.
 */
#include "platform/busypointer.h"

namespace {

class NoPointer : public BusyPointer {
public:
    void showBusy() override {}
    void showDefault() override {}
};

BusyPointer& fallbackPointer()
{
    static NoPointer instance;
    return instance;
}

BusyPointer*& installedPointer()
{
    static BusyPointer* current = &fallbackPointer();
    return current;
}

}  // namespace

BusyPointer& busyPointer()
{
    return *installedPointer();
}

// Null restores the fallback; the object is not owned and must outlive its installation.
void installBusyPointer(BusyPointer* pointer)
{
    installedPointer() = pointer ? pointer : &fallbackPointer();
}
