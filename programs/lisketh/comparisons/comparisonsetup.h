#pragma once
// What the comparisons set-up hands on to the comparison table and the
// coefficient display: the group sums of the scores accepted when the
// set-up opened, the kind of comparisons, the coefficient sets, the
// abscissa values of a trend test, the row names and the last table built.

#include "programs/lisketh/engine/comparisontable.h"
#include "programs/lisketh/engine/groupsums.h"
#include "programs/lisketh/engine/trendcoefficients.h"

#include <QStringList>

#include <vector>

namespace lisketh {

struct LiskethProgram;

struct ComparisonSetup {
    // The sums of the scores; none on the coefficients-only road.
    GroupSums sums;
    bool haveScores = false;
    // n_i of each group (treatment), the weights of the trend coefficients
    // and of the orthogonality check.
    std::vector<int> sizes;
    bool trends = false;
    bool singleComponent = false;
    int degree = 1;  // the trend component tested alone, from 1
    int count = 1;   // m, the number of coefficient sets
    CoefficientSets sets;              // sets[j][i], set j and group i from 0
    std::vector<double> abscissas;     // one per group, for trend tests
    QStringList names;                 // one row name per set
    // Only the coefficients are wanted for this problem: the answer to the
    // "unlikely number" question. It goes with the problem, never with the
    // preference.
    bool coefficientsOnly = false;
    // The last table built by Compute Comparisons.
    ComparisonTable table;
};

// "Set up &Comparisons": the sums of the accepted scores, then the set-up
// window loaded afresh (one loaded before is unloaded).
void OpenComparisonSetup(LiskethProgram& program);

// The coefficients-only road from the start window: the set-up window
// straight into the entry of abscissa values, with the sizes answered there.
void OpenCoefficientsOnlySetup(LiskethProgram& program);

// Shows the set-up window as it was left (Return from the table window).
void ShowComparisonSetup(LiskethProgram& program);

}  // namespace lisketh
