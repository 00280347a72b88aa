#pragma once
// The critical values of W for the one-tailed and the two-tailed test at
// the .05 level, and the table file "Hollendt.tbl" they are read from.
//
// Both tables are indexed [row position, column position] over the table
// axis: positions 1 to 19 stand for 1 to 12, 15, 20, 24, 30, 60, 120 and
// 600 degrees of freedom, held as half-df (0.5 to 6 in steps of .5, 7.5,
// 10, 12, 15, 30, 60, 300). The file holds the cells with
// 1 <= row <= column <= 19; a cell's value is the critical W for the half-df
// pair (row, column), which does not depend on their order.

#include <QString>

#include <array>
#include <optional>

namespace hollendt {

inline constexpr int kAxisPositions = 19;
inline constexpr int kTableValues = 2 * kAxisPositions * (kAxisPositions + 1) / 2;  // 380
inline constexpr const char* kTableFileName = "Hollendt.tbl";

// The half-df of axis position 1 to 19; 0 for position 0.
double TableAxisValue(int position);

using CriticalValueTable = std::array<std::array<double, kAxisPositions + 2>, kAxisPositions + 2>;

struct CriticalValueTables {
    CriticalValueTable oneTailed{};  // cells with 1 <= row <= column <= 19 filled, others 0
    CriticalValueTable twoTailed{};
};

// The tables from the file's text. The text holds numbers one after
// another, each ended by a comma, blanks or a line end; first the 190
// one-tailed values, then the 190 two-tailed values, each block rows 1 to 19
// with the columns from the row to 19. Anything after the 380th number is
// not read. A text with fewer than 380 numbers, an item that is not a
// number, or a value not above 1 (every critical W at .05 lies above 1)
// gives nothing: a missing critical value is never taken as 0.
std::optional<CriticalValueTables> ParseCriticalValueTables(const QByteArray& text);

// The file's text for the tables, one table row to a line, the one-tailed
// block first.
QByteArray CriticalValueTablesText(const CriticalValueTables& tables);

enum class TableFileStatus {
    Loaded,
    Missing,  // the file cannot be found or opened
    Damaged,  // it does not hold the 380 critical values
};

struct TableFileLoad {
    TableFileStatus status = TableFileStatus::Missing;
    CriticalValueTables tables;
};

// Reads "Hollendt.tbl" from `programFolder` (a folder path ending in the
// separator).
TableFileLoad LoadCriticalValueTables(const QString& programFolder);

struct TableFileMessage {
    QString text;
    QString title;
    int style = 0;  // buttons and icon, MsgBoxStyle
};

// The message for a table file that could not be loaded ("Fatal problem!"),
// naming the program folder with its closing separator; the program cannot
// test without its tables and ends after it.
TableFileMessage TableFileProblemMessage(TableFileStatus status, const QString& programFolder);

}  // namespace hollendt
