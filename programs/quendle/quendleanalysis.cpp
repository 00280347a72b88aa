// The analysis run from the data grid: the design as the engine takes it,
// with the between factors' names cut to one letter for the sources.

#include "programs/quendle/quendleprogram.h"

#include "common/dataentry/form2.h"
#include "common/problem/factornames.h"
#include "programs/quendle/table/form6.h"

namespace quendle {

namespace {

AnovaDesign AnovaDesignOf(const Design& d)
{
    AnovaDesign a;
    a.BetweenFactorCount = d.NumFactors - 2;
    for (int f = 1; f <= a.BetweenFactorCount; ++f) {
        a.levels[size_t(f - 1)] = d.FactorLevels[size_t(f)];
        a.names[size_t(f - 1)] = d.FactorNames[size_t(f)];
    }
    a.ScoresPerSubject = d.ScoresPerSubject;
    return a;
}

}  // namespace

void RunAnovaFromGrid(QuendleProgram& program)
{
    const Design design = WithShortenedNames(program.problem.design, 1);
    QuendleTable table = RunAnova(AnovaDesignOf(design), CurrentScores(program.problem));
    const bool written = table.written;
    const bool aborted = table.AnovaAborted;
    if (written) {
        program.results = std::move(table);
        program.tableDesign = design;
        ShowAnovaTableWindow(program);
    }
    if (!written || aborted) {
        Form2* grid = program.dataEntry.form2();
        if (grid) {
            grid->show();
            grid->raise();
        }
    }
}

}  // namespace quendle
