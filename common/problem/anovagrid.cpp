#include "common/problem/anovagrid.h"

#include "platform/basicerror.h"

#include <algorithm>

void AnovaGrid::recreate(int expectedRows)
{
    rows_.clear();
    rows_.reserve(size_t(std::max(expectedRows, 0)) + 1);
}

AnovaGrid::Row& AnovaGrid::rowAt(int row)
{
    if (row < 0)
        throw BasicError(BasicError::SubscriptOutOfRange);
    if (size_t(row) >= rows_.size())
        rows_.resize(size_t(row) + 1);
    return rows_[size_t(row)];
}

QString& AnovaGrid::cell(int column, int row)
{
    if (column < 0 || column >= kColumns)
        throw BasicError(BasicError::SubscriptOutOfRange);
    return rowAt(row).cells[size_t(column)];
}

QString AnovaGrid::text(int column, int row) const
{
    if (row < 0 || size_t(row) >= rows_.size() || column < 0 || column >= kColumns)
        return {};
    return rows_[size_t(row)].cells[size_t(column)];
}

unsigned AnovaGrid::rowFactors(int row) const
{
    if (row < 0 || size_t(row) >= rows_.size())
        return kNoSource;
    return rows_[size_t(row)].factors;
}

RowKind AnovaGrid::rowKind(int row) const
{
    if (row < 0 || size_t(row) >= rows_.size())
        return RowKind::Other;
    return rows_[size_t(row)].kind;
}

void AnovaGrid::setRowInfo(int row, unsigned factors, RowKind kind)
{
    Row& r = rowAt(row);
    r.factors = factors;
    r.kind = kind;
}
