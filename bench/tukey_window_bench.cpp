// Darrowin's Tukey window at its largest: 300 groups of 50 scores, 44,850
// pairs. Times what the results window's Tukey button sets going (the
// studentized range points, the table and the window's load), until the
// window has been painted, scrolled to its last row and painted again.
// Runs offscreen; prints the median and the range of the runs' elapsed
// time, and the median CPU time of the process (the steadier figure on a
// busy machine); then the CPU time of a resize that makes the window
// narrow, and of the first such resize, which also measures the values'
// texts.
//
//   tukey_window_bench [runs]      runs default to 9

#include "platform/scriptedprompter.h"
#include "platform/flexgrid.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/engine/groupstatistics.h"
#include "programs/darrowin/engine/onewaytable.h"
#include "programs/darrowin/results/tukeywindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class BenchProgram final : public darrowin::DarrowinProgram {
public:
    void endProgram() override {}
};

darrowin::GroupScores largestDesign()
{
    std::mt19937 random(7);
    std::normal_distribution<double> score(500.0, 80.0);
    darrowin::GroupScores groups(300, std::vector<double>(50));
    for (size_t j = 0; j < groups.size(); ++j) {
        for (double& x : groups[j])
            x = score(random) + 0.2 * double(j);
    }
    return groups;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("9")).toInt());
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    ScriptedPrompter prompts;
    BenchProgram program;
    darrowin::Main(program, QCoreApplication::applicationDirPath());
    const darrowin::GroupScores groups = largestDesign();
    program.results.stats = darrowin::ComputeGroupStatistics(groups);
    program.results.anova = darrowin::ComputeOneWayAnova(program.results.stats, darrowin::OneWayOptions{});
    QApplication::processEvents();

    std::vector<double> times;
    std::vector<double> cpu;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = processCpuMs();
        program.navigator.showTukey();
        QApplication::processEvents();
        auto* window = program.shell.windows.find<darrowin::TukeyWindow>();
        window->pairsGrid->scrollToBottom();
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(processCpuMs() - cpuStart);
        rows = window->pairsGrid->Rows();
    }
    const auto [fewest, most] = std::minmax_element(times.begin(), times.end());
    std::printf("Tukey window, 300 groups of 50 (%d grid rows): median %.1f ms (%.1f to %.1f), CPU %.1f ms, "
                "over %d runs\n",
                rows, median(times), *fewest, *most, median(cpu), runs);

    // Resizes of the last window shown between half and eleven twentieths
    // of its width, where the value column ends at the scroll bar and is
    // held to its widest value.
    auto* window = program.shell.windows.find<darrowin::TukeyWindow>();
    const QSize normal = window->size();
    std::vector<double> resizes;
    for (int run = 0; run < 2 * runs; ++run) {
        const QSize narrow(normal.width() * (run % 2 == 0 ? 10 : 11) / 20, normal.height());
        const double cpuStart = processCpuMs();
        window->resize(narrow);
        QApplication::processEvents();
        resizes.push_back(processCpuMs() - cpuStart);
    }
    std::printf("  made narrow: CPU %.2f ms a resize (median of %d), the first %.2f ms; the value column %d pixels "
                "beside the pair column's %d\n",
                median(resizes), 2 * runs, resizes.front(), window->pairsGrid->columnWidth(1),
                window->pairsGrid->columnWidth(0));
    return 0;
}
