#pragma once
// What the window tests of the print and Word commands share: the
// program's printer writing a PDF whose text pdftotext reads back, the Word
// version chosen through WORD_VERSION as the program reads it at start-up,
// and the Word stand-in closed between runs.

#include "common/shell/shellstate.h"
#include "common/shell/systemservices.h"
#include "platform/wordstandin.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/printedpdf.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

namespace outputtest {

// Sends the program's printout to the PDF file `path`.
inline void printToPdf(const QString& path)
{
    PrintToPdf(path);
}

// The printed lines as pdftotext lays them out, each with its runs of
// blanks folded to one; empty lines are left out. The columns themselves
// are the listings' own tests' concern. Every printout read so is also
// checked to keep its ink inside a printer's printable area.
inline QStringList printedLines(const QString& pdf)
{
    EXPECT_EQ(InkBeyondPrintableArea(pdf), QString()) << "printout " << pdf.toStdString();
    return FoldedLines(PrintedText(pdf));
}

// WORD_VERSION for the test's lifetime, read into the shell's state as the
// start-up reads it; the Word stand-in starts and ends closed.
class WordVersionScope {
public:
    WordVersionScope(SystemState& system, int version)
    {
        closeWord();
        qputenv("WORD_VERSION", QByteArray::number(version));
        DetectWordVersion(system);
    }
    ~WordVersionScope()
    {
        qunsetenv("WORD_VERSION");
        closeWord();
    }
    WordVersionScope(const WordVersionScope&) = delete;
    WordVersionScope& operator=(const WordVersionScope&) = delete;

    static void closeWord()
    {
        word::WordProcess::exit();
        setWordSessionOpen(false);
    }
};

}  // namespace outputtest
