/*
 * Splits the variation of the scores into between sources, subjects within combinations and scores
 * within subjects, and fills the printed table from the parts. RunAnova makes one pass for the two
 * within sums and the combinations' means, gets the between sources from those means alone, and
 * adds the parts up to the total. The functions for group and pair means work straight from the
 * scores, without the table. Scores are found by position alone, so the storage order must be
 * kept.
 */
#include "programs/quendle/engine/unequalscores.h"

#include "common/stats/sums.h"
#include "common/stats/zerotest.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "common/problem/zerofquestion.h"

#include <QStringList>

#include <cmath>
#include <numeric>

namespace quendle {

namespace {

// The subjects error and residual sums of squares, and each combination's
// mean, from one pass over the scores.
struct WithinSums {
    CellArray cellMeans;
    double subjectsSS = 0.0;
    double residualSS = 0.0;
};

WithinSums withinSums(const AnovaDesign& d, const std::vector<double>& scores)
{
    WithinSums w;
    w.cellMeans = CellArray(std::vector<int>(d.levels.begin(), d.levels.begin() + d.BetweenFactorCount));
    const int nS = d.subjectsPerCombination();
    const double nT = d.scoresPerCombination();
    std::vector<double> subjectMeans(size_t(nS), 0.0);
    size_t position = 0;
    for (int cell = 0; cell < d.combinations(); ++cell) {
        double cellTotal = 0.0;
        for (int k = 0; k < nS; ++k) {
            const int s = d.ScoresPerSubject[size_t(k)];
            double total = 0.0;
            for (int x = 0; x < s; ++x)
                total += scores[position + size_t(x)];
            // The count divides here, so it may not be 0.
            const double mean = total / s;
            for (int x = 0; x < s; ++x) {
                const double dev = scores[position + size_t(x)] - mean;
                w.residualSS += dev * dev;
            }
            position += size_t(s);
            subjectMeans[size_t(k)] = mean;
            cellTotal += total;
        }
        const double cellMean = cellTotal / nT;
        for (int k = 0; k < nS; ++k) {
            const double dev = subjectMeans[size_t(k)] - cellMean;
            // Weighting by the count puts the sum on the scale of single scores: a subject with 3
            // scores whose mean lies 2 from the combination's mean adds 12.
            w.subjectsSS += d.ScoresPerSubject[size_t(k)] * dev * dev;
        }
        w.cellMeans[size_t(cell)] = cellMean;
    }
    return w;
}

// Bit f of `mask` stands for factor f + 1, so mask 5 is the interaction of factors 1 and 3.
struct Source {
    unsigned mask;
    double ss;
    int df;
};

// The between sources in the table's order, A, B, C, AxB, AxC, BxC, AxBxC
// as far as the design has factors.
std::vector<Source> betweenSources(const AnovaDesign& d, const CellArray& cellMeans)
{
    static constexpr unsigned kOrder[] = {1, 2, 4, 3, 5, 6, 7};
    const stats::SourceSums sums = stats::ComputeSourceSums(cellMeans);
    const unsigned all = (1u << d.BetweenFactorCount) - 1;
    std::vector<Source> sources;
    for (unsigned mask : kOrder) {
        // With two factors `all` is 3: masks 1, 2 and 3 pass, and those holding the third factor's
        // bit are dropped.
        if ((mask & ~all) != 0)
            continue;
        int df = 1;
        for (int f = 0; f < 3; ++f)
            if (mask & (1u << f))
                df *= d.levels[size_t(f)] - 1;
        // The sums are formed from one mean per combination, so they are multiplied by the number
        // of scores behind each mean. With levels 3 and 4, mask 3 has df 2 * 3 = 6.
        sources.push_back({mask, sums.SS[mask] * d.scoresPerCombination(), df});
    }
    return sources;
}

QString sourceName(const AnovaDesign& d, unsigned mask)
{
    QStringList letters;
    for (int f = 0; f < 3; ++f)
        if (mask & (1u << f))
            letters << d.names[size_t(f)];
    return letters.join(QLatin1Char('x'));
}

void writeNumber(AnovaGrid& t, int column, int row, double value)
{
    t.setNumber(column, row, value, Str(value));
}

void writeRow(AnovaGrid& t, int row, const QString& source, int df, double ss)
{
    t.cell(AnovaGrid::Source, row) = source;
    writeNumber(t, AnovaGrid::Df, row, df);
    writeNumber(t, AnovaGrid::SS, row, ss);
}

void undefinedF(QuendleTable& result)
{
    ReportUndefinedFRatio();
    result.AnovaAborted = true;
}

int tableDecimals(const AnovaGrid& t, int rows)
{
    for (int row = 2; row <= rows; ++row) {
        // The residual and total rows carry no mean square and are passed over.
        const std::optional<double> ms = t.number(AnovaGrid::MS, row);
        if (ms && *ms < 1.0)
            return 3;
    }
    return 2;
}

}  // namespace

int AnovaDesign::scoresPerCombination() const
{
    return std::accumulate(ScoresPerSubject.begin(), ScoresPerSubject.end(), 0);
}

QuendleTable RunAnova(const AnovaDesign& d, const std::vector<double>& scores)
{
    QuendleTable result;
    // A wrong number of scores would let the pass read past the end or miss some. This exit leaves
    // `written` false and shows no message.
    if (d.ScoresPerSubject.empty() || (long long)scores.size() != d.scoreCount()) {
        result.AnovaAborted = true;
        return result;
    }
    busyPointer().showBusy();
    const WithinSums w = withinSums(d, scores);
    std::vector<Source> sources = betweenSources(d, w.cellMeans);
    double totalSS = w.subjectsSS + w.residualSS;
    for (const Source& s : sources)
        totalSS += s.ss;
    const int errorDf = d.combinations() * (d.subjectsPerCombination() - 1);
    // One subject per combination gives an error df of 0, which must not reach the division below.
    if (errorDf < 1 || stats::IsZeroShare(w.subjectsSS, totalSS)) {
        undefinedF(result);
        return result;
    }
    const double msError = w.subjectsSS / errorDf;
    AnovaGrid& t = result.AnovaTable;
    // The size asked for is 7, 9 or 11 for one, two or three factors, but 5, 7 or 11 rows get
    // filled, so readers must go by AnovaTableRows.
    t.recreate(2 * d.BetweenFactorCount + 5);
    const char* headers[] = {"Source", "df", "SS", "MS", "F", "  p"};
    for (int c = 0; c < 6; ++c)
        t.cell(c + 1, 1) = QLatin1String(headers[c]);
    int row = 1;
    for (const Source& s : sources) {
        writeRow(t, ++row, sourceName(d, s.mask), s.df, stats::CleanSumOfSquares(s.ss, totalSS));
        // Reading the sum back from the grid makes MS and F follow the cleaned value that the
        // table holds.
        const double ms = t.number(AnovaGrid::SS, row).value() / s.df;
        double f = ms / msError;
        writeNumber(t, AnovaGrid::MS, row, ms);
        writeNumber(t, AnovaGrid::F, row, f);
        // The loop goes on after a No, so the caller can get a full table and AnovaAborted
        // together.
        writeNumber(t, AnovaGrid::P, row, FProbabilityAskingAtZero(s.df, errorDf, f, result.AnovaAborted));
    }
    // Two groups of subjects with 1, 2 and 3 scores give 12 - 6 = 6 here, which with 1 between and
    // 4 error makes the total's 11.
    const int residualDf = int(d.scoreCount() - (long long)d.combinations() * d.subjectsPerCombination());
    writeRow(t, ++row, QStringLiteral("(Residual)"), residualDf, stats::CleanSumOfSquares(w.residualSS, totalSS));
    writeRow(t, ++row, QStringLiteral("  Error"), errorDf, w.subjectsSS);
    writeNumber(t, AnovaGrid::MS, row, msError);
    writeRow(t, ++row, QStringLiteral("Total"), int(d.scoreCount() - 1), totalSS);
    result.AnovaTableRows = row;
    result.TableDecimals = tableDecimals(t, row);
    result.written = true;
    busyPointer().showDefault();
    return result;
}

std::vector<GroupMean> ComputeGroupMeans(const AnovaDesign& d, const std::vector<double>& scores)
{
    const size_t n = size_t(d.scoresPerCombination());
    std::vector<GroupMean> groups(size_t(d.levels[0]));
    // Only levels[0] counts, which suits one-factor designs. A group without its full block of
    // scores keeps mean 0 and SD 0.
    for (size_t g = 0; g < groups.size() && (g + 1) * n <= scores.size(); ++g) {
        const auto first = scores.begin() + std::ptrdiff_t(g * n);
        const double mean = std::accumulate(first, first + std::ptrdiff_t(n), 0.0) / double(n);
        double squares = 0.0;
        for (auto x = first; x != first + std::ptrdiff_t(n); ++x)
            squares += (*x - mean) * (*x - mean);
        groups[g].mean = mean;
        // Scores 2, 4 and 6 give squares of 8 and an SD of 2.
        groups[g].sd = n > 1 && squares > 0.0 ? std::sqrt(squares / double(n - 1)) : 0.0;
    }
    return groups;
}

CellArray ComputePairMeans(const AnovaDesign& d, const std::vector<double>& scores, int p, int q)
{
    CellArray means({d.levels[size_t(p - 1)], d.levels[size_t(q - 1)]});
    const int nT = d.scoresPerCombination();
    if (p == q || (long long)scores.size() != d.scoreCount())
        return means;
    // Each entry pools the same number of scores: 60 scores over a 2 by 3 pair make 10 per entry.
    const double perEntry = double(d.scoreCount()) / double(means.size());
    size_t position = 0;
    int level[3];
    // Factor 1 must stay innermost, because `position` only moves forward through the storage
    // order. Factors beyond b have one level and add no turns.
    for (level[2] = 1; level[2] <= d.levels[2]; ++level[2])
        for (level[1] = 1; level[1] <= d.levels[1]; ++level[1])
            for (level[0] = 1; level[0] <= d.levels[0]; ++level[0]) {
                double total = 0.0;
                for (int x = 0; x < nT; ++x)
                    total += scores[position++];
                means.at({level[p - 1], level[q - 1]}) += total;
            }
    for (double& entry : means.values())
        entry /= perEntry;
    return means;
}

}  // namespace quendle
