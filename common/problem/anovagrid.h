#pragma once
// The ANOVA table as the engine leaves it: a grid of texts, columns 0..7 by
// rows 0..capacity. Columns 1 to 6 hold source, df, SS, MS, F and p; row 1
// is the header; column 0, column 7 and row 0 stay empty. Every reader
// parses the number texts back with the current decimal separator.

#include <QString>

#include <array>
#include <vector>

// What a row of the table shows, so that later steps (the nested layout)
// can tell rows apart without searching factor letters inside labels.
enum class RowKind {
    Other,          // header, pooled, closing and note rows
    Source,         // a main effect or interaction (the Subjects row included)
    CrossedError,   // a source's interaction with the Subjects factor
    Component,      // a bilinear or other component of an interaction
    ComponentError, // a component's error row in the Subjects error layout
    BilinearError,  // a bilinear component's error row marked for the nested layout
    Residual,       // what the bilinear component leaves of an interaction
    ResidualError,  // the residual's error row in the Subjects error layout
};

class AnovaGrid {
public:
    enum Column { Source = 1, Df = 2, SS = 3, MS = 4, F = 5, P = 6 };
    static constexpr int kColumns = 8;
    // The factor mask of a row that belongs to no source of the design.
    static constexpr unsigned kNoSource = ~0u;

    // Empties the grid. The grid grows with the rows written: the
    // multiplicative model's component rows can outnumber any fixed bound.
    void recreate(int expectedRows);

    // The text at (column, row); a cell never written holds the empty text.
    QString& cell(int column, int row);
    QString text(int column, int row) const;

    // The factors of the source a row shows (bit f-1 for factor f): a main
    // effect or interaction, its error row in the Subjects error layout
    // (the source's factors and the Subjects factor), or kNoSource for the
    // header, pooled, component and closing rows. Lets the nested layout
    // match rows with its lists by factor rather than by name.
    unsigned rowFactors(int row) const;
    RowKind rowKind(int row) const;
    void setRowInfo(int row, unsigned factors, RowKind kind);

private:
    struct Row {
        std::array<QString, kColumns> cells;
        unsigned factors = kNoSource;
        RowKind kind = RowKind::Other;
    };
    Row& rowAt(int row);
    std::vector<Row> rows_;
};
