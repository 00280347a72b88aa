// The data grid at the limit of 16352 scores (six factors, 2 x 2 x 2 x 4 x
// 7 x 73): reading a data file into the grid and accepting it with Data OK,
// both through the Open command on a grid already built and through the
// window's load from the recent-files list (grid built, file read, Data OK).
// Runs offscreen; the file is written to a temporary folder.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datafile.h"
#include "common/dataentry/form2.h"
#include "common/shell/shell.h"
#include "platform/scriptedprompter.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinanalysis.h"
#include "tests/support/testshellprogram.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <random>

using namespace tesselin;

namespace {

const std::vector<int> kLevels{2, 2, 2, 4, 7, 73};

// The grid alone: every way to another window leads nowhere.
class NoWindows : public DataEntryNavigator {
public:
    void showStartWindow() override {}
    void showAnalysisDesign() override {}
    void resetAnalysisDesign() override {}
    void showPlots() override {}
    void showTables() override {}
    void scoresAccepted() override {}
    RecentFile currentDesignRecord() const override { return {}; }
};

struct LimitProblem {
    LimitProblem()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        ProgramProfile profile;
        profile.settingsApplication = QStringLiteral("Bench_Setup");
        shell = std::make_unique<Shell>(profile, program);
        shell->loadDummy();
        dataEntry = std::make_unique<DataEntry>(*shell, engine, analysis, navigator);
        Design& d = engine.design;
        d.NumFactors = int(kLevels.size());
        d.NumScores = 1;
        for (int f = 1; f <= d.NumFactors; ++f) {
            d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = kLevels[size_t(f - 1)];
            d.FactorNames[size_t(f)] = QString(QLatin1Char(char('A' + f - 1)));
            d.NumScores *= kLevels[size_t(f - 1)];
        }
        d.DesignScoreCount = d.NumScores;
        std::mt19937 random(1);
        std::normal_distribution<double> score(500.0, 80.0);
        QStringList texts;
        for (int i = 0; i < d.NumScores; ++i)
            texts << QString::number(score(random), 'f', 2);
        path = dir.filePath(QStringLiteral("limit.dat"));
        WriteDataFile(path, texts);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompts;
    EngineState engine;
    TesselinAnalysis analysis{engine};
    NoWindows navigator;
    TestShellProgram program;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<DataEntry> dataEntry;
    QString path;
};

void accept(LimitProblem& problem, Form2* form, benchmark::State& state)
{
    form->DataOK->click();
    if (problem.shell->flags.NoDataAccepted || problem.engine.scores.Scores.size() != 16352)
        state.SkipWithError("Data OK did not accept the scores");
}

void OpenFileAndAccept(benchmark::State& state)
{
    LimitProblem problem;
    Form2* form = problem.dataEntry->show();
    for (auto _ : state) {
        problem.prompts.answerFile(problem.path);
        form->Openitem->trigger();
        accept(problem, form, state);
        state.PauseTiming();
        problem.shell->flags.NoDataAccepted = true;
        problem.engine.scores.Scores.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenFileAndAccept)->Unit(benchmark::kMillisecond);

void LoadRecentFileAndAccept(benchmark::State& state)
{
    LimitProblem problem;
    for (auto _ : state) {
        problem.shell->flags.DataFilePath = problem.path;
        problem.shell->recent.OpenedFromRecent = true;
        problem.shell->flags.GridNeedsReload = true;  // a new window every time
        Form2* form = problem.dataEntry->show();
        accept(problem, form, state);
        state.PauseTiming();
        problem.shell->flags.NoDataAccepted = true;
        problem.engine.scores.Scores.clear();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(LoadRecentFileAndAccept)->Unit(benchmark::kMillisecond);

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
