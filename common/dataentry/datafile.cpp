#include "common/dataentry/datafile.h"

#include "common/dataentry/scoretext.h"
#include "platform/saving/atomicfile.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/saving/regularfile.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>

namespace {

// The longest part of a refused line that its message quotes.
constexpr qsizetype kQuotedLength = 40;

// Whether `bytes` hold a complete line with more than blanks on it.
bool holdsFirstLine(const QByteArray& bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && QChar::isSpace(uchar(bytes[i])))
        ++i;
    for (; i < bytes.size(); ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n')
            return true;
    return false;
}

enum class LineReading { Read, NotANumber, OutOfRange };

// Takes a trailing imputed mark off `text`, trimmed; true when there was
// one. A text that is the mark alone keeps it, and so is no number.
bool takeMark(QString& text)
{
    text = text.trimmed();
    if (text.size() < 2 || !text.endsWith(QLatin1Char('I')))
        return false;
    text.chop(1);
    return true;
}

// The scores of one line, or why it cannot be read. With `marks` each score
// may carry its own imputed mark.
LineReading parseLine(const QString& line, int lineNumber, DataFileMarks marks,
                      QList<DataFileItem>& items)
{
    const bool marked = marks == DataFileMarks::Imputed;
    double value = 0;
    QString whole = line;
    const bool wholeImputed = marked && takeMark(whole);
    ScoreReading reading = ReadScore(whole, QLatin1Char('.'), value);
    if (reading == ScoreReading::NotANumber && decimalSeparator() == QLatin1Char(','))
        reading = ReadScore(whole, QLatin1Char(','), value);
    if (reading != ScoreReading::NotANumber) {
        if (reading == ScoreReading::OutOfRange)
            return LineReading::OutOfRange;
        items.push_back({value, whole.trimmed(), lineNumber, wholeImputed});
        return LineReading::Read;
    }
    QList<DataFileItem> found;
    bool outOfRange = false;
    for (QString part : line.split(QLatin1Char(','))) {
        const bool imputed = marked && takeMark(part);
        reading = ReadScore(part, QLatin1Char('.'), value);
        if (reading == ScoreReading::NotANumber)
            return LineReading::NotANumber;
        outOfRange = outOfRange || reading == ScoreReading::OutOfRange;
        found.push_back({value, part.trimmed(), lineNumber, imputed});
    }
    if (outOfRange)
        return LineReading::OutOfRange;
    items += found;
    return LineReading::Read;
}

// The text of a line as the local encoding reads it. A line of plain ASCII,
// as score lines are, reads alike in every encoding the programs meet and is
// taken over directly.
QString lineText(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return QString::fromLocal8Bit(bytes);
    return QString::fromLatin1(bytes);
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

// A line that is blank, or holds one plain decimal "[-]digits[.digits]"
// within the range of scores between blanks, as the programs write scores:
// read without the general reading of a line, to the same value (CDbl's is
// the same correctly rounded conversion of the same digits) and the same
// text. `text` is empty for a blank line. Any other line is for parseLine.
bool readPlainScore(const char* begin, const char* end, double& value, QLatin1StringView& text)
{
    while (begin < end && isBlankByte(*begin))
        ++begin;
    while (end > begin && isBlankByte(end[-1]))
        --end;
    text = QLatin1StringView(begin, end);
    if (begin == end)
        return true;
    auto digitsFrom = [end](const char* p) {
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        return p;
    };
    const char* p = begin + (*begin == '-' ? 1 : 0);
    const char* afterDigits = digitsFrom(p);
    if (afterDigits == p)
        return false;
    p = afterDigits;
    if (p < end && *p == '.') {
        afterDigits = digitsFrom(p + 1);
        if (afterDigits == p + 1)
            return false;
        p = afterDigits;
    }
    if (p != end)
        return false;
    const std::from_chars_result read = std::from_chars(begin, end, value, std::chars_format::fixed);
    // A decimal that is not 0 but reads as 0 lies below the range of
    // doubles: left for parseLine, which refuses it.
    return read.ec == std::errc() && read.ptr == end && IsScoreInRange(value)
           && (value != 0.0 || std::all_of(begin, end, [](char c) { return c < '1' || c > '9'; }));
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
    WriteFileAtomically(path, DataFileBytes(scoreTexts), kLargestDataFile);
}

DataFileContents ParseDataFile(const QByteArray& bytes, DataFileMarks marks)
{
    DataFileContents contents;
    const char* const end = bytes.constData() + bytes.size();
    contents.items.reserve(std::count(bytes.constData(), end, '\n') + 1);
    const char* start = bytes.constData();
    for (int lineNumber = 1;; ++lineNumber) {
        const char* stop = std::find_if(start, end, [](char c) { return c == '\r' || c == '\n'; });
        double value = 0;
        QLatin1StringView plain;
        if (readPlainScore(start, stop, value, plain)) {
            if (!plain.isEmpty())
                contents.items.push_back({value, QString(plain), lineNumber, false});
        } else {
            const QString line = lineText(QByteArray(start, stop - start));
            if (!line.trimmed().isEmpty()) {
                const LineReading reading = parseLine(line, lineNumber, marks, contents.items);
                if (reading != LineReading::Read) {
                    contents.badLine = lineNumber;
                    contents.badText = line;
                    contents.outOfRange = reading == LineReading::OutOfRange;
                    return contents;
                }
            }
        }
        if (stop == end)
            break;
        start = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    return contents;
}

std::optional<QByteArray> ReadDataFileBytes(const QString& path, DataFileExtent extent)
{
    if (QFileInfo(path).isDir())
        return std::nullopt;
    if (extent == DataFileExtent::FirstLine)
        return ReadRegularFile(path, kLargestDataFile, holdsFirstLine);
    return ReadRegularFile(path, kLargestDataFile);
}

QString NotDataFileText(const QString& path)
{
    const QString inPlace = NotOrdinaryFileText(path);
    return inPlace.isEmpty() ? QStringLiteral("%1 is too large for a data file").arg(path) : inPlace;
}

DataFileContents ReadDataFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadDataFileBytes(path);
    if (!bytes) {
        DataFileContents refused;
        refused.notDataFile = true;
        refused.notDataFileText = NotDataFileText(path);
        return refused;
    }
    return ParseDataFile(*bytes);
}

QString BadDataFileLineMessage(const QString& path, const DataFileContents& contents)
{
    const QString quoted = QuotedScoreText(contents.badText, kQuotedLength);
    const QString fault = contents.outOfRange
                              ? QStringLiteral("is a number beyond the range of scores (%1)")
                                    .arg(ScoreRangeText())
                              : QStringLiteral("is not a number");
    return QStringLiteral("Line %1 of %2, \"%3\", %4.  The file cannot be read as a data "
                          "file; no score has been taken from it.")
        .arg(contents.badLine)
        .arg(path, quoted, fault);
}

const QString kCorruptedFileTitle = QStringLiteral("File Corrupted!");
const QString kCorruptedFileText = QStringLiteral(
    "The file parameters are not correct (for example, the number of levels is wrong).  You will "
    "have to start over.");

const QString kUnreadFileTitle = QStringLiteral("File Not Read!");

QString UnreadDataFileMessage(const QString& path, const QString& why, UnreadFileEnding ending)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" could not be read (") + why
           + (ending == UnreadFileEnding::NoScoreTaken
                  ? QStringLiteral(").  No score has been taken from it.")
                  : QStringLiteral(").  You will have to start over."));
}
