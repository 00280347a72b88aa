#pragma once
// The cell means window's table written into a new or an existing Word
// document, from the texts the window shows: a heading saying whether the
// means are of raw or transformed data (and the problem label), then the
// table in "Courier New" with the factors' names beside it: tab-separated
// lines (Word 6 and 7) or pieces of three rows (Word 2), both kept on one
// page as a table is, or a Word table
// without border lines whose corner names both factors (Word 8 and later).
// Word's font in force before is put back afterwards. A table of group means
// (one factor's levels in the columns "Group", "n", "Mean " and
// "St. Dev.") goes out the same ways without factor names.

#include "common/wordout/wordoutput.h"

// What the cell means window shows.
struct CellMeansView {
    TextGrid Means;            // row 0 the column headings, column 0 the row headings
    QString abscissaFullName;  // the column factor's full name (its short name when it has none)
    QString curveFullName;     // the row factor's
    QString abscissaName;      // the short names
    QString curveName;
    QString ProblemLabel;      // with the subject or group the table is of
    int DataTransformed = 0;   // -1 transformed scores, 0 raw scores
    bool groupMeans = false;   // the table holds group means, not a two-way table
    WordWindow window = WordWindow::CellMeans;  // the window's small Word differences
};

// "Cell means, using raw data" (or "Group means, using", or "transformed
// data") and a line feed, then the problem label and a line feed when there
// is one.
QString CellMeansHeading(const CellMeansView& view);

// Word 6 and 7: the heading, then every row with a tab after each cell,
// the column factor's name after row 0, each row ended by LF CR, and the
// row factor's name after the last. Group means: the heading, then the rows
// joined by CR, their cells separated by tabs, the mean and the standard
// deviation without trailing blanks.
QString CellMeansTableText(const CellMeansView& view);

// Word 2: pieces of three rows (index 0 empty): cells without their
// trailing blanks separated by tabs, row 0 followed by three blanks and the
// column factor's name, rows separated by LF CR, the last row followed by
// CR and the row factor's name. Group means: the rows joined by CR, without
// factor names.
QStringList CellMeansPieces(const CellMeansView& view);

// The payload's part of the Word 2 command text.
QString CellMeansCommands(const CellMeansView& view, bool appending);

void CellMeansToNewWordDocument(WordOutputState& state, const CellMeansView& view, const FileChooser& saveDialog);
void CellMeansToExistingWordDocument(WordOutputState& state, const CellMeansView& view,
                                     const FileChooser& openDialog);
