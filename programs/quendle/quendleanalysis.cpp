// The analysis run from the data grid: the design as the engine takes it
// (AnovaDesignOf), with the between factors' names cut to one letter for
// the sources.

#include "programs/quendle/quendleprogram.h"

#include "common/dataentry/datagridwindow.h"
#include "programs/quendle/table/quendletablewindow.h"

namespace quendle {

namespace {

// The design with the between factors' names cut to their first letter and
// every name kept as entered; Time and Subj keep their names, so only a cut
// between factor's name marks the names as shortened.
Design WithBetweenInitials(Design design)
{
    for (int f = 1; f <= design.NumFactors; ++f)
        design.FullFactorNames[size_t(f)] = design.FactorNames[size_t(f)];
    for (int f = 1; f <= design.NumFactors - 2; ++f) {
        QString& name = design.FactorNames[size_t(f)];
        if (name.size() > 1) {
            design.NamesShortened = true;
            name.truncate(1);
        }
    }
    return design;
}

}  // namespace

void RunAnovaFromGrid(QuendleProgram& program)
{
    const Design design = WithBetweenInitials(program.problem.design);
    QuendleTable table = RunAnova(AnovaDesignOf(design), CurrentScores(program.problem));
    const bool written = table.written;
    const bool aborted = table.AnovaAborted;
    if (written) {
        program.results = std::move(table);
        program.tableDesign = design;
        ShowAnovaTableWindow(program);
    }
    if (!written || aborted) {
        DataGridWindow* grid = program.dataEntry.dataGridWindow();
        if (grid) {
            grid->show();
            grid->raise();
        }
    }
}

}  // namespace quendle
