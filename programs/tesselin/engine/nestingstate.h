#pragma once
// The nesting declarations of a nested design and the lists of sources that
// are pooled into each of its error terms.

#include <QStringList>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace tesselin {

struct NestingState {
    // Declaration l (1..NestingCount) says that factor NestedFactors[l] is
    // nested under factor NestingFactors[l]; the names are those the nesting
    // dialog listed. Entry 0 of each list is unused.
    int NestingCount = 0;
    QStringList NestedFactorNames{QString()};
    QStringList NestingFactorNames{QString()};
    std::vector<int> NestedFactors{0};
    std::vector<int> NestingFactors{0};
    std::array<bool, 9> IsNestingFactor{};  // the outer factor of some declaration

    // NestingSources[list][entry], lists and entries from 1: each entry is a
    // source given as a factor mask (bit f-1 for factor f). Lists 1..k belong
    // to the factors; the lists after them combine several factors. A list
    // emptied because it repeated earlier entries keeps its number.
    std::vector<std::vector<unsigned>> NestingSources;
    int NestingListCount = 0;
    int CurrentNestingList = 0;
    // The factor count the lists were built for; lists built for another
    // numbering of the factors (before a subject was taken out) do not apply.
    int NestingBuiltForFactors = 0;

    bool NestingAborted = false;
    int PooledRowCount = 0;
    int DroppedRowCount = 0;

    // Error terms filed by the runs of the components test:
    // ComponentDf[run][j] and ComponentSS[run][j] for the j-th "  Error +" row.
    int ComponentRun = 0;
    std::vector<std::vector<int>> ComponentDf;
    std::vector<std::vector<double>> ComponentSS;
    // ComponentErrorSources[j]: the sources whose sums the j-th "  Error +"
    // row of a run adds, in the order it adds them (one source for a row
    // that pools nothing). Every run's table has the same rows and differs
    // only in its numbers, so these are the same in every run.
    std::vector<std::vector<unsigned>> ComponentErrorSources;
    // The run that analysed each combination of (factor, component) pairs,
    // the pairs in ascending factor order.
    std::map<std::vector<std::pair<int, int>>, int> ComponentRunIndex;
};

}  // namespace tesselin
