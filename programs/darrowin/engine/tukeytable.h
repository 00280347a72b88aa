#pragma once
// Tukey's HSD test of every pair of groups (the Tukey-Kramer form for
// unequal group sizes), with the pairs that differ at .05 and .01 marked.

#include "programs/darrowin/engine/groupstatistics.h"
#include "programs/darrowin/engine/onewaytable.h"

#include <QString>

#include <vector>

namespace darrowin {

struct TukeyInput {
    std::vector<double> means;
    std::vector<int> sizes;
    std::vector<QString> names;  // used when useGroupLabels
    bool useGroupLabels = false;
    double msWithin = 0.0;       // above 0
    int dfWithin = 0;
};

// The significance of a pair; the values are those the table's marks are
// chosen by.
enum class TukeyMark { None = 1, At05 = 2, At01 = 3 };

struct TukeyRow {
    int first = 0;    // group numbers, first < second
    int second = 0;
    double f = 0.0;   // (M_i - M_j)^2 n_i n_j / ((n_i + n_j) MSW)
    double value = 0.0;  // sqrt(2F), compared with the studentized range
    TukeyMark mark = TukeyMark::None;
};

// The table keeps its rows as numbers and makes a row's texts when they are
// asked for: 300 groups give 44,850 pairs, of which a window shows a few
// dozen at a time, while the clipboard, the printer and Word take them all.
struct TukeyTable {
    // The .95 and .99 points of the studentized range for k means and the
    // within-groups df, as the studentized range quantile gives them.
    double q05 = 0.0;
    double q01 = 0.0;
    std::vector<TukeyRow> rows;      // k (k - 1) / 2 pairs: 1-2, 1-3 ... 1-k, 2-3 ...
    bool anyAt01 = false;
    bool anyAt05Only = false;
    std::vector<QString> footnotes;  // " * Significant at .05 level", "** Significant at .01 level"
    int pairLabelWidth = 10;         // longest label built from names + 1, at least 10
    int tableDecimals = 2;           // 3 once a value below .01 was shown
    // A pair's label is firstParts[i] + separator + secondParts[j] for
    // groups i < j (counted from 0): " 1" " vs" " 2", or " Red" " vs " "Blue".
    std::vector<QString> firstParts;
    std::vector<QString> secondParts;
    QString separator;
    // The first row written with 3 decimals (rows.size() when none is).
    size_t firstThreeDecimalRow = 0;

    // The label of rows[row]: " 1 vs 2", or " Red vs Blue" with group labels.
    QString pairLabel(size_t row) const;
    // The value of rows[row] and its mark, as the table shows it.
    QString valueText(size_t row) const;
    // Every form the value texts of the table take, each once: a value's
    // text with its mark, each digit written "0" (".005   " and "43301 **"
    // give ".000   " and "00000 **"). Drawn with the widest digit of a font,
    // the widest form is as wide as the widest value text, or wider only
    // where that font's digits differ in width.
    std::vector<QString> valueTextForms() const;
};

// The means, sizes and error term of a finished one-way analysis, groups
// named by number.
TukeyInput TukeyInputOf(const GroupStatistics& stats, const OneWayAnova& anova);

// The table for `input`. A pair is marked where
// F > q^2 / 2 (sqrt(2F) > q), strictly. Values are written with 2 decimals
// until one falls below .01; from that row on with 3. The marks are padded
// to one width within a table so that the numbers line up. Fewer than two
// groups, sizes or names that do not match the means, or a within-groups
// mean square that is not above 0 are the caller's to rule out (BasicError
// 5, or 11 for the mean square).
TukeyTable ComputeTukeyTable(const TukeyInput& input);

// The header of the table's two columns: "Comparison", "Sqrt(2F)".
QString TukeyHeader(int column);

}  // namespace darrowin
