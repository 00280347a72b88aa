#pragma once
// The two-way table of cell means as the cell means window shows it, and as
// its copy and print commands write it.
//
// The table has a heading row and a heading column: the level labels of the
// column factor across, of the row factor down, "Marginal" after both; each
// cell holds the mean of its two levels, the last column each row's marginal
// mean and the last row each column's, in parentheses; the corner stays
// empty. A marginal mean is the plain average of the cell means of its row or
// column.

#include "common/stats/cellarray.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A mean as the table writes it: one or two decimals from 1 up ("12.0",
// "12.5", "3.14"), two or three below ("0.50", "0.125", "-0.25"), in the
// current decimal separator.
QString CellMeanText(double value);

// Marginal means given with the cell means, where a design weighs its
// cells unequally: one per row level and one per column level, from the
// first.
struct CellMarginals {
    std::vector<double> rows;
    std::vector<double> columns;
};

// The table's texts, rows by columns. `means.at({column level, row level})`;
// `columnLabels` and `rowLabels` hold the level labels from the first level.
// The marginals are those given, else the plain averages.
QList<QStringList> CellMeansTexts(const CellArray& means, const QStringList& columnLabels,
                                  const QStringList& rowLabels,
                                  const std::optional<CellMarginals>& marginals = std::nullopt);

// The clipboard text: the problem label (when there is one), then every row
// of the table with a blank after each cell; the first row starts with a
// blank and the column factor's name and a blank, the second with the row
// factor's name and a blank. Every line ends in a line feed.
QString CellMeansClipboardText(const QList<QStringList>& texts, const QString& problemLabel,
                               const QString& columnFactor, const QString& rowFactor);

// A row of the table as printed in a fixed-pitch font: the text of column c
// starts after 2 + 11 c characters, and a text too long for its slot still
// keeps one blank before the next column.
QString CellMeansPrintedRow(const QStringList& row);
