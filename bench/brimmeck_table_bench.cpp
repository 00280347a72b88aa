// Brimmeck's ANOVA table window on the table of an eight-factor design at
// the score limit (2 x 2 x 2 x 2 x 2 x 2 x 2 x 127 = 16256 scores, the last
// factor the Replicates factor): 255 sources, 128 of them shown. Measures
// the window loaded and filled, and the Hays effect sizes with the post hoc
// power of every source followed by Revert. Runs offscreen.

#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <random>

using namespace brimmeck;

namespace {

const std::vector<int> kLevels{2, 2, 2, 2, 2, 2, 2, 127};

struct LimitTable {
    LimitTable()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        program = std::make_unique<BrimmeckProgram>();
        program->shell.loadHelperWindow();
        Design& d = program->problem.design;
        d.NumFactors = int(kLevels.size());
        BrimmeckRequest request{{}, {}, AnovaKind::IndependentGroups, 8};
        for (int f = 1; f <= d.NumFactors; ++f) {
            d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = kLevels[size_t(f - 1)];
            d.FactorNames[size_t(f)] = QString(QLatin1Char(char('A' + f - 1)));
            request.levels.push_back(kLevels[size_t(f - 1)]);
            request.names << d.FactorNames[size_t(f)];
        }
        program->choices.AnovaType = AnovaKind::IndependentGroups;
        program->choices.DesignatedFactor = 8;
        std::vector<double> values(16256);
        std::mt19937 random(1);
        std::normal_distribution<double> score(500.0, 80.0);
        for (size_t i = 0; i < values.size(); ++i)  // a main effect of A among noise
            values[i] = score(random) + (i % 2 ? 20.0 : 0.0);
        RunBrimmeckAnova(request, values, program->tableDesign, program->results);
    }
    QTemporaryDir dir;
    std::unique_ptr<BrimmeckProgram> program;
};

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_TableWindowFilledFromEightFactors(benchmark::State& state)
{
    LimitTable limit;
    for (auto _ : state) {
        BrimmeckTableWindow* table = ShowAnovaTableWindow(*limit.program);
        benchmark::DoNotOptimize(table);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableWindowFilledFromEightFactors)->Unit(benchmark::kMillisecond);

void BM_HaysEffectSizesAndRevert(benchmark::State& state)
{
    LimitTable limit;
    BrimmeckTableWindow* table = ShowAnovaTableWindow(*limit.program);
    for (auto _ : state) {
        table->onEffectSizeClicked(0);
        table->onEffectSizeClicked(2);
    }
}
BENCHMARK(BM_HaysEffectSizesAndRevert)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
