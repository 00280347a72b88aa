#include "common/dataentry/datafile.h"

#include "common/dataentry/scoretext.h"
#include "platform/basic.h"
#include "platform/basicerror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void throwErrno(int number)
{
    throw BasicError(BasicError::fromErrno(number), QString::fromLocal8Bit(strerror(number)));
}

// Writes all of `bytes` to the descriptor; false with errno set on failure.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// The permissions of the file that is replaced, or of a new file.
mode_t modeFor(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    QByteArray temporary =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                          + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throwErrno(errno);
    const QByteArray bytes = DataFileBytes(scoreTexts);
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, modeFor(target)) == 0
                         && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        throwErrno(!written ? writeError : closeError);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        throwErrno(renameError);
    }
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
