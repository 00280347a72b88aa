#pragma once
// The save and append commands of the transformed-values file as the table
// window and the transformation graph run them: the shared save dialog,
// the file written, and a failure reported in a message that names the
// file.

#include <QString>

#include <vector>

class Shell;

namespace tesselin {

// Asks for the file in the save dialog of transformed-values files (the
// name of the data file with `extension` proposed, "Mon" files listed for
// the monotone transformation, "F??" files otherwise) and writes the first
// `count` values, rounded to thousandths. True when the file was written;
// the results state then keeps its path for later appends. A cancelled
// dialog ends the command without a word; a failed write is reported and
// leaves an existing file as it was.
bool SaveTransformedValuesAs(Shell& shell, const QString& extension, const std::vector<double>& values,
                             int count);

// The message after a failed save or append, titled `title`.
void ReportTransformedValuesFailure(const QString& title, const QString& path, const QString& reason);

}  // namespace tesselin
