// The unequal group size analysis: a split-plot table whose subjects are
// nested in the groups and crossed with the levels of the other factor,
// computed from the actual group sizes.

#include "programs/brimmeck/engine/anovarun.h"
#include "programs/brimmeck/engine/unequalanalyses.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <cstdint>

namespace brimmeck {

namespace {

const char kTooManyImputedGroups[] =
    "You have too many imputed scores for the specified design.\n\r"
    "The analysis cannot be carried out as planned.";

const char kErrorZeroPrompt[] =
    "The Mean Square for the denominator for the F-ratios is zero.  This condition prohibits "
    "evaluation of the F-ratio, and is usually the result of faulty input values.  Do you want "
    "to continue printing anyway?";


// The sums of squares of the split plot, each score taken about the grand
// mean so that large scores close together keep their digits.
struct GroupSums {
    // Before cleaning, the first five add up to total, because every intermediate term cancels:
    // (G-cf) + (S-G) + (L-cf) + (C-G-L+cf) + (q-S-C+G) = q-cf. A change to one formula must keep
    // that balance.
    double groups = 0, subjectsWithin = 0, crossed = 0, interaction = 0, crossedBySubjects = 0, total = 0;
    std::int64_t subjectsWithinDf = 0;
};

// Makes one pass over the scores in the order group, crossed level, subject, collecting squared
// totals over their counts, then forms each SS as a difference of those terms. It reads scores by
// a running index without a bounds check and divides by the group sizes, so CheckGroupSizeRequest
// has to run first.
GroupSums groupSums(const GroupSizeRequest& request, const std::vector<double>& scores)
{
    const int a = int(request.groupSizes.size());
    const int b = request.crossedLevels;
    long double all = 0.0L;
    for (double x : scores)
        all += x;
    const double mean = double(all / (long double)scores.size());
    std::vector<double> levelTotals(size_t(b), 0.0);
    double q = 0, grandTotal = 0, groupTerm = 0, subjectTerm = 0, cellTerm = 0;
    std::int64_t subjects = 0;
    size_t row = 0;
    GroupSums s;
    for (int g = 0; g < a; ++g) {
        const int n = request.groupSizes[size_t(g)];
        // Fresh for each group, since subjects are nested: subject 1 of group 2 is a different
        // person from subject 1 of group 1. Within the group the same index i recurs at every
        // crossed level, which is what lets the totals run across levels.
        std::vector<double> subjectTotals(size_t(n), 0.0);
        double groupTotal = 0;
        for (int c = 0; c < b; ++c) {
            double cellTotal = 0;
            for (int i = 0; i < n; ++i) {
                const double y = scores[row++] - mean;
                q += y * y;
                cellTotal += y;
                subjectTotals[size_t(i)] += y;
            }
            levelTotals[size_t(c)] += cellTotal;
            groupTotal += cellTotal;
            cellTerm += cellTotal * cellTotal / n;
        }
        for (double t : subjectTotals)
            subjectTerm += t * t / b;
        // A group's total covers n subjects at b levels, so groups of 2 and 3 subjects on 3 levels
        // divide by 6 and 9. The product is taken in double.
        groupTerm += groupTotal * groupTotal / (double(n) * b);
        grandTotal += groupTotal;
        subjects += n;
        s.subjectsWithinDf += n - 1;
    }
    const double n = double(scores.size());
    // The scores are already deviations, so this correction is close to zero; it takes out what
    // rounding of the mean left behind.
    const double cf = grandTotal * grandTotal / n;
    double levelTerm = 0;
    // Every subject has a score at each crossed level, so each level total is divided by the
    // subjects of all groups together, 5 for groups of 2 and 3.
    for (double t : levelTotals)
        levelTerm += t * t / double(subjects);
    auto clean = [q](double ss) { return stats::CleanSumOfSquares(ss, q); };
    // Example with two levels: group 1 scores 1 | 3 and group 2 scores 2 4 | 5 9, mean 4. Then q
    // is 40 and the group, subject, cell and level terms are 12, 21, 30 and 16.67, giving SS of
    // 12, 9, 16.67, 1.33 and 1, which add up to the total of 40.
    s.groups = clean(groupTerm - cf);
    s.subjectsWithin = clean(subjectTerm - groupTerm);
    s.crossed = clean(levelTerm - cf);
    s.interaction = clean(cellTerm - groupTerm - levelTerm + cf);
    s.crossedBySubjects = clean(q - subjectTerm - cellTerm + groupTerm);
    s.total = clean(q - cf);
    return s;
}

// Writes the table rows into the caller's results and tests them. It keeps a reference to those
// results, and its probability context points at two of their fields, so they must outlive it.
class GroupTable {
public:
    GroupTable(BrimmeckResults& results, double totalSS) : r_(results), totalSS_(totalSS)
    {
        context_.UnequalCellSizeMode = true;
        context_.LastAnswer = &r_.LastAnswer;
        context_.ReturnToEntryRequested = &r_.ReturnToEntryRequested;
    }

    // Also moves AnovaTableRows to `at`, so rows are to be written in ascending order. Without df
    // the mean square stays blank, which errorIsZero later reads as an undefined error term.
    void row(int at, const QString& label, std::int64_t df, double ss, unsigned mask, RowKind kind)
    {
        r_.AnovaTableRows = at;
        r_.AnovaTable.cell(AnovaGrid::Source, at) = label;
        r_.AnovaTable.setNumber(AnovaGrid::Df, at, double(df), Str(df));
        put(AnovaGrid::SS, at, ss);
        if (df > 0)
            put(AnovaGrid::MS, at, ss / double(df));
        r_.AnovaTable.setRowInfo(at, mask, kind);
    }
    bool errorIsZero(int errorRow) const
    {
        const std::optional<double> ms = r_.AnovaTable.number(AnovaGrid::MS, errorRow);
        // The mean square is judged against the total SS rather than against a fixed limit, so the
        // verdict follows the scale of the scores. A blank one, as for groups of one subject each,
        // counts as zero.
        return !ms || stats::IsZeroShare(*ms, totalSS_);
    }
    // F and p of `at` against `errorRow`; false when the user ends the run
    // at an undefined error term.
    bool test(int at, int errorRow)
    {
        if (errorIsZero(errorRow)) {
            busyPointer().showDefault();
            r_.LastAnswer = prompter().MsgBox(QString::fromLatin1(kErrorZeroPrompt),
                                              MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation,
                                              QStringLiteral("Undefined F-ratio!"));
            // On Yes the run goes on with F and p of this row left blank; the other answer makes
            // the caller stop.
            return r_.LastAnswer == MsgBoxAnswer::Yes;
        }
        AnovaGrid& t = r_.AnovaTable;
        // F is formed from the mean squares read back from the table, and p from the F and df read
        // back likewise, so a row's entries must be in place before it is tested.
        put(AnovaGrid::F, at, t.shownNumber(AnovaGrid::MS, at) / t.shownNumber(AnovaGrid::MS, errorRow));
        double f = t.shownNumber(AnovaGrid::F, at);
        put(AnovaGrid::P, at,
            FProbability(t.shownNumber(AnovaGrid::Df, at), t.shownNumber(AnovaGrid::Df, errorRow), f, context_));
        return true;
    }
    void put(int column, int at, double value) { r_.AnovaTable.setEntry(column, at, ShownEntry(value)); }

private:
    BrimmeckResults& r_;
    double totalSS_;
    FProbabilityContext context_;
};

void groupHeader(AnovaGrid& t)
{
    // The texts go into consecutive columns from Source, so their order must match the column
    // order of AnovaGrid. Row 1 holds them and the data start at row 2.
    const char* texts[] = {"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 0; c < 6; ++c)
        t.cell(AnovaGrid::Source + c, 1) = QString::fromLatin1(texts[c]);
}

// One mean square below 1 gives the whole table three decimals: 12.4 and 0.83 yield 3, 12.4 and
// 1.7 yield 2. Rows without a mean square are passed over.
int groupDecimals(const BrimmeckResults& r)
{
    for (int row = 2; row <= r.AnovaTableRows; ++row) {
        const std::optional<double> ms = r.AnovaTable.number(AnovaGrid::MS, row);
        if (ms && *ms < 1.0)
            return 3;
    }
    return 2;
}

}  // namespace

void CheckGroupSizeRequest(const GroupSizeRequest& request, const std::vector<double>& scores)
{
    if (request.groupSizes.size() < 2 || request.crossedLevels < 2)
        throw BasicError(BasicError::SubscriptOutOfRange,
                         QStringLiteral("The design needs at least two groups and two levels."));
    std::int64_t subjects = 0;
    for (size_t g = 0; g < request.groupSizes.size(); ++g) {
        if (request.groupSizes[g] < 1)
            throw BasicError(BasicError::DivisionByZero,
                             QStringLiteral("Group %1 has no subjects.").arg(g + 1));
        subjects += request.groupSizes[g];
    }
    // Compared in 64 bits, after each size is known to be at least 1. Groups of 2 and 3 on 3
    // levels need exactly 15 scores.
    if (subjects * request.crossedLevels != std::int64_t(scores.size()))
        throw BasicError(BasicError::SubscriptOutOfRange,
                         QStringLiteral("The groups hold %1 scores but there are %2.")
                             .arg(subjects * request.crossedLevels)
                             .arg(scores.size()));
    if (request.imputedScoreCount < 0)
        throw BasicError(BasicError::SubscriptOutOfRange,
                         QStringLiteral("The number of imputed scores cannot be negative."));
}

void RunUnequalGroupAnova(const GroupSizeRequest& request, const std::vector<double>& scores,
                          BrimmeckResults& results)
{
    CheckGroupSizeRequest(request, scores);
    const GroupSums s = groupSums(request, scores);
    const std::int64_t a = std::int64_t(request.groupSizes.size());
    const std::int64_t b = request.crossedLevels;
    const std::int64_t dfG = a - 1, dfC = b - 1;
    const std::int64_t dfSG = s.subjectsWithinDf;
    // Groups of 2 and 3 on 3 levels have 3 df for subjects within groups, so 3 * 2 = 6 here; 2
    // imputed scores leave 4, and 6 leave none, which ends the run below.
    const std::int64_t dfCSG = dfSG * (b - 1) - request.imputedScoreCount;

    results = BrimmeckResults{};
    results.AnovaTable.recreate(8);
    groupHeader(results.AnovaTable);
    GroupTable t(results, s.total);
    const QString error = QStringLiteral("  Error+");
    t.row(2, request.groupName, dfG, s.groups, request.groupMask, RowKind::Source);
    t.row(3, error, dfSG, s.subjectsWithin, AnovaGrid::kNoSource, RowKind::Other);
    // This count lasts only on the early exit, where row 4 is still blank and no F has been
    // tested; otherwise the next rows carry it on to 7.
    results.AnovaTableRows = 4;
    if (request.imputedScoreCount > 0 && dfCSG < 1) {
        busyPointer().showDefault();
        results.LastAnswer = prompter().MsgBox(QString::fromLatin1(kTooManyImputedGroups), MsgBoxStyle::OKOnly,
                                               QStringLiteral("Error Condition!"));
        results.End = RunEnd::ReturnToEntry;
        return;
    }
    t.row(4, request.crossedName, dfC, s.crossed, request.crossedMask, RowKind::Source);
    t.row(5, request.groupName + QLatin1Char('x') + request.crossedName, dfG * dfC, s.interaction,
          request.groupMask | request.crossedMask, RowKind::Source);
    t.row(6, error, dfCSG, s.crossedBySubjects, AnovaGrid::kNoSource, RowKind::Other);
    if (request.imputedScoreCount > 0)
        results.AnovaTable.cell(AnovaGrid::Df, 6) = QStringLiteral("*") + Str(dfCSG);
    t.row(7, QStringLiteral("Total"), std::int64_t(scores.size()) - 1, s.total, AnovaGrid::kNoSource,
          RowKind::Total);
    // row() gave the total a mean square as it does any row with df; the table shows none for it.
    results.AnovaTable.clearCell(AnovaGrid::MS, 7);
    // Groups are tested against subjects within groups, the crossed factor and the interaction
    // against row 6. The chain stops at the first refusal, leaving the later rows without F and p.
    if (!t.test(2, 3) || !t.test(4, 6) || !t.test(5, 6)) {
        results.End = RunEnd::ReturnToEntry;
        return;
    }
    results.TableDecimals = groupDecimals(results);
}

}  // namespace brimmeck
