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

// The scores of one line, or false when something in it is not a number.
bool parseLine(const QString& line, int lineNumber, QList<DataFileItem>& items)
{
    double value = 0;
    if (ReadNumber(line, QLatin1Char('.'), value)) {
        items.push_back({value, line.trimmed(), lineNumber});
        return true;
    }
    if (decimalSeparator() == QLatin1Char(',') && ReadNumber(line, QLatin1Char(','), value)) {
        items.push_back({value, line.trimmed(), lineNumber});
        return true;
    }
    QList<DataFileItem> found;
    for (const QString& part : line.split(QLatin1Char(','))) {
        if (!ReadNumber(part, QLatin1Char('.'), value))
            return false;
        found.push_back({value, part.trimmed(), lineNumber});
    }
    items += found;
    return true;
}

}  // namespace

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
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = QString::fromLocal8Bit(lines[i]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (!parseLine(line, int(i + 1), contents.items)) {
            contents.badLine = int(i + 1);
            contents.badText = line;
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
    return QStringLiteral("Line %1 of %2, \"%3\", is not a number.  The file cannot be read "
                          "as a data file; no score has been taken from it.")
        .arg(contents.badLine)
        .arg(path, contents.badText);
}
