// libFuzzer driver: any bytes as Brimmeck's settings file and its
// recent-files records (eight factors at most), read and written again as
// settingsinput.h says.

#include "fuzz/settingsinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return settingsinput::readSettingsFile(data, size, QStringLiteral("Brimmeck_Setup"), 8);
}
