// The office suite's batch names what fails: a document it did not convert
// and one that could not be kept for it each fail with the test that wrote
// the document and the document's name. No office suite runs here: the
// batch's conversion is one that writes no PDF.

#include "tests/platform/word/docxinspect.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

using namespace docxtest;

TEST(OfficeBatch, ADocumentNotConvertedOrNotKeptFailsNamingTheTestAndTheDocument)
{
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(QFile::copy(fixturePath(), written));
    QStringList given;
    OfficeBatch batch([&given](const QStringList& documents, const QString&) {
        given = documents;
        return QStringLiteral("source file could not be loaded");
    });
    bool checked = false;
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        batch.add(written, [&checked](const OfficePdf&) { checked = true; });
        batch.add(dir.filePath(QStringLiteral("missing.docx")), [&checked](const OfficePdf&) { checked = true; });
        batch.TearDown();
    }
    EXPECT_FALSE(checked);
    EXPECT_EQ(given.size(), 1);
    ASSERT_EQ(failures.size(), 2);
    const std::string notKept = failures.GetTestPartResult(0).message();
    EXPECT_NE(notKept.find("missing.docx"), std::string::npos) << notKept;
    const std::string notConverted = failures.GetTestPartResult(1).message();
    for (const char* named :
         {"OfficeBatch.ADocumentNotConvertedOrNotKeptFailsNamingTheTestAndTheDocument wrote report.docx",
          "source file could not be loaded"})
        EXPECT_NE(notConverted.find(named), std::string::npos) << named << '\n' << notConverted;
}
