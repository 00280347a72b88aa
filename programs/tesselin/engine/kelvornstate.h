#pragma once
// What the polynomial transformation keeps between its degrees: the score
// vectors of the run, arranged cell by cell over the substantive factors,
// and the model of the interactions it reduces.

#include "common/stats/cellarray.h"

#include <cstdint>
#include <vector>

namespace tesselin {

// The scores of one run as flat vectors and the working copy of the cell
// array that puts the Replicates and Subjects factors outermost.
struct KelvornVectors {
    // The working scores in grid order (factor 1 fastest), 0-based.
    std::vector<double> OriginalScores;
    // After a move: the working copy flattened in its current order; after
    // ReorderScores: the scores cell by cell.
    std::vector<double> ReorderedScores;
    // For each position of ReorderedScores after ReorderScores, the 0-based
    // position the score had just before.
    std::vector<std::int32_t> ReorderIndex;
    // For each position of the working copy (after ReorderScores, of
    // ReorderedScores), the 0-based grid position of the same score; every
    // move and the reordering carry it along.
    std::vector<std::int32_t> GridPosition;
    // The working copy; CurrentOrder[m] is the design index (from 1) of the
    // factor that is dimension m + 1 of the copy.
    CellArray CellArrayCopy;
    std::vector<int> CurrentOrder;
    bool FactorMoved = false;
    // Level counts of the substantive factors in design order, and the
    // number of their cells.
    std::vector<int> SubstantiveFactors;
    std::int32_t SubstantiveCellCount = 0;
};

// One column of the model: the product of one contrast of every factor of
// a source to reduce. Degree[f] is the contrast's degree for substantive
// factor f (0-based) and 0 for a factor outside the source.
struct ModelColumn {
    unsigned factors = 0;  // bit f for substantive factor f (0-based)
    std::vector<int> degree;
    double crossProduct = 0.0;  // the column's sum of squares over the scores
};

// The model of the sources to reduce and what the fit needs of the scores.
struct KelvornModel {
    std::vector<int> levels;  // L1..Lk of the substantive factors
    int scoresPerCell = 1;    // R
    // EqualSpacing[f][n][i]: contrast of degree n (1..L-1) at level i
    // (1..L) of substantive factor f; row 0 holds the constant 1.
    std::vector<std::vector<std::vector<double>>> EqualSpacing;
    std::vector<ModelColumn> columns;
    // The centre and half range of the scores: the fit works in
    // z = (y - centre) / halfRange, which lies in [-1, 1].
    double centre = 0.0;
    double halfRange = 1.0;
    // Projection[j - 1][r]: the Chebyshev polynomial T_j(z) of the scores
    // projected on column r, divided by the column's root cross-product;
    // computed for the degrees reached so far.
    std::vector<std::vector<double>> Projection;
};

}  // namespace tesselin
