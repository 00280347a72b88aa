#pragma once
// The problem every analysis program shares: the design (factors, their
// levels, names and level labels, the problem label) and the scores as the
// user typed them and as the data grid accepted and adjusted them.
//
// Factor-indexed arrays use the factor number as index (1..NumFactors);
// index 0 is kNoFactor, the one encoding of "no factor" everywhere.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

constexpr int kNoFactor = 0;
// The most factors any program of the suite allows.
constexpr int kMaxDesignFactors = 8;
constexpr int kFactorSlots = kMaxDesignFactors + 1;

// True when `factor` names a factor rather than "no factor".
constexpr bool IsFactor(int factor)
{
    return factor >= 1 && factor <= kMaxDesignFactors;
}

struct Design {
    int NumFactors = 0;                            // up to the program's limit
    // The levels of each factor; while an analysis of one subject is under
    // way the program's engine may show it one factor fewer, with the
    // kNoFactor slot at 1.
    std::array<int, kFactorSlots> FactorLevels{};
    std::array<int, kFactorSlots> DesignLevels{};  // the levels as the design was entered
    std::array<QString, kFactorSlots> FactorNames;      // one letter during an analysis
    std::array<QString, kFactorSlots> FullFactorNames;  // as entered
    bool NamesShortened = false;
    std::int32_t NumScores = 0;         // scores of the working design
    std::int32_t DesignScoreCount = 0;  // scores of the whole design
    bool UseLevelLabels = false;
    // LevelLabels[factor][level], levels from 1; one or two characters each.
    std::array<QStringList, kFactorSlots> LevelLabels;
    int DesignMaxLevels = 0;
    QString ProblemLabel;
    // Designs whose subjects give their scores over time periods: the
    // number of scores of subject 1, 2 ... (at 0, 1 ...) in every treatment
    // combination. Empty for other designs.
    std::vector<int> ScoresPerSubject;
    // One-way designs of independent groups (one factor, the groups): the
    // number of scores of group 1, 2 ... (at 0, 1 ...). Empty for other
    // designs.
    std::vector<int> ScoresPerGroup;
};

struct ScoreData {
    // Flat vectors in grid order (factor 1 cycling fastest), 0-based.
    QStringList ScoreTexts;               // as typed; "I" ends a score marked as imputed
    int ImputedScoreCount = 0;            // scores marked as imputed
    std::vector<double> Scores;           // accepted by the data check
    std::vector<double> AdjustedScores;   // after a transformation or screening
    bool DataTransformed = false;         // the working scores are AdjustedScores
};

struct Problem {
    Design design;
    ScoreData scores;
};

// The scores now in force: the adjusted scores after a transformation or a
// screening, else the accepted scores.
inline const std::vector<double>& CurrentScores(const Problem& problem)
{
    return problem.scores.DataTransformed ? problem.scores.AdjustedScores : problem.scores.Scores;
}
