#include "common/dataentry/datafile.h"

#include "common/dataentry/scoretext.h"
#include "platform/atomicfile.h"
#include "platform/basic.h"
#include "platform/basicerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void throwErrno(int number)
{
    throw BasicError(BasicError::fromErrno(number), QString::fromLocal8Bit(strerror(number)));
}

// The longest part of a refused line that its message quotes.
constexpr qsizetype kQuotedLength = 40;

enum class LineReading { Read, NotANumber, OutOfRange };

// The scores of one line, or why it cannot be read.
LineReading parseLine(const QString& line, int lineNumber, QList<DataFileItem>& items)
{
    QList<DataFileItem> found;
    double value = 0;
    if (ReadNumber(line, QLatin1Char('.'), value)
        || (decimalSeparator() == QLatin1Char(',') && ReadNumber(line, QLatin1Char(','), value))) {
        found.push_back({value, line.trimmed(), lineNumber});
    } else {
        for (const QString& part : line.split(QLatin1Char(','))) {
            if (!ReadNumber(part, QLatin1Char('.'), value))
                return LineReading::NotANumber;
            found.push_back({value, part.trimmed(), lineNumber});
        }
    }
    for (const DataFileItem& item : found)
        if (!IsScoreInRange(item.value))
            return LineReading::OutOfRange;
    items += found;
    return LineReading::Read;
}

}  // namespace

QList<QByteArray> DataFileLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.append(bytes.mid(start));
    return lines;
}

QByteArray DataFileBytes(const QStringList& scoreTexts)
{
    QByteArray bytes;
    for (const QString& text : scoreTexts) {
        bytes += text.toLocal8Bit();
        bytes += "\r\n";
    }
    return bytes;
}

void WriteDataFile(const QString& path, const QStringList& scoreTexts)
{
    WriteFileAtomically(path, DataFileBytes(scoreTexts));
}

DataFileContents ParseDataFile(const QByteArray& bytes)
{
    DataFileContents contents;
    const QList<QByteArray> lines = DataFileLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLocal8Bit(lines[i]);
        if (line.trimmed().isEmpty())
            continue;
        const LineReading reading = parseLine(line, int(i + 1), contents.items);
        if (reading != LineReading::Read) {
            contents.badLine = int(i + 1);
            contents.badText = line;
            contents.outOfRange = reading == LineReading::OutOfRange;
            return contents;
        }
    }
    return contents;
}

DataFileContents ReadDataFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwErrno(errno);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int readError = errno;
            ::close(fd);
            throwErrno(readError);
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return ParseDataFile(bytes);
}

QString BadDataFileLineMessage(const QString& path, const DataFileContents& contents)
{
    QString quoted = contents.badText;
    if (quoted.size() > kQuotedLength)
        quoted = quoted.left(kQuotedLength) + QStringLiteral("...");
    const QString fault = contents.outOfRange
                              ? QStringLiteral("is a number beyond the range of scores (%1)")
                                    .arg(ScoreRangeText())
                              : QStringLiteral("is not a number");
    return QStringLiteral("Line %1 of %2, \"%3\", %4.  The file cannot be read as a data "
                          "file; no score has been taken from it.")
        .arg(contents.badLine)
        .arg(path, quoted, fault);
}
