// The office suite's batch names what fails: a document it did not convert
// and one that could not be kept for it each fail with the test that wrote
// the document and the document's name. No office suite runs here: the
// batch's conversion is one that writes no PDF, and the runs of the suite
// are shell commands standing in for it: one that outlives its limit with
// a worker of its own, and two at once, of which the first waits for a
// word from the test.

#include "tests/platform/word/docxinspect.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <string>
#include <thread>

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

namespace {

// The text of the file `path`, empty where it cannot be read.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Whether the process `pid` has ended: gone, or a zombie waiting for the
// process that adopted it to collect it.
bool ended(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const qsizetype name = fields.lastIndexOf(')');
    return name < 0 || fields.mid(name + 2, 1) == "Z";
}

// Waits, without a limit of its own beyond ten minutes, for `done`.
template <class Done>
bool waitFor(Done done)
{
    const QDeadlineTimer limit(std::chrono::minutes(10));
    while (!done()) {
        if (limit.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

// A suite that outlives its limit is ended with every process it started:
// a worker that would live on and write into the test program's home after
// the home is removed ends with the launcher. The launcher starts a worker
// that sleeps, writes the worker's number, then waits for it; a limit that
// ends it before the number is written leaves nothing to check, and the
// run is tried again with twice the limit.
TEST(OfficeSuiteRun, ALimitEndsEveryProcessTheSuiteStarted)
{
    QTemporaryDir dir;
    const QString worker = dir.filePath(QStringLiteral("worker"));
    for (std::chrono::milliseconds limit(500);; limit *= 2) {
        SCOPED_TRACE(limit.count());
        QFile::remove(worker);
        const QString launcher = QStringLiteral("sleep 3600 & echo $! > '%1.part' && mv '%1.part' '%1'; wait");
        const QString printed =
            runOfficeSuite(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), launcher.arg(worker)}, limit);
        EXPECT_TRUE(printed.startsWith(QStringLiteral("the office suite did not finish within ")))
            << printed.toStdString();
        const QString pid = fileText(worker).trimmed();
        if (pid.isEmpty())
            continue;
        EXPECT_TRUE(waitFor([&pid] { return ended(pid); })) << "the worker " << pid.toStdString() << " lives on";
        break;
    }
}

// Runs of the suite take turns, whichever test program starts them: a run
// started while another runs begins once that one has ended. The first
// run writes that it began, then waits for the test's word; the second,
// started once the first has begun, writes as it begins and ends. Given
// a second to begin beside the first, it begins only after the first ends.
TEST(OfficeSuiteRun, RunsTakeTurns)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log"));
    const QString word = dir.filePath(QStringLiteral("word"));
    const auto run = [&log](const QString& name, const QString& between) {
        runOfficeSuite(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("echo '%1 begins' >> '%2'; %3 echo '%1 ends' >> '%2'").arg(name, log, between)},
                       std::chrono::minutes(10));
    };
    std::thread first(run, QStringLiteral("first"),
                      QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done;").arg(word));
    const bool begun = waitFor([&log] { return fileText(log).contains(QStringLiteral("first begins")); });
    std::thread second(run, QStringLiteral("second"), QString());
    if (begun)
        QThread::sleep(1);
    QFile given(word);
    EXPECT_TRUE(given.open(QIODevice::WriteOnly));
    given.close();
    first.join();
    second.join();
    EXPECT_TRUE(begun);
    EXPECT_EQ(fileText(log), QStringLiteral("first begins\nfirst ends\nsecond begins\nsecond ends\n"));
}
