/*
 * Turns an ANOVA grid into lines of six texts, passing the rows below the heading through the
 * listing rules and leaving the cells a row lacks as empty strings.
 */
#include "common/problem/tablelines.h"

std::vector<ListedLine> ListedTableLines(const AnovaGrid& table, int lastRow, const ListingRules& rules,
                                         const QString& pSuffix)
{
    std::vector<ListedLine> lines;
    ListedLine header;
    for (int column = AnovaGrid::Source; column <= AnovaGrid::P; ++column)
        header[size_t(column - 1)] =
            table.text(column, 1) + (column >= AnovaGrid::SS ? QStringLiteral("  ") : QString());
    lines.push_back(header);
    for (int row = 2; row <= lastRow; ++row) {
        const ListedRow r = ListedAnovaRow(table, row, rules);
        ListedLine line{r.source, r.df, r.ss};
        // F and p are looked at only inside the MS branch, so a row without MS shows neither,
        // whatever hasF says.
        if (r.hasMs) {
            line[3] = r.ms;
            if (r.hasF) {
                line[4] = r.f;
                line[5] = r.p + pSuffix;
            }
        }
        lines.push_back(line);
    }
    return lines;
}
