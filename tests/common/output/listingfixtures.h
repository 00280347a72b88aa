#pragma once
// Small problems for the listing tests: a two-factor data grid and a
// three-factor table with shortened names and a Subjects error term.

#include "tests/support/handtable.h"
#include "tests/support/qstringprint.h"

#include "common/output/printlistings.h"

#include <QStringList>

#include <ostream>


// Size (3 levels) and Color (2) crossed with 4 Subjects, the Subjects factor
// the error factor; the table's numbers as the engine writes them, with more
// digits than the listing shows.
inline AnovaListing sizeColorListing()
{
    AnovaListing t;
    t.ProblemLabel = QStringLiteral("Study 1");
    t.AnovaTable.recreate(8);
    setRow(t.AnovaTable, 1, {"Source", "df", "SS", "MS", "F", "  p"});
    setRow(t.AnovaTable, 2, {"S", "2", "24.5", "12.25", "8.16666667", "0.01946"});
    setRow(t.AnovaTable, 3, {"C", "1", "0.004", "0.004", "0.5", "0.62"});
    setRow(t.AnovaTable, 4, {"S x C", "2", "3", "1.5", "1", "1"});
    setRow(t.AnovaTable, 5, {"U", "3", "12", "4", "", ""});
    setRow(t.AnovaTable, 6, {"Total", "8", "39.504", "", "", ""});
    t.AnovaRowCount = 6;
    t.AnovaDecimals = 2;
    t.legend.factors = {{"S", "Size", 3}, {"C", "Color", 2}, {"U", "Subjects", 4, true}};
    t.legend.namesShortened = true;
    return t;
}

inline QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The listing of sizeColorListing() without its style marks, character for
// character. W = 6 ("Source", the widest source) + 2 = 8, so df ends in
// column W + 3 = 11, SS in W + 16 = 24, MS in W + 27 = 35, F in W + 35 = 43
// ("<1" in W + 33 = 41, its p with two more blanks) and p in W + 42 = 50.
// The legend's level counts go to column 8 + 7 = 15 ("Subjects" is the
// longest full name), each as a blank and the number.
inline QStringList sizeColorLines()
{
    return {
        "     Study 1",
        "",
        "  Factors",
        "   Size" + b(7) + " 3",
        "   Color" + b(6) + " 2",
        "  (Subjects)" + b(2) + " 4",
        "",
        " Source" + b(2) + "df" + b(9) + "SS" + b(9) + "MS" + b(7) + "F" + b(7) + "  p",
        " S" + b(8) + "2" + b(8) + "24.50" + b(6) + "12.25" + b(4) + "8.17" + b(2) + "0.019",
        " C" + b(8) + "1" + b(7) + "0.0040" + b(5) + "0.0040" + b(4) + "<1" + b(4) + "0.620",
        " S x C" + b(4) + "2" + b(9) + "3.00" + b(7) + "1.50" + b(4) + "1.00" + b(3) + " 1. ",
        " U" + b(8) + "3" + b(8) + "12.00" + b(7) + "4.00",
        " Total" + b(4) + "8" + b(8) + "39.50",
    };
}

// A grid of `rows` scores over factors A (cycling fastest, 3 levels) and B;
// the score of row r is 100 + r.
inline DataListing abGrid(int rows)
{
    DataListing d;
    d.NumFactors = 2;
    d.NumScores = rows;
    for (int r = 0; r < rows; ++r)
        d.gridTexts << QStringList{"A", QString::number(r % 3 + 1), "B", QString::number(r / 3 + 1),
                               QString::number(100 + r)};
    return d;
}

