// The printer's PDF reached through a folder link and a link whose text
// climbs with "..": it is written where the system opens the name, and a
// pipe standing there is refused without being opened. The PDF is written
// when the document ends, to the file found then: a pipe or a device that
// takes the file's place, or that a folder swapped for a link leads to,
// fails the printout and is left as it was.

#include "platform/printer.h"

#include "platform/basicerror.h"
#include "tests/support/environmentscope.h"
#include "tests/support/errornumber.h"
#include "tests/support/filebytes.h"
#include "tests/support/foldedlinks.h"
#include "tests/support/latin1links.h"
#include "tests/support/pipeguard.h"
#include "tests/support/qstringprint.h"
#include "tests/support/swappedfolder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>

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

// The pages are written when the document ends, to what stands at the name
// then: a pipe put there since the first line fails the printout as the
// printer's failure, with the writer's reason, and is never opened.
TEST(PrinterDevice, APipeAtThePdfsNameWhenTheDocumentEndsFailsThePrintout)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plot.pdf"));
    const EnvironmentScope scope("PRINTER_PDF", QFile::encodeName(pdf));
    PrinterDevice printer;
    printer.Print(QStringLiteral("a line"));
    QFile::remove(pdf);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0666), 0);
    const PipeGuard guard(pdf);

    const BasicError error = errorOf([&] { printer.EndDoc(); });
    EXPECT_EQ(error.number(), BasicError::PrinterError);
    EXPECT_TRUE(error.description().endsWith(QStringLiteral(" is no ordinary file"))) << error.description().toStdString();
    EXPECT_FALSE(guard.waitedOn());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(pdf).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // The next printout goes to the file again.
    QFile::remove(pdf);
    printer.Print(QStringLiteral("a line"));
    printer.EndDoc();
    EXPECT_TRUE(bytesOf(pdf).startsWith("%PDF"));
}

// A folder on the PDF's path swapped for a link to a folder holding a pipe
// of the PDF's name, and for one holding a device, over and over while
// printing: each printout lands in the user's folder or fails as the
// printer's failure; none waits on the pipe or goes into the device.
TEST(PrinterDevice, AFolderSwappedWhilePrintingSendsNoPrintoutIntoAPipeOrADevice)
{
    SwappedFolder folders(QStringLiteral("plot.pdf"), {SwappedFolder::Behind::Pipe, SwappedFolder::Behind::Device});
    ASSERT_TRUE(folders.made(SwappedFolder::Behind::Pipe));
    if (!folders.made(SwappedFolder::Behind::Device))
        std::printf("Only the pipe is swapped in: a device node can be made only by the administrator.\n");
    const EnvironmentScope pdf("PRINTER_PDF", QFile::encodeName(folders.userPath()));
    PrinterDevice printer;
    const int printed = folders.writeWhileSwapping(
        30,
        [&] {
            const int number = errorNumberOf([&] {
                printer.Print(QString());
                printer.EndDoc();
            });
            EXPECT_TRUE(number == 0 || number == BasicError::PrinterError) << number;
            return number == 0;
        },
        std::chrono::seconds(120));
    EXPECT_FALSE(folders.waitedOn());
    EXPECT_EQ(folders.specialsChanged(), QString());
    EXPECT_EQ(folders.namesInUserFolder(), QStringList{QStringLiteral("plot.pdf")});
    EXPECT_TRUE(bytesOf(folders.userPath()).startsWith("%PDF"));
    EXPECT_GT(printed, 0);
}
