#pragma once
// The process's resident memory as a benchmark measures it: the figures
// of /proc/self/status, and the peak set back to what is resident now.

#include <QByteArray>
#include <QFile>

// A figure of /proc/self/status in kilobytes: VmHWM the peak resident set,
// VmRSS the resident set now.
inline qint64 statusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Writing 5 to clear_refs sets the peak back to what is resident now.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
