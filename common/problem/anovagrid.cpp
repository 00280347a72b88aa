/*
 * Holds the table as rows that come into being when first written, each cell keeping its text and
 * its number in parallel arrays. Writes go through rowAt and, for cells, checkColumn, which throw
 * on a negative row or a column outside 0..7. Reads outside the grid give empty values and never
 * grow it.
 */
#include "common/problem/anovagrid.h"

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <algorithm>

void AnovaGrid::recreate(int expectedRows)
{
    rows_.clear();
    // Room for rows 0 to expectedRows, so writing up to there moves nothing; a negative count
    // still reserves one row.
    rows_.reserve(size_t(std::max(expectedRows, 0)) + 1);
}

AnovaGrid::Row& AnovaGrid::rowAt(int row)
{
    if (row < 0)
        throw BasicError(BasicError::SubscriptOutOfRange);
    // Growing may move the rows, so a reference from cell() must not be held across a write to a
    // later row.
    if (size_t(row) >= rows_.size())
        rows_.resize(size_t(row) + 1);
    return rows_[size_t(row)];
}

void AnovaGrid::checkColumn(int column)
{
    if (column < 0 || column >= kColumns)
        throw BasicError(BasicError::SubscriptOutOfRange);
}

QString& AnovaGrid::cell(int column, int row)
{
    checkColumn(column);
    return rowAt(row).cells[size_t(column)];
}

void AnovaGrid::setNumber(int column, int row, double value, const QString& text)
{
    setEntry(column, row, GridEntry{text, value});
}

void AnovaGrid::setEntry(int column, int row, const GridEntry& entry)
{
    // Checked before rowAt, so that a bad column throws without adding a row.
    checkColumn(column);
    Row& r = rowAt(row);
    r.cells[size_t(column)] = entry.text;
    r.numbers[size_t(column)] = entry.number;
}

void AnovaGrid::clearCell(int column, int row)
{
    setEntry(column, row, GridEntry{});
}

std::optional<double> AnovaGrid::number(int column, int row) const
{
    if (row < 0 || size_t(row) >= rows_.size() || column < 0 || column >= kColumns)
        return std::nullopt;
    return rows_[size_t(row)].numbers[size_t(column)];
}

GridEntry AnovaGrid::entry(int column, int row) const
{
    return GridEntry{text(column, row), number(column, row)};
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

std::vector<AnovaRow> AnovaRows(const AnovaGrid& table, int first, int last)
{
    std::vector<AnovaRow> rows;
    // A range with first above last gives no rows; a row past the grid comes back blank, with
    // kNoSource and RowKind::Other.
    for (int r = first; r <= last; ++r) {
        AnovaRow row;
        row.source = table.text(AnovaGrid::Source, r);
        row.df = table.entry(AnovaGrid::Df, r);
        row.ss = table.entry(AnovaGrid::SS, r);
        row.ms = table.entry(AnovaGrid::MS, r);
        row.f = table.entry(AnovaGrid::F, r);
        row.p = table.entry(AnovaGrid::P, r);
        row.factors = table.rowFactors(r);
        row.kind = table.rowKind(r);
        rows.push_back(row);
    }
    return rows;
}

double ShownNumber(const GridEntry& entry)
{
    // The text decides first: a number kept beside an empty text counts as 0.
    if (entry.text.isEmpty() || !entry.number)
        return 0.0;
    return RoundToShownDigits(*entry.number);
}

double AnovaGrid::shownNumber(int column, int row) const
{
    return ShownNumber(entry(column, row));
}
