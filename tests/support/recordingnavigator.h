#pragma once
// A navigator for windows tested without their program: each way a window
// takes is recorded by name, and none opens a window.

#include "common/dataentry/dataentrynavigator.h"
#include "common/plot/plotnavigator.h"
#include "common/results/resultsnavigator.h"
#include "common/shell/recentfiles.h"

#include <QStringList>

#include <functional>

// The ways of the shared windows together, as a program's navigator has them.
class SharedNavigator : public DataEntryNavigator, public ResultsNavigator, public PlotNavigator {
public:
    using ResultsNavigator::showStartWindow;
};

template <class Navigator>
class RecordingNavigatorOf : public Navigator {
public:
    // The ways taken, by name, in order.
    QStringList taken;
    int times(const QString& way) const { return int(taken.count(way)); }
    // The design record the grid asks for; none when unset.
    std::function<RecentFile()> designRecord;
    // The texts the last rewriteGridScores wrote.
    QStringList rewrittenScores;
    std::vector<double> rewrittenValues;

    void showStartWindow() override { taken << QStringLiteral("showStartWindow"); }
    void showAnalysisDesign() override { taken << QStringLiteral("showAnalysisDesign"); }
    void resetAnalysisDesign() override { taken << QStringLiteral("resetAnalysisDesign"); }
    void showPlots() override { taken << QStringLiteral("showPlots"); }
    void showTables() override { taken << QStringLiteral("showTables"); }
    void scoresAccepted() override { taken << QStringLiteral("scoresAccepted"); }
    RecentFile currentDesignRecord() const override { return designRecord ? designRecord() : RecentFile{}; }
    void showDataEntry() override { taken << QStringLiteral("showDataEntry"); }
    void showDesignWindow() override { taken << QStringLiteral("showDesignWindow"); }
    void enableGridResults() override { taken << QStringLiteral("enableGridResults"); }
    void rewriteGridScores(const QStringList& texts, const std::vector<double>& values) override
    {
        taken << QStringLiteral("rewriteGridScores");
        rewrittenScores = texts;
        rewrittenValues = values;
    }
    void showTwoWayPlot() override { taken << QStringLiteral("showTwoWayPlot"); }
    void showTableWindow() override { taken << QStringLiteral("showTableWindow"); }
    void showMonotoneWindow() override { taken << QStringLiteral("showMonotoneWindow"); }
};

using RecordingNavigator = RecordingNavigatorOf<SharedNavigator>;
