/*
 * Supplies defaults for a cell means window whose variant overrides nothing: the controls' places,
 * the name shown for a factor, and the way back to data entry.
 */
#include "common/results/cellmeansvariant.h"

#include "common/results/resultsnavigator.h"

namespace {

// Designed positions in twips.
constexpr ControlPlace kPlaces[] = {
    // name                  left   top  width  height
    {"Means",                 240, 1056,  6612,  3996},
    {"columnFactorLabel",               1320,  120,  5415,   375},
    {"rowFactorLabel",                360,  600,  1815,   375},
    {"headingLabel",               1920, 5160,  3012,   372},
    {"NextSubjectButton",    6960, 1500,  1692,   615},
    {"Nextpair",             6960, 2775,  1692,   615},
    {"CancelButton",         6240, 5160,  2295,   540},
};

}  // namespace

QString CellMeansVariant::labelName(const Design& d, int factor, int) const
{
    // An empty full name falls back to the short one; the deciding factor is ignored here.
    const QString& full = d.FullFactorNames[size_t(factor)];
    return full.isEmpty() ? d.FactorNames[size_t(factor)] : full;
}

std::span<const ControlPlace> CellMeansVariant::places() const
{
    return kPlaces;
}

void CellMeansVariant::returnToGrid(ResultsNavigator& navigator)
{
    navigator.showDataEntry();
}

CellMeansVariant& CommonCellMeans()
{
    // Built at the first call and shared by every caller, so the reference stays valid after
    // return.
    static CellMeansVariant common;
    return common;
}
