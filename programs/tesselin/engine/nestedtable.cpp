// The rework of the crossed table into the table of a nested design.

#include "programs/tesselin/engine/nesting.h"

#include "programs/tesselin/engine/tesselinfprobability.h"
#include "programs/tesselin/engine/anovarows.h"
#include "programs/tesselin/engine/nestedtable.h"

#include "platform/basic.h"

#include <algorithm>

namespace tesselin {

namespace {

// Besides being shown, this exact text marks the end of a block: errorRowsLast,
// sortBlocksByLabelLength and formTests find error rows by comparing labels with it.
const QString kErrorLabel = QStringLiteral("  Error +");
// A temporary mark for rows whose sums went into another row; compact removes the rows that carry
// it.
const QString kPooledLabel = QStringLiteral("Pooled");

bool isComponentError(RowKind kind)
{
    return kind == RowKind::ComponentError || kind == RowKind::BilinearError;
}

}  // namespace

// A pooled df of 0 gives a mean square of 0 instead of a division by zero. With df 8 and SS 20 the
// mean square is 2.5.
void Identity::setSums(int pooledDf, double pooledSS)
{
    const double pooledMS = pooledDf > 0 ? pooledSS / pooledDf : 0.0;
    df = GridEntry{Str(pooledDf), double(pooledDf)};
    ss = GridEntry{CStr(pooledSS), pooledSS};
    ms = GridEntry{CStr(pooledMS), pooledMS};
}

// Copies the grid into lines_ so that rows can be moved and erased there before writeBack stores
// them. Slot 0 stays unused, which makes an index in lines_ the same as a grid row. The passes
// that move or pool rows start at row 2 and leave row 1 in place.
NestedTable::NestedTable(EngineState& state)
    : state_(state), table_(state.results.AnovaTable), nesting_(state.nesting)
{
    subjects_ = state.analysis.ErrorFactor;
    lines_.resize(size_t(state.results.AnovaRowCount) + 1);
    for (int r = 1; r <= state.results.AnovaRowCount; ++r) {
        Identity& id = lines_[size_t(r)].id;
        id.label = table_.text(AnovaGrid::Source, r);
        id.df = table_.entry(AnovaGrid::Df, r);
        id.ss = table_.entry(AnovaGrid::SS, r);
        id.ms = table_.entry(AnovaGrid::MS, r);
        id.factors = table_.rowFactors(r);
        id.kind = table_.rowKind(r);
    }
}

// For each list of two or more sources, adds up df and SS and leaves the sums in the row of the
// list's first entry. With 2 drugs and 5 subjects in each, Subjects (df 4) and Drug x Subjects (df
// 4) become one row with df 8.
void NestedTable::poolInPlace()
{
    for (int l = 1; l <= nesting_.NestingListCount; ++l) {
        if (list(l).size() <= 1)
            continue;
        int first = 0;
        int df = 0;
        double ss = 0.0;
        for (size_t e = 0; e < list(l).size(); ++e) {
            for (int r = 2; r <= count(); ++r) {
                Identity& id = lines_[size_t(r)].id;
                if (id.kind != RowKind::Source || id.factors != list(l)[e])
                    continue;
                df += CInt(ShownNumber(id.df));
                ss += ShownNumber(id.ss);
                if (e == 0) {
                    first = r;
                } else {
                    lines_.erase(lines_.begin() + r);
                    ++nesting_.PooledRowCount;
                    // The erased row's successor now stands at r, so r steps back to let the loop
                    // examine it.
                    --r;
                }
            }
        }
        if (first > 0) {
            Identity& id = lines_[size_t(first)].id;
            id.label += QStringLiteral(" +");
            id.setSums(df, ss);
            // No longer a Source, so a later list cannot add this row's pooled sums again.
            id.kind = RowKind::Other;
        }
    }
}

// Moves the factors that the error factor is nested under to row 2, row 3 and so on, in
// declaration order. A list with a single entry means the error factor is not nested, and the
// table keeps its order.
void NestedTable::nestingFactorsToTop()
{
    if (list(subjects_).size() <= 1)
        return;
    int p = 1;
    for (int d = 1; d <= nesting_.NestingCount; ++d) {
        if (nesting_.NestedFactors[size_t(d)] != subjects_)
            continue;
        const int outer = nesting_.NestingFactors[size_t(d)];
        nestText_ += state_.design.FactorNames[size_t(outer)];
        ++p;
        // With the factor at row 4 and p at 2, rows 2 and 3 shift down to 3 and 4 and the factor
        // lands on row 2. A row already at or above its place stays there.
        for (int r = 2; r <= count(); ++r) {
            if (lines_[size_t(r)].id.kind != RowKind::Source || lines_[size_t(r)].id.factors != FactorBit(outer)
                || r <= p)
                continue;
            const Identity moving = lines_[size_t(r)].id;
            for (int q = r; q > p; --q)
                lines_[size_t(q)].id = lines_[size_t(q - 1)].id;
            lines_[size_t(p)].id = moving;
        }
    }
}

// Gives rows the number of the nesting list that supplies their error term. The first matching
// list wins, then sources follow their crossed error rows, and rows still at 0 inherit from above.
// It relies on the row kinds, so it has to run before poolLists changes them.
void NestedTable::groupsFromLists()
{
    for (int r = 2; r <= count(); ++r) {
        const unsigned factors = lines_[size_t(r)].id.factors;
        for (int l = 1; l <= nesting_.NestingListCount && lines_[size_t(r)].group == 0; ++l)
            if (list(l).size() > 1 && std::find(list(l).begin(), list(l).end(), factors) != list(l).end())
                lines_[size_t(r)].group = l;
    }
    // A source takes the group of its crossed error row.
    const unsigned subjectsBit = FactorBit(subjects_);
    for (int r = 2; r <= count(); ++r) {
        const Identity& id = lines_[size_t(r)].id;
        if (id.kind != RowKind::Source || (id.factors & subjectsBit))
            continue;
        // With Time as bit 2 and Subjects as bit 4, the Time row looks for the crossed error row
        // with factors 6 and joins its group.
        for (int q = 2; q <= count(); ++q)
            if (q != r && lines_[size_t(q)].id.kind == RowKind::CrossedError
                && lines_[size_t(q)].id.factors == (id.factors | subjectsBit)) {
                lines_[size_t(r)].group = lines_[size_t(q)].group;
                break;
            }
    }
    // Takes in rows that matched nothing, such as component rows below their source. Going
    // downwards lets one group number pass through several such rows in turn.
    for (int r = 3; r <= count(); ++r)
        if (lines_[size_t(r)].group == 0)
            lines_[size_t(r)].group = lines_[size_t(r - 1)].group;
}

// Merges the rows of each list into the row of its first entry and marks the others for compact.
// Rows are not erased here, so the row numbers held in first stay valid throughout a list.
void NestedTable::poolLists()
{
    for (int l = 1; l <= nesting_.NestingListCount; ++l) {
        const size_t entries = list(l).size();
        if (entries <= 1)
            continue;
        int first = 0;
        int df = 0;
        double ss = 0.0;
        size_t matched = 0;
        for (size_t e = 0; e < entries; ++e) {
            for (int r = 2; r <= count(); ++r) {
                Identity& id = lines_[size_t(r)].id;
                const bool poolable = id.kind == RowKind::Source || id.kind == RowKind::CrossedError;
                // Rows that an earlier list has pooled are passed over, so no sum of squares
                // enters two error terms.
                if (!poolable || id.label == kPooledLabel || id.label.endsWith(QLatin1Char('+'))
                    || id.factors != list(l)[e])
                    continue;
                df += CInt(ShownNumber(id.df));
                ss += ShownNumber(id.ss);
                ++matched;
                // A pooled row no longer shows its own source's error term.
                id.kind = RowKind::Other;
                if (e == 0) {
                    first = r;
                    // The error factor's own row and indented rows turn into the block's error
                    // row; another source keeps its name and gains a plus sign. The group of the
                    // error factor's row is remembered as the between-subjects block, which rework
                    // needs later.
                    if (id.label.startsWith(QStringLiteral("  ")) || id.factors == FactorBit(subjects_)) {
                        if (id.factors == FactorBit(subjects_))
                            betweenGroup_ = lines_[size_t(r)].group;
                        id.label = kErrorLabel;
                    } else {
                        id.label += QStringLiteral(" +");
                    }
                } else {
                    id.label = kPooledLabel;
                    ++nesting_.PooledRowCount;
                }
                // The sums are stored once every entry has found its row. The first entry is then
                // among those matched, so first cannot be 0 here.
                if (matched == entries) {
                    Identity& pooled = lines_[size_t(first)].id;
                    pooled.setSums(df, ss);
                    pooled.pooledFrom = list(l);
                }
                // One row per entry is enough; going on could add a second row with the same
                // factors.
                break;
            }
        }
    }
}

// Whole lines move here, so each surviving row keeps its group. Slot 0 has an empty label and is
// kept, which preserves the numbering from 1.
void NestedTable::compact()
{
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (Line& line : lines_)
        if (line.id.label != kPooledLabel)
            kept.push_back(std::move(line));
    lines_ = std::move(kept);
}

// Brings rows of an error group that stand apart from the group's run up
// next to it, each source with the component rows that follow it.
void NestedTable::regroup()
{
    const int n = count();
    // The rows' groups side by side, moved with the rows.
    std::vector<int> groups(lines_.size());
    for (size_t r = 0; r < lines_.size(); ++r)
        groups[r] = lines_[r].group;
    for (int i = 2; i <= std::max(2, n - 2); ++i) {
        for (int k = i + 1; k <= n; ++k) {
            const int group = groups[size_t(i)];
            // Row k qualifies when it has row i's group but the row above it does not, so it
            // begins a detached piece. Component rows, known by the asterisk, do not act as
            // anchors.
            if (groups[size_t(k)] != group || groups[size_t(k - 1)] == group || label(i).contains(QLatin1Char('*')))
                continue;
            // Counts the component and error rows from below i up to the first row of another
            // group, so that the piece lands after them. With groups 1, 2, 2, 1 in rows 2 to 5 and
            // plain sources throughout, c is 0, the target is 3, and row 5 moves up to give 1, 1,
            // 2, 2.
            int c = 0;
            for (int m = i + 1; m <= k; ++m) {
                if (label(m).contains(QLatin1Char('*')) || label(m).contains(QStringLiteral("Error")))
                    ++c;
                if (groups[size_t(m)] != group)
                    break;
            }
            int end = k + 1;  // one past the rows that move
            // Component rows directly below k travel with it: if rows 6 and 7 carry an asterisk,
            // rows 5 to 7 move together.
            if (k + 1 <= n && label(k + 1).contains(QLatin1Char('*')))
                while (end <= n && label(end).contains(QLatin1Char('*')))
                    ++end;
            // The rows counted leave out the sources brought up before, so
            // the place may fall among the component rows that follow one of
            // them; the rows moved go after those, so that every component
            // row keeps its own error row directly below it.
            int target = i + c + 1;
            while (target < k && label(target).contains(QLatin1Char('*')))
                ++target;
            if (target >= k)
                continue;
            std::rotate(lines_.begin() + target, lines_.begin() + k, lines_.begin() + end);
            std::rotate(groups.begin() + target, groups.begin() + k, groups.begin() + end);
        }
    }
}

// Sinks each error row to the bottom of its group, one place for each step of i. Error, A, B
// becomes A, Error, B and then A, B, Error. The exchange is with the next row, so the group's rows
// must already be adjacent, which regroup sees to.
void NestedTable::errorRowsLast()
{
    const int n = count();
    for (int i = 2; i <= n - 1; ++i) {
        if (label(i).contains(QLatin1Char('*')))
            continue;
        const int group = lines_[size_t(i)].group;
        for (int k = i + 1; k <= n; ++k) {
            if (lines_[size_t(k)].group != group)
                continue;
            if (label(i) == kErrorLabel)
                std::swap(lines_[size_t(i)].id, lines_[size_t(i + 1)].id);
            if (k + 1 > n || lines_[size_t(k + 1)].group != group)
                break;
        }
    }
}

// Sorts each block, from its start to the row above its error row, by label length, so that
// shorter source names come first. Lengths 9, 4, 6 become 4, 6, 9. Rows after the last error row
// are left as they are.
void NestedTable::sortBlocksByLabelLength()
{
    const int n = count();
    int start = 2;
    while (start < n) {
        int end = start + 1;
        while (end <= n && label(end) != kErrorLabel)
            ++end;
        if (end > n)
            break;
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int b = start; b + 1 <= end - 1; ++b) {
                // Strictly longer is required: labels of equal length keep their order, and the
                // sweeps are bound to end.
                if (!label(b).contains(QLatin1Char('*')) && label(b).size() > label(b + 1).size()) {
                    std::swap(lines_[size_t(b)].id, lines_[size_t(b + 1)].id);
                    exchanged = true;
                }
            }
        }
        start = end + 1;
    }
}

// The same row number addresses lines_ and the grid, so writeBack must have run before any test is
// written.
void NestedTable::test(int row, int errorRow)
{
    Identity& id = lines_[size_t(row)].id;
    const Identity& error = lines_[size_t(errorRow)].id;
    WriteShownFTest(table_, row, id.df, id.ms, error.df, error.ms, state_.results.AbortAnalysis);
}

// Tests each source against the nearest error row below it, which depends on the block order made
// by errorRowsLast. Error rows themselves serve as denominators and get no test.
bool NestedTable::formTests()
{
    const int n = count();
    for (int i = 2; i <= n - 1; ++i) {
        Identity& id = lines_[size_t(i)].id;
        if (id.kind == RowKind::ResidualError) {
            id.label = QStringLiteral(" *Residual Error +");
            continue;
        }
        if (id.label.contains(QStringLiteral("Error +")) || isComponentError(id.kind))
            continue;
        int k = i + 1;
        while (k <= n && label(k) != kErrorLabel)
            ++k;
        // Without an error row below, or with one whose mean square is zero, the row is left
        // untested and no question is asked.
        if (k > n || ErrorMeanSquareIsZero(ShownNumber(lines_[size_t(k)].id.ms), state_.results))
            continue;
        // A component with its own error row directly below is tested against that row instead of
        // the block's, which is why regroup keeps such pairs together.
        const bool ownError = id.kind == RowKind::Component && i + 1 <= n
            && isComponentError(lines_[size_t(i + 1)].id.kind);
        if (!ownError) {
            test(i, k);
            continue;
        }
        if (!ErrorMeanSquareIsZero(ShownNumber(lines_[size_t(i + 1)].id.ms), state_.results)) {
            test(i, i + 1);
            continue;
        }
        // The component's own error mean square is zero, so the ratio is undefined. If the user
        // agrees to go on, this row stays untested and the loop continues; otherwise the whole
        // rework stops.
        if (!AskUndefinedFRatio(state_.results, UndefinedFRatioPrompt(id.label, true))) {
            nesting_.NestingAborted = true;
            return false;
        }
    }
    return true;
}

// The order of the passes matters. Groups are read from row kinds that pooling overwrites,
// regrouping needs those groups, error rows can sink only within adjacent rows, and sorting needs
// the error rows as block ends.
bool NestedTable::rework(int rowsBefore)
{
    nestingFactorsToTop();
    groupsFromLists();
    poolLists();
    compact();
    regroup();
    errorRowsLast();
    sortBlocksByLabelLength();
    // This mode hands the rows to its own filing step and returns before writeBack, so the grid
    // rows are not rewritten by the code below.
    if (state_.analysis.ComponentMode) {
        fileComponentErrorTerms();
        return true;
    }
    if (state_.analysis.ModelType == ModelKind::Multiplicative) {
        // Component rows of the between-subjects block are not tested there.
        for (int r = 2; r <= count() - 1; ++r) {
            const RowKind kind = lines_[size_t(r)].id.kind;
            const bool componentError = kind == RowKind::BilinearError || kind == RowKind::Residual
                || kind == RowKind::ResidualError || kind == RowKind::ComponentError;
            if (lines_[size_t(r)].group == betweenGroup_ && componentError) {
                lines_.erase(lines_.begin() + r);
                ++nesting_.DroppedRowCount;
                --r;
            }
        }
        if (!state_.analysis.DeviationTest)
            relabelComponentErrorRows();
    }
    // writeBack does not touch F and P, so ratios from the crossed table would otherwise stay at
    // their old positions beside rows that have moved.
    for (int r = 2; r <= count(); ++r) {
        table_.clearCell(AnovaGrid::F, r);
        table_.clearCell(AnovaGrid::P, r);
    }
    writeBack(rowsBefore);
    return formTests();
}

void NestedTable::writeBack(int rowsBefore)
{
    for (int r = 1; r <= count(); ++r) {
        const Identity& id = lines_[size_t(r)].id;
        table_.cell(AnovaGrid::Source, r) = id.label;
        table_.setEntry(AnovaGrid::Df, r, id.df);
        table_.setEntry(AnovaGrid::SS, r, id.ss);
        table_.setEntry(AnovaGrid::MS, r, id.ms);
        table_.setRowInfo(r, id.factors, id.kind);
    }
    // Blanks the rows that pooling freed: with 12 rows before and 9 now, rows 10 to 12 are
    // cleared.
    for (int r = count() + 1; r <= rowsBefore; ++r) {
        for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
            table_.clearCell(c, r);
        table_.setRowInfo(r, AnovaGrid::kNoSource, RowKind::Other);
    }
}

bool ApplyNesting(EngineState& state)
{
    NestingState& n = state.nesting;
    // Reset before the check for lists, so that a design without nesting does not keep the counts
    // of an earlier analysis.
    n.NestingAborted = false;
    n.PooledRowCount = 0;
    n.DroppedRowCount = 0;
    if (!NestingListsApply(state))
        return true;
    NestedTable table(state);
    const int rowsBefore = state.results.AnovaRowCount;
    switch (state.analysis.AnalysisMode) {
    case ErrorTerm::Replicates:
    case ErrorTerm::None:
        table.poolInPlace();
        table.writeBack(rowsBefore);
        state.results.AnovaRowCount = table.count();
        return true;
    case ErrorTerm::Subjects:
        if (!table.rework(rowsBefore))
            return false;
        // In component mode rework has not written the shortened table back, so the row count must
        // keep matching the grid.
        if (!state.analysis.ComponentMode)
            state.results.AnovaRowCount = table.count();
        return true;
    default:
        return true;
    }
}

}  // namespace tesselin
