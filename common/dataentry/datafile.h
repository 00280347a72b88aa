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

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The lines of a data file, each ended by CR LF, LF or CR alone.
QList<QByteArray> DataFileLines(const QByteArray& bytes);

// The bytes of a data file holding `scoreTexts`.
QByteArray DataFileBytes(const QStringList& scoreTexts);

// Writes the data file through WriteFileAtomically, so that a failed write
// leaves an existing file as it was. Throws BasicError with the number of
// the failure (61 disk full, 75 access denied, 76 path not found ...).
void WriteDataFile(const QString& path, const QStringList& scoreTexts);

// One score of a data file: its value, its text as written, its line (from 1).
// A program that marks imputed scores in its files sets `imputed` for a
// marked one; the common reader never does.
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
};

// The scores of a text in the data file format.
DataFileContents ParseDataFile(const QByteArray& bytes);

// Reads the data file at `path`. Throws BasicError with the number of the
// failure when the file cannot be read (53 not found, 75 access denied ...).
DataFileContents ReadDataFile(const QString& path);

// The message that refuses a file with a line that is not a number, or
// beyond the range: "Line 4 of /data/x.dat, "NA", is not a number. ...".
// A long line is quoted by its first 40 characters.
QString BadDataFileLineMessage(const QString& path, const DataFileContents& contents);
