/*
 * Stores one number for each combination of levels in a flat vector, with the first factor varying
 * fastest. Both forms of at find their cell through position.
 */
#include "common/stats/cellarray.h"

#include <QtGlobal>

CellArray::CellArray(std::vector<int> levels)
    : levels_(std::move(levels))
{
    // Without factors there are no cells, not one.
    size_t count = levels_.empty() ? 0 : 1;
    for (int l : levels_) {
        Q_ASSERT(l >= 1);
        count *= size_t(l);
    }
    values_.assign(count, 0.0);
}

size_t CellArray::position(const int* levelList) const
{
    // With levels 2 and 3, the list {2, 3} gives 1 * 1 + 2 * 2 = 5, the last of six cells.
    size_t pos = 0;
    size_t stride = 1;
    for (size_t d = 0; d < levels_.size(); ++d) {
        Q_ASSERT(levelList[d] >= 1 && levelList[d] <= levels_[d]);
        pos += size_t(levelList[d] - 1) * stride;
        stride *= size_t(levels_[d]);
    }
    return pos;
}

double& CellArray::at(const int* levelList)
{
    return values_[position(levelList)];
}

double CellArray::at(const int* levelList) const
{
    return values_[position(levelList)];
}

double& CellArray::at(std::initializer_list<int> levelList)
{
    Q_ASSERT(levelList.size() == levels_.size());
    return at(levelList.begin());
}

double CellArray::at(std::initializer_list<int> levelList) const
{
    Q_ASSERT(levelList.size() == levels_.size());
    return at(levelList.begin());
}
