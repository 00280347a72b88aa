#include "programs/brimmeck/engine/subtractionsums.h"

#include "common/stats/sums.h"

#include <QtGlobal>

namespace brimmeck {

SubtractionSums ComputeSubtractionSums(const CellArray& cells)
{
    const int k = cells.dimensions();
    Q_ASSERT(k >= 1 && k <= 8 && !cells.empty());
    // The margins' block is kept from one analysis to the next, so a table
    // of 255 sources allocates nothing once it has grown to the design.
    thread_local stats::SourceSums margins;
    stats::ComputeSourceSums(cells, 0, margins);

    SubtractionSums out;
    out.GrandTotal = margins.grandTotal;
    out.CellSumSq = margins.rawSS;
    out.CorrectionTerm = out.GrandTotal * out.GrandTotal / double(cells.size());
    out.TotalSS = margins.totalSS;
    out.SS = margins.SS;
    return out;
}

}  // namespace brimmeck
