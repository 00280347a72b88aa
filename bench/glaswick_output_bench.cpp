// Glaswick's output of its largest accepted table, one command a run, so
// that each gets a process of its own: the time the command takes and the
// peak resident set during it (the growth of VmHWM over what the program
// held once the table was shown). Runs offscreen; the printout goes to a
// PDF, the documents to a temporary folder.
//
//   glaswick_output_bench print|new|append|copy [K n [folder]]
//
// K and n default to 30 and 32766, the largest table the window draws (a
// million numbers). `append` appends to a copy of the sample report. The
// Word version is the newest unless WORD_VERSION names another. The
// printout or document is left in `folder` when one is given.

#include "bench/residentset.h"
#include "platform/scriptedprompter.h"
#include "programs/glaswick/glaswickprogram.h"
#include "programs/glaswick/permutationwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class BenchProgram final : public glaswick::GlaswickProgram {
public:
    void endProgram() override {}
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1, QStringLiteral("new"));
    const int K = args.value(2, QStringLiteral("30")).toInt();
    const int n = args.value(3, QStringLiteral("32766")).toInt();

    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const QDir output(args.value(4, dir.path()));
    const QString pdf = output.filePath(QStringLiteral("table.pdf"));
    qputenv("PRINTER_PDF", QFile::encodeName(pdf));
    ScriptedPrompter prompts;
    BenchProgram program;
    program.nextSeed = [] { return std::uint64_t(1); };
    glaswick::Main(program, QCoreApplication::applicationDirPath());
    glaswick::PermutationWindow* window = program.startWindow;
    window->countBox->setText(QString::number(K));
    window->permutationsBox->setText(QString::number(n));
    window->displayButton->click();
    QApplication::processEvents();

    const QString document = output.filePath(QStringLiteral("table.docx"));
    if (command == QLatin1String("append")) {
        QFile::copy(QStringLiteral(SOURCE_ROOT "/tests/fixtures/existing-report.docx"), document);
        QFile::setPermissions(document, QFile::ReadOwner | QFile::WriteOwner);
    }
    const qint64 before = statusKilobytes("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    if (command == QLatin1String("print")) {
        prompts.answerPrinter(true);
        window->printItem->trigger();
    } else if (command == QLatin1String("copy")) {
        window->copyItem->trigger();
    } else {
        // Word 2 to 7 ask for a new document's name in an input box.
        prompts.answerFile(document);
        prompts.answerInput(document);
        (command == QLatin1String("append") ? window->existingWordItem : window->newWordItem)->trigger();
    }
    const qint64 elapsed = timer.elapsed();
    const qint64 peak = statusKilobytes("VmHWM");
    const QString written = command == QLatin1String("print") ? pdf : document;
    std::printf("%s %dx%d: %.1f s, peak %.0f MB (%.0f MB above the %.0f MB held before), file %.1f MB, "
                "%d message boxes\n",
                qPrintable(command), K, n, double(elapsed) / 1000.0, double(peak) / 1024.0,
                double(peak - before) / 1024.0, double(before) / 1024.0,
                double(QFileInfo(written).size()) / (1 << 20), int(prompts.messageBoxes().size()));
    for (const RecordedBox& box : prompts.messageBoxes())
        std::printf("  %s: %s\n", qPrintable(box.title), qPrintable(box.prompt));
    return 0;
}
