// libFuzzer driver: any bytes as Tesselin's settings file (six factors at
// most), read and written again as settingsinput.h says.

#include "fuzz/settingsinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return settingsinput::readSettingsFile(data, size, QStringLiteral("Fuzz_Setup"), 6);
}
