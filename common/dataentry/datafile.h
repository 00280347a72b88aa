#pragma once
// The data file: the scores of one problem, one score per line exactly as
// typed, each line (the last included) ended by carriage return and line
// feed, no header; lines in grid order (factor 1 cycling fastest). The design
// that goes with a file is kept only in its recent-files record.
//
// Reading takes CR LF, LF or CR alone as a line end and skips blank lines.
// A line is one score written with "." as the decimal point,
// or with "," when the comma separator is in force (so a file written then
// reads back to the same scores); otherwise it may hold several scores
// separated by commas, each with ".". A line or item that is not a number is
// refused with its line number: it is never read as 0. So is a number beyond
// the range of scores (IsScoreInRange).
//
// Only a regular file is read, and only up to kLargestDataFile bytes: a
// folder, a device, a pipe or a file larger than any design's scores can
// fill is no data file and is refused whole, never waited on or read to its
// end, with words that say what it is (NotDataFileText).

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The most bytes a data file is read to: 16352 scores, the most a design
// holds, of up to 250 characters each with their line ends, which leaves
// room for a header and for long texts.
constexpr qint64 kLargestDataFile = 16352 * 256;

// The bytes of the data file at `path`, or none when it is no data file (a
// folder, no regular file, or longer than kLargestDataFile). With
// `firstLine` set the reading stops once a line holding more than blanks is
// complete, so the first item is known without reading the whole file. Throws BasicError with
// the number of the failure when the file cannot be opened or read (53 not
// found, 75 access denied ...).
enum class DataFileExtent { Whole, FirstLine };
std::optional<QByteArray> ReadDataFileBytes(const QString& path,
                                            DataFileExtent extent = DataFileExtent::Whole);

// What the file at `path` is that ReadDataFileBytes refused, in words that
// name it: "/d/x.dat is a folder", "/d/pipe is no ordinary file" (through
// links, the file they end in) or "/d/x.dat is too large for a data file".
QString NotDataFileText(const QString& path);

// The lines of a data file, each ended by CR LF, LF or CR alone.
QList<QByteArray> DataFileLines(const QByteArray& bytes);

// The bytes of a data file holding `scoreTexts`.
QByteArray DataFileBytes(const QStringList& scoreTexts);

// Writes the data file through WriteFileAtomically, so that a failed write
// leaves an existing file as it was. Throws BasicError with the number of
// the failure (61 disk full, 75 access denied, 76 path not found ...).
void WriteDataFile(const QString& path, const QStringList& scoreTexts);

// One score of a data file: its value, its text as written, its line (from 1).
// `imputed` is set only for a marked score read with DataFileMarks::Imputed.
struct DataFileItem {
    double value = 0;
    QString text;
    int line = 0;
    bool imputed = false;
};

// What a data file holds: every score read, or the first line that holds
// something that is not a number.
struct DataFileContents {
    QList<DataFileItem> items;
    int badLine = 0;  // 0: every line was read
    QString badText;  // the offending line as written
    bool outOfRange = false;  // it holds a number beyond the range of scores
    bool notDataFile = false;  // ReadDataFileBytes refused the file whole
    QString notDataFileText;   // then what the file is (NotDataFileText)
};

// The scores of a text in the data file format. With DataFileMarks::Imputed
// a score may carry a trailing "I" that marks it as imputed, each score of a
// line its own ("1,2I" marks only the 2); a line or item that is the mark
// alone is no number.
enum class DataFileMarks { None, Imputed };
DataFileContents ParseDataFile(const QByteArray& bytes, DataFileMarks marks = DataFileMarks::None);

// Reads the data file at `path`; a file ReadDataFileBytes refuses comes back
// with `notDataFile` set, what it is, and no score. Throws BasicError with
// the number of the failure when the file cannot be read (53 not found, 75
// access denied ...).
DataFileContents ReadDataFile(const QString& path);

// The message that refuses a file with a line that is not a number, or
// beyond the range: "Line 4 of /data/x.dat, "NA", is not a number. ...".
// A long line is quoted by its first 40 characters.
QString BadDataFileLineMessage(const QString& path, const DataFileContents& contents);

// The title and text that refuse a file whose parameters do not fit, such
// as one cut short ("File Corrupted!").
extern const QString kCorruptedFileTitle;
extern const QString kCorruptedFileText;

// The title and text that refuse a file that cannot be read or is no data
// file, saying why: "The file /d/x.dat could not be read (/d/x.dat is a
// folder).  No score has been taken from it." The ending is what comes of it.
enum class UnreadFileEnding { NoScoreTaken, StartOver };
extern const QString kUnreadFileTitle;
QString UnreadDataFileMessage(const QString& path, const QString& why, UnreadFileEnding ending);
