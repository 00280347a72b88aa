#pragma once
// The print and copy commands any window runs, whatever it shows: the
// printer dialog with the one failure report of every print command, and
// the copy of a text to the clipboard. What a window prints or copies is its
// own; the grid and listing output built on these lives in common/output.

#include <QString>

#include <functional>

class BasicError;
class CommonDialog;
class QWidget;

// What a print command puts on the printer: `print` writes the whole
// document and ends it; `abandon` closes what a failure left unfinished, so
// that it never reaches the printer merged with the next document.
struct PrintJob {
    std::function<void()> print;
    std::function<void()> abandon;
};

// The print command of any window: the printer dialog on the shared common
// dialog titled `dialogTitle` (print to file ticked), then the job under the
// busy pointer. A cancelled dialog ends the command without printing and
// without a word; any other failure abandons the job and is reported by
// ReportPrintFailure under `programTitle`. True when the whole document went
// to the printer.
bool RunPrintCommand(CommonDialog& printerDialog, const QString& dialogTitle, const QString& programTitle,
                     const PrintJob& job);

// The message for a failure of a print command: "Printer problem!" for a
// printer error (482), "Printer Problem!" for a device that is unavailable
// (68), "Overflow" and "Error #" with the number under the program's title;
// nothing for a cancelled dialog (32755).
void ReportPrintFailure(const BasicError& error, const QString& programTitle);

// The copy command of any window: the text replaces whatever the clipboard
// held, while the window is disabled under the busy pointer.
void CopyTextToClipboard(QWidget* window, const std::function<QString()>& text);
