// The printer's PDF reached through a folder link and a link whose text
// climbs with "..": it is written where the system opens the name, and a
// pipe standing there is refused without being opened.

#include "platform/printer.h"

#include "tests/support/environmentscope.h"
#include "tests/support/foldedlinks.h"
#include "tests/support/latin1links.h"
#include "tests/support/pipeguard.h"

#include <gtest/gtest.h>

#include <QPainter>

TEST(PrinterDevice, APdfThroughAFolderLinkAndALinkWithDotsIsWrittenWhereTheSystemOpensIt)
{
    const FoldedLinks links(QStringLiteral("plot.pdf"));
    const EnvironmentScope pdf("PRINTER_PDF", QFile::encodeName(links.linkedPath()));
    PrinterDevice printer;
    printer.Print(QStringLiteral("a line"));
    printer.EndDoc();
    EXPECT_TRUE(links.userBytes().startsWith("%PDF"));
    EXPECT_TRUE(links.unrelatedUnchanged());
}

TEST(PrinterDevice, APipeThroughAFolderLinkAndALinkWithDotsIsRefusedNotWaitedOn)
{
    const FoldedLinks links(QStringLiteral("plot.pdf"), {}, true);
    const PipeGuard guard(links.userFile());
    const EnvironmentScope pdf("PRINTER_PDF", QFile::encodeName(links.linkedPath()));
    PrinterDevice printer;
    QPainter painter;
    EXPECT_FALSE(printer.begin(painter));
    EXPECT_FALSE(guard.waitedOn());
    EXPECT_TRUE(links.unrelatedUnchanged());
}

// A link to a Latin-1 name: the PDF goes into that file, and a pipe or a
// device behind such a link is refused unopened, so that printing neither
// waits on the pipe nor feeds the device.
TEST(PrinterDevice, APdfThroughALinkToALatin1NameIsWrittenThereAndAPipeOrDeviceIsRefused)
{
    const Latin1Links links("", QStringLiteral("plot"), QStringLiteral(".pdf"));
    {
        const EnvironmentScope pdf("PRINTER_PDF", QFile::encodeName(links.fileLink()));
        PrinterDevice printer;
        printer.Print(QStringLiteral("a line"));
        printer.EndDoc();
    }
    EXPECT_TRUE(links.fileBytes().startsWith("%PDF"));
    for (const QString& special : {links.pipeLink(), links.deviceLink()}) {
        if (special == links.deviceLink() && !links.hasDevice())
            continue;
        SCOPED_TRACE(special.toStdString());
        const EnvironmentScope pdf("PRINTER_PDF", QFile::encodeName(special));
        PrinterDevice printer;
        QPainter painter;
        EXPECT_FALSE(printer.begin(painter));
    }
    EXPECT_TRUE(links.othersUnchanged());
}
