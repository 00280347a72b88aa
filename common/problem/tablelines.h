#pragma once
// A whole ANOVA table as a table window shows it, line by line, from the
// listing rules of listedrows.h.

#include "common/problem/anovagrid.h"
#include "common/problem/listedrows.h"

#include <QString>

#include <array>
#include <vector>

// One line of six texts: source, df, SS, MS, F, p.
using ListedLine = std::array<QString, 6>;

// The heading row first, with two blanks after the SS, MS, F and p
// headings, then rows 2 .. lastRow by `rules`: source, df and SS always;
// MS, F and p where the row has them, each p followed by `pSuffix`.
std::vector<ListedLine> ListedTableLines(const AnovaGrid& table, int lastRow, const ListingRules& rules,
                                         const QString& pSuffix = {});
