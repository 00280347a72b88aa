#pragma once
// The ANOVA table as the engine leaves it: a grid of texts, columns 0..7 by
// rows 0..capacity. Columns 1 to 6 hold source, df, SS, MS, F and p; row 1
// is the header; column 0, column 7 and row 0 stay empty. Every reader
// parses the number texts back with the current decimal separator.

#include <QString>

#include <array>
#include <vector>

class AnovaGrid {
public:
    enum Column { Source = 1, Df = 2, SS = 3, MS = 4, F = 5, P = 6 };
    static constexpr int kColumns = 8;

    // Empties the grid and sets the highest row index it may hold.
    void recreate(int lastRow);
    int lastRow() const { return lastRow_; }

    // The text at (column, row); a cell never written holds the empty text.
    QString& cell(int column, int row);
    QString text(int column, int row) const;

    // Moves rows [from, from + count) so that they start at `to`, shifting
    // the rows in between; used when the nesting step re-orders the table.
    void moveRows(int from, int count, int to);

private:
    int lastRow_ = -1;
    std::vector<std::array<QString, kColumns>> rows_;
};
