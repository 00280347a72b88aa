// The print commands on the program's printer writing a PDF: the words read
// back with pdftotext (their boxes, put back on a grid of character columns)
// stand in the columns the listings promise, long listings go on to further pages, and the dialog's cancel and
// the printer's failures end the command as the user expects.

#include "common/output/printcommands.h"

#include "common/output/printertextpage.h"
#include "common/output/windowpicture.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/commondialog.h"
#include "platform/printer.h"
#include "platform/scriptedprompter.h"
#include "tests/common/output/listingfixtures.h"
#include "tests/support/filebytes.h"
#include "tests/support/printedpdf.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPrinter>

namespace {

class RecordingPointer : public BusyPointer {
public:
    RecordingPointer() { installBusyPointer(this); }
    ~RecordingPointer() override { installBusyPointer(nullptr); }
    void showBusy() override { calls << "busy"; }
    void showDefault() override { calls << "default"; }
    QStringList calls;
};

class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf_ = dir_.filePath(QStringLiteral("listing.pdf"));
        // The printer is made on first use and reads PRINTER_PDF then.
        qputenv("PRINTER_PDF", QFile::encodeName(pdf_));
        QPrinter& device = printer().device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf_);
    }

    // A data listing of `rows` rows printed: the lines of its one page, each
    // word at its character column ("   Raw Data" puts "Raw" at column 3).
    QStringList printedDataListing(int rows)
    {
        prompter_.answerPrinter(true);
        PrintDataListing(dialog_, abGrid(rows), "Tesselin");
        const QList<QStringList> printed = PrintedColumnLines(pdf_, "Raw", 3);
        if (printed.size() != 1)
            return {QStringLiteral("%1 pages").arg(printed.size())};
        return printed[0];
    }

    SettingsSandbox dir_;
    QString pdf_;
    CommonDialog dialog_;
    ScriptedPrompter prompter_;
    RecordingPointer pointer_;
};

QString trimmedRight(QString line)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

QStringList nonEmpty(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        if (!line.isEmpty())
            out << trimmedRight(line);
    return out;
}

}  // namespace

TEST_F(PrintCommands, TableListingStandsInItsColumnsOnThePage)
{
    prompter_.answerPrinter(true);
    int sourceColumnWidth = 0;
    PrintAnovaTableListing(dialog_, sizeColorListing(), "Tesselin", sourceColumnWidth);

    ASSERT_EQ(prompter_.boxes().size(), 1);
    EXPECT_EQ(prompter_.boxes()[0].kind, RecordedBox::Printer);
    EXPECT_EQ(prompter_.boxes()[0].title, "Print Anova Table");
    EXPECT_EQ(prompter_.boxes()[0].flags, 32);  // print to file ticked
    EXPECT_EQ(sourceColumnWidth, 8);
    EXPECT_EQ(pointer_.calls, (QStringList{"busy", "default"}));

    // " Source": "Source" starts after one blank.
    const QList<QStringList> printed = PrintedColumnLines(pdf_, "Source", 1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0], nonEmpty(sizeColorLines()));
}

TEST_F(PrintCommands, DataListingRunsOnToFurtherPagesWithoutRepeatingItsHeading)
{
    prompter_.answerPrinter(true);
    const int rows = 150;
    PrintDataListing(dialog_, abGrid(rows), "Tesselin");
    EXPECT_EQ(prompter_.boxes().size(), 1);
    EXPECT_EQ(prompter_.boxes()[0].title, "Print Data");

    // "   Raw Data": "Raw" starts after three blanks.
    const QList<QStringList> pageLines = PrintedColumnLines(pdf_, "Raw", 3);
    ASSERT_GE(pageLines.size(), 2);
    QStringList all;
    for (const QStringList& page : pageLines)
        all << page;
    ASSERT_EQ(all.size(), rows + 1);
    EXPECT_EQ(all[0], "   Raw Data");
    for (int r = 0; r < rows; ++r) {
        // Name, level, a blank, then two more blanks before the score.
        const QString expected = QStringLiteral("A%1 B%2   %3").arg(r % 3 + 1).arg(r / 3 + 1).arg(100 + r);
        ASSERT_EQ(all[r + 1], expected) << "row " << r;
    }
    // Every page is full but the last, and the second goes on with the rows.
    EXPECT_FALSE(pageLines[1].contains("   Raw Data"));
    EXPECT_TRUE(pageLines[1].first().startsWith("A"));
    for (qsizetype p = 1; p + 1 < pageLines.size(); ++p)
        EXPECT_EQ(pageLines[p].size(), pageLines[1].size());
}

// A printer cuts what lies within a quarter of an inch of the paper's edge:
// the problem label on the first line, the level counts on the left, the
// last line of a full page all stand inside it, on every page.
TEST_F(PrintCommands, EveryListingKeepsItsInkInsideThePrintableArea)
{
    prompter_.answerPrinter(true);
    int sourceColumnWidth = 0;
    PrintAnovaTableListing(dialog_, sizeColorListing(), "Tesselin", sourceColumnWidth);
    EXPECT_EQ(InkBeyondPrintableArea(pdf_), QString());
    prompter_.answerPrinter(true);
    PrintDataListing(dialog_, abGrid(150), "Tesselin");
    ASSERT_GE(PrintedWordBoxes(pdf_).size(), 2);
    EXPECT_EQ(InkBeyondPrintableArea(pdf_), QString());
}

TEST_F(PrintCommands, CancellingTheDialogPrintsNothingAndSaysNothing)
{
    prompter_.answerPrinter(false);
    int sourceColumnWidth = 5;
    PrintAnovaTableListing(dialog_, sizeColorListing(), "Tesselin", sourceColumnWidth);
    prompter_.answerPrinter(false);
    PrintDataListing(dialog_, abGrid(3), "Tesselin");

    EXPECT_EQ(prompter_.titles(), (QStringList{"Print Anova Table", "Print Data"}));
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_EQ(sourceColumnWidth, 5);
    EXPECT_FALSE(pointer_.calls.contains("busy"));
}

TEST_F(PrintCommands, APrinterThatCannotBeOpenedIsReported)
{
    const QString unreachable = dir_.filePath(QStringLiteral("no such folder/listing.pdf"));
    printer().device().setOutputFileName(unreachable);
    prompter_.answerPrinter(true);
    prompter_.answer(MsgBoxAnswer::OK);
    PrintDataListing(dialog_, abGrid(3), "Tesselin");

    ASSERT_EQ(prompter_.boxes().size(), 2);
    const RecordedBox& box = prompter_.boxes()[1];
    EXPECT_EQ(box.title, "Printer problem!");
    EXPECT_EQ(box.prompt,
              "The printer is not ready, or jammed, or out of paper.  Please correct the condition and retry.");
    EXPECT_EQ(box.buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
    EXPECT_EQ(pointer_.calls.last(), "default");
    EXPECT_FALSE(QFile::exists(unreachable));

    // The next listing prints normally: nothing of the failed one is left.
    printer().device().setOutputFileName(pdf_);
    EXPECT_EQ(printedDataListing(2), (QStringList{"   Raw Data", "A1 B1   100", "A2 B1   101"}));
}

TEST_F(PrintCommands, AListingEndedByAFailureLeavesThePrinterReadyForTheNext)
{
    {
        PrinterTextPage page(printer());
        ListingWriter writer(page);
        writer.write("Unfinished");
        writer.endLine();
        page.abandon();
    }
    EXPECT_EQ(printedDataListing(1), (QStringList{"   Raw Data", "A1 B1   100"}));
}

// A listing given up part way leaves no part of itself in the PDF, and the
// printout that was there before stays as it was.
TEST_F(PrintCommands, AListingEndedByAFailureLeavesTheEarlierPrintout)
{
    ASSERT_EQ(printedDataListing(2), (QStringList{"   Raw Data", "A1 B1   100", "A2 B1   101"}));
    const QByteArray earlier = bytesOf(pdf_);
    {
        PrinterTextPage page(printer());
        ListingWriter writer(page);
        writer.write("Unfinished");
        writer.endLine();
        page.abandon();
    }
    EXPECT_EQ(bytesOf(pdf_), earlier);
}

// A window's picture is printed at the scale of the screen's pixels on the
// page; the listing printed after it stands at its own size, whole on the
// page.
TEST_F(PrintCommands, AListingAfterAWindowPictureIsPrintedAtItsOwnSize)
{
    QWidget window;
    window.resize(300, 100);
    QLabel label(QStringLiteral("Group Means"), &window);
    label.setGeometry(10, 10, 200, 20);
    window.show();
    PrintWindowPicture(&window);

    EXPECT_EQ(printedDataListing(2), (QStringList{"   Raw Data", "A1 B1   100", "A2 B1   101"}));
}

TEST(ReportPrintFailure, ShowsTheMessageForEachFailure)
{
    using namespace MsgBoxStyle;
    struct Case {
        int number;
        QString title, prompt;
        int style;
    };
    const Case cases[] = {
        {482, "Printer problem!",
         "The printer is not ready, or jammed, or out of paper.  Please correct the condition and retry.",
         OKOnly | Exclamation},
        {68, "Printer Problem!",
         "The printer is unavailable or not ready.  Please correct the condition and retry.",
         OKOnly | Exclamation},
        {6, "Tesselin", "Overflow", OKOnly | Critical},
        {57, "Tesselin", "Error # 57", OKOnly | Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        ReportPrintFailure(BasicError(c.number), "Tesselin");
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.boxes()[0].title, c.title);
        EXPECT_EQ(prompter.boxes()[0].prompt, c.prompt);
        EXPECT_EQ(prompter.boxes()[0].buttonsAndIcon, c.style);
    }
    ScriptedPrompter silent;
    ReportPrintFailure(BasicError(BasicError::CancelError), "Tesselin");
    EXPECT_TRUE(silent.boxes().isEmpty());
}
