// The merged rows of a nested design. The fully crossed table is built
// first; each pool list then merges the rows of its sources into the row of
// its head. Rows are matched with the lists by their factors.
//
// Independent groups and no F ratios: the merged row is an ordinary source
// ("B +"), tested later against "  Within". Repeated measures: error terms
// are merged too ("  Error +"), the rows are regrouped so that each source
// stands above its own error term, and the F tests are made here.
//
// A list whose entries are not all found still merges what it found, so no
// sum of squares is dropped with the rows marked for removal.

#include "programs/brimmeck/engine/anovarun.h"

#include "platform/basic.h"

#include <algorithm>

namespace brimmeck {

namespace {

const QString kMergedError = QStringLiteral("  Error +");

bool isMergeList(const std::vector<unsigned>& list)
{
    return list.size() > 1;
}

// Form A: independent groups and no F ratios.
void mergeSourceRows(AnovaRun& run)
{
    BrimmeckResults& r = run.r;
    AnovaGrid& t = r.AnovaTable;
    for (const std::vector<unsigned>& list : run.pools.lists) {
        if (!isMergeList(list))
            continue;
        int merged = 0;
        std::int64_t df = 0;
        double ss = 0.0;
        for (size_t j = 0; j < list.size(); ++j) {
            const int bound = r.AnovaTableRows - run.removedRowCount;
            for (int row = 2; row <= bound; ++row) {
                if (t.rowKind(row) != RowKind::Source || t.rowFactors(row) != list[j])
                    continue;
                if (merged == 0)
                    merged = row;
                df += std::int64_t(run.number(AnovaGrid::Df, row));
                ss += run.number(AnovaGrid::SS, row);
                if (row != merged) {
                    for (int below = row; below < r.AnovaTableRows; ++below) {
                        for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
                            t.setEntry(c, below, t.entry(c, below + 1));
                        t.setRowInfo(below, t.rowFactors(below + 1), t.rowKind(below + 1));
                    }
                    for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
                        t.clearCell(c, r.AnovaTableRows);
                    t.setRowInfo(r.AnovaTableRows, AnovaGrid::kNoSource, RowKind::Other);
                    ++run.removedRowCount;
                }
            }
        }
        if (merged == 0)
            continue;
        t.cell(AnovaGrid::Source, merged) += QStringLiteral(" +");
        run.putDf(merged, df);
        run.put(AnovaGrid::SS, merged, ss);
        run.put(AnovaGrid::MS, merged, ss / double(df));
    }
}

// One row of the repeated-measures layout while it is regrouped.
struct LayoutRow {
    AnovaRow row;
    int poolList = 0;  // 1-based list number, 0 for none
    bool mergedSource = false;
    bool mergedError = false;
    bool pooled = false;

    bool isError() const { return row.source.startsWith(QStringLiteral("  ")); }
};

class NestedLayout {
public:
    explicit NestedLayout(AnovaRun& run) : run_(run)
    {
        for (AnovaRow& row : AnovaRows(run.r.AnovaTable, 2, run.r.AnovaTableRows))
            rows_.push_back(LayoutRow{std::move(row)});
    }
    bool apply();

private:
    bool isSubjectsRow(const LayoutRow& x) const
    {
        return x.row.kind == RowKind::Source && x.row.factors == run_.subjects;
    }
    void betweenSubjectsFirst();
    void assignLists();
    bool merge();
    void group();
    void sortGroups();
    bool test();
    void writeBack();
    void finishMerge(int merged, int lastFound, std::int64_t df, double ss, bool& ok);

    AnovaRun& run_;
    std::vector<LayoutRow> rows_;
    int subjectsPoolList_ = 0;
};

// The main effects of the factors the subjects are nested in move to the
// top, in statement order; the Subjects row slides down below them.
void NestedLayout::betweenSubjectsFirst()
{
    const int s = run_.d.DesignatedFactor;
    if (!isMergeList(run_.pools.lists[size_t(s - 1)]))
        return;
    size_t position = 0;
    for (const NestingStatement& statement : run_.d.Nestings) {
        if (statement.nested != s)
            continue;
        ++position;
        const unsigned wanted = 1u << (statement.nesting - 1);
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const LayoutRow& x) {
            return x.row.kind == RowKind::Source && x.row.factors == wanted;
        });
        if (it == rows_.end() || size_t(it - rows_.begin()) < position)
            continue;
        std::rotate(rows_.begin() + long(position) - 1, it, it + 1);
    }
}

void NestedLayout::assignLists()
{
    const auto& lists = run_.pools.lists;
    for (LayoutRow& x : rows_) {
        for (size_t l = 0; l < lists.size(); ++l) {
            if (isMergeList(lists[l]) && std::count(lists[l].begin(), lists[l].end(), x.row.factors)) {
                x.poolList = int(l) + 1;
                break;
            }
        }
    }
    // A source joins the list of its own error row.
    for (LayoutRow& x : rows_) {
        if (x.row.kind != RowKind::Source || (x.row.factors & run_.subjects))
            continue;
        for (const LayoutRow& e : rows_) {
            if (e.row.kind == RowKind::CrossedError && e.row.factors == (x.row.factors | run_.subjects)) {
                x.poolList = e.poolList;
                break;
            }
        }
    }
}

void NestedLayout::finishMerge(int merged, int lastFound, std::int64_t df, double ss, bool& ok)
{
    LayoutRow& m = rows_[size_t(merged)];
    if (m.mergedError && rows_[size_t(lastFound)].poolList != subjectsPoolList_)
        df -= run_.d.ImputedScoreCount;
    if (df <= 0) {
        // More imputed scores than the merged error term has df.
        run_.tooManyImputedScores();
        ok = false;
        return;
    }
    m.row.df = GridEntry{Str(df), double(df)};
    m.row.ss = ShownEntry(ss);
    m.row.ms = ShownEntry(ss / double(df));
}

bool NestedLayout::merge()
{
    const auto& lists = run_.pools.lists;
    for (size_t l = 0; l < lists.size(); ++l) {
        const std::vector<unsigned>& list = lists[l];
        if (!isMergeList(list))
            continue;
        int merged = -1;
        int lastFound = -1;
        size_t found = 0;
        std::int64_t df = 0;
        double ss = 0.0;
        bool finished = false;
        for (unsigned entry : list) {
            for (size_t i = 0; i < rows_.size() && !finished; ++i) {
                LayoutRow& x = rows_[i];
                if (x.pooled || x.mergedSource || x.mergedError || x.row.factors != entry
                    || x.row.kind == RowKind::Other)
                    continue;
                df += std::int64_t(x.row.df.number.value_or(0.0));
                ss += x.row.ss.number.value_or(0.0);
                lastFound = int(i);
                ++found;
                if (merged < 0) {
                    merged = int(i);
                    if (x.isError() || isSubjectsRow(x)) {
                        if (isSubjectsRow(x))
                            subjectsPoolList_ = x.poolList;
                        x.row.source = kMergedError;
                        x.mergedError = true;
                    } else {
                        x.row.source += QStringLiteral(" +");
                        x.mergedSource = true;
                    }
                } else {
                    x.row.source = QStringLiteral("Pooled");
                    x.pooled = true;
                    ++run_.removedRowCount;
                }
                if (found == list.size())
                    finished = true;
            }
        }
        if (merged >= 0) {
            bool ok = true;
            finishMerge(merged, lastFound, df, ss, ok);
            if (!ok)
                return false;
        }
    }
    std::erase_if(rows_, [](const LayoutRow& x) { return x.pooled; });
    for (LayoutRow& x : rows_) {
        x.row.f = GridEntry{};
        x.row.p = GridEntry{};
    }
    return true;
}

// Rows of one list become adjacent below the first of them, and the merged
// error term sinks to the bottom of its group.
void NestedLayout::group()
{
    const size_t last = rows_.size();
    for (size_t r = 0; r + 1 < last; ++r) {
        for (size_t r2 = r + 1; r2 < last; ++r2) {
            if (rows_[r2].poolList > 0 && rows_[r2].poolList == rows_[r].poolList && r2 != r + 1)
                std::rotate(rows_.begin() + long(r) + 1, rows_.begin() + long(r2), rows_.begin() + long(r2) + 1);
        }
    }
    for (size_t r = 0; r + 1 < last; ++r) {
        if (!rows_[r].mergedError)
            continue;
        const bool laterSameList = std::any_of(rows_.begin() + long(r) + 1, rows_.end(), [&](const LayoutRow& x) {
            return x.poolList == rows_[r].poolList;
        });
        if (laterSameList)
            std::swap(rows_[r], rows_[r + 1]);
    }
}

// Within each group (the rows down to a merged error term), neighbouring
// sources are ordered by the length of their labels: main effects before
// interactions. Error rows keep their places under their sources.
void NestedLayout::sortGroups()
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (size_t i = 0; i + 1 < rows_.size(); ++i) {
            const LayoutRow& a = rows_[i];
            const LayoutRow& b = rows_[i + 1];
            if (a.isError() || b.isError())
                continue;
            if (a.row.source.size() > b.row.source.size()) {
                std::swap(rows_[i], rows_[i + 1]);
                exchanged = true;
            }
        }
    }
}

void NestedLayout::writeBack()
{
    BrimmeckResults& r = run_.r;
    AnovaGrid& t = r.AnovaTable;
    for (int row = 2; row <= r.AnovaTableRows; ++row) {
        for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
            t.clearCell(c, row);
        t.setRowInfo(row, AnovaGrid::kNoSource, RowKind::Other);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int row = int(i) + 2;
        const LayoutRow& x = rows_[i];
        t.cell(AnovaGrid::Source, row) = x.row.source;
        t.setEntry(AnovaGrid::Df, row, x.row.df);
        t.setEntry(AnovaGrid::SS, row, x.row.ss);
        t.setEntry(AnovaGrid::MS, row, x.row.ms);
        const RowKind kind = x.mergedError || x.isError() ? RowKind::CrossedError : RowKind::Source;
        t.setRowInfo(row, x.row.factors, kind);
    }
}

bool NestedLayout::test()
{
    AnovaGrid& t = run_.r.AnovaTable;
    const int last = int(rows_.size()) + 1;
    for (int row = 2; row < last; ++row) {
        const LayoutRow& x = rows_[size_t(row - 2)];
        if (x.isError() || (isSubjectsRow(x) && !x.mergedError && !x.mergedSource))
            continue;
        int error = 0;
        const LayoutRow& next = rows_[size_t(row - 1)];
        if (next.row.kind == RowKind::CrossedError && !next.mergedError) {
            error = row + 1;
        } else {
            for (int below = row + 1; below <= last && error == 0; ++below)
                if (rows_[size_t(below - 2)].mergedError)
                    error = below;
            if (error == 0)
                continue;
            if (rows_[size_t(error - 2)].poolList != subjectsPoolList_ && run_.d.ImputedScoreCount > 0)
                run_.r.ImputedDfRow = error;
        }
        if (run_.errorMeanSquareIsZero(error)) {
            const QString prompt = QStringLiteral("The Mean Square for the denominator of the F-ratio associated with the ")
                + t.text(AnovaGrid::Source, row)
                + QStringLiteral(" source is zero.  This condition prohibits evaluation of the F-ratio, and is usually "
                                 "the result of faulty input values.  Do you want to continue printing anyway?");
            if (!run_.askUndefinedF(prompt))
                return false;
            continue;
        }
        run_.testAgainst(row, error);
    }
    return true;
}

bool NestedLayout::apply()
{
    betweenSubjectsFirst();
    assignLists();
    if (!merge())
        return false;
    group();
    sortGroups();
    writeBack();
    return test();
}

}  // namespace

bool AnovaRun::mergePooledSources()
{
    removedRowCount = 0;
    if (!d.NestingSpecified)
        return true;
    switch (d.AnovaType) {
    case AnovaKind::IndependentGroups:
    case AnovaKind::NoFRatios:
        mergeSourceRows(*this);
        return true;
    case AnovaKind::RepeatedMeasures:
        if (!subjects)
            return true;
        return NestedLayout(*this).apply();
    }
    return true;
}

}  // namespace brimmeck
