// The Unequal Cell Sizes window's Show Graph: the two-way plots of the
// values its analysis works on (the cell sizes in the test for random
// attrition, else the cell means), with this window shown again by the
// plot's Return.

#include "programs/brimmeck/brimmeckplots.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

namespace brimmeck {

void CellSizeEntry::onGraphClicked()
{
    ShowBrimmeckPlots(program_, this, data_.SmallestScore, data_.LargestScore, false);
}

}  // namespace brimmeck
