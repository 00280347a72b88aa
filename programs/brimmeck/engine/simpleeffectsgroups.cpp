// Simple effects with unequal group sizes, from the scores grouped by
// group, then crossed level, then subject.

#include "programs/brimmeck/engine/simpleeffects.h"
#include "programs/brimmeck/engine/simpleeffectstable.h"

#include "common/stats/zerotest.h"
#include "platform/basic.h"

#include <cstdint>

namespace brimmeck {

namespace {

// Reads one flat score vector by group, crossed level and subject, each counted from 1. It copies
// the sizes but holds only a reference to the scores, so the caller's vector must outlive it. The
// accessors check no index.
class GroupScores {
public:
    GroupScores(const GroupSizeRequest& request, const std::vector<double>& scores)
        : sizes_(request.groupSizes), levels_(request.crossedLevels), scores_(scores)
    {
        // A group fills n * levels_ scores, and starts_ holds the running sum of those blocks.
        // Sizes 3 and 2 with two levels give starts 0 and 6, so y(2, 2, 1) reads element 6 + 1 * 2
        // + 0 = 8.
        size_t start = 0;
        for (int n : sizes_) {
            starts_.push_back(start);
            start += size_t(n) * size_t(levels_);
        }
        double sum = 0.0;
        for (double y : scores)
            sum += y;
        const double mean = scores.empty() ? 0.0 : sum / double(scores.size());
        for (double y : scores)
            total_ += (y - mean) * (y - mean);
    }

    int groups() const { return int(sizes_.size()); }
    int size(int g) const { return sizes_[size_t(g - 1)]; }
    int levels() const { return levels_; }
    double totalSS() const { return total_; }
    // Subject i (from 1) of group g at crossed level c.
    double y(int g, int c, int i) const
    {
        return scores_[starts_[size_t(g - 1)] + size_t(c - 1) * size_t(size(g)) + size_t(i - 1)];
    }
    double cellMean(int g, int c) const
    {
        double sum = 0.0;
        for (int i = 1; i <= size(g); ++i)
            sum += y(g, c, i);
        return sum / size(g);
    }

private:
    std::vector<int> sizes_;
    int levels_ = 0;
    const std::vector<double>& scores_;
    std::vector<size_t> starts_;
    double total_ = 0.0;
};

// The crossed factor within group g, and its crossed factor by subjects term.
std::pair<double, double> withinGroupTerms(const GroupScores& s, int g)
{
    const int n = s.size(g), levels = s.levels();
    std::vector<double> levelMeans(size_t(levels) + 1), subjectMeans(size_t(n) + 1, 0.0);
    double groupMean = 0.0;
    for (int c = 1; c <= levels; ++c) {
        levelMeans[size_t(c)] = s.cellMean(g, c);
        // Each level holds the same n subjects, so the plain average of the level means is the
        // mean of the group's scores.
        groupMean += levelMeans[size_t(c)] / levels;
        for (int i = 1; i <= n; ++i)
            subjectMeans[size_t(i)] += s.y(g, c, i) / levels;
    }
    double effect = 0.0, error = 0.0;
    for (int c = 1; c <= levels; ++c) {
        const double dev = levelMeans[size_t(c)] - groupMean;
        effect += n * dev * dev;
        for (int i = 1; i <= n; ++i) {
            // What is left of a score after its level and its subject. Scores 1, 3 at level 1 and
            // 2, 6 at level 2 give level means 2 and 4, subject means 1.5 and 4.5 and group mean
            // 3; each residual is 0.5 or -0.5, so error is 1, while effect is 4.
            const double e = s.y(g, c, i) - levelMeans[size_t(c)] - subjectMeans[size_t(i)] + groupMean;
            error += e * e;
        }
    }
    return {stats::CleanSumOfSquares(effect, s.totalSS()), stats::CleanSumOfSquares(error, s.totalSS())};
}

// The grouping factor at crossed level c, and the subjects within groups there.
std::pair<double, double> atLevelTerms(const GroupScores& s, int c)
{
    double weighted = 0.0, count = 0.0;
    for (int g = 1; g <= s.groups(); ++g) {
        // Weighting by size makes levelMean the mean over subjects, not over groups: sizes 3 and 1
        // with means 2 and 6 give 12 / 4 = 3.
        weighted += s.size(g) * s.cellMean(g, c);
        count += s.size(g);
    }
    const double levelMean = weighted / count;
    double effect = 0.0, error = 0.0;
    for (int g = 1; g <= s.groups(); ++g) {
        const double m = s.cellMean(g, c);
        effect += s.size(g) * (m - levelMean) * (m - levelMean);
        for (int i = 1; i <= s.size(g); ++i)
            error += (s.y(g, c, i) - m) * (s.y(g, c, i) - m);
    }
    return {stats::CleanSumOfSquares(effect, s.totalSS()), stats::CleanSumOfSquares(error, s.totalSS())};
}

}  // namespace

SimpleEffectsEnd RunGroupSizeSimpleEffects(const GroupSizeRequest& request, const std::vector<double>& scores,
                                           BrimmeckResults& results)
{
    CheckGroupSizeRequest(request, scores);
    const GroupScores s(request, scores);
    const int groups = s.groups(), levels = s.levels();
    // The header and two rows for each group and each level need 2 * (groups + levels) + 1 rows; 2
    // groups by 3 levels use 11 of the 16 reserved.
    SimpleEffectsTable table(results, true, s.totalSS(), 2 * groups * levels + 4);
    const QString a = request.crossedName, b = request.groupName;
    const std::int64_t imputed = request.imputedScoreCount;
    std::int64_t subjectsWithinDf = 0;
    for (int g = 1; g <= groups; ++g) {
        // The second loop's error terms pool the subjects of all groups, so this sum must be
        // complete before it starts. Sizes 3 and 2 give 2 + 1 = 3.
        subjectsWithinDf += s.size(g) - 1;
        const auto [effect, error] = withinGroupTerms(s, g);
        table.effectRow(a + QStringLiteral(" at ") + b + Str(g), levels - 1, effect);
        // The whole imputed count comes off this df, and again off each level's below: 3 subjects,
        // 2 levels and one imputed score leave 2 * 1 - 1 = 1.
        const SimpleEffectsEnd end = table.errorRow(QStringLiteral("  Error+ at ") + b + Str(g),
                                                    std::int64_t(s.size(g) - 1) * (levels - 1) - imputed, error,
                                                    imputed > 0);
        if (end != SimpleEffectsEnd::Shown)
            return end;
    }
    for (int c = 1; c <= levels; ++c) {
        const auto [effect, error] = atLevelTerms(s, c);
        table.effectRow(b + QStringLiteral(" at ") + a + Str(c), groups - 1, effect);
        const SimpleEffectsEnd end =
            table.errorRow(QStringLiteral("  Error+ at ") + a + Str(c), subjectsWithinDf - imputed, error, imputed > 0);
        if (end != SimpleEffectsEnd::Shown)
            return end;
    }
    results.ReturnToEntryRequested = false;
    return SimpleEffectsEnd::Shown;
}

}  // namespace brimmeck
