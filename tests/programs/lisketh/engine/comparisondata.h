#pragma once
// Small data sets worked by hand, shared by the engine's tests.

#include "programs/lisketh/engine/groupsums.h"

namespace testdata {

// Three independent groups of 3, 5 and 4 scores.
//   group 1: 2 4 6        T 12  M 4  sum (x - M)^2  8
//   group 2: 1 3 5 7 9    T 25  M 5                40
//   group 3: 6 7 8 11     T 32  M 8                14
// N 12, G 69, grand mean 5.75, sum x^2 491, G^2 / N 396.75.
// SSB = 3 (1.75)^2 + 5 (.75)^2 + 4 (2.25)^2 = 9.1875 + 2.8125 + 20.25 = 32.25
// SSW = 8 + 40 + 14 = 62; SST = 491 - 396.75 = 94.25 = SSB + SSW.
inline lisketh::GroupScores unequalGroups()
{
    return {{2, 4, 6}, {1, 3, 5, 7, 9}, {6, 7, 8, 11}};
}

// Three independent groups of three: means 2, 4, 7, each group's
// sum (x - M)^2 = 2, so SSW = 6 on 6 df and MSW = 1. Grand mean 13/3;
// SSB = 3 ((7/3)^2 + (1/3)^2 + (8/3)^2) = 3 x 114 / 9 = 38; SST = 44.
inline lisketh::GroupScores equalGroups()
{
    return {{1, 2, 3}, {3, 4, 5}, {6, 7, 8}};
}

// Three treatments given to four subjects (treatment i holds subject s's
// score at s):
//   subject 1: 1 3 5     total  9
//   subject 2: 2 2 6     total 10
//   subject 3: 3 5 7     total 15
//   subject 4: 2 6 6     total 14
// Treatment totals 8, 16, 24, means 2, 4, 6; grand mean 4.
// SSB = 4 ((-2)^2 + 0 + 2^2) = 32.
// SST = sum (x - 4)^2 = 11 + 12 + 11 + 12 = 46.
// Subjects: means 3, 10/3, 5, 14/3; SS = 3 (1 + 4/9 + 1 + 4/9) = 26/3.
// Treatments x subjects = 46 - 32 - 26/3 = 16/3.
inline lisketh::GroupScores repeatedTreatments()
{
    return {{1, 2, 3, 2}, {3, 2, 5, 6}, {5, 6, 7, 6}};
}

}  // namespace testdata
