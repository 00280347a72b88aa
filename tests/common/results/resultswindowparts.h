#pragma once
// What the result windows' fixtures share, whichever analysis stands
// behind the windows: the program profile, the design as the data grid
// accepts it, the pair list and the scores of the group design.

#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"

#include <QApplication>
#include <QList>
#include <QStringList>

#include <utility>
#include <vector>

namespace resultswindows {

inline ProgramProfile Profile()
{
    ProgramProfile p;
    p.programName = QStringLiteral("Tesselin");
    p.settingsApplication = QStringLiteral("Tesselin_Setup");
    p.helpFileName = QStringLiteral("Tesselin.html");
    return p;
}

inline void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A design as the data grid accepts it: levels and full names, the names
// cut to their first letter as an analysis uses them.
inline void SetDesign(Design& d, const std::vector<int>& levels, const QStringList& names)
{
    d.NumFactors = int(levels.size());
    d.NumScores = 1;
    d.NamesShortened = false;
    for (int f = 1; f <= d.NumFactors; ++f) {
        const QString& name = names[f - 1];
        d.FactorLevels[size_t(f)] = d.DesignLevels[size_t(f)] = levels[size_t(f - 1)];
        d.FullFactorNames[size_t(f)] = name;
        d.FactorNames[size_t(f)] = name.left(1);
        d.NamesShortened = d.NamesShortened || name.size() > 1;
        d.NumScores *= levels[size_t(f - 1)];
    }
    d.DesignScoreCount = d.NumScores;
}

// The pair list, by factor numbers; the first pair on show.
inline void ListPairs(AnalysisWindows& windows, Shell& shell, const QList<std::pair<int, int>>& list)
{
    windows.PairFirstFactors = {0};
    windows.PairSecondFactors = {0};
    for (const auto& [first, second] : list) {
        windows.PairFirstFactors.push_back(first);
        windows.PairSecondFactors.push_back(second);
    }
    shell.results.NumSelectedItems = int(list.size());
    windows.CurrentPairIndex = 1;
    windows.AbscissaFactor = list.first().first;
    windows.CurveFactor = list.first().second;
}

}  // namespace resultswindows

// D (2 levels) x T (3) x R (2) in grid order: cell (d, t) has mean
// 10 d + t, replicates at the mean -0.5 and +0.5.
inline std::vector<double> groupScores()
{
    std::vector<double> scores;
    for (int r = 0; r < 2; ++r)
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d)
                scores.push_back(10 * d + t + (r == 0 ? -0.5 : 0.5));
    return scores;
}
