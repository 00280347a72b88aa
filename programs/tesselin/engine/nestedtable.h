#pragma once
// Internal to the engine: the rows of a table being reworked into the
// table of a nested design.

#include "programs/tesselin/engine/state.h"

#include <QString>

#include <vector>

namespace tesselin {

// What moves when a row moves: its texts and what it shows. The error group
// stays with the position unless a step says otherwise.
struct Identity {
    QString label;
    GridEntry df, ss, ms;
    unsigned factors = AnovaGrid::kNoSource;
    RowKind kind = RowKind::Other;
    // The sources whose sums a pooled row adds, in the order it adds them;
    // empty for a row that shows its own source's sums.
    std::vector<unsigned> pooledFrom;

    // The df, SS and MS = SS / df of a pooled row, texts as TableRows
    // writes them.
    void setSums(int pooledDf, double pooledSS);
};

struct Line {
    Identity id;
    int group = 0;
};

class NestedTable {
public:
    explicit NestedTable(EngineState& state);

    int count() const { return int(lines_.size()) - 1; }

    // Pools the rows of each list without reordering (replicates and
    // no-error layouts): the first matching row takes the sums.
    void poolInPlace();
    // The Subjects error layout. Returns false when the user stopped.
    bool rework(int rowsBefore);

    void writeBack(int rowsBefore);

private:
    const std::vector<unsigned>& list(int l) const { return nesting_.NestingSources[size_t(l)]; }
    QString& label(int r) { return lines_[size_t(r)].id.label; }

    void nestingFactorsToTop();
    void groupsFromLists();
    void poolLists();
    void compact();
    void regroup();
    void errorRowsLast();
    void sortBlocksByLabelLength();
    bool formTests();
    void test(int row, int errorRow);

    // Components test (the rows the runs filed, and the component error
    // rows of the final table).
    void fileComponentErrorTerms();
    void relabelComponentErrorRows();

    EngineState& state_;
    AnovaGrid& table_;
    NestingState& nesting_;
    int subjects_ = kNoFactor;
    int betweenGroup_ = 0;
    QString nestText_;
    std::vector<Line> lines_;
};

}  // namespace tesselin
