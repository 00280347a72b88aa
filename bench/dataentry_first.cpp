// The data grid at the limit of 16352 scores, the first time in a fresh
// program: the file opened into a new grid and accepted with Data OK, timed
// once, with the process's peak memory (VmHWM) before and after. As in the
// programs, the system's font configuration is read on a thread from the
// process's start; a program's start window has waited for it long before
// any data file is opened, so the timing begins once it is in.
//   dataentry_first recent   the window loads the file from the recent list
//   dataentry_first open     an empty grid is shown, then File > Open
// Prints one line: milliseconds, VmHWM before and after in kB. Run it several
// times and take the median.

#include "bench/limitproblem.h"
#include "platform/fontconfiguration.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <cstdio>

using namespace gridbench;

namespace {

long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FontConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    const bool fromRecent = argc < 2 || QByteArray(argv[1]) != "open";
    LimitProblem problem;
    DataGridWindow* form = fromRecent ? nullptr : problem.dataEntry->show();
    QApplication::processEvents();
    fontConfiguration.wait();
    const long before = peakMemoryKb();

    QElapsedTimer timer;
    timer.start();
    if (fromRecent) {
        problem.shell->flags.DataFilePath = problem.path;
        problem.shell->flags.OpenedFromRecent = true;
        form = problem.dataEntry->show();
    } else {
        problem.prompts.answerFile(problem.path);
        form->Openitem->trigger();
    }
    form->DataOK->click();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    const long after = peakMemoryKb();

    if (problem.shell->flags.NoDataAccepted || problem.engine.scores.Scores.size() != 16352) {
        std::fprintf(stderr, "Data OK did not accept the scores\n");
        return 1;
    }
    std::printf("%s %.2f ms  VmHWM before %ld kB  after %ld kB  grown %ld kB\n",
                fromRecent ? "recent" : "open", ms, before, after, after - before);
    return 0;
}
