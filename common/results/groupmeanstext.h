#pragma once
// The table of group means of a single factor as the cell means window
// shows it, and as its copy and print commands write it: a heading row
// "Group", "n", "Mean " and "St. Dev.", then one row per level with its
// name, its number of scores, its mean and its standard deviation, both
// numbers at two decimals in the table number format (FormatShortNumber).

#include "common/problem/analysis.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The table's texts, rows by columns. A level is named by its label after
// two blanks when `labels` holds one for it, else by its number after one
// blank; `labels` holds the labels from the first level, or nothing when
// level labels are not in use.
QList<QStringList> GroupMeansTexts(const std::vector<GroupMeansLine>& groups, const QStringList& labels);

// The clipboard text: the problem label and a line feed when there is one,
// then every row with a tab after each cell (the last one too) and a line
// feed.
QString GroupMeansClipboardText(const QList<QStringList>& texts, const QString& problemLabel);

// The printed heading and rows, for a fixed-pitch font, columns counted from
// 1: "Group" at 7, "n" at 23, "Mean" at 35 and "St. Dev." at 47; a level's
// label at 3 or its number at 10, its count with a blank on either side at
// 22, its mean at 35 and its standard deviation at 48. A text that reaches
// the next column's start still keeps one blank before it.
QStringList GroupMeansPrintedLines(const std::vector<GroupMeansLine>& groups, const QStringList& labels);
