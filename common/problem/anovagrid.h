#pragma once
// The ANOVA table as the engine leaves it: a grid of texts, columns 0..7 by
// rows 0..capacity. Columns 1 to 6 hold source, df, SS, MS, F and p; row 1
// is the header; column 0, column 7 and row 0 stay empty. A cell that shows
// a number keeps that number beside its text, written at the same place, so
// that a caller computing further reads numbers, never display texts. Where
// a step must use a number exactly as the table shows it (the F tests), it
// rounds the kept number the way the text does (ShownNumber).

#include <QString>

#include <array>
#include <optional>
#include <vector>

// One cell: its text as shown and, where the text shows a number (a df,
// sum of squares, mean square, F or p), that number at full precision; the
// text may be rounded or converted with the decimal separator in force.
// Empty cells, labels and notes have no number.
struct GridEntry {
    QString text;
    std::optional<double> number;
};

// The number as the cell's text shows it, for a cell written in the 15
// significant digits of Str or CStr: the kept number rounded to those
// digits (RoundToShownDigits), never read from the text. A cell that shows
// no number (empty, a label, or an undefined value whose text is empty)
// gives 0. The F tests use it: F is formed from the mean squares as the
// table shows them, so the F shown matches them to its last digit.
double ShownNumber(const GridEntry& entry);

// What a row of the table shows, so that later steps (the nested layout)
// can tell rows apart without searching factor letters inside labels.
enum class RowKind {
    Other,          // header, pooled, within and note rows
    Source,         // a main effect or interaction (the Subjects row included)
    CrossedError,   // a source's interaction with the Subjects factor
    Component,      // a bilinear or other component of an interaction
    ComponentError, // a component's error row in the Subjects error layout
    BilinearError,  // a bilinear component's error row marked for the nested layout
    Residual,       // what the bilinear component leaves of an interaction
    ResidualError,  // the residual's error row in the Subjects error layout
    Total,          // the closing "Total" row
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
    // Writing through cell() changes the text alone: labels, the header and
    // notes. Cells that show numbers are written with setNumber and emptied
    // with clearCell, which keep the number with the text.
    QString& cell(int column, int row);
    QString text(int column, int row) const;

    // Writes `text`, the display form of `value`, and keeps `value` beside it.
    void setNumber(int column, int row, double value, const QString& text);
    void setEntry(int column, int row, const GridEntry& entry);
    // Empties the text and the number.
    void clearCell(int column, int row);
    // The number the cell shows, if any.
    std::optional<double> number(int column, int row) const;
    GridEntry entry(int column, int row) const;
    // ShownNumber of the cell.
    double shownNumber(int column, int row) const;

    // The factors of the source a row shows (bit f-1 for factor f): a main
    // effect or interaction, its error row in the Subjects error layout
    // (the source's factors and the Subjects factor), or kNoSource for the
    // header, pooled, component and closing rows (the Total row among them,
    // whose kind is Total). Lets the nested layout match rows with its lists
    // by factor rather than by name.
    unsigned rowFactors(int row) const;
    RowKind rowKind(int row) const;
    void setRowInfo(int row, unsigned factors, RowKind kind);

private:
    struct Row {
        std::array<QString, kColumns> cells;
        std::array<std::optional<double>, kColumns> numbers;
        unsigned factors = kNoSource;
        RowKind kind = RowKind::Other;
    };
    Row& rowAt(int row);
    static void checkColumn(int column);
    std::vector<Row> rows_;
};

// One row of the table with its texts and numbers, as a caller reads it.
struct AnovaRow {
    QString source;
    GridEntry df, ss, ms, f, p;
    unsigned factors = AnovaGrid::kNoSource;
    RowKind kind = RowKind::Other;
};

// Rows `first` .. `last` of `table`.
std::vector<AnovaRow> AnovaRows(const AnovaGrid& table, int first, int last);
