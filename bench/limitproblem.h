#pragma once
// The data grid's problem at the limit of 16352 scores (six factors, 2 x 2 x
// 2 x 4 x 7 x 73) with its data file written to a temporary folder, and a
// data entry that leads to no other window.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datafile.h"
#include "common/dataentry/datagridwindow.h"
#include "common/shell/shell.h"
#include "platform/scriptedprompter.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinanalysis.h"
#include "tests/support/testshellprogram.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace gridbench {

using namespace tesselin;

inline const std::vector<int> kLevels{2, 2, 2, 4, 7, 73};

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
        shell->loadHelperWindow();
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

}  // namespace gridbench
