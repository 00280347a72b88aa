#pragma once
// Settings files written by hand for the start-up tests: a settings file of
// many values beside the records a test puts in it, and the bytes the
// process has read, so that a test can tell the file was read once.

#include <QByteArray>

#include <fstream>
#include <optional>
#include <string>

// The bytes this process has read from files so far, as the kernel counts
// them; none where the system does not count them.
inline std::optional<qint64> BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    qint64 count = 0;
    while (io >> field >> count)
        if (field == "rchar:")
            return count;
    return std::nullopt;
}

// `count` values "K1=1", "K2=2" ... "K10=0" (the last digit, `width` times
// over), some 10 + `width` bytes each, for the [Settings] section of a file.
inline QByteArray FillerValues(int count, int width = 1)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * (10 + width));
    for (int i = 1; i <= count; ++i)
        bytes += 'K' + QByteArray::number(i) + '=' + QByteArray(width, char('0' + i % 10)) + '\n';
    return bytes;
}
