// libFuzzer driver: any bytes as a data file. The reader must give back
// scores or the first line that is not a number, never crash, and every
// score it gives back must come from a line of the file, counted as the
// reader counts them (a line ends at CR LF, LF or CR alone).

#include "common/dataentry/datafile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const int lines = int(DataFileLines(bytes).size());
    for (const DataFileMarks marks : {DataFileMarks::None, DataFileMarks::Imputed}) {
        const DataFileContents contents = ParseDataFile(bytes, marks);
        for (const DataFileItem& item : contents.items)
            if (item.line < 1 || item.line > lines || (item.imputed && marks == DataFileMarks::None))
                std::abort();
        if (contents.badLine < 0 || contents.badLine > lines)
            std::abort();
        BadDataFileLineMessage(QStringLiteral("/fuzz/input.dat"), contents);
    }
    return 0;
}
