#pragma once
// The office suite's reading of the documents the tests write. The suite
// takes seconds to start, longer under load, so the documents of a whole
// test program go to it together: each test hands over what it wrote with
// the check of its PDF, and after the program's last test one run of the
// suite converts every document, then each check runs on its PDF.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace docxtest {

// The office suite's program, empty when none is installed.
inline QString officeSuite()
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    return office;
}

// The office suite's turn, held from its construction to its end: one run
// of the suite at a time for this user on this machine, whichever test
// program starts it. Runs side by side compete for the processors and the
// memory, and on a busy machine each then takes many times as long as
// alone, past its limit; in turn, each has the suite's room to itself and
// a waiting run's limit starts only with its turn. The turn is a lock on
// a file in the system's temporary folder, which every test program shares
// (each has a home of its own), closed on starting the suite so that the
// suite holds no turn. Where the file cannot be opened the run goes on
// without a turn.
class OfficeSuiteTurn {
public:
    OfficeSuiteTurn()
        : fd_(::open(QDir::temp().filePath(QStringLiteral("office-suite-turn-%1").arg(::getuid())).toLocal8Bit(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~OfficeSuiteTurn()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OfficeSuiteTurn(const OfficeSuiteTurn&) = delete;
    OfficeSuiteTurn& operator=(const OfficeSuiteTurn&) = delete;

private:
    int fd_;
};

// Runs the office suite `program` with `arguments` in its turn
// (OfficeSuiteTurn) and gives back what it printed. Where it has not
// finished once `limit` has passed since it started, it is ended with
// every process it started, and what it printed follows a line that says
// so: the suite's launcher starts a worker that would otherwise live on
// and write into the test program's home after the home is removed. The
// suite runs as a process group of its own, which its launcher leads and
// its worker joins; the group is ended while the launcher, not yet
// collected, still holds its number.
inline QString runOfficeSuite(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit)
{
    const OfficeSuiteTurn turn;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([] { ::setpgid(0, 0); });
    run.start(program, arguments);
    if (!run.waitForFinished(int(limit.count()))) {
        if (run.processId() > 0)
            ::kill(-pid_t(run.processId()), SIGKILL);
        run.waitForFinished();
        return QStringLiteral("the office suite did not finish within %1 seconds\n").arg(limit.count() / 1000.0)
            + QString::fromLocal8Bit(run.readAll());
    }
    return QString::fromLocal8Bit(run.readAll());
}

// Has the office suite convert every document to PDF, into `out`, in one
// run (runOfficeSuite) of ten minutes at most; what the suite printed. The
// PDF of "a.docx" is `out`/a.pdf. The office suite's user profile is the
// test program's own, in its temporary home: test programs running side by
// side never share one. The cache of the extensions shared by all users
// goes there too (by default a system folder, which a run as root would
// write).
inline QString convertToPdf(const QStringList& documents, const QString& out)
{
    const QString home = QDir::homePath();
    return runOfficeSuite(
        officeSuite(),
        QStringList{QStringLiteral("-env:UserInstallation=")
                        + QUrl::fromLocalFile(home + QStringLiteral("/office-profile")).toString(),
                    QStringLiteral("-env:UNO_SHARED_PACKAGES_CACHE=")
                        + QUrl::fromLocalFile(home + QStringLiteral("/office-shared-extensions")).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                    QStringLiteral("--outdir"), out}
            + documents,
        std::chrono::minutes(10));
}

// The text of the PDF as pdftotext lays it out; null when it cannot be
// read.
inline QString pdfText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitStatus() != QProcess::NormalExit || text.exitCode() != 0)
        return {};
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    return read.isNull() ? QStringLiteral("") : read;
}

// A document as the office suite converted it: its PDF, the PDF's text as
// pdftotext lays it out, and an empty folder of its own for what a check
// takes out of the PDF (its pictures).
struct OfficePdf {
    QString pdf;
    QString text;
    QString scratch;
};

// The documents handed over during the program's run, converted and
// checked in the tear-down of a global environment, which runs after the
// last test whichever tests were selected, shuffled or skipped.
class OfficeBatch : public ::testing::Environment {
public:
    // What converts documents to PDF, as convertToPdf does.
    using Converter = std::function<QString(const QStringList& documents, const QString& out)>;

    explicit OfficeBatch(Converter convert = convertToPdf) : convert_(std::move(convert)) {}

    // Keeps a copy of `document` as it is now, for the office suite to
    // convert after the last test, and `check` to run then on its PDF. The
    // copy has a name of its own: two tests may each write "table.docx",
    // and a test's own folder is gone by then.
    void add(const QString& document, std::function<void(const OfficePdf&)> check,
             const std::source_location& where = std::source_location::current())
    {
        // Made on first use: the program's batch is made before its main
        // gives the program its temporary home.
        if (!folder_)
            folder_ = std::make_unique<QTemporaryDir>(QDir::home().filePath(QStringLiteral("office-documents-XXXXXX")));
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string writer = test ? std::string(test->test_suite_name()) + '.' + test->name() : "no test";
        const QString copy = folder_->filePath(QStringLiteral("%1-%2")
                                                   .arg(entries_.size() + 1, 3, 10, QLatin1Char('0'))
                                                   .arg(QFileInfo(document).fileName()));
        if (!folder_->isValid() || !QFile::copy(document, copy)) {
            ADD_FAILURE_AT(where.file_name(), int(where.line()))
                << "cannot keep " << document.toStdString() << " for the office suite";
            return;
        }
        entries_.push_back(Entry{writer + " wrote " + QFileInfo(document).fileName().toStdString(), copy,
                                 std::move(check), where});
    }

    // Converts every document handed over in one run of the office suite,
    // then runs each check inside a trace that names the test and the
    // document, at the line that handed it over. A document the suite did
    // not convert fails, named, with what the suite printed. The failures
    // belong to no test, so GoogleTest's summary lists none: the documents
    // whose check failed are listed above it.
    void TearDown() override
    {
        if (entries_.empty())
            return;
        QStringList copies;
        for (const Entry& e : entries_)
            copies << e.copy;
        const QString out = folder_->filePath(QStringLiteral("pdf"));
        const QString printed = convert_(copies, out);
        const ::testing::TestResult& outsideTests = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
        std::vector<std::string> failed;
        for (const Entry& e : entries_) {
            const int before = outsideTests.total_part_count();
            check(e, out, printed);
            if (outsideTests.total_part_count() > before)
                failed.push_back(e.name);
        }
        for (const std::string& name : failed)
            std::printf("[  FAILED  ] office suite's check: %s\n", name.c_str());
        std::fflush(stdout);
        entries_.clear();
        folder_.reset();
    }

private:
    struct Entry {
        std::string name;
        QString copy;
        std::function<void(const OfficePdf&)> check;
        std::source_location where;
    };

    // Runs the check of the document `e` on its PDF in `out`.
    void check(const Entry& e, const QString& out, const QString& printed)
    {
        const ::testing::ScopedTrace trace(e.where.file_name(), int(e.where.line()), e.name);
        const QString base = QFileInfo(e.copy).completeBaseName();
        OfficePdf converted{QDir(out).filePath(base + QStringLiteral(".pdf")), {},
                            folder_->filePath(QStringLiteral("scratch/") + base)};
        if (!QFileInfo::exists(converted.pdf)) {
            ADD_FAILURE() << "the office suite did not convert the document; it printed:\n" << printed.toStdString();
            return;
        }
        converted.text = pdfText(converted.pdf);
        if (converted.text.isNull()) {
            ADD_FAILURE() << "pdftotext cannot read " << converted.pdf.toStdString();
            return;
        }
        QDir().mkpath(converted.scratch);
        e.check(converted);
    }

    Converter convert_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::vector<Entry> entries_;
};

// The program's batch, registered with GoogleTest before its tests run.
inline OfficeBatch& officeBatch =
    *static_cast<OfficeBatch*>(::testing::AddGlobalTestEnvironment(new OfficeBatch));

// Hands `document`, as it is now, to the office suite's run after the
// program's last test, which converts it to PDF; `check` then reads the
// PDF. The check runs when the test's fixture is gone: it takes what it
// needs by value. A failure is reported with the test that wrote the
// document, the document's name and the line of this call.
inline void checkOfficePdf(const QString& document, std::function<void(const OfficePdf&)> check,
                           const std::source_location where = std::source_location::current())
{
    officeBatch.add(document, std::move(check), where);
}

}  // namespace docxtest
