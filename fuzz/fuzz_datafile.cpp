// libFuzzer driver: any bytes as a data file. The reader must give back
// scores or the first line that is not a number, never crash, and every
// score it gives back must come from a line of the file.

#include "common/dataentry/datafile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DataFileContents contents = ParseDataFile(bytes);
    const int lines = int(bytes.count('\n')) + 1;
    for (const DataFileItem& item : contents.items)
        if (item.line < 1 || item.line > lines)
            std::abort();
    if (contents.badLine < 0 || contents.badLine > lines)
        std::abort();
    BadDataFileLineMessage(QStringLiteral("/fuzz/input.dat"), contents);
    return 0;
}
