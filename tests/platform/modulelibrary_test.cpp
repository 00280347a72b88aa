/*
 * Checks the chart, printer and zip libraries that are loaded at run time, first when loading must
 * fail and then when it must work. The failure tests hand the loaders a missing file, a file of
 * plain text or a library without the needed functions, and read the reason left in `why`. The
 * later tests use the libraries through ordinary calls.
 */
#include "platform/chartcontrol.h"
#include "platform/chartsurface.h"
#include "platform/printer.h"
#include "platform/printerlibrary.h"
#include "platform/word/ziplibrary.h"

#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A file in `dir` named like the chart and printing libraries, holding
// `content`.
void plantFile(const SettingsSandbox& dir, const QString& name, const QByteArray& content)
{
    // The file is closed when this returns, so the content is on disk before a loader opens it.
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

TEST(RunTimeLibraries, AMissingLibraryIsReportedWithTheFoldersSearched)
{
    SettingsSandbox dir;
    QString why;
    EXPECT_EQ(LoadChartLibrary({dir.filePath(QStringLiteral("nowhere"))}, why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("nowhere"))) << why.toStdString();
    // Emptied because the chart loader's message also contains "nowhere" and would otherwise
    // satisfy the next check.
    why.clear();
    EXPECT_EQ(LoadPrinterLibrary({dir.filePath(QStringLiteral("nowhere"))}, why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("nowhere"))) << why.toStdString();
    why.clear();
    EXPECT_FALSE(word::LoadZipLibrary(QStringLiteral("libnowhere-zip.so.4"), why));
    EXPECT_TRUE(why.contains(QStringLiteral("libnowhere-zip.so.4"))) << why.toStdString();
}

TEST(RunTimeLibraries, AFileThatIsNoLibraryIsRefusedWithTheLoadersReason)
{
    SettingsSandbox dir;
    plantFile(dir, ChartLibraryFileName(), "not a library");
    QString why;
    EXPECT_EQ(LoadChartLibrary({dir.filePath(QString())}, why), nullptr);
    EXPECT_TRUE(why.contains(ChartLibraryFileName())) << why.toStdString();
    why.clear();
    plantFile(dir, QStringLiteral("libzip.so.4"), "not a library");
    EXPECT_FALSE(word::LoadZipLibrary(dir.filePath(QStringLiteral("libzip.so.4")), why));
    EXPECT_TRUE(why.contains(QStringLiteral("libzip.so.4"))) << why.toStdString();
}

TEST(RunTimeLibraries, ALibraryWithoutTheDocumentFunctionsIsRefusedNamingTheFirstMissing)
{
    QString why;
    // The C library loads without trouble, so the refusal comes from the function lookup.
    // Expecting zip_close ties this test to the order in which the functions are looked up.
    EXPECT_FALSE(word::LoadZipLibrary(QStringLiteral("libc.so.6"), why));
    EXPECT_TRUE(why.contains(QStringLiteral("zip_close"))) << why.toStdString();
}

TEST(RunTimeLibraries, TheDocumentsAreZippedByTheLibraryTheBuildFound)
{
    const word::ZipLibrary& zip = word::Zip();
    zip_error_t error;
    zip.error_init(&error);
    // An empty buffer is enough to call into the library; the third argument, 0, leaves the
    // buffer's memory with the caller.
    zip_source_t* source = zip.source_buffer_create(nullptr, 0, 0, &error);
    ASSERT_NE(source, nullptr);
    // No archive has taken over the source, so it must be freed here.
    zip.source_free(source);
    zip.error_fini(&error);
}

TEST(RunTimeLibraries, TheChartControlsAreDrawnByTheLibraryTheBuildMade)
{
    ChartControl chart;
    chart.resize(300, 200);
    chart.show();
    chart.setRowCount(2);
    chart.setColumnCount(1);
    // Rows and columns count from 1, row first: two points in one column make the single series.
    chart.setData(1, 1, 1.0);
    chart.setData(2, 1, 3.0);
    const QImage picture = chart.picture();
    ASSERT_EQ(picture.size(), QSize(300, 200));
    // The series is drawn in its automatic colour somewhere on the white.
    bool seriesDrawn = false;
    // The colour must match exactly, so a pixel blended with the white does not count; one full
    // match ends both loops.
    for (int y = 0; y < picture.height() && !seriesDrawn; ++y)
        for (int x = 0; x < picture.width() && !seriesDrawn; ++x)
            seriesDrawn = picture.pixelColor(x, y) == AutomaticSeriesColor(1);
    EXPECT_TRUE(seriesDrawn);
}

TEST(RunTimeLibraries, ThePrinterIsMadeByTheLibraryTheBuildMade)
{
    // A high-resolution printer: finer than the screen.
    EXPECT_GT(printer().resolution(), 96);
}
