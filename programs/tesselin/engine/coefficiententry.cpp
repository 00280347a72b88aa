/*
 * Checks coefficient sets entered for a factor's levels and stores them at unit length.
 * CheckCoefficientSet judges one set, FirstNonorthogonalPair compares the sets of a factor, and
 * StoreEnteredCoefficients scales and copies them into the subject and group tables. Storing runs
 * neither of the two checks, so they belong before it. Levels and degrees count from 1, slot 0 is
 * left unused, and a factor with n levels has n - 1 sets.
 */
#include "programs/tesselin/engine/coefficiententry.h"

#include "platform/basicerror.h"

#include <cmath>

namespace tesselin {

namespace {

// Leaves room for rounded decimals: 0.333333, 0.333333 and -0.666667 sum to -0.000001 and still
// pass as zero.
constexpr double kSumTolerance = 0.00001;
constexpr double kOrthogonalityTolerance = 0.0001;

bool isSubstantive(const EngineState& state, int f)
{
    return f != state.analysis.SubjectsFactor && f != state.analysis.ReplicatesFactor;
}

// A factor's sets divided by their lengths: scaled[degree][level].
std::vector<std::vector<double>> unitLengthSets(const std::vector<std::vector<double>>& sets, int levels)
{
    // Slot 0 counts too: 3 levels need sets 0 to 2, and in sets 1 and 2 the entries 0 to 3.
    if (sets.size() < size_t(levels))
        throw BasicError(BasicError::SubscriptOutOfRange);
    std::vector<std::vector<double>> scaled(static_cast<size_t>(levels));
    for (int d = 1; d < levels; ++d) {
        const std::vector<double>& set = sets[size_t(d)];
        if (set.size() < size_t(levels) + 1)
            throw BasicError(BasicError::SubscriptOutOfRange);
        double squares = 0.0;
        for (int l = 1; l <= levels; ++l)
            squares += set[size_t(l)] * set[size_t(l)];
        // The set 1, -1, 0 has length sqrt(2), about 1.4142, and becomes 0.7071, -0.7071, 0, whose
        // squares sum to 1.
        const double length = std::sqrt(squares);
        // Written as a negated comparison so that a NaN length is refused along with zero.
        if (!(length > 0.0) || !std::isfinite(length))
            throw BasicError(BasicError::DivisionByZero);
        scaled[size_t(d)].assign(size_t(levels) + 1, 0.0);
        for (int l = 1; l <= levels; ++l)
            scaled[size_t(d)][size_t(l)] = set[size_t(l)] / length;
    }
    return scaled;
}

void checkTable(const CoefficientTable& table, int levels)
{
    if (table.size() < size_t(levels) + 1 || table[size_t(levels)].size() < size_t(levels))
        throw BasicError(BasicError::SubscriptOutOfRange);
}

void copyInto(CoefficientTable& table, const std::vector<std::vector<double>>& scaled, int levels)
{
    // Swaps the indices: scaled is [degree][level], the tables are [level][degree].
    for (int d = 1; d < levels; ++d)
        for (int l = 1; l <= levels; ++l)
            table[size_t(l)][size_t(d)] = scaled[size_t(d)][size_t(l)];
}

}  // namespace

CoefficientSetCheck CheckCoefficientSet(const std::vector<double>& set)
{
    double sum = 0.0;
    double absolute = 0.0;
    for (size_t l = 1; l < set.size(); ++l) {
        sum += set[l];
        absolute += std::abs(set[l]);
    }
    // The sum is tested first, so 1, 1, -1 gives SumNotZero, while 0, 0, 0 passes this test and is
    // caught by the next as AllZero.
    if (std::abs(sum) > kSumTolerance)
        return CoefficientSetCheck::SumNotZero;
    if (absolute < kSumTolerance)
        return CoefficientSetCheck::AllZero;
    return CoefficientSetCheck::Accepted;
}

std::optional<DegreePair> FirstNonorthogonalPair(const std::vector<std::vector<double>>& sets, int levels)
{
    // Two levels have a single set and so no pair to compare. With 3 levels, -1, 0, 1 and 1, -2, 1
    // give -1 + 0 + 1 = 0 and pass; 1, -1, 0 and 1, 0, -1 give 1, and the pair {1, 2} is returned.
    for (int i = 1; i <= levels - 2; ++i) {
        for (int j = i + 1; j <= levels - 1; ++j) {
            double product = 0.0;
            for (int l = 1; l <= levels; ++l)
                product += sets.at(size_t(i)).at(size_t(l)) * sets.at(size_t(j)).at(size_t(l));
            if (std::abs(product) > kOrthogonalityTolerance)
                return DegreePair{i, j};
        }
    }
    return std::nullopt;
}

void StoreEnteredCoefficients(EngineState& state, const EnteredCoefficientSets& sets)
{
    const Design& design = state.design;
    AnalysisSpec& a = state.analysis;
    // Without a Subjects factor in the design, individual coefficients go to subject 1 alone.
    const bool subjectsFactor = a.SubjectsFactor >= 1 && a.SubjectsFactor <= design.NumFactors;
    const int subjects = subjectsFactor ? design.FactorLevels[size_t(a.SubjectsFactor)] : 1;

    // Every set is scaled and every target checked before any table changes.
    std::array<std::vector<std::vector<double>>, kFactorSlots> scaled;
    for (int f = 1; f <= design.NumFactors; ++f) {
        if (!isSubstantive(state, f))
            continue;
        const int levels = design.FactorLevels[size_t(f)];
        scaled[size_t(f)] = unitLengthSets(sets[size_t(f)], levels);
        if (a.IndividualAnalysis) {
            if (a.SubjectCoefficients.size() < size_t(subjects) + 1)
                throw BasicError(BasicError::SubscriptOutOfRange);
            for (int s = 1; s <= subjects; ++s)
                checkTable(a.SubjectCoefficients[size_t(s)][size_t(f)], levels);
        }
        if (a.GroupAnalysis)
            checkTable(a.GroupCoefficients[size_t(f)], levels);
    }
    // Both flags can be set, in which case the subject tables and the group table receive the same
    // scaled sets.
    for (int f = 1; f <= design.NumFactors; ++f) {
        if (!isSubstantive(state, f))
            continue;
        const int levels = design.FactorLevels[size_t(f)];
        if (a.IndividualAnalysis)
            for (int s = 1; s <= subjects; ++s)
                copyInto(a.SubjectCoefficients[size_t(s)][size_t(f)], scaled[size_t(f)], levels);
        if (a.GroupAnalysis)
            copyInto(a.GroupCoefficients[size_t(f)], scaled[size_t(f)], levels);
    }
}

}  // namespace tesselin
