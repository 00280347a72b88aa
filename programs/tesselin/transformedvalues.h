#pragma once
// The transformed-values file: the scores after a transformation toward
// additivity, one value a line, for use outside the program. A save writes
// the values of the analysis on show rounded to thousandths; each later
// subject's values can then be appended, unrounded, to the same file.
//
// Lines end in CR LF. Each value is written in the general number form with
// the decimal separator in force: up to 15 significant digits, no zero
// before the separator (".25"), a blank before a value that is not negative
// and one blank after every value. There is no header; the reader knows the
// design.

#include <QString>

#include <vector>

namespace tesselin {

// The extension the save proposes: "F" and the polynomial degree in two
// digits ("F05", "F12") for the polynomial transformation, "Mon" for the
// monotone one (which wins when both are set).
QString TransformedValuesExtension(bool kelvornActive, bool monanovaActive, int polynomialDegree);

// The file name the save proposes: the data file saved last in this problem,
// else the one opened, with the extension of its file name replaced by
// `extension` (added when it has none); folders with dots in their names
// stay as they are. Empty when there is no data file.
QString ProposedTransformedValuesName(const QString& dataFilePath, const QString& savedFilePath,
                                      const QString& extension);

// Int(1000 v + 0.5) / 1000: the nearest thousandth, halves upward.
double RoundToThousandths(double value);

// A value as the file and the printed list write it: a blank in place of a
// plus sign, the general number form in the separator in force, and one
// blank after.
QString PrintedValue(double value);

// One line of the file for `value`, ending in CR LF.
QString TransformedValueLine(double value);

// The most bytes of an old file an append reads: some 150 appends of the
// largest design's values (16352 values of up to 26 bytes a line).
constexpr qint64 kLargestTransformedValuesFile = qint64(64) << 20;

// Writes the first `count` values, rounded to thousandths, replacing the
// file as a whole. Appends the first `count` values unrounded after the
// file's lines. Both write through WriteFileAtomically (a failed write leaves
// an existing file as it was) and throw BasicError with the system's error
// number and text on failure: 76 when the file's folder does not exist, and
// for an append 53 when the file itself is gone. An append reads the old
// file through ReadRegularFile: a file that is no regular file (a pipe, a
// device, a link to one) or holds more than kLargestTransformedValuesFile
// bytes is refused with 75 and left as it is.
void SaveTransformedValues(const QString& path, const std::vector<double>& values, int count);
void AppendTransformedValues(const QString& path, const std::vector<double>& values, int count);

}  // namespace tesselin
